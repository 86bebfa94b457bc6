/*
 * Builds catalogue rows that keep each value's text and, for the eight numeric fields only, the
 * number parsed once at construction; number() then hands back the stored value.
 */
#include "catalogue/CatalogueRow.h"

#include "library/NumText.h"

#include <utility>

bool CatalogueRow::isNumeric(int field) {
    using namespace CatalogueField;
    switch (field) {
    case Heat:
    case Dam:
    case Min:
    case Ton:
    case Crits:
    case Ammo:
    case CV:
    case Cost:
        return true;
    default:
        return false;
    }
}

CatalogueRow::CatalogueRow(QStringList texts) : m_texts(std::move(texts)) {
    // Only the first Count texts are parsed; a longer row's extra texts get no number, and a
    // shorter row leaves its missing fields with none.
    const int count = static_cast<int>(qMin<qsizetype>(m_texts.size(), CatalogueField::Count));
    for (int field = 0; field < count; ++field) {
        if (!isNumeric(field)) continue;
        bool ok = false;
        const double value = zParseNum(m_texts.at(field), &ok);
        // A text that fails to parse leaves the field's number empty.
        if (ok) m_numbers[field] = value;
    }
}

std::optional<double> CatalogueRow::number(int field) const {
    // Outside 0 to Count - 1 there is no number.
    return field >= 0 && field < CatalogueField::Count ? m_numbers[field] : std::nullopt;
}
