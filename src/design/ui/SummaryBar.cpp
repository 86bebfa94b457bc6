#include "design/ui/SummaryBar.h"

#include "design/DesignSummary.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// widest: the longest usual text of the label. The label keeps the size of that text in bold
// whatever it shows: a new text then changes nothing around it, so an action does not lay out
// the window again, nor tell the desktop a new least size.
QLabel* entryLabel(const char* name, const QString& widest, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    const QFont normal = label->font();
    QFont bold = normal;
    bold.setBold(true);
    label->setFont(bold);
    label->setText(widest);
    label->setFixedSize(label->sizeHint());
    label->setFont(normal);
    label->clear();
    return label;
}

void showEntry(QLabel* label, const DesignSummary::Entry& entry) {
    label->setText(entry.text);
    if (label->toolTip() != entry.detail) label->setToolTip(entry.detail);
    QFont font = label->font();
    if (font.bold() != entry.overLimit) {
        font.setBold(entry.overLimit);
        label->setFont(font);
    }
    const QColor text =
        entry.overLimit ? QColor(Qt::red) : QApplication::palette(label).color(QPalette::WindowText);
    QPalette palette = label->palette();
    if (palette.color(QPalette::WindowText) != text) {
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
}

} // namespace

SummaryBar::SummaryBar(const DesignSheet& sheet, QWidget* parent) : QFrame(parent), m_sheet(sheet) {
    setObjectName(QStringLiteral("pnlSummary"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_freeTons = entryLabel("LSumFreeTons", QStringLiteral("Free Tons: -10.25 of 100"), this);
    m_items = entryLabel("LSumItems", QStringLiteral("Items: 25 of 25"), this);
    m_speed = entryLabel("LSumSpeed", QStringLiteral("Speed: 15 / 23 MP"), this);
    m_armour = entryLabel("LSumArmor", QStringLiteral("Armor Points: 999"), this);
    m_rules = entryLabel("LSumRules", QStringLiteral("Fails: Need a name"), this);
    m_rules->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(12);
    for (QLabel* label : {m_freeTons, m_items, m_speed, m_armour})
        layout->addWidget(label);
    // The verdict keeps to the right edge, below the Save button.
    layout->addStretch();
    layout->addWidget(m_rules);
}

void SummaryBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    refresh();
}

void SummaryBar::refresh() {
    if (!isVisible()) return;
    const DesignSummary summary = DesignSummary::of(m_sheet);
    showEntry(m_freeTons, summary.freeTons);
    showEntry(m_items, summary.items);
    showEntry(m_speed, summary.speed);
    showEntry(m_armour, summary.armour);
    showEntry(m_rules, summary.rules);
}
