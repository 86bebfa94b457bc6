/*
 * Turns a page font's name, size and styles into a QFont whose pixel size is the size in twips,
 * with fallback faces for the Courier and sans names. It also measures texts with metrics cached
 * for each font value. metrics() builds through toQFont(), so a change to either changes every
 * width, line height and page extent measured from them.
 */
#include "reports/PageFont.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

bool isFixedPitchName(const QString& name) {
    return name.compare(QStringLiteral("Courier"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0;
}

bool isSansName(const QString& name) {
    return name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0;
}

} // namespace

int PageFont::sizeTwips() const {
    // Points times 20, rounded: 8 points gives 160. Any size under 0.025 points rounds to 0 and is
    // held at 1, so the pixel size is never 0.
    return std::max(1, static_cast<int>(std::lround(points * 20.0)));
}

QFont PageFont::toQFont() const {
    QFont font;
    // The asked-for name stays first, so an installed face of that name wins over the fallbacks.
    QStringList families{name};
    if (isFixedPitchName(name)) {
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (isSansName(name)) {
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
        font.setStyleHint(QFont::SansSerif);
    }
    font.setFamilies(families);
    font.setPixelSize(sizeTwips());
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Unhinted outlines scale evenly, so a text measured here takes the same room on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    font.setKerning(false);
    return font;
}

struct PageFont::Measured {
    QString name;
    double points;
    bool bold;
    bool italic;
    bool underline;
    QFontMetricsF metrics;
};

QFontMetricsF PageFont::metrics() const {
    // A font whose fields changed since (a text shrunk to fit) is measured again.
    if (!measured || measured->name != name || measured->points != points || measured->bold != bold ||
        measured->italic != italic || measured->underline != underline)
        measured = std::make_shared<const Measured>(
            Measured{name, points, bold, italic, underline, QFontMetricsF(toQFont())});
    // The cache is only ever replaced, never changed in place, so a copy still sharing the old
    // entry keeps metrics for its own font.
    return measured->metrics;
}

double PageFont::width(const QString& text) const {
    return metrics().horizontalAdvance(text);
}
