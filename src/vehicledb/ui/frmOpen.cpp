#include "vehicledb/ui/frmOpen.h"

#include "platform/ui/Twips.h"
#include "vehicledb/ui/VehicleListModel.h"
#include "vehicledb/VehicleList.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("Select Vehicle");
const QString kCaptionSeveral = QStringLiteral("Select Vehicles");

} // namespace

frmOpen::frmOpen(VehicleList& list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_list(&list) {
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(kCaption);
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

    // Made before Cancel, so that it comes first in the tab order when it shows.
    PButOK = new QPushButton(QStringLiteral("&OK"), this);
    PButOK->setObjectName(QStringLiteral("PButOK"));
    Twips::place(PButOK, 4800, 3240, 1335, 375);
    PButOK->setAutoDefault(false);
    PButOK->hide();

    PButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PButCancel->setObjectName(QStringLiteral("PButCancel"));
    Twips::place(PButCancel, 6240, 3240, 1335, 375);
    // Enter cancels a single choice, as it always did; OK takes over only while it shows.
    PButCancel->setDefault(true);

    connect(LBoxVhls, &QListView::doubleClicked, this, [this] { m_several ? chooseSelected() : choose(); });
    connect(LBoxVhls->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PButOK->setEnabled(LBoxVhls->selectionModel()->hasSelection()); });
    connect(PButOK, &QPushButton::clicked, this, &frmOpen::chooseSelected);
    connect(PButCancel, &QPushButton::clicked, this, &frmOpen::reject);
}

QString frmOpen::zChoose() {
    m_strVhl.clear();
    exec();
    return m_strVhl;
}

QStringList frmOpen::chooseSeveral() {
    m_chosen.clear();
    setSeveral(true);
    exec();
    setSeveral(false);
    return m_chosen;
}

void frmOpen::setSeveral(bool several) {
    m_several = several;
    setWindowTitle(several ? kCaptionSeveral : kCaption);
    LBoxVhls->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    if (!several) {
        // Back to one line for Open and Delete: the current line alone stays selected.
        const QModelIndex current = LBoxVhls->currentIndex();
        if (current.isValid())
            LBoxVhls->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        else
            LBoxVhls->clearSelection();
    }
    PButOK->setEnabled(LBoxVhls->selectionModel()->hasSelection());
    // Hidden, OK must not take Enter from Cancel, not even by keeping the focus it last had.
    PButOK->setAutoDefault(several);
    PButOK->setVisible(several);
    // A button that took the default with the focus is not yet the window's own default, which
    // comes back whenever the focus leaves a button: set it afresh.
    QPushButton* main = several ? PButOK : PButCancel;
    main->setDefault(false);
    main->setDefault(true);
}

void frmOpen::chooseSelected() {
    QList<int> rows;
    for (const QModelIndex& index : LBoxVhls->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty()) return;
    std::sort(rows.begin(), rows.end());
    m_chosen.clear();
    for (const int row : rows)
        m_chosen.append(LBoxVhls->model()->index(row, 0).data().toString());
    m_list->setChosenRows(rows);
    accept();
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
    m_chosen.clear();
    m_list->setChosenRow(-1);
    QDialog::reject();
}
