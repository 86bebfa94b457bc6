#include "library/NumText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

QString formatSignificant(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    QString text = QString::fromLatin1(buf);
    if (!text.contains(QLatin1Char('e'))) return text;
    // An exponent form: below 1 it is noise around 0; above it the value is written in full.
    if (std::fabs(value) < 1.0) return QStringLiteral("0");
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return QString::fromLatin1(buf);
}

} // namespace

QString zNumText(double value) {
    return formatSignificant(value, 15);
}

QString zNumText(float value) {
    return formatSignificant(static_cast<double>(value), 7);
}

QString zNumText(int value) {
    return QString::number(value);
}

double zParseNum(const QString& text, bool* ok) {
    const QByteArray bytes = text.trimmed().toLatin1();
    bool good = !bytes.isEmpty();
    // Only plain decimal texts: an optional sign, digits, one point, digits.
    int digits = 0;
    bool point = false;
    for (int i = 0; good && i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else if ((c == '-' || c == '+') && i == 0)
            continue;
        else
            good = false;
    }
    good = good && digits > 0;
    double value = 0.0;
    if (good) value = std::strtod(bytes.constData(), nullptr);
    if (ok) *ok = good;
    return good ? value + 0.0 : 0.0;
}

int zRoundEven(double value) {
    // A value beyond the integers would make the conversion undefined: it stops at the limit.
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
