/*
 * Keeps a page's texts, lines and shapes in separate lists, plus an items list recording each
 * addition's kind and index, so drawing keeps the order of adding. right() and bottom() scan all
 * three lists, using PageFont metrics for texts.
 */
#include "reports/PrintPage.h"

#include <algorithm>
#include <cmath>

void PageText::fit(double room, double minPoints) {
    // Takes off a quarter point per step and measures again, never going under minPoints: 8 points
    // with a minimum of 7 allows four steps. Only after that is the text cut with an ellipsis.
    while (font.width(text) > room && font.points - 0.25 >= minPoints)
        font.points -= 0.25;
    if (font.width(text) > room) text = font.metrics().elidedText(text, Qt::ElideRight, room);
}

void PrintPage::addText(const PageText& text) {
    // The index is read before the append, so it is the new text's position in m_texts.
    m_items.append({Item::Kind::Text, static_cast<int>(m_texts.size())});
    m_texts.append(text);
}

double PrintPage::addText(int x, int y, const QString& text, const PageFont& font) {
    PageText item;
    item.x = x;
    item.y = y;
    item.text = text;
    item.font = font;
    addText(item);
    return font.width(text);
}

void PrintPage::addLine(QPoint from, QPoint to, int penWidth) {
    m_items.append({Item::Kind::Line, static_cast<int>(m_lines.size())});
    m_lines.append({from, to, penWidth});
}

void PrintPage::addRectangle(const QRect& box, int penWidth, bool filled) {
    m_items.append({Item::Kind::Shape, static_cast<int>(m_shapes.size())});
    m_shapes.append({PageShape::Kind::Rectangle, box, QPolygon(), penWidth, filled});
}

void PrintPage::addEllipse(const QRect& box, int penWidth, bool filled) {
    m_items.append({Item::Kind::Shape, static_cast<int>(m_shapes.size())});
    m_shapes.append({PageShape::Kind::Ellipse, box, QPolygon(), penWidth, filled});
}

void PrintPage::addPolygon(const QPolygon& corners, int penWidth, bool filled) {
    m_items.append({Item::Kind::Shape, static_cast<int>(m_shapes.size())});
    m_shapes.append({PageShape::Kind::Polygon, corners.boundingRect(), corners, penWidth, filled});
}

int PrintPage::right() const {
    double result = 0;
    for (const PageText& t : m_texts)
        result = std::max(result, t.x + std::max<double>(t.width, t.font.width(t.text)));
    for (const PageLine& l : m_lines)
        result = std::max(result, std::max(l.from.x(), l.to.x()) + l.penWidth / 2.0);
    for (const PageShape& s : m_shapes)
        result = std::max(result, s.box.right() + s.penWidth / 2.0);
    return static_cast<int>(std::ceil(result));
}

int PrintPage::bottom() const {
    int result = 0;
    for (const PageText& t : m_texts)
        result = std::max(result, t.y + static_cast<int>(std::ceil(t.font.metrics().height())));
    for (const PageLine& l : m_lines)
        result = std::max({result, l.from.y(), l.to.y()});
    for (const PageShape& s : m_shapes)
        result = std::max(result, s.box.bottom());
    return result;
}
