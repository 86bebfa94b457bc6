/*
 * Checks a typed amount one character at a time and reports the first fault as a short sentence
 * for the user. validate, check and amount all rest on problem, so an empty answer from it is what
 * makes a text acceptable.
 */
#include "design/AmountValidator.h"

#include "library/NumValue.h"

namespace {

bool isPoint(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

QString withPoint(const QString& input) {
    QString text = input.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

} // namespace

QValidator::State AmountValidator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    return check(input);
}

QValidator::State AmountValidator::check(const QString& input) {
    return problem(input).isEmpty() ? Acceptable : Intermediate;
}

QString AmountValidator::amount(const QString& input) {
    return problem(input).isEmpty() ? withPoint(input) : QString();
}

QString AmountValidator::problem(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return QStringLiteral("Type a number.");
    int points = 0;
    bool digit = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits count. A digit from another script falls through to the last branch
        // and is refused by name.
        if (c.isDigit() && c.unicode() < 128) {
            digit = true;
        } else if (isPoint(c)) {
            ++points;
        } else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (i > 0) return QStringLiteral("A sign goes only in front.");
        } else if (c.isSpace()) {
            return QStringLiteral("A number has no blanks inside.");
        } else {
            // A character beyond the first plane is shown whole, not half of it.
            const QString shown = text.mid(i, c.isHighSurrogate() ? 2 : 1);
            return QStringLiteral("\"%1\" is no part of a number.").arg(shown);
        }
    }
    // These checks wait until every character has passed, so a stray character is reported first.
    // "1.2.3" gets the decimal-point sentence, and "." alone the one asking for a digit.
    if (points > 1) return QStringLiteral("A number has one decimal point.");
    if (!digit) return QStringLiteral("A number needs a digit.");
    if (!NumValue::parse(withPoint(text))) return QStringLiteral("The number is too large.");
    return QString();
}
