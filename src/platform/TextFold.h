#pragma once

#include <QString>
#include <QStringView>

// The one text order of the database files: letter case and accents do not count, so "école",
// "Ecole" and "ECOLE" are the same text and sort together. SQLite's own NOCASE folds only the
// ASCII letters, which is why the comparison is registered with every connection instead.
namespace TextFold {

// The text reduced to its comparison form: compatibility-decomposed, combining marks removed,
// case-folded.
QString fold(QStringView text);

// Negative, zero or positive as a sorts before, with or after b.
int compare(QStringView a, QStringView b);

// True when needle occurs in haystack, both compared in folded form. Every character of the
// needle is plain text: "%" and "_" are not wildcards. The empty needle is in every text.
bool contains(QStringView haystack, QStringView needle);

} // namespace TextFold
