/*
 * Builds the fixed-size About dialog: three word-wrapped plain-text notices and an Ok button, all
 * placed at fixed twip coordinates. The version string is assembled from three build-time
 * constants.
 */
#include "shell/ui/frmAbout.h"

#include "platform/Program.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Plain text keeps any markup-like characters in a notice from being read as rich text. Word wrap
// lets long text run onto further lines inside the placed box.
QLabel* noticeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Each arg fills the lowest remaining placeholder, so the order of the calls is the order in the
// string.
QString frmAbout::versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(KESTRUM_VERSION_MAJOR)
        .arg(KESTRUM_VERSION_MINOR)
        .arg(KESTRUM_VERSION_PATCH);
}

// The hints leave a title bar with a close button only. Together with setFixedSize, the fixed-size
// hint keeps the dialog from being resized.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(Twips::toPixels(4350), Twips::toPixels(5925));

    LAboutMain = noticeLabel(this, "LAboutMain",
                             Program::applicationTitle() + QStringLiteral("\nVersion ") + versionText() +
                                 QStringLiteral("\n\nA construction aid for the armoured combat "
                                                "vehicles of the tabletop war game."));
    LAboutSec = noticeLabel(this, "LAboutSec",
                            QStringLiteral("Vehicle Kestrum checks every design against the "
                                           "construction rules as you build it, keeps your designs "
                                           "in vehicle database files and prints their cost sheets "
                                           "and record sheets."));
    LAboutTert = noticeLabel(this, "LAboutTert",
                             QStringLiteral("Vehicle Kestrum is provided as it is, without warranty "
                                            "of any kind.\n\nThe designs, cost sheets and record "
                                            "sheets you make with it are yours to use, print and "
                                            "share."));
    // Arguments are left, top, width and height in twips. Each box ends above the next one's top
    // (1455 before 1680, 3135 before 3360), so the notices never overlap.
    Twips::place(LAboutMain, 120, 120, 4095, 1335);
    Twips::place(LAboutSec, 120, 1680, 4095, 1455);
    Twips::place(LAboutTert, 120, 3360, 4095, 1815);

    PButAboutOk = new QPushButton(QStringLiteral("&Ok"), this);
    PButAboutOk->setObjectName(QStringLiteral("PButAboutOk"));
    // As the default button it takes Enter, which closes the dialog through accept.
    PButAboutOk->setDefault(true);
    // Its right edge (2880 + 1335 = 4215) lines up with the labels' right edge (120 + 4095), and
    // its bottom at 5775 stays inside the height of 5925.
    Twips::place(PButAboutOk, 2880, 5400, 1335, 375);
    connect(PButAboutOk, &QPushButton::clicked, this, &QDialog::accept);
}
