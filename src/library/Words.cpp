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

bool isQuoteMode(const QString& optvarQuote) {
    return optvarQuote == QStringLiteral("\"");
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

QString quotedWord(int wIndex, const QString& trimmed, const QString& sep) {
    QString work = trimmed;
    for (int k = 0;; ++k) {
        const qsizetype p1 = work.indexOf(kQuote);
        if (p1 < 0) return QString();
        const qsizetype p2 = work.indexOf(kQuote, p1 + 1);
        if (p2 < 0)
            return QStringLiteral("Invalid word index (") + QString::number(wIndex) +
                   QStringLiteral(") on string : '") + trimmed + QLatin1Char('\'');
        if (k == wIndex) return work.mid(p1 + 1, p2 - p1 - 1);
        const qsizetype s = work.indexOf(sep, p2 + 1);
        work = s >= 0 ? work.mid(s + sep.size()) : work.mid(p1 + 1);
    }
}

QString invalidPlainIndex(int wIndex, const QString& trimmed) {
    return QStringLiteral("Word index(") + QString::number(wIndex) +
           QStringLiteral(") is invalid for string '") + trimmed + QLatin1Char('\'');
}

QString plainWord(int wIndex, const QString& trimmed, const QString& sep) {
    // An empty separator is found everywhere and divides nothing: the walk below would step
    // once per index without moving through the text.
    if (sep.isEmpty() && wIndex > 0) return invalidPlainIndex(wIndex, trimmed);
    const qsizetype first = trimmed.indexOf(sep);
    if (wIndex == 0) return trimBlanks(first >= 0 ? trimmed.left(first) : trimmed);
    if (first < 0 && wIndex > 0) return invalidPlainIndex(wIndex, trimmed);

    QString work = trimmed;
    for (int k = 0; k <= wIndex; ++k) {
        const qsizetype p = work.indexOf(sep);
        if (p >= 0) {
            if (k == wIndex) return trimBlanks(work.left(p));
            work = trimBlanks(work.mid(p + sep.size()));
        } else {
            return k == wIndex ? trimBlanks(work) : invalidPlainIndex(wIndex, trimmed);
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

int zCountWords(const QString& strText, const QString& optvarSep, const QString& optvarQuote) {
    const QString text = trimBlanks(strText);
    return isQuoteMode(optvarQuote) ? countQuoted(text) : countSeparators(text, optvarSep);
}

QString zGetWord(int wIndex, const QString& strText, const QString& optvarSep, const QString& optvarQuote) {
    const QString trimmed = trimBlanks(strText);
    return isQuoteMode(optvarQuote) ? quotedWord(wIndex, trimmed, optvarSep)
                                    : plainWord(wIndex, trimmed, optvarSep);
}

QString zReplace(const QString& strText, const QString& varFind, const QString& varReplace) {
    if (varFind.isEmpty()) return strText;
    // One pass over the original text: a replacement that holds the find character is
    // never searched again, which would otherwise replace without end.
    QString result;
    qsizetype from = 0;
    qsizetype p;
    while ((p = strText.indexOf(varFind, from)) >= 0) {
        result += QStringView(strText).mid(from, p - from);
        result += varReplace;
        from = p + 1; // one character is removed at each place found
    }
    result += QStringView(strText).mid(from);
    return result;
}

QString zPadLeft(const QString& strText, int wWidth) {
    return pad(strText, wWidth, true);
}

QString zPadRight(const QString& strText, int wWidth) {
    return pad(strText, wWidth, false);
}

QString zElapsedText(qint32 lSeconds) {
    const QString secs = QStringLiteral(" secs");
    const QString mins = QStringLiteral(" mins ");
    if (lSeconds < 60) return QString::number(lSeconds) + secs;
    if (lSeconds < 3600) return QString::number(lSeconds / 60) + mins + QString::number(lSeconds % 60) + secs;
    const qint32 hours = lSeconds / 3600;
    const qint32 rest = lSeconds - 3600 * hours;
    const QString hoursText = QString::number(hours) + QStringLiteral(" hours ");
    if (rest < 60) return hoursText + QString::number(rest) + secs;
    return hoursText + QString::number(rest / 60) + mins + QString::number(rest % 60) + secs;
}
