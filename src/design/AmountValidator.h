#pragma once

#include <QValidator>

// What the amount window lets through: exactly the texts NumValue::parse reads (a plain
// decimal with "." as the point whatever the locale, an optional sign, no exponent, blanks
// around it). A text on its way to one ("", "-", ".", "-.") is intermediate, so OK waits for
// the rest; any other character is refused as it is typed.
class AmountValidator : public QValidator {
    Q_OBJECT
public:
    explicit AmountValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
    // The same without a cursor.
    static State check(const QString& input);
};
