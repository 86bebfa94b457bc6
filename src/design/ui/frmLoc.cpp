/*
 * Builds the fixed-size tool window that asks where an item is mounted: the item's name in bold, a
 * non-editable list of locations, and OK and Cancel. OK copies the shown entry into m_strLocation
 * before accepting. Cancel, Escape and the close box all end in reject, which sets "NONE". The
 * list starts as the four sides. offerLocations refills it only when the entries differ, so a kept
 * window keeps its selection. Each showing places the window over the active window and focuses
 * the list.
 */
#include "design/ui/frmLoc.h"

#include "design/ui/ToolDialog.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmLoc::frmLoc(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmLoc"));
    setWindowTitle(QStringLiteral("Select Location"));

    LName = new QLabel(this);
    LName->setObjectName(QStringLiteral("LName"));
    QFont bold = LName->font();
    bold.setBold(true);
    LName->setFont(bold);

    CmboLoc = new QComboBox(this);
    CmboLoc->setObjectName(QStringLiteral("CmboLoc"));
    CmboLoc->setEditable(false);

    PButOK = new QPushButton(QStringLiteral("&Ok"), this);
    PButOK->setObjectName(QStringLiteral("PButOK"));
    PButOK->setDefault(true);
    PButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PButCancel->setObjectName(QStringLiteral("PButCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PButOK);
    buttons->addWidget(PButCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LName);
    layout->addWidget(CmboLoc);
    layout->addSpacing(Twips::toPixels(120));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CmboLoc->setMinimumWidth(Twips::toPixels(3000));

    connect(PButOK, &QPushButton::clicked, this, [this] {
        // Read at the moment of the click, so an empty list answers "" rather than "NONE".
        m_strLocation = CmboLoc->currentText();
        accept();
    });
    connect(PButCancel, &QPushButton::clicked, this, &frmLoc::reject);

    zFillCombo(0);
}

void frmLoc::zFillCombo(int index) {
    QStringList locations{QStringLiteral("Front Side"), QStringLiteral("Right Side"),
                          QStringLiteral("Left Side"), QStringLiteral("Rear Side")};
    // zFillCombo(1) gives five entries ending in "Turret"; 0 or a negative index gives the four
    // sides only.
    if (index > 0) locations.append(QStringLiteral("Turret"));
    fillList(locations);
}

void frmLoc::offerLocations(const QStringList& locations) {
    QStringList shown;
    for (int i = 0; i < CmboLoc->count(); ++i)
        shown.append(CmboLoc->itemText(i));
    // Compared entry by entry in order, so the same names in another order also rebuild, and the
    // first entry becomes selected again.
    if (shown != locations) fillList(locations);
}

void frmLoc::fillList(const QStringList& locations) {
    CmboLoc->clear();
    CmboLoc->addItems(locations);
    // An empty list has no selection (-1) instead of a stale index.
    CmboLoc->setCurrentIndex(locations.isEmpty() ? -1 : 0);
}

void frmLoc::setItemName(const QString& name) {
    LName->setText(name);
}

void frmLoc::reject() {
    // Closing by the frame or Escape gives no location, like Cancel.
    m_strLocation = QStringLiteral("NONE");
    QDialog::reject();
}

void frmLoc::showEvent(QShowEvent* event) {
    // Over the design window that asked, whichever it is: the window is shared and owned by none.
    placeOverActiveWindow(this);
    QDialog::showEvent(event);
    // Focus goes to the list once it is shown, so the arrow keys change the location at once.
    CmboLoc->setFocus();
}
