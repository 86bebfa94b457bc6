#pragma once

#include "library/NumText.h"

#include <QString>

#include <optional>

// A number as a read-out shows it and a file stores it: the value passed once through its number
// text, so that the number the rules compute on and the text the user sees are one and the same
// (a remainder beyond the 15th significant digit is gone from both, as it would be if the text
// were read back). The rules compute on value(); text() is for display and saving.
//
// Text is read into a number only where it comes from outside (a stored design, an amount the
// user typed, the catalogue), through parse().
class NumValue {
public:
    NumValue() : NumValue(0) {}
    explicit NumValue(int value) : m_value(value), m_text(zNumText(value)) {}
    explicit NumValue(double value);

    // A number text from outside: plain decimal with "." as the point whatever the locale,
    // surrounding blanks allowed. None for anything else, an empty text, or a number beyond the
    // largest double.
    static std::optional<NumValue> parse(const QString& text);
    // The same, failing with KError::TypeMismatch where parse() gives none.
    static NumValue parseOrThrow(const QString& text);

    double value() const { return m_value; }
    // The value as a whole number, halves to the even neighbour.
    int toInt() const { return zRoundEven(m_value); }
    const QString& text() const { return m_text; }

    // Equal values have equal texts and the other way round.
    bool operator==(const NumValue& other) const { return m_value == other.m_value; }

private:
    double m_value;
    QString m_text;
};
