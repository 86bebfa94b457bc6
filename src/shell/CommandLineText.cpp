/*
 * Measures and prepares text for a terminal. Control characters become visible escapes, and each
 * code point gets zero, one or two columns. The count comes from its Unicode category, from a
 * sorted table of two-column ranges and from a fixed Hangul block. eachCharacter joins surrogate
 * pairs into code points, and both columns and fitted add up the widths it yields, so the count
 * and the cut agree on every character.
 */
#include "shell/CommandLineText.h"

#include <algorithm>
#include <iterator>

namespace {

// A closed range of code points, both ends included; kWide must stay sorted by first and free of
// overlaps for the search in isWide to work.
struct Range {
    char32_t first;
    char32_t last;
};

// Characters of East Asian width "wide" or "fullwidth" and the emoji shown as pictures, which
// terminals draw in two columns.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202},
    {0x1F210, 0x1F23B}, {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
    {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool isWide(char32_t c) {
    // upper_bound finds the first range that starts after c, so the range just before it is the
    // only one that can hold c; c is wide when it lies at or below that range's last. Example:
    // 0x3042 finds {0x3400, …} as after, and the range before it, {0x3041, 0x33FF}, holds it.
    const auto after = std::upper_bound(std::begin(kWide), std::end(kWide), c,
                                        [](char32_t value, const Range& r) { return value < r.first; });
    return after != std::begin(kWide) && c <= std::prev(after)->last;
}

int columnsOf(char32_t c) {
    // The category is checked before the table, so combining marks and format and control
    // characters take no column even inside a wide range.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control:
        return 0;
    default:
        break;
    }
    // The vowels and final consonants of old Hangul join the syllable before them.
    if (c >= 0x1160 && c <= 0x11FF) return 0;
    return isWide(c) ? 2 : 1;
}

// Calls f(code point, its text) for each character of text; a lone surrogate is one character.
template <typename F> void eachCharacter(const QString& text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate counts as a pair only when a low one follows it; otherwise each half is
        // passed alone as its own 16-bit value.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text.at(i + 1)), text.mid(i, 2));
            ++i;
        } else {
            f(char32_t(c.unicode()), QString(c));
        }
    }
}

} // namespace

namespace CommandLineText {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Only Unicode control characters (category Cc) are escaped; a surrogate half has a
        // different category and passes through, so pairs stay whole.
        if (c.category() != QChar::Other_Control) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // Every other control character is written as two lowercase hex digits, for example
            // ESC (0x1B) as \x1b; control characters all lie below 0x100, so two digits always
            // suffice.
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            break;
        }
    }
    return out;
}

int columns(const QString& text) {
    int total = 0;
    eachCharacter(text, [&total](char32_t c, const QString&) { total += columnsOf(c); });
    return total;
}

QString fitted(const QString& text, int width) {
    QString out;
    int used = 0;
    bool full = false;
    // Once a character does not fit, full stops the walk, so later characters are dropped even
    // when they are narrow or take no column. Example: width 5 and "ab漢字c": a, b and 漢 use 4
    // columns, 字 would need 6, so the result is "ab漢" plus one blank.
    eachCharacter(text, [&](char32_t c, const QString& character) {
        if (full) return;
        const int w = columnsOf(c);
        if (used + w > width) {
            full = true;
            return;
        }
        out += character;
        used += w;
    });
    return out + QString(width - used, QLatin1Char(' '));
}

} // namespace CommandLineText
