#include "vehicledb/ui/frmOpen.h"

#include "platform/ui/Twips.h"
#include "vehicledb/ui/VehicleListModel.h"
#include "vehicledb/VehicleList.h"

#include <QFont>
#include <QListView>
#include <QPushButton>

frmOpen::frmOpen(VehicleList& list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_list(&list) {
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Select Vehicle"));
    setFont(Twips::formFont());
    setFixedSize(Twips::toPixels(7710), Twips::toPixels(3975));

    LBoxVhls = new QListView(this);
    LBoxVhls->setObjectName(QStringLiteral("LBoxVhls"));
    // The lines are columns of blanks and letters: only a face of one width keeps them lined up.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(8.25);
    LBoxVhls->setFont(fixed);
    LBoxVhls->setUniformItemSizes(true);
    LBoxVhls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LBoxVhls->setSelectionMode(QAbstractItemView::SingleSelection);
    LBoxVhls->setModel(new VehicleListModel(list, LBoxVhls));
    Twips::place(LBoxVhls, 120, 120, 7455, 3000);

    PButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PButCancel->setObjectName(QStringLiteral("PButCancel"));
    Twips::place(PButCancel, 6240, 3240, 1335, 375);

    connect(LBoxVhls, &QListView::doubleClicked, this, [this] { choose(); });
    connect(PButCancel, &QPushButton::clicked, this, &frmOpen::reject);
}

QString frmOpen::zChoose() {
    m_strVhl.clear();
    exec();
    return m_strVhl;
}

void frmOpen::choose() {
    const QModelIndex current = LBoxVhls->currentIndex();
    m_strVhl = current.isValid() ? current.data().toString() : QString();
    m_list->setChosenRow(current.isValid() ? current.row() : -1);
    accept();
}

void frmOpen::reject() {
    // Cancel, Escape and the close box choose nothing.
    m_strVhl.clear();
    m_list->setChosenRow(-1);
    QDialog::reject();
}
