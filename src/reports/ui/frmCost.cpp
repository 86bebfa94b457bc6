/*
 * Lays out the cost dialog in twips and refills it from a construction bill. The constructor
 * creates every label, rule and button once, with the default bill's text. showBill copies a bill
 * into m_bill and writes it into those labels, adding item lines to the scrolling panel when a
 * bill needs more than kWindowLines. Printing uses m_bill, so it prints the bill last shown. Done
 * only hides the dialog, so the same window and its labels serve the next bill.
 */
#include "reports/ui/frmCost.h"

#include "platform/Guarded.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"
#include "reports/CostPrintout.h"
#include "reports/PagePainter.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

constexpr int kLabelHeight = 240;
constexpr int kLinesLeft = 4200;
constexpr int kLinesTop = 840;
constexpr int kLineStep = 240;
// The cost column's window position 6480 made relative to the item panel, whose left is 4200,
// giving 2280 twips, because item labels are children of the panel's box.
constexpr int kLineCostLeft = 6480 - kLinesLeft;
// Names end at 2200 twips, 80 short of the cost column, which spans 2280 to 3680.
constexpr int kLineNameWidth = 2200;
constexpr int kLineCostWidth = 1400;

// Works on a copy: the caller's font is left as it is.
QFont headingFont(QFont font) {
    font.setBold(true);
    font.setPointSize(12);
    return font;
}

} // namespace

frmCost::frmCost(Printer& printer, UserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_printer(printer), m_ui(ui) {
    setObjectName(QStringLiteral("frmCost"));
    setFont(Twips::formFont());
    // 8310 x 7935 as the client area: the controls reach down to 7815.
    setFixedSize(Twips::toPixels(8310), Twips::toPixels(7935));
    move(Twips::point(500, 500));

    QLabel* heading =
        label(QStringLiteral("LCostStdLabel11"), QStringLiteral("Standard Parts"), 120, 360, 3800);
    heading->setFont(headingFont(font()));
    heading->setFixedHeight(Twips::toPixels(360));
    label(QStringLiteral("LCostStdDesc12"), QStringLiteral("Part"), 120, 1080, 1900);
    label(QStringLiteral("LCostStdDesc13"), QStringLiteral("Cost"), 2160, 1080, 1800, Qt::AlignRight);
    // Four part rows above each subtotal: rows 0 to 3 above the rule at 2900 and LCostStdSub1 at
    // 3000, rows 4 to 7 above the rule at 5060 and LCostStdSub2 at 5160.
    const int rows[CostSheet::kStandardParts] = {1440, 1800, 2160, 2520, 3600, 3960, 4320, 4680};
    for (int i = 0; i < CostSheet::kStandardParts; ++i) {
        m_partNames[i] =
            label(QStringLiteral("LCostStdDesc%1").arg(i), m_bill.LCostStdDesc[i], 120, rows[i], 1980);
        LCostStd[i] = label(QStringLiteral("LCostStd%1").arg(i), QStringLiteral("0"), 2160, rows[i], 1800,
                            Qt::AlignRight);
    }
    rule(2760, 2900, 1200, 15);
    LCostStdSub1 =
        label(QStringLiteral("LCostStdSub1"), QStringLiteral("0"), 2160, 3000, 1800, Qt::AlignRight);
    rule(2760, 5060, 1200, 15);
    LCostStdSub2 =
        label(QStringLiteral("LCostStdSub2"), QStringLiteral("0"), 2160, 5160, 1800, Qt::AlignRight);
    LCostMultiDesc = label(QStringLiteral("LCostMultiDesc"), m_bill.LCostMultiDesc, 120, 5640, 3000);
    LCostMulti = label(QStringLiteral("LCostMulti"), QStringLiteral("0"), 3240, 5640, 720, Qt::AlignRight);
    label(QStringLiteral("LCostStdDesc8"), QStringLiteral("Standard parts subtotal:"), 120, 6360, 2000);
    LCostStdSubtotal =
        label(QStringLiteral("LCostStdSubtotal"), QStringLiteral("0"), 2160, 6360, 1800, Qt::AlignRight);

    // Taller than wide, so rule draws it as the vertical divider between the two columns.
    rule(4080, 360, 15, 6240);
    QLabel* weapons =
        label(QStringLiteral("LCostWeapDesc0"), QStringLiteral("Weapons and Equipment"), 4200, 360, 3800);
    weapons->setFont(headingFont(font()));
    weapons->setFixedHeight(Twips::toPixels(360));
    pnlWeapLines = new QScrollArea(this);
    pnlWeapLines->setObjectName(QStringLiteral("pnlWeapLines"));
    pnlWeapLines->setFrameShape(QFrame::NoFrame);
    pnlWeapLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box keeps the size showBill gives it, so the scroll range follows the number of lines
    // shown.
    pnlWeapLines->setWidgetResizable(false);
    // The panel is 3990 twips wide and kWindowLines lines of 240 twips high.
    Twips::place(pnlWeapLines, kLinesLeft, kLinesTop, 8190 - kLinesLeft, CostSheet::kWindowLines * kLineStep);
    m_lineBox = new QWidget;
    m_lineBox->setObjectName(QStringLiteral("pnlWeapLinesBox"));
    pnlWeapLines->setWidget(m_lineBox);
    ensureLines(CostSheet::kWindowLines);
    rule(6480 - 60, 6260, 1400, 15);
    label(QStringLiteral("LCostWeapDesc1"), QStringLiteral("Weapons and Equipment subtotal:"), 4200, 6360,
          2700);
    LCostWeapSubtotal =
        label(QStringLiteral("LCostWeapSubtotal"), QStringLiteral("0"), 6480, 6360, 1400, Qt::AlignRight);

    rule(60, 6720, 8070, 15);
    label(QStringLiteral("LCostStdLabel14"), QStringLiteral("*All cost figures are in C-Bills"), 120, 6840,
          4000);
    QLabel* totalCaption =
        label(QStringLiteral("LCostStdLabel9"), QStringLiteral("Total Vehicle Cost:"), 120, 7440, 2400);
    LCostTotal = label(QStringLiteral("LCostTotal"), QStringLiteral("0"), 2520, 7440, 1800, Qt::AlignRight);
    QLabel* bills = label(QStringLiteral("LCostStdLabel10"), QStringLiteral("C-Bills"), 4440, 7440, 1200);
    for (QLabel* l : {totalCaption, LCostTotal, bills}) {
        l->setFont(headingFont(font()));
        l->setFixedHeight(Twips::toPixels(360));
    }

    PButPrint = new QPushButton(QStringLiteral("&Print"), this);
    PButPrint->setObjectName(QStringLiteral("PButPrint"));
    Twips::place(PButPrint, 6720, 6960, 1335, 375);
    PButDone = new QPushButton(QStringLiteral("&Done"), this);
    PButDone->setObjectName(QStringLiteral("PButDone"));
    PButDone->setDefault(true);
    Twips::place(PButDone, 6720, 7440, 1335, 375);
    connect(PButPrint, &QPushButton::clicked, this,
            [this] { guarded(m_ui, QStringLiteral("PButPrint"), [this] { PButPrint_Click(); }); });
    // accept hides the dialog and ends exec; the window and its bill remain.
    connect(PButDone, &QPushButton::clicked, this, &QDialog::accept);

    showBill(m_bill);
}

// A null parent puts the label on the dialog; item lines pass m_lineBox, so their positions are
// relative to the box. Plain text keeps bill strings from being read as markup.
QLabel* frmCost::label(const QString& name, const QString& text, int left, int top, int width,
                       Qt::Alignment alignment, QWidget* parent) {
    auto* l = new QLabel(text, parent ? parent : this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment | Qt::AlignVCenter);
    Twips::place(l, left, top, width, kLabelHeight);
    return l;
}

void frmCost::rule(int left, int top, int width, int height) {
    auto* line = new QFrame(this);
    // The longer side sets the direction: rule(4080, 360, 15, 6240) is vertical and rule(2760,
    // 2900, 1200, 15) horizontal.
    line->setFrameShape(height > width ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Only the height is raised to 30 twips, so a horizontal rule is 30 twips tall while a
    // vertical one stays 15 twips wide.
    Twips::place(line, left, top, width, std::max(height, 30));
}

void frmCost::ensureLines(int count) {
    // Only grows: it starts after the existing lines, so a smaller count does nothing and lines
    // are never removed.
    for (auto i = LCostWeapLabel.size(); i < count; ++i) {
        const int top = static_cast<int>(i) * kLineStep;
        LCostWeapLabel.append(label(QStringLiteral("LCostWeapLabel%1").arg(i), QString(), 0, top,
                                    kLineNameWidth, Qt::AlignLeft, m_lineBox));
        LCostWeapCost.append(label(QStringLiteral("LCostWeapCost%1").arg(i), QString(), kLineCostLeft, top,
                                   kLineCostWidth, Qt::AlignRight, m_lineBox));
    }
}

void frmCost::showBill(const CostSheet& bill) {
    m_bill = bill;
    for (int i = 0; i < CostSheet::kStandardParts; ++i) {
        m_partNames[i]->setText(bill.LCostStdDesc[i]);
        LCostStd[i]->setText(bill.LCostStd[i].text());
    }
    LCostStdSub1->setText(bill.LCostStdSub1.text());
    LCostStdSub2->setText(bill.LCostStdSub2.text());
    LCostMultiDesc->setText(bill.LCostMultiDesc);
    LCostMulti->setText(bill.LCostMulti.text());
    LCostStdSubtotal->setText(bill.LCostStdSubtotal.text());
    // Twenty lines at least, as the window was drawn; more only while a bill needs them.
    const int shown = std::max(CostSheet::kWindowLines, static_cast<int>(bill.lines.size()));
    ensureLines(shown);
    for (int i = 0; i < LCostWeapLabel.size(); ++i) {
        const bool used = i < bill.lines.size();
        LCostWeapLabel[i]->setText(used ? bill.lines.at(i).label : QString());
        LCostWeapCost[i]->setText(used ? bill.lines.at(i).cost.text() : QString());
        LCostWeapLabel[i]->setVisible(i < shown);
        LCostWeapCost[i]->setVisible(i < shown);
    }
    // 3680 twips wide; at kWindowLines lines the box matches the panel's height, so only longer
    // bills scroll.
    m_lineBox->resize(Twips::toPixels(kLineCostLeft + kLineCostWidth), Twips::toPixels(shown * kLineStep));
    LCostWeapSubtotal->setText(bill.LCostWeapSubtotal.text());
    LCostTotal->setText(bill.LCostTotal.text());
    setWindowTitle(literalWindowTitle(bill.caption));
}

void frmCost::PButPrint_Click() {
    // The result of print is not used; the window stays open whether or not it printed.
    PagePainter::print(m_printer, m_ui, CostPrintout::pages(m_bill), m_bill.caption);
}
