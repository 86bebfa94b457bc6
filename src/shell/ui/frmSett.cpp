/*
 * Builds the options dialog at fixed twip positions, loads its place and the stored options
 * through Settings, and moves options between the controls and a Settings::Options value.
 * options() reads the controls and showOptions() sets them. OK hands options() to zApplyOptions
 * and hides; Cancel only hides, so an unapplied edit stays in the controls while the window
 * exists. A close by the close box stores the window's place and schedules deletion, so the next
 * showing builds the window and reads the store again.
 */
#include "shell/ui/frmSett.h"

#include "platform/Guarded.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// A fixed-size tool window whose frame asks only for a title and a close box; no minimise or
// maximise button is requested.
frmSett::frmSett(Settings& settings, UserInterface& ui, const Settings::Position& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_settings(settings), m_ui(ui) {
    setObjectName(QStringLiteral("frmSett"));
    setWindowTitle(QStringLiteral("Options"));
    setFont(Twips::formFont());
    setFixedSize(Twips::toPixels(4695), Twips::toPixels(3990));

    auto* Label1 = new QLabel(QStringLiteral("Sort vehicles by:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::place(Label1, 120, 120, 2055, 255);

    // Index k is the sort key. The first key's combo sits at 120 twips with its panel at 480, the
    // second's at 1320 and 1680, so each combo stands 360 twips above its panel.
    const int panelTops[] = {480, 1680};
    const int comboTops[] = {120, 1320};
    for (int k = 0; k < 2; ++k) {
        ComboSortV[k] = new QComboBox(this);
        ComboSortV[k]->setObjectName(QStringLiteral("ComboSortV%1").arg(k));
        Twips::place(ComboSortV[k], 2280, comboTops[k], 2055, 315);
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("SSPanel%1").arg(k + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Twips::place(panel, 2280, panelTops[k], 2055, 735);
        // Each panel holds its own pair, so the two pairs choose independently.
        RButSort[2 * k] = new QRadioButton(QStringLiteral("Ascending"), panel);
        RButSort[2 * k + 1] = new QRadioButton(QStringLiteral("Descending"), panel);
        // The pair in panel k is numbered 2k and 2k+1, Ascending first. For k = 1 the buttons are
        // RButSort2 and RButSort3, 330 twips apart inside the panel.
        for (int b = 0; b < 2; ++b) {
            RButSort[2 * k + b]->setObjectName(QStringLiteral("RButSort%1").arg(2 * k + b));
            Twips::place(RButSort[2 * k + b], 120, 60 + b * 330, 1815, 285);
        }
    }

    CBoxOpenLast = new QCheckBox(QStringLiteral("Open last DB on startup"), this);
    CBoxOpenLast->setObjectName(QStringLiteral("CBoxOpenLast"));
    Twips::place(CBoxOpenLast, 120, 3000, 2895, 315);
    CBoxSaveWindows = new QCheckBox(QStringLiteral("Save window positions"), this);
    CBoxSaveWindows->setObjectName(QStringLiteral("CBoxSaveWindows"));
    Twips::place(CBoxSaveWindows, 120, 3480, 2895, 315);

    auto* PButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PButCancel->setObjectName(QStringLiteral("PButCancel"));
    Twips::place(PButCancel, 3120, 3000, 1335, 375);
    auto* PButOk = new QPushButton(QStringLiteral("&Ok"), this);
    PButOk->setObjectName(QStringLiteral("PButOk"));
    Twips::place(PButOk, 3120, 3480, 1335, 375);

    // Cancel restores nothing: the edits stay in the controls and show again at the next showing.
    connect(PButCancel, &QPushButton::clicked, this, [this] { hide(); });
    connect(PButOk, &QPushButton::clicked, this,
            [this] { guarded(m_ui, QStringLiteral("PButOk"), [this] { PButOk_Click(); }); });

    // The combos need their items before zReadINI sets indices. The defaults set here (Name,
    // ascending for both keys) are what options() hands to zReadOptions.
    zSetUpCombos();
    zReadINI(mainWindow);
}

void frmSett::zSetUpCombos() {
    for (QComboBox* combo : ComboSortV) {
        combo->addItems({QStringLiteral("Name"), QStringLiteral("Tonnage"), QStringLiteral("Type")});
        combo->setCurrentIndex(0);
    }
    RButSort[0]->setChecked(true);
    RButSort[2]->setChecked(true);
}

void frmSett::zReadINI(const Settings::Position& mainWindow) {
    const Settings::Position place = m_settings.zOptionsPosition(mainWindow);
    move(Twips::point(place.left, place.top));
    showOptions(m_settings.zReadOptions(options()));
}

Settings::Options frmSett::options() const {
    Settings::Options o;
    // Only the Ascending buttons are read: the two radio buttons in a panel exclude each other, so
    // an unchecked Ascending means Descending.
    o.firstKey = ComboSortV[0]->currentIndex();
    o.secondKey = ComboSortV[1]->currentIndex();
    o.firstAscending = RButSort[0]->isChecked();
    o.secondAscending = RButSort[2]->isChecked();
    o.openLast = CBoxOpenLast->isChecked();
    o.savePositions = CBoxSaveWindows->isChecked();
    return o;
}

void frmSett::showOptions(const Settings::Options& o) {
    ComboSortV[0]->setCurrentIndex(o.firstKey);
    ComboSortV[1]->setCurrentIndex(o.secondKey);
    // Checking one button of a pair unchecks its partner, because Qt radio buttons are
    // auto-exclusive within their parent.
    RButSort[o.firstAscending ? 0 : 1]->setChecked(true);
    RButSort[o.secondAscending ? 2 : 3]->setChecked(true);
    CBoxOpenLast->setChecked(o.openLast);
    CBoxSaveWindows->setChecked(o.savePositions);
}

void frmSett::PButOk_Click() {
    m_settings.zApplyOptions(options());
    hide();
}

// The place is stored under the guard. A failure is reported and the close still goes on.
void frmSett::closeEvent(QCloseEvent* event) {
    guarded(m_ui, objectName(), [this] {
        m_settings.zStoreOptionsPosition(
            {Twips::fromPixels(frameGeometry().top()), Twips::fromPixels(frameGeometry().left())});
    });
    QDialog::closeEvent(event);
    // Closing by the close box (or at shutdown) unloads the window: its next showing is a new
    // load, which reads the store again. OK and Cancel only hide it. (Qt's own delete-on-close
    // would end it after every showing.)
    if (event->isAccepted()) deleteLater();
}
