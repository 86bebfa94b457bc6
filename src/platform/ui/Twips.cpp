/*
 * Converts twips to device-independent pixels using the primary screen's logical DPI, rounding
 * each conversion to the nearest whole value. It also supplies the forms' font.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

double Twips::perPixel() {
    // With no screen, or a screen reporting no DPI, it falls back to 96 DPI, giving 15 twips per
    // pixel; at 144 DPI it is 10.
    double dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        if (screen->logicalDotsPerInch() > 0) dpi = screen->logicalDotsPerInch();
    }
    return 1440.0 / dpi;
}

int Twips::toPixels(int twips) {
    return static_cast<int>(std::lround(twips / perPixel()));
}

int Twips::fromPixels(int pixels) {
    return static_cast<int>(std::lround(pixels * perPixel()));
}

QRect Twips::rect(int left, int top, int width, int height) {
    // Each value rounds on its own: at 15 per pixel, 1000 twips is 66.67, so 67.
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QPoint Twips::point(int left, int top) {
    return QPoint(toPixels(left), toPixels(top));
}

void Twips::place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(rect(left, top, width, height));
}

QFont Twips::formFont() {
    QFont font;
    // The families are tried in this order; the SansSerif hint covers a system that has none of
    // them.
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}
