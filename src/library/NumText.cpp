#include "library/NumText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

// Texts are written and read with std::to_chars and std::from_chars: the C library's printf
// and strtod follow the locale that Qt takes from the environment, and under a decimal-comma
// locale they would write "0,5" and read "0.5" as 0.

namespace {

// A value as its significant digits (no point, no trailing zeros) and the power of ten of the
// first of them.
struct Scientific {
    bool negative = false;
    QString digits;
    int exponent = 0;
    bool readsBack = true; // the rounded value is still a finite double
};

Scientific scientific(double value, int digits) {
    // "-d.ddde+XX": the value rounded to its significant digits, carries included.
    char buf[40];
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    Scientific s;
    std::string_view text(buf, static_cast<std::size_t>(written.ptr - buf));
    double back = 0.0;
    s.readsBack = std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc();
    s.negative = text.front() == '-';
    if (s.negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), s.exponent);
    for (const char c : text.substr(0, e))
        if (c != '.') s.digits += QLatin1Char(c);
    return s;
}

QString formatSignificant(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
    Scientific s = scientific(value, digits);
    if (!s.readsBack) {
        // Rounding the largest values up passes the largest double, and the text would read
        // back as infinity: such a value is cut to its digits instead.
        s = scientific(value, std::numeric_limits<double>::max_digits10);
        s.digits.truncate(digits);
    }
    // Below 1 a value that would need an exponent is rounding noise around 0.
    if (s.exponent < -4) return QStringLiteral("0");
    while (s.digits.size() > 1 && s.digits.endsWith(QLatin1Char('0')))
        s.digits.chop(1);

    QString result = s.negative ? QStringLiteral("-") : QString();
    if (s.exponent < 0) {
        result += QStringLiteral("0.") + QString(-s.exponent - 1, QLatin1Char('0')) + s.digits;
    } else if (s.digits.size() <= s.exponent + 1) {
        // A whole number, written out in full: its significant digits, then zeros.
        result += s.digits + QString(s.exponent + 1 - s.digits.size(), QLatin1Char('0'));
    } else {
        result += s.digits.left(s.exponent + 1) + QLatin1Char('.') + s.digits.mid(s.exponent + 1);
    }
    return result;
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
    bool wholeDigit = false; // a digit other than 0 before the point: the value is 1 or more
    for (int i = 0; good && i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            wholeDigit = wholeDigit || (!point && c != '0');
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == '-' || c == '+') && i == 0) {
            continue;
        } else {
            good = false;
        }
    }
    good = good && digits > 0;
    double value = 0.0;
    if (good) {
        const char* first = bytes.constData();
        const char* last = first + bytes.size();
        if (*first == '+') ++first; // from_chars takes only a minus sign
        const std::from_chars_result read = std::from_chars(first, last, value, std::chars_format::fixed);
        if (read.ec == std::errc::result_out_of_range) {
            // Beyond the largest double the text is no finite number and is refused; below
            // the smallest one the nearest double is 0.
            good = !wholeDigit;
            value = 0.0;
        } else {
            good = read.ec == std::errc() && read.ptr == last && std::isfinite(value);
        }
    }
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
