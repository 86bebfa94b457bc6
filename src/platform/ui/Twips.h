#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

// Window positions and control placements are given in twips: 1440 to the inch, so 15 to a
// pixel at 96 DPI, scaled by the screen's logical DPI.
class Twips {
public:
    static double perPixel();
    static int toPixels(int twips);
    static int fromPixels(int pixels);
    static QRect rect(int left, int top, int width, int height);
    static QPoint point(int left, int top);

    // Places a child control at a twips rectangle of its parent.
    static void place(QWidget* widget, int left, int top, int width, int height);

    // The font the forms were laid out for: "MS Sans Serif" 8 point, which resolves to a
    // sans-serif face of the same metrics here.
    static QFont formFont();
};
