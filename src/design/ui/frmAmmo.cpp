#include "design/ui/frmAmmo.h"

#include "design/AmountValidator.h"
#include "design/ui/ToolDialog.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAmmo::frmAmmo(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmAmmo"));

    LAmmoDesc = new QLabel(this);
    LAmmoDesc->setObjectName(QStringLiteral("LAmmoDesc"));
    LAmmoDesc->setTextFormat(Qt::PlainText);
    TAmmo = new QLineEdit(QStringLiteral("1"), this);
    TAmmo->setObjectName(QStringLiteral("TAmmo"));
    // Only a whole number reaches the rules: OK waits for one, and the line below says why it
    // waits. Every typed character stays where the user can see it.
    TAmmo->setValidator(new AmountValidator(TAmmo));
    LAmmoHint = new QLabel(this);
    LAmmoHint->setObjectName(QStringLiteral("LAmmoHint"));
    LAmmoHint->setTextFormat(Qt::PlainText);
    LAmmoHint->setWordWrap(true);
    // Room for two lines at all times, so the window keeps its size while the text comes and goes.
    LAmmoHint->setFixedHeight(2 * LAmmoHint->fontMetrics().lineSpacing());
    cmboAmmoType = new QComboBox(this);
    cmboAmmoType->setObjectName(QStringLiteral("cmboAmmoType"));
    cmboAmmoType->hide();

    PButOk = new QPushButton(QStringLiteral("&Ok"), this);
    PButOk->setObjectName(QStringLiteral("PButOk"));
    PButOk->setDefault(true);
    PButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PButCancel->setObjectName(QStringLiteral("PButCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PButOk);
    buttons->addWidget(PButCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LAmmoDesc);
    layout->addWidget(TAmmo);
    layout->addWidget(LAmmoHint);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TAmmo->setMinimumWidth(Twips::toPixels(3000));

    connect(PButOk, &QPushButton::clicked, this, [this] {
        m_wNewValueReset = false;
        m_strAmmoAmt = AmountValidator::amount(TAmmo->text());
        accept();
    });
    connect(PButCancel, &QPushButton::clicked, this, &frmAmmo::reject);
    connect(TAmmo, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString problem = AmountValidator::problem(text);
        LAmmoHint->setText(problem);
        PButOk->setEnabled(problem.isEmpty());
    });

    zLoadAmmoTypes(0);
}

void frmAmmo::setDescription(const QString& text) {
    LAmmoDesc->setText(text);
}

void frmAmmo::presetAmount(const QString& value) {
    m_wNewValueReset = true;
    TAmmo->setText(value);
}

void frmAmmo::zLoadAmmoTypes(int level) {
    cmboAmmoType->clear();
    cmboAmmoType->addItem(QStringLiteral("Normal"));
    if (level > 1) cmboAmmoType->addItems({QStringLiteral("Narc"), QStringLiteral("Artemis")});
    if (level >= 3)
        cmboAmmoType->addItems({QStringLiteral("Acid"), QStringLiteral("Anti-Personnel"),
                                QStringLiteral("Heat Seeking"), QStringLiteral("Magnetic Pulse"),
                                QStringLiteral("Smoke")});
}

void frmAmmo::reject() {
    // Closing by the frame or Escape gives no amount, like Cancel.
    m_wNewValueReset = false;
    m_strAmmoAmt.clear();
    QDialog::reject();
}

void frmAmmo::showEvent(QShowEvent* event) {
    // Over the design window that asked, whichever it is: the window is shared and owned by none.
    placeOverActiveWindow(this);
    QDialog::showEvent(event);
    TAmmo->setFocus();
    if (m_wNewValueReset) {
        TAmmo->selectAll();
        return;
    }
    TAmmo->setText(QStringLiteral("1"));
    TAmmo->setSelection(0, 1);
}
