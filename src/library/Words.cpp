#include "library/Words.h"

namespace {

const QChar kQuote = QLatin1Char('"');

// Only blanks are trimmed: a tab or line break inside a stored text is part of the word.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool isQuoteMode(const QString& quote) {
    return quote == QStringLiteral("\"");
}

int countQuoted(const QString& text) {
    int count = 0;
    QString work = text;
    while (work.contains(kQuote)) {
        const qsizetype p1 = work.indexOf(kQuote);
        const qsizetype p2 = work.indexOf(kQuote, p1 + 1);
        // Past the closing quote and one separator character; an unclosed quote drops only the
        // first character, so the loop still ends.
        work = p2 >= 0 ? work.mid(p2 + 2) : work.mid(1);
        ++count;
    }
    return count;
}

int countSeparators(const QString& text, const QString& sep) {
    int count = 0;
    qsizetype start = 0;
    qsizetype p;
    while ((p = text.indexOf(sep, start)) >= 0) {
        ++count;
        start = p + 1;
    }
    return count;
}

QString quotedWord(int index, const QString& trimmed, const QString& sep) {
    QString work = trimmed;
    for (int k = 0;; ++k) {
        const qsizetype p1 = work.indexOf(kQuote);
        if (p1 < 0) return QString();
        const qsizetype p2 = work.indexOf(kQuote, p1 + 1);
        if (p2 < 0)
            return QStringLiteral("Invalid word index (") + QString::number(index) +
                   QStringLiteral(") on string : '") + trimmed + QLatin1Char('\'');
        if (k == index) return work.mid(p1 + 1, p2 - p1 - 1);
        const qsizetype s = work.indexOf(sep, p2 + 1);
        work = s >= 0 ? work.mid(s + sep.size()) : work.mid(p1 + 1);
    }
}

QString invalidPlainIndex(int index, const QString& trimmed) {
    return QStringLiteral("Word index(") + QString::number(index) +
           QStringLiteral(") is invalid for string '") + trimmed + QLatin1Char('\'');
}

QString plainWord(int index, const QString& trimmed, const QString& sep) {
    // An empty separator is found everywhere and divides nothing: the walk below would step
    // once per index without moving through the text.
    if (sep.isEmpty() && index > 0) return invalidPlainIndex(index, trimmed);
    const qsizetype first = trimmed.indexOf(sep);
    if (index == 0) return trimBlanks(first >= 0 ? trimmed.left(first) : trimmed);
    if (first < 0 && index > 0) return invalidPlainIndex(index, trimmed);

    QString work = trimmed;
    for (int k = 0; k <= index; ++k) {
        const qsizetype p = work.indexOf(sep);
        if (p >= 0) {
            if (k == index) return trimBlanks(work.left(p));
            work = trimBlanks(work.mid(p + sep.size()));
        } else {
            return k == index ? trimBlanks(work) : invalidPlainIndex(index, trimmed);
        }
    }
    return QString(); // a negative index names no word
}

QString pad(const QString& text, int width, bool left) {
    if (text.size() >= width) return text;
    const QString blanks(width - text.size(), QLatin1Char(' '));
    return left ? blanks + text : text + blanks;
}

} // namespace

int zCountWords(const QString& text, const QString& sep, const QString& quote) {
    const QString trimmed = trimBlanks(text);
    return isQuoteMode(quote) ? countQuoted(trimmed) : countSeparators(trimmed, sep);
}

QString zGetWord(int index, const QString& text, const QString& sep, const QString& quote) {
    const QString trimmed = trimBlanks(text);
    return isQuoteMode(quote) ? quotedWord(index, trimmed, sep) : plainWord(index, trimmed, sep);
}

QString zReplace(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return text;
    // One pass over the original text: a replacement that holds the find character is
    // never searched again, which would otherwise replace without end.
    QString result;
    qsizetype from = 0;
    qsizetype p;
    while ((p = text.indexOf(find, from)) >= 0) {
        result += QStringView(text).mid(from, p - from);
        result += replacement;
        from = p + 1; // one character is removed at each place found
    }
    result += QStringView(text).mid(from);
    return result;
}

QString zPadLeft(const QString& text, int width) {
    return pad(text, width, true);
}

QString zPadRight(const QString& text, int width) {
    return pad(text, width, false);
}

QString zElapsedText(qint32 seconds) {
    const QString secs = QStringLiteral(" secs");
    const QString mins = QStringLiteral(" mins ");
    if (seconds < 60) return QString::number(seconds) + secs;
    if (seconds < 3600) return QString::number(seconds / 60) + mins + QString::number(seconds % 60) + secs;
    const qint32 hours = seconds / 3600;
    const qint32 rest = seconds - 3600 * hours;
    const QString hoursText = QString::number(hours) + QStringLiteral(" hours ");
    if (rest < 60) return hoursText + QString::number(rest) + secs;
    return hoursText + QString::number(rest / 60) + mins + QString::number(rest % 60) + secs;
}
