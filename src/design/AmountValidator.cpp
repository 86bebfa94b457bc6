#include "design/AmountValidator.h"

#include "library/NumValue.h"

QValidator::State AmountValidator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    return check(input);
}

QValidator::State AmountValidator::check(const QString& input) {
    if (NumValue::parse(input)) return Acceptable;
    // A start of a number: blanks, a sign, digits and one point, in that order.
    const QString text = input.trimmed();
    bool point = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0) continue;
        return Invalid;
    }
    return Intermediate;
}
