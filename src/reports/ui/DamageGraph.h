#pragma once

#include "reports/CombatStats.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>

// The statistics window's damage-by-range graph: one bar per range step in the colour of its
// damage band, the range steps along the bottom, the damage up the side in whole tens, with a
// grid behind the bars. Drawn by the widget itself from one layout, which the window's tests
// read: a general chart lays every axis, label and bar item out again whenever one value
// changes, which costs many times what showing the graph does.
class DamageGraph : public QWidget {
public:
    explicit DamageGraph(QWidget* parent = nullptr);

    // The points as the graph shows them: the same points again change nothing.
    void setPoints(const QList<CombatStats::Point>& points);
    const QList<CombatStats::Point>& points() const { return m_points; }

    // The damage axis: 0 up to a whole number of tens above the highest value, so the top bar
    // never touches the frame, marked at most 11 times in equal whole steps.
    int top() const { return m_top; }
    int tickCount() const { return m_ticks; }

    static QString rangeTitle() { return QStringLiteral("Range"); }
    static QString damageTitle() { return QStringLiteral("Damage"); }

    // Everything the graph draws at a size, where it draws it.
    struct Bar {
        QRectF rect;
        QColor fill;
        QColor border;
        int damage = 0;
    };
    struct Text {
        QRectF rect;
        QString text;
        Qt::Alignment alignment = Qt::AlignCenter;
        bool title = false;   // bold
        bool upright = false; // turned to read from the bottom up
    };
    struct Drawing {
        QRectF chart; // the white ground
        QRectF plot;  // inside the axes
        QList<qreal> gridX;
        QList<qreal> gridY;
        QList<Bar> bars; // for the points above 0, in range order
        QList<Text> texts;
    };
    Drawing drawing() const { return layout(QSizeF(size()), font()); }
    Drawing layout(const QSizeF& size, const QFont& font) const;

    // How often the graph was drawn afresh; it is kept as a picture until it changes.
    int timesDrawn() const { return m_timesDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw(QPainter& painter) const;
    // A text laid out once: the same numbers come back graph after graph.
    const QStaticText& staticText(const QString& text, bool title) const;

    // The axis of no points, as setPoints makes it: an empty graph set again changes nothing.
    QList<CombatStats::Point> m_points;
    int m_top = 10;
    int m_ticks = 2;
    QPixmap m_picture;
    bool m_pictureCurrent = false;
    int m_timesDrawn = 0;
    mutable QHash<QString, QStaticText> m_texts[2]; // labels, titles
    mutable QFont m_textsFont;
};
