#pragma once

#include <QString>
#include <QStringView>

// The one text order of the database files. Names match without regard to letter case only:
// "Jäger" and "JÄGER" are one name, while "Jäger" and "Jager", or "ﬁre" and "fire", are two
// designs that must never stand for each other. A sort still places accented letters and
// compatibility forms beside their base letters, so "Cafe" and "Café" are neighbours in a list.
// SQLite's own NOCASE folds only the ASCII letters, which is why the comparison is registered
// with every connection instead.
namespace TextFold {

// The text reduced to the form in which two names are the same name: canonically composed
// (a typed "é" and "e" with a combining accent are one letter), then case-folded.
QString fold(QStringView text);

// Negative, zero or positive as a sorts before, with or after b; zero exactly when their folded
// forms are equal.
int compare(QStringView a, QStringView b);

// True when needle occurs in haystack, both compared in folded form. Every character of the
// needle is plain text: "%" and "_" are not wildcards. The empty needle is in every text.
bool contains(QStringView haystack, QStringView needle);

} // namespace TextFold
