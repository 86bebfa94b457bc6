/*
 * Draws the toolbar pictures with QPainter in a 16-unit square scaled to the pixel size wanted.
 * icon gives a QIcon whose engine paints each of the sizes 16, 24 and 32 only when first needed.
 * It keeps those pictures, and the results scaled or styled from them, keyed by size and mode.
 * image paints any size directly, without keeping it.
 */
#include "shell/ui/ToolIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// A database: a small cylinder.
void drawDatabase(QPainter& p, const QRectF& r) {
    const QColor body(70, 110, 170);
    p.setPen(QPen(QColor(30, 50, 90), 1));
    p.setBrush(body);
    // The caps are 30% of the height; the body runs from half a cap below the top to half a cap
    // above the bottom. For example, a height of 9 gives caps 2.7 high.
    const qreal capH = r.height() * 0.3;
    p.drawRect(QRectF(r.left(), r.top() + capH / 2, r.width(), r.height() - capH));
    p.drawEllipse(QRectF(r.left(), r.bottom() - capH, r.width(), capH));
    p.setBrush(body.lighter(150));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), capH));
}

// A vehicle: a hull on tracks with a turret and a gun.
void drawVehicle(QPainter& p, const QRectF& r) {
    // Drawn in sixteenths of the width so it fits any rectangle; a width of 14 gives steps of
    // 0.875.
    const qreal u = r.width() / 16.0;
    p.setPen(QPen(QColor(40, 50, 30), 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(r.left() + 1 * u, r.top() + 11 * u, 14 * u, 4 * u), 2 * u, 2 * u);
    p.setBrush(QColor(110, 130, 70));
    p.drawRect(QRectF(r.left() + 2 * u, r.top() + 8 * u, 12 * u, 3 * u));
    p.drawRect(QRectF(r.left() + 4 * u, r.top() + 5 * u, 6 * u, 3 * u));
    p.drawLine(QPointF(r.left() + 10 * u, r.top() + 6 * u), QPointF(r.left() + 15 * u, r.top() + 6 * u));
}

// An open folder behind the picture.
void drawFolder(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath path;
    // Half-unit coordinates centre the one-unit pen on whole pixels at 16 pixels.
    path.moveTo(0.5, 3.5);
    path.lineTo(5.5, 3.5);
    path.lineTo(6.5, 4.5);
    path.lineTo(11.5, 4.5);
    path.lineTo(11.5, 14.5);
    path.lineTo(0.5, 14.5);
    path.closeSubpath();
    p.drawPath(path);
}

// A small sparkle for "new".
void drawStar(QPainter& p) {
    p.setPen(QPen(QColor(230, 170, 0), 1.5));
    p.drawLine(QPointF(12.5, 0.5), QPointF(12.5, 6.5));
    p.drawLine(QPointF(9.5, 3.5), QPointF(15.5, 3.5));
    p.drawLine(QPointF(10.5, 1.5), QPointF(14.5, 5.5));
    p.drawLine(QPointF(14.5, 1.5), QPointF(10.5, 5.5));
}

void drawCross(QPainter& p) {
    p.setPen(QPen(QColor(200, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Drawn in the top-right corner, over the vehicle.
    p.drawLine(QPointF(9.5, 0.5), QPointF(15, 6));
    p.drawLine(QPointF(15, 0.5), QPointF(9.5, 6));
}

void drawGear(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(150, 150, 160));
    QPainterPath gear;
    const QPointF c(8, 8);
    // Eight teeth, one every 45 degrees around the centre (8, 8), each reaching from 3.5 to 7.5
    // units out.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.restore();
    }
    p.drawEllipse(c, 5.0, 5.0);
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(c, 2.0, 2.0);
}

constexpr int kSizes[] = {16, 24, 32};

QPixmap paint(ToolIcons::Kind kind, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 16-unit drawing space onto the pixmap; 24 pixels gives a factor of 1.5.
    p.scale(size / 16.0, size / 16.0);
    switch (kind) {
    case ToolIcons::OpenDB:
        drawFolder(p);
        drawDatabase(p, QRectF(5.5, 6.5, 10, 9));
        break;
    case ToolIcons::NewDB:
        drawDatabase(p, QRectF(1.5, 5.5, 10, 10));
        drawStar(p);
        break;
    case ToolIcons::OpenVhl:
        drawFolder(p);
        drawVehicle(p, QRectF(2, 1, 14, 14));
        break;
    case ToolIcons::NewVhl:
        drawVehicle(p, QRectF(0, 1, 14, 14));
        drawStar(p);
        break;
    case ToolIcons::DelVhl:
        drawVehicle(p, QRectF(0, 1, 14, 14));
        drawCross(p);
        break;
    case ToolIcons::Options:
        drawGear(p);
        break;
    }
    return pixmap;
}

// Answers as an icon holding the three sizes does (the smallest size at least as large as the
// one asked for, else the largest, shrunk to fit; other modes as the style makes them), but
// paints each size only when it is first asked for.
class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(ToolIcons::Kind kind) : m_kind(kind) {}

    QIconEngine* clone() const override { return new PaintedIconEngine(*this); }

    // The same three sizes for every mode and state.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : kSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    // The size to be painted, shrunk to the request when it is larger. For example, 20x20 gives
    // 24, shrunk to 20x20, while 40x40 gives 32x32.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual(best(size), best(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize actual = actualSize(size, mode, state);
        // An empty request gives a null pixmap.
        if (actual.isEmpty()) return QPixmap();
        // The key combines the actual width, height and mode; the state is left out, since the
        // pictures never vary by it.
        const quint64 key = (quint64(actual.width()) << 32) | (quint64(actual.height()) << 8) | quint64(mode);
        auto found = m_made.find(key);
        if (found != m_made.end()) return *found;
        // The size to paint comes from the request, not from the actual size: for 20, the 24-pixel
        // picture is painted and then scaled down to 20.
        const int painted = best(size);
        if (!m_painted.contains(painted)) m_painted.insert(painted, ::paint(m_kind, painted));
        QPixmap made = m_painted.value(painted);
        if (made.size() != actual)
            made = made.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Disabled and other looks come from the style; when the style gives a null pixmap, the
        // plain picture is kept.
        if (mode != QIcon::Normal) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, made, &option);
            if (!generated.isNull()) made = generated;
        }
        m_made.insert(key, made);
        return made;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The pixmap is asked for in device pixels and drawn into the rectangle in logical ones.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : qreal(1);
        const QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(rect, pm);
    }

private:
    // The size painted for a request: the smallest at least as large, else the largest.
    static int best(const QSize& size) {
        // The smaller side decides the size: 20x40 gives 24, and anything above 32 gives 32.
        const int wanted = std::min(size.width(), size.height());
        for (const int s : kSizes) {
            if (s >= wanted) return s;
        }
        return kSizes[std::size(kSizes) - 1];
    }

    ToolIcons::Kind m_kind;
    QHash<int, QPixmap> m_painted;
    QHash<quint64, QPixmap> m_made;
};

} // namespace

QIcon ToolIcons::icon(Kind kind) {
    return QIcon(new PaintedIconEngine(kind));
}

// Painted fresh at exactly the size given, with no caching.
QPixmap ToolIcons::image(Kind kind, int size) {
    return paint(kind, size);
}
