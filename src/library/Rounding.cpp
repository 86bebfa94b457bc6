/*
 * Rounds a number to a whole, half, quarter or tenth step by reading its decimal text. split()
 * separates the whole part from the fraction, and each rule compares that fraction with its steps.
 * The result is read back from a text such as "3.25", so it carries no binary remainder.
 */
#include "library/Rounding.h"

#include "library/KError.h"

#include <cmath>

namespace {

struct Split {
    bool hasPoint = false;
    double whole = 0.0;    // the whole number written before the point (-0 reads as 0)
    double fraction = 0.0; // the text from the point on, read as a number
    double value = 0.0;    // the argument itself
};

double parseOrThrow(const QString& text) {
    bool ok = false;
    const double v = zParseNum(text, &ok);
    if (!ok) throw KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));
    return v;
}

Split split(const QString& text) {
    Split s;
    // The whole text is parsed first, so a text that holds no number throws before it is taken
    // apart.
    s.value = parseOrThrow(text);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) return s;
    s.hasPoint = true;
    const QString before = text.left(point);
    // Nothing before the point, or a bare sign, means a whole of 0, as in ".5" or "-.5".
    if (before.isEmpty() || before == QLatin1String("-") || before == QLatin1String("+"))
        s.whole = 0.0;
    else
        s.whole = parseOrThrow(before) + 0.0;
    s.fraction = parseOrThrow(QLatin1Char('0') + text.mid(point));
    return s;
}

// W followed by a step fraction such as ".25", read back as a number.
double withStep(double whole, const QString& step) {
    // A whole value's number text has no point, so 3 and ".25" become "3.25".
    return parseOrThrow(zNumText(whole) + step);
}

double roundQuarterText(const QString& text) {
    const Split s = split(text);
    if (!s.hasPoint) return s.value;
    // "3.25" gives a fraction of 0.25, which equals the step and stays 3.25; "3.26" gives 3.5.
    if (s.fraction <= 0.25) return withStep(s.whole, QStringLiteral(".25"));
    if (s.fraction <= 0.5) return withStep(s.whole, QStringLiteral(".5"));
    if (s.fraction <= 0.75) return withStep(s.whole, QStringLiteral(".75"));
    return s.whole + 1.0;
}

} // namespace

double zWholePart(const NumArg& x) {
    const Split s = split(x.text());
    return s.hasPoint ? s.whole : s.value;
}

double zRoundUp(const NumArg& x) {
    const Split s = split(x.text());
    return s.hasPoint ? s.whole + 1.0 : s.value;
}

double zRoundUpHalf(const NumArg& x) {
    const Split s = split(x.text());
    if (!s.hasPoint) return s.value;
    return s.fraction <= 0.5 ? withStep(s.whole, QStringLiteral(".5")) : s.whole + 1.0;
}

double zRoundUpQuarter(const NumArg& x) {
    // Negative values round their magnitude and keep the sign.
    QString text = x.text();
    if (text.startsWith(QLatin1Char('-'))) return -roundQuarterText(text.mid(1)) + 0.0;
    return roundQuarterText(text);
}

double zRoundUpTenth(const NumArg& x) {
    const Split s = split(x.text());
    if (!s.hasPoint) return s.value;
    // "2.34" stops at step 4 and gives 2.4; "2.3" reads the same double as 3 / 10.0 and stays 2.3.
    for (int step = 1; step <= 9; ++step) {
        if (s.fraction <= step / 10.0) return withStep(s.whole, QStringLiteral(".%1").arg(step));
    }
    return s.whole + 1.0;
}
