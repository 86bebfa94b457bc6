#include "reports/ui/frmStats.h"

#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int kLegendWidth = 2085;

QLabel* statsLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment | Qt::AlignVCenter);
    Twips::place(l, left, top, width, 240);
    return l;
}

// Band of a palette index in the band sets; the white of "> 100" and of 0 is the last.
int bandOf(int colour) {
    const QList<CombatStats::Band>& bands = CombatStats::bands();
    for (int i = 0; i < bands.size(); ++i) {
        if (bands.at(i).colour == colour) return i;
    }
    return static_cast<int>(bands.size()) - 1;
}

// The chart drawn once into a picture and shown from it until the chart changes: a chart draws
// every bar, grid line and label item by item, and the window shows the same graph each time it
// opens for the same design.
class CachedChartView : public QChartView {
public:
    CachedChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
        connect(scene(), &QGraphicsScene::changed, this, &CachedChartView::forget);
    }
    // The chart changed: it is drawn anew when next shown.
    void forget() { m_picture = QPixmap(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = viewport()->devicePixelRatioF();
        if (m_picture.isNull() || m_picture.deviceIndependentSize().toSize() != viewport()->size() ||
            m_picture.devicePixelRatio() != ratio) {
            m_picture = QPixmap(viewport()->size() * ratio);
            m_picture.setDevicePixelRatio(ratio);
            m_picture.fill(viewport()->palette().color(viewport()->backgroundRole()));
            QPainter painter(&m_picture);
            painter.setRenderHints(renderHints());
            render(&painter, QRectF(QPointF(0, 0), viewport()->size()), viewport()->rect(),
                   Qt::IgnoreAspectRatio);
        }
        QPainter painter(viewport());
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

// The legend panel: its caption, then a swatch and the name of each band, lowest band first.
// Drawn as one widget: two dozen labels and swatches would each be laid out and painted
// whenever the window opens.
class DamageLegend : public QFrame {
public:
    explicit DamageLegend(QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }

    QSize minimumSizeHint() const override {
        const QFontMetrics metrics = fontMetrics();
        int width = metrics.horizontalAdvance(title());
        for (const CombatStats::Band& band : CombatStats::bands())
            width =
                std::max(width, Twips::toPixels(kNameLeft - kLeft) + metrics.horizontalAdvance(band.name));
        const int height =
            Twips::toPixels(kFirstBand + kBandStep * static_cast<int>(CombatStats::bands().size()));
        return QSize(width + 2 * Twips::toPixels(kLeft), height);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const int lineHeight = Twips::toPixels(240);
        painter.drawText(QRect(Twips::toPixels(kLeft), Twips::toPixels(120), width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, title());
        int top = kFirstBand;
        for (const CombatStats::Band& band : CombatStats::bands()) {
            const QRect swatch(Twips::toPixels(kLeft), Twips::toPixels(top + 40), Twips::toPixels(240),
                               Twips::toPixels(160));
            painter.fillRect(swatch, CombatStats::paletteColour(band.colour));
            painter.setPen(Qt::darkGray);
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(Twips::toPixels(kNameLeft), Twips::toPixels(top), width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, band.name);
            top += kBandStep;
        }
    }

private:
    static constexpr int kLeft = 120;
    static constexpr int kNameLeft = 480;
    static constexpr int kFirstBand = 600;
    static constexpr int kBandStep = 480;

    static QString title() { return QStringLiteral("Damage Legend"); }
};

} // namespace

frmStats::frmStats(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmStats"));
    // An empty title would show as the program's name on some desktops.
    setWindowTitle(CombatStats::captionFor(QString()));
    setFont(Twips::formFont());
    // The legend's column widens the window beyond the graph and the values.
    setFixedSize(Twips::toPixels(9615 - 90 + kLegendWidth + 60), Twips::toPixels(7455 - 360));
    move(Twips::point(500, 500));

    auto* graphPanel = new QFrame(this);
    graphPanel->setObjectName(QStringLiteral("pnlStats0"));
    graphPanel->setFrameShape(QFrame::Panel);
    graphPanel->setFrameShadow(QFrame::Sunken);
    Twips::place(graphPanel, 60, 60, 9405, 4560);

    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_series = new QStackedBarSeries;
    m_series->setBarWidth(0.8);
    for (const CombatStats::Band& band : CombatStats::bands()) {
        auto* set = new QBarSet(band.name);
        const QColor colour = CombatStats::paletteColour(band.colour);
        set->setColor(colour);
        set->setBorderColor(colour.darker(150));
        m_bandSets.append(set);
        m_series->append(set);
    }
    m_chart->addSeries(m_series);
    m_rangeAxis = new QBarCategoryAxis;
    m_rangeAxis->setTitleText(QStringLiteral("Range"));
    m_damageAxis = new QValueAxis;
    m_damageAxis->setTitleText(QStringLiteral("Damage"));
    m_damageAxis->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_rangeAxis, Qt::AlignBottom);
    m_chart->addAxis(m_damageAxis, Qt::AlignLeft);
    m_series->attachAxis(m_rangeAxis);
    m_series->attachAxis(m_damageAxis);
    grphData = new CachedChartView(m_chart, graphPanel);
    grphData->setObjectName(QStringLiteral("grphData"));
    grphData->setRenderHint(QPainter::Antialiasing);
    grphData->setGeometry(graphPanel->contentsRect());

    auto* values = new QFrame(this);
    values->setObjectName(QStringLiteral("pnlStats1"));
    values->setFrameShape(QFrame::Panel);
    values->setFrameShadow(QFrame::Sunken);
    Twips::place(values, 60, 4680, 9405, 1560);
    // Tonnage and damage on the left half, costs and combat value on the right half; the
    // values are those of CombatStats::figures(), in order, and their unit labels are numbered
    // apart from the captions.
    struct Place {
        int label;
        int unitLabel;
        int left;
        int top;
    };
    static constexpr std::array<Place, CombatStats::kValues> places{{
        {0, 1, 120, 120},
        {2, -1, 120, 480},
        {3, -1, 120, 840},
        {4, -1, 120, 1200},
        {5, 8, 4800, 120},
        {6, 9, 4800, 480},
        {7, -1, 4800, 840},
    }};
    const QList<CombatStats::Figure>& figures = CombatStats::figures();
    Q_ASSERT(figures.size() == CombatStats::kValues);
    for (int i = 0; i < CombatStats::kValues; ++i) {
        const Place& place = places.at(i);
        const CombatStats::Figure& figure = figures.at(i);
        statsLabel(values, QStringLiteral("LStatsLabel%1").arg(place.label), figure.caption + u':',
                   place.left, place.top, 2400);
        LStatsData[i] = statsLabel(values, QStringLiteral("LStatsData%1").arg(i), QStringLiteral("0"),
                                   place.left + 2400, place.top, 1200, Qt::AlignRight);
        if (place.unitLabel >= 0)
            statsLabel(values, QStringLiteral("LStatsLabel%1").arg(place.unitLabel), figure.unit,
                       place.left + 3700, place.top, 800);
    }

    // The legend beside the graph and the values, so that the colours of the bars can be read.
    SSPanel1 = new DamageLegend(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    Twips::place(SSPanel1, 9525, 60, kLegendWidth, 6180);

    PButDone = new QPushButton(QStringLiteral("&Done"), this);
    PButDone->setObjectName(QStringLiteral("PButDone"));
    PButDone->setDefault(true);
    Twips::place(PButDone, 9525 + kLegendWidth - 1395, 6360, 1335, 375);
    connect(PButDone, &QPushButton::clicked, this, &QDialog::accept);

    clearGraph();
}

void frmStats::setPoints(const QList<CombatStats::Point>& points) {
    // Every change of the chart's series or axes lays the chart out and measures its labels
    // again, which costs more than showing it: only what differs from the graph shown is
    // changed, and the same graph again (a design shown twice) changes nothing.
    const auto same = [](const CombatStats::Point& a, const CombatStats::Point& b) {
        return a.damage == b.damage && a.colour == b.colour;
    };
    if (m_graphed && std::equal(points.cbegin(), points.cend(), m_points.cbegin(), m_points.cend(), same))
        return;
    const auto count = points.size();
    const bool sameRanges = m_graphed && m_points.size() == count;
    m_points = points;
    m_graphed = true;
    static_cast<CachedChartView*>(grphData)->forget();
    QList<QList<qreal>> values(m_bandSets.size(), QList<qreal>(count, 0.0));
    int highest = 0;
    for (qsizetype i = 0; i < count; ++i) {
        values[bandOf(points.at(i).colour)][i] = points.at(i).damage;
        highest = std::max(highest, points.at(i).damage);
    }
    // Only the bands that occur stay in the series: every set draws a bar for every range step,
    // empty or not, and a graph rarely has more than three bands.
    for (int b = 0; b < m_bandSets.size(); ++b) {
        QBarSet* set = m_bandSets.at(b);
        const bool used =
            std::any_of(values.at(b).cbegin(), values.at(b).cend(), [](qreal v) { return v != 0; });
        const bool shown = m_series->barSets().contains(set);
        if (!used) {
            if (shown) m_series->take(set);
            continue;
        }
        QList<qreal> now;
        now.reserve(set->count());
        for (int i = 0; i < set->count(); ++i)
            now.append(set->at(i));
        if (now != values.at(b)) {
            if (set->count() > 0) set->remove(0, set->count());
            set->append(values.at(b));
        }
        if (!shown) m_series->append(set);
    }
    if (!sameRanges) {
        QStringList ranges;
        ranges.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            ranges.append(QString::number(i + 1));
        m_rangeAxis->setCategories(ranges);
    }
    // A whole number of tens above the highest value, so the top bar never touches the frame.
    const int top = std::max(10, (highest / 10 + 1) * 10);
    if (m_damageAxis->max() != top || m_damageAxis->min() != 0) m_damageAxis->setRange(0, top);
    const int ticks = std::min(11, top / 10 + 1);
    if (m_damageAxis->tickCount() != ticks) m_damageAxis->setTickCount(ticks);
}

void frmStats::clearGraph() {
    setPoints(QList<CombatStats::Point>(CombatStats::kEmptyGraphPoints, CombatStats::Point{0, 15}));
}

void frmStats::showStats(const CombatStats& stats) {
    setWindowTitle(literalWindowTitle(stats.caption));
    setPoints(stats.points);
    for (int i = 0; i < CombatStats::kValues; ++i)
        LStatsData[i]->setText(CombatStats::figures().at(i).read(stats).text());
}
