#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>

// A font of a printed page as the page asks for it: a name ("Arial", "Courier New", "Courier",
// "MS Sans Serif" or any other), a size in points, bold, italic and underline. The name is
// mapped to a face this machine has: the Courier names to a fixed-pitch face, Arial and
// MS Sans Serif to a sans-serif face of the same metrics.
//
// Sizes become twips (points x 20) taken as pixels of the page's twips coordinates, so the
// same font measures the same on a window, an image, a printer and a PDF file.
struct PageFont {
    QString name = QStringLiteral("Arial");
    double points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The size as pixels of the twips coordinates.
    int sizeTwips() const;
    QFont toQFont() const;
    // Metrics in twips; needs a QGuiApplication.
    QFontMetricsF metrics() const;
    // Width of a text in twips.
    double width(const QString& text) const;

    bool operator==(const PageFont& other) const {
        return name == other.name && points == other.points && bold == other.bold && italic == other.italic &&
               underline == other.underline;
    }

    // The metrics last made, for the font as it was then; shared by the copies made after it.
    // A sheet measures thousands of texts in a few fonts, and making a QFont and its metrics
    // anew for each one was most of the time it took. Not part of the font's value.
    struct Measured;
    mutable std::shared_ptr<const Measured> measured{};
};
