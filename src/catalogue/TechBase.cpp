/*
 * Keeps the stored code, short text and full name of each TechBase in the single constant table
 * kBases, and every conversion in either direction scans that table. Lookups from text return an
 * empty optional when nothing matches exactly, letter case included. Conversions to text go
 * through textsOf, so all three forms of a base stay consistent.
 */
#include "catalogue/TechBase.h"

#include <array>

namespace {

// The one mapping between a base and its texts.
struct BaseTexts {
    TechBase base;
    QLatin1StringView code;
    QLatin1StringView shortText;
    QLatin1StringView name;
};

constexpr std::array<BaseTexts, 3> kBases{{
    {TechBase::InnerSphere, QLatin1StringView("0"), QLatin1StringView("IS"),
     QLatin1StringView("Inner Sphere")},
    {TechBase::Clan, QLatin1StringView("1"), QLatin1StringView("Clan"), QLatin1StringView("Clan")},
    {TechBase::Custom, QLatin1StringView(""), QLatin1StringView("Custom"), QLatin1StringView("Custom")},
}};

const BaseTexts& textsOf(TechBase base) {
    for (const BaseTexts& texts : kBases)
        if (texts.base == base) return texts;
    // A base with no entry in kBases gets the InnerSphere texts.
    return kBases.front();
}

} // namespace

std::optional<TechBase> techBaseNamed(const QString& text) {
    // Short texts are tried before codes and full names, so "Clan" is found as a short text.
    if (const std::optional<TechBase> base = techBaseOfShortText(text)) return base;
    if (const std::optional<TechBase> base = techBaseOfCode(text)) return base;
    for (const BaseTexts& texts : kBases)
        if (text == texts.name) return texts.base;
    return std::nullopt;
}

std::optional<TechBase> techBaseOfCode(const QString& code) {
    // Custom's code is empty, so without this check an empty text would return Custom.
    if (code.isEmpty()) return std::nullopt;
    for (const BaseTexts& texts : kBases)
        if (code == texts.code) return texts.base;
    return std::nullopt;
}

std::optional<TechBase> techBaseOfShortText(const QString& text) {
    for (const BaseTexts& texts : kBases)
        if (text == texts.shortText) return texts.base;
    return std::nullopt;
}

QString techBaseCode(TechBase base) {
    return textsOf(base).code;
}

QString techBaseShortText(TechBase base) {
    return textsOf(base).shortText;
}

QString techBaseName(TechBase base) {
    return textsOf(base).name;
}
