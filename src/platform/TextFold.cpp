#include "platform/TextFold.h"

#include <algorithm>

namespace {

bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char16_t lowerAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

QString lowerAscii(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(lowerAscii(text[i].unicode()));
    return out;
}

// Only where two texts sort: compatibility-decomposed, combining marks removed, case-folded.
// It never decides that two names are the same.
QString baseLetters(QStringView text) {
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
            cat == QChar::Mark_Enclosing)
            continue;
        bare.append(c);
    }
    return bare.toCaseFolded();
}

int sign(int r) {
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace

QString TextFold::fold(QStringView text) {
    if (isAscii(text)) return lowerAscii(text);
    return text.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

int TextFold::compare(QStringView a, QStringView b) {
    if (isAscii(a) && isAscii(b)) {
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ca = lowerAscii(a[i].unicode());
            const char16_t cb = lowerAscii(b[i].unicode());
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // Base letters first, so that accented names sort beside their plain ones; the folded form
    // then decides, so that only names equal but for letter case compare equal. For ASCII
    // texts both keys are the lower-case text, which keeps this order the fast path's.
    if (const int r = QStringView(baseLetters(a)).compare(QStringView(baseLetters(b)), Qt::CaseSensitive))
        return sign(r);
    return sign(QStringView(fold(a)).compare(QStringView(fold(b)), Qt::CaseSensitive));
}

bool TextFold::contains(QStringView haystack, QStringView needle) {
    if (needle.isEmpty()) return true;
    return fold(haystack).contains(fold(needle), Qt::CaseSensitive);
}
