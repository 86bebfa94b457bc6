#pragma once

#include <QString>

// Text as a terminal shows it. Stored names come from files of any origin: a line break in one
// would forge a line of output and an escape sequence would talk to the terminal, so text
// output shows control characters as escapes; columns are counted as the terminal draws them.
namespace CommandLineText {

// Control characters as "\n", "\r", "\t" or "\xHH"; everything else as it is.
QString escaped(const QString& text);

// The columns a terminal gives the text: wide (East Asian) characters and emoji take two,
// combining marks and other zero-width characters none, every other character one.
int columns(const QString& text);

// The text cut to at most width columns and filled up with blanks to exactly width columns; a
// wide character that would stand across the edge is left out.
QString fitted(const QString& text, int width);

} // namespace CommandLineText
