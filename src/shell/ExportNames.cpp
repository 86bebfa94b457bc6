#include "shell/ExportNames.h"

namespace {

// Room left for the " (TONS t, BASE)", the clash number and the extension.
constexpr qsizetype kMaxStemBytes = 180;

bool forbidden(QChar c) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    switch (c.unicode()) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString ExportNames::cleaned(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(forbidden(c) ? QChar(u'_') : c);
    out = out.trimmed();
    // Names of dots alone mean folders; a leading dot hides the file.
    if (out.startsWith(u'.')) out[0] = u'_';
    while (out.toUtf8().size() > kMaxStemBytes) {
        out.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
    }
    if (out.isEmpty()) out = QStringLiteral("_");
    return out;
}

QString ExportNames::take(const QString& designName, const QString& tons, const QString& base,
                          const QString& extension, int pageNumber) {
    const QString stem = cleaned(designName) + QStringLiteral(" (") + cleaned(tons) + QStringLiteral(" t, ") +
                         cleaned(base) + u')';
    const QString page = pageNumber > 0 ? QStringLiteral(" p%1").arg(pageNumber) : QString();
    QString name = stem + page + u'.' + extension;
    for (int n = 2; m_taken.contains(name.toCaseFolded()); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + page + u'.' + extension;
    m_taken.insert(name.toCaseFolded());
    return name;
}
