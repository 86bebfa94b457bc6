#pragma once

#include <QValidator>

// What the amount window takes: a plain decimal with "." or "," as the decimal point (whatever
// the locale, since a user of a decimal-comma locale types "0,5"), an optional sign in front, no
// exponent, blanks around it. Nothing typed is refused as it is typed: a character that vanishes
// leaves the user guessing, and "0,5" would silently become "05". A text that is no amount yet
// is intermediate, so OK waits, and problem() says what is wrong with it.
class AmountValidator : public QValidator {
    Q_OBJECT
public:
    explicit AmountValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
    // The same without a cursor: acceptable for an amount, intermediate for anything else.
    static State check(const QString& input);
    // The amount as the rules read it, "." as the point and no blanks around ("0,5" gives
    // "0.5"); empty when the text is no amount.
    static QString amount(const QString& input);
    // Why the text is no amount, in a short sentence for the user; empty when it is one.
    static QString problem(const QString& input);
};
