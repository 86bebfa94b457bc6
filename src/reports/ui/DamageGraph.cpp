/*
 * A widget that draws damage as bars, one per range step numbered from 1, over a grid with a
 * damage scale, each bar filled with its band's colour. setPoints takes the points and picks the
 * scale. layout turns a size and a font into a Drawing of rectangles, grid positions and texts,
 * and draw paints a Drawing. paintEvent keeps the painted picture in a pixmap and repaints it only
 * after new points, a resize or a change of pixel ratio; staticText shares laid-out texts between
 * layout and draw.
 */
#include "reports/ui/DamageGraph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace {

// The white ground stands this far inside the widget, the axes this far inside the ground.
constexpr qreal kInset = 9;
constexpr qreal kMargin = 10;
// The space between the plot and its tick and range numbers, and between those numbers and the
// titles.
constexpr qreal kGap = 5;
// The share of a range step its bar takes.
constexpr qreal kBarWidth = 0.8;

const QColor kGrid(0xe5, 0xe5, 0xe5);
const QColor kAxis(0xc8, 0xc8, 0xc8);
const QColor kText(0x40, 0x40, 0x44);

// The graph's texts: the window's letters, two points larger, so that the numbers read at a
// glance.
QFont textFont(const QFont& windowFont) {
    QFont font = windowFont;
    font.setPointSizeF(windowFont.pointSizeF() + 2);
    return font;
}

// The colour of a point's band; a colour that names no band is drawn as the last band, the
// white of "> 100".
QColor bandColour(int colour) {
    const QList<CombatStats::Band>& bands = CombatStats::bands();
    for (const CombatStats::Band& band : bands) {
        if (band.colour == colour) return CombatStats::paletteColour(band.colour);
    }
    return CombatStats::paletteColour(bands.last().colour);
}

} // namespace

DamageGraph::DamageGraph(QWidget* parent) : QWidget(parent) {
    // The picture covers the whole widget: nothing beneath it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only damage and colour decide whether anything changed, and std::equal given both ends also sees
// a change of count. Equal points keep the cached picture.
void DamageGraph::setPoints(const QList<CombatStats::Point>& points) {
    const auto same = [](const CombatStats::Point& a, const CombatStats::Point& b) {
        return a.damage == b.damage && a.colour == b.colour;
    };
    if (std::equal(points.cbegin(), points.cend(), m_points.cbegin(), m_points.cend(), same)) return;
    m_points = points;
    int highest = 0;
    for (const CombatStats::Point& p : points)
        highest = std::max(highest, p.damage);
    // The scale top is the next multiple of ten above the highest damage, at least 10: 23 gives 30
    // and 30 gives 40. Up to ten steps of ten get a tick each; beyond that 11 ticks share the
    // range, so a top of 130 gets ticks every 13. The last tick always equals m_top.
    m_top = std::max(10, (highest / 10 + 1) * 10);
    m_ticks = std::min(11, m_top / 10 + 1);
    m_pictureCurrent = false;
    update();
}

const QStaticText& DamageGraph::staticText(const QString& text, bool title) const {
    const QFont labels = textFont(font());
    // Laid-out texts depend on the font, so a new window font empties both caches. Index 1 holds
    // the bold titles and index 0 the plain labels.
    if (labels != m_textsFont) {
        m_texts[0].clear();
        m_texts[1].clear();
        m_textsFont = labels;
    }
    QHash<QString, QStaticText>& texts = m_texts[title ? 1 : 0];
    auto found = texts.find(text);
    if (found == texts.end()) {
        QFont font = labels;
        font.setBold(title);
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        // Prepared with the same font draw sets, so draw only has to place it.
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), font);
        found = texts.insert(text, laidOut);
    }
    return *found;
}

DamageGraph::Drawing DamageGraph::layout(const QSizeF& size, const QFont& windowFont) const {
    Drawing d;
    const QFont font = textFont(windowFont);
    QFont titleFont = font;
    titleFont.setBold(true);
    const QFontMetricsF labels(font);
    const QFontMetricsF titles(titleFont);
    const qreal labelHeight = labels.height();
    const qreal titleHeight = titles.height();

    d.chart = QRectF(QPointF(0, 0), size).adjusted(kInset, kInset, -kInset, -kInset);
    const QRectF inner = d.chart.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QStringList tickTexts;
    qreal tickWidth = 0;
    for (int i = 0; i < m_ticks; ++i) {
        tickTexts.append(QString::number(m_top / (m_ticks - 1) * i));
        tickWidth = std::max(tickWidth, staticText(tickTexts.last(), false).size().width());
    }
    // Left of the plot: room for the upright damage title, a gap, the widest tick number and a
    // gap. Half a label height at the top keeps the top tick's number inside. Below the plot: the
    // range numbers, a gap and the range title.
    d.plot =
        QRectF(QPointF(inner.left() + titleHeight + kGap + tickWidth + kGap, inner.top() + labelHeight / 2),
               QPointF(inner.right() - kGap, inner.bottom() - titleHeight - kGap - labelHeight - kGap));
    // A widget too small for a plot leaves the Drawing with only the ground, which draw paints
    // alone.
    if (!d.plot.isValid()) return d;

    // Damage 0 maps to the plot's bottom and m_top to its top.
    const auto yOf = [&](qreal value) { return d.plot.bottom() - value / m_top * d.plot.height(); };
    for (int i = 0; i < m_ticks; ++i) {
        const qreal y = yOf(m_top / (m_ticks - 1) * i);
        d.gridY.append(y);
        d.texts.append({QRectF(d.plot.left() - kGap - tickWidth, y - labelHeight / 2, tickWidth, labelHeight),
                        tickTexts.at(i), Qt::AlignRight | Qt::AlignVCenter});
    }
    const auto count = m_points.size();
    // 5 points over 400 pixels give steps of 80, and bars 64 wide centred at 40, 120 and so on;
    // the count+1 vertical lines bound the steps.
    const qreal step = count > 0 ? d.plot.width() / static_cast<qreal>(count) : d.plot.width();
    for (qsizetype i = 0; i <= count; ++i)
        d.gridX.append(d.plot.left() + step * static_cast<qreal>(i));
    for (qsizetype i = 0; i < count; ++i) {
        const qreal middle = d.plot.left() + step * (static_cast<qreal>(i) + 0.5);
        const QString range = QString::number(i + 1);
        // A range number wider than its step keeps its full width and is still centred.
        const qreal width = std::max(step, staticText(range, false).size().width());
        d.texts.append({QRectF(middle - width / 2, d.plot.bottom() + kGap, width, labelHeight), range});
        const CombatStats::Point& p = m_points.at(i);
        // A point without damage keeps its range number but gets no bar.
        if (p.damage <= 0) continue;
        const QColor fill = bandColour(p.colour);
        // On whole pixels: a bar's edges are then drawn sharp without smoothing, which costs
        // more than the rest of the graph.
        const QRect bar = QRectF(QPointF(middle - step * kBarWidth / 2, yOf(p.damage)),
                                 QPointF(middle + step * kBarWidth / 2, d.plot.bottom()))
                              .toRect();
        d.bars.append({QRectF(bar), fill, fill.darker(150), p.damage});
    }
    const qreal rangeWidth = staticText(rangeTitle(), true).size().width();
    d.texts.append({QRectF(d.plot.center().x() - rangeWidth / 2, d.plot.bottom() + kGap + labelHeight + kGap,
                           rangeWidth, titleHeight),
                    rangeTitle(), Qt::AlignCenter, true});
    const qreal damageWidth = staticText(damageTitle(), true).size().width();
    // The rect is narrow and tall, its width being the title's height, because draw turns this
    // text upright.
    d.texts.append({QRectF(inner.left(), d.plot.center().y() - damageWidth / 2, titleHeight, damageWidth),
                    damageTitle(), Qt::AlignCenter, true, true});
    return d;
}

void DamageGraph::draw(QPainter& painter) const {
    const Drawing d = drawing();
    // The window's colour around the white ground only: each pixel is filled once.
    const QRect ground = d.chart.toRect();
    const QColor window = palette().color(QPalette::Window);
    painter.fillRect(QRect(0, 0, width(), ground.top()), window);
    // QRect's bottom and right are inclusive, so the +1 and -1 make the strips meet the ground
    // without overlapping it.
    painter.fillRect(QRect(0, ground.bottom() + 1, width(), height() - ground.bottom() - 1), window);
    painter.fillRect(QRect(0, ground.top(), ground.left(), ground.height()), window);
    painter.fillRect(QRect(ground.right() + 1, ground.top(), width() - ground.right() - 1, ground.height()),
                     window);
    painter.fillRect(ground, Qt::white);
    if (!d.plot.isValid()) return;
    QList<QLineF> grid;
    grid.reserve(d.gridX.size() + d.gridY.size());
    for (const qreal x : d.gridX)
        grid.append(QLineF(x, d.plot.top(), x, d.plot.bottom()));
    for (const qreal y : d.gridY)
        grid.append(QLineF(d.plot.left(), y, d.plot.right(), y));
    // A pen width of 0 draws one-pixel lines whatever the painter's scale.
    painter.setPen(QPen(kGrid, 0));
    painter.drawLines(grid);
    painter.setPen(QPen(kAxis, 0));
    const QLineF axes[] = {{d.plot.bottomLeft(), d.plot.topLeft()},
                           {d.plot.bottomLeft(), d.plot.bottomRight()}};
    painter.drawLines(axes, 2);

    for (const Bar& bar : d.bars) {
        painter.fillRect(bar.rect, bar.fill);
        painter.setPen(QPen(bar.border, 0));
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one on the right and bottom so that the outline stays on the bar's own filled
        // pixels.
        painter.drawRect(bar.rect.adjusted(0, 0, -1, -1));
    }

    painter.setPen(kText);
    const QFont labelFont = textFont(font());
    QFont titleFont = labelFont;
    titleFont.setBold(true);
    for (const Text& text : d.texts) {
        painter.setFont(text.title ? titleFont : labelFont);
        const QStaticText& laidOut = staticText(text.text, text.title);
        const QSizeF size = laidOut.size();
        if (!text.upright) {
            // Across: centred, or against the right; down: centred.
            const qreal x = text.alignment & Qt::AlignRight ? text.rect.right() - size.width()
                                                            : text.rect.center().x() - size.width() / 2;
            painter.drawStaticText(QPointF(x, text.rect.center().y() - size.height() / 2), laidOut);
            continue;
        }
        painter.save();
        painter.translate(text.rect.center());
        // Turned a quarter against the clock about the rect's centre, the text reads from bottom
        // to top.
        painter.rotate(-90);
        painter.drawStaticText(QPointF(-size.width() / 2, -size.height() / 2), laidOut);
        painter.restore();
    }
}

void DamageGraph::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, so it is rebuilt when the widget's size or its pixel
    // ratio changes.
    if (m_picture.deviceIndependentSize().toSize() != size() || m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_pictureCurrent = false;
    }
    if (!m_pictureCurrent) {
        QPainter painter(&m_picture);
        draw(painter);
        m_pictureCurrent = true;
        // Counts only real redraws, not copies of the kept picture.
        ++m_timesDrawn;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void DamageGraph::resizeEvent(QResizeEvent*) {
    // Marks the picture stale so that the next paintEvent redraws it at the new size.
    m_pictureCurrent = false;
}
