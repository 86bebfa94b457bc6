#pragma once

#include <QString>

// Words of separated texts. A text is split at each occurrence of the separator; words are
// numbered from 0 and trimmed of leading and trailing blanks. In quoted mode (the quote
// argument is the double-quote character) a word is the text between a pair of double quotes,
// kept as it stands. Like the rest of the library they catch nothing: the only failure they can
// meet is running out of memory, which reaches the caller and the guard at its user-interface entry.

// The number of separators in the trimmed text, which is the number of the last word: "a,b,c"
// with "," gives 2, one word and the empty text give 0. In quoted mode, the number of quoted words.
int zCountWords(const QString& text, const QString& sep = QStringLiteral(" "),
                const QString& quote = QString());

// Word index of the text. Asking beyond the last word gives an invalid-index text in place of
// the word (callers rely on getting a text back, not a failure); so does any index above 0 with
// an empty separator.
QString zGetWord(int index, const QString& text, const QString& sep = QStringLiteral(","),
                 const QString& quote = QString());

// Every occurrence of the one-character text find replaced by replacement. Each occurrence of the
// original text is replaced once, so a replacement that holds find is not searched again.
QString zReplace(const QString& text, const QString& find, const QString& replacement);

// The text aligned right (zPadLeft) or left (zPadRight) in width characters with blanks; a text
// that already fills the width is returned as it is.
QString zPadLeft(const QString& text, int width);
QString zPadRight(const QString& text, int width);

// A number of seconds in words: "45 secs", "2 mins 5 secs", "1 hours 5 secs",
// "1 hours 2 mins 5 secs". The unit words are always plural.
QString zElapsedText(qint32 seconds);
