#pragma once

#include <QString>

// Number texts: the form in which a label shows a number and a file stores it. Reals take the shortest
// decimal form of at most 15 significant digits (7 for single precision), "." as the point
// whatever the user's locale, "0" before the point below 1, no trailing zeros and no point
// when whole. A value so close to 0 that it would need an exponent is rounding noise and is
// written "0"; a whole number beyond 15 digits is written in full, its significant digits
// followed by zeros (1e20 is "100000000000000000000"). A value that is not finite gives "0".
QString zNumText(double value);
QString zNumText(float value);
QString zNumText(int value);

// Parses a number text (".5", "1.0", "-2.3", "12") with "." as the point whatever the locale.
// Surrounding blanks are allowed; anything else that is not a plain decimal number, or a number
// beyond the largest double, leaves *ok false and returns 0.
double zParseNum(const QString& text, bool* ok = nullptr);

// A real converted to an integer rounds halves to the even neighbour (2.5 gives 2, 3.5 gives 4);
// a value beyond the integers gives the nearest limit.
int zRoundEven(double value);

// The argument of the rounding rules: a number or a text holding one, kept as its text form.
class NumArg {
public:
    NumArg(double value) : m_text(zNumText(value)) {}
    NumArg(float value) : m_text(zNumText(value)) {}
    NumArg(int value) : m_text(zNumText(value)) {}
    NumArg(const QString& text) : m_text(text.trimmed()) {}
    NumArg(const char* text) : m_text(QString::fromLatin1(text).trimmed()) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
