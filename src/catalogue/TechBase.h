#pragma once

#include <QString>

#include <optional>

// The technology base of a design and of the catalogue table its equipment comes from. A stored
// design holds it as a code ("0", "1": its position in the base selector), the vehicle list,
// messages and file names show it short ("IS", "Clan"), and the base selector offers it by its
// full name ("Inner Sphere"). Custom equipment has a table of its own but no stored code.
enum class TechBase { InnerSphere, Clan, Custom };

// Any of the texts a caller may name a base by: "IS", "Inner Sphere" or "0"; "Clan" or "1";
// "Custom". Letter case counts. None for any other text.
std::optional<TechBase> techBaseNamed(const QString& text);
// The base a stored code ("0", "1") stands for; none for any other code.
std::optional<TechBase> techBaseOfCode(const QString& code);
// The base a short text ("IS", "Clan") stands for; none for any other text.
std::optional<TechBase> techBaseOfShortText(const QString& text);

// "0", "1"; the empty text for Custom, which no design stores.
QString techBaseCode(TechBase base);
// "IS", "Clan", "Custom".
QString techBaseShortText(TechBase base);
// "Inner Sphere", "Clan", "Custom".
QString techBaseName(TechBase base);
