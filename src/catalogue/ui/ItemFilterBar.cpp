/*
 * Lays out a name filter box, a captioned kind selector and nothing else in one row. Every edit of
 * either control emits filterChanged with a filter rebuilt from both controls by filter().
 */
#include "catalogue/ui/ItemFilterBar.h"

#include "platform/ui/FilterBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

ItemFilterBar::ItemFilterBar(QWidget* parent) : QWidget(parent) {
    m_text = new FilterBox(QStringLiteral("TxtFilter"), this);
    // Room for the longest usual item name as it is typed.
    m_text->setMinimumWidth(
        m_text->fontMetrics().horizontalAdvance(QStringLiteral("Extended Range Large Laser")));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("CmbKind"));
    // Entries follow the order of kindChoices, so filter() maps the current index back through the
    // same list.
    for (const std::optional<ItemKind>& kind : ItemFilter::kindChoices())
        m_kind->addItem(ItemFilter::kindChoiceText(kind));
    m_kind->setToolTip(
        QStringLiteral("Shows only the items of one kind; Ammo shows the weapons that fire it"));

    auto* kindCaption = new QLabel(QStringLiteral("T&ype:"), this);
    // The "&y" in the caption makes Alt+Y move focus to the kind selector.
    kindCaption->setBuddy(m_kind);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives any spare width to the text box.
    layout->addWidget(m_text, 1);
    layout->addWidget(kindCaption);
    layout->addWidget(m_kind);

    connect(m_text, &FilterBox::textChanged, this, [this] { Q_EMIT filterChanged(filter()); });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT filterChanged(filter()); });
}

ItemFilter ItemFilterBar::filter() const {
    ItemFilter filter;
    filter.text = m_text->text();
    const QList<std::optional<ItemKind>> kinds = ItemFilter::kindChoices();
    const int at = m_kind->currentIndex();
    // An index of -1, as on an empty selector, leaves kind at its default.
    if (at >= 0 && at < kinds.size()) filter.kind = kinds.at(at);
    return filter;
}
