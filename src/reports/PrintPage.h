#pragma once

#include "reports/PageFont.h"

#include <QList>
#include <QPolygon>
#include <QRect>
#include <QString>

// One printed page as data, in twips from the top-left corner of the printable area. It is
// built by the core, read by tests, and drawn by PagePainter onto a window, an image, the
// printer or a PDF file. Items are drawn in the order they were added.
struct PageText {
    int x = 0;
    // The top edge of the text's line, where the printer's current position stands.
    int y = 0;
    QString text;
    PageFont font;
    // With a width above 0 the text is aligned inside x .. x + width; otherwise it starts at x.
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;

    // Makes the text fit into room twips: its font is set smaller, in quarter points down to
    // minPoints, and what still does not fit ends in an ellipsis.
    void fit(double room, double minPoints);
};

struct PageLine {
    QPoint from;
    QPoint to;
    // The pen width in twips; 0 draws the thinnest line the device has.
    int penWidth = 0;
};

struct PageShape {
    enum class Kind { Rectangle, Ellipse, Polygon };
    Kind kind = Kind::Rectangle;
    // Rectangle and ellipse: their bounding box.
    QRect box;
    // Polygon: its corners, closed from the last to the first.
    QPolygon corners;
    int penWidth = 0;
    // Filled in the pen's colour (black), as pips and solid marks are.
    bool filled = false;
};

class PrintPage {
public:
    struct Item {
        enum class Kind { Text, Line, Shape };
        Kind kind;
        int index; // into texts(), lines() or shapes()
    };

    void addText(const PageText& text);
    // A text at x, y in the font; returns its width in twips.
    double addText(int x, int y, const QString& text, const PageFont& font);
    void addLine(QPoint from, QPoint to, int penWidth = 0);
    void addRectangle(const QRect& box, int penWidth = 0, bool filled = false);
    void addEllipse(const QRect& box, int penWidth = 0, bool filled = false);
    void addPolygon(const QPolygon& corners, int penWidth = 0, bool filled = false);

    const QList<PageText>& texts() const { return m_texts; }
    const QList<PageLine>& lines() const { return m_lines; }
    const QList<PageShape>& shapes() const { return m_shapes; }
    // Every item in drawing order.
    const QList<Item>& items() const { return m_items; }

    // The lowest point any item reaches, in twips (texts by their line height).
    int bottom() const;
    // The rightmost point any item reaches, in twips (texts by their width, lines by their pen).
    int right() const;

private:
    QList<PageText> m_texts;
    QList<PageLine> m_lines;
    QList<PageShape> m_shapes;
    QList<Item> m_items;
};
