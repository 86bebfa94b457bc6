/*
 * Builds the statistics dialog once and refills it per design. It holds a sunken panel with the
 * DamageGraph, a values panel with a caption, value and optional unit label for each CombatStats
 * figure, a legend column painted from CombatStats::bands(), and Done. showStats sets the caption,
 * gives the graph its points and writes each figure read from the stats. clearGraph, also run at
 * construction, gives the graph kEmptyGraphPoints copies of one point.
 */
#include "reports/ui/frmStats.h"

#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"
#include "reports/ui/DamageGraph.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kLegendWidth = 2085;

// Placed like frmCost's labels: twips position, 240 twips high, plain text, centred vertically.
QLabel* statsLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment | Qt::AlignVCenter);
    Twips::place(l, left, top, width, 240);
    return l;
}

// The legend panel: its caption, then a swatch and the name of each band, lowest band first.
// Drawn as one widget: two dozen labels and swatches would each be laid out and painted
// whenever the window opens.
class DamageLegend : public QFrame {
public:
    explicit DamageLegend(QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }

    // Wide enough for the title or the widest band name after its swatch, plus 120 twips on each
    // side. The height is 600 twips plus 480 per band, e.g. 3000 twips for five bands.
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
        // The sunken frame first, then the text over it.
        QFrame::paintEvent(event);
        QPainter painter(this);
        const int lineHeight = Twips::toPixels(240);
        painter.drawText(QRect(Twips::toPixels(kLeft), Twips::toPixels(120), width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, title());
        int top = kFirstBand;
        for (const CombatStats::Band& band : CombatStats::bands()) {
            // The 160-twip swatch sits 40 twips down in its 240-twip line, centred on the name.
            const QRect swatch(Twips::toPixels(kLeft), Twips::toPixels(top + 40), Twips::toPixels(240),
                               Twips::toPixels(160));
            painter.fillRect(swatch, CombatStats::paletteColour(band.colour));
            painter.setPen(Qt::darkGray);
            // Shrunk by a pixel so the outline falls on the filled area's edge rather than one
            // pixel past it.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            // Back to the text colour after the swatch's dark gray pen.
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

    grphData = new DamageGraph(graphPanel);
    grphData->setObjectName(QStringLiteral("grphData"));
    // The graph fills the panel inside its sunken border; the geometry is set only here.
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
    // E.g. figure 0's caption is LStatsLabel0 with unit LStatsLabel1, and figure 4's caption is
    // LStatsLabel5 with unit LStatsLabel8; -1 means no unit label. Rows are 360 twips apart.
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
    // The loop indexes places and figures by the same i; the assert checks the counts only in
    // debug builds.
    Q_ASSERT(figures.size() == CombatStats::kValues);
    for (int i = 0; i < CombatStats::kValues; ++i) {
        const Place& place = places.at(i);
        const CombatStats::Figure& figure = figures.at(i);
        // Caption at left, 2400 wide; value right-aligned from left+2400 to left+3600; unit at
        // left+3700. In the right column that puts the unit at 8500 to 9300, inside the 9405-twip
        // panel.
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
    // 6180 tall: from 60 down to 6240, the bottom of the values panel.
    Twips::place(SSPanel1, 9525, 60, kLegendWidth, 6180);

    PButDone = new QPushButton(QStringLiteral("&Done"), this);
    PButDone->setObjectName(QStringLiteral("PButDone"));
    PButDone->setDefault(true);
    // Right edge at 11550, 60 twips inside the legend's right edge.
    Twips::place(PButDone, 9525 + kLegendWidth - 1395, 6360, 1335, 375);
    connect(PButDone, &QPushButton::clicked, this, &QDialog::accept);

    clearGraph();
}

QList<CombatStats::Point> frmStats::graphPoints() const {
    // Returns a copy of the graph's points.
    return grphData->points();
}

void frmStats::clearGraph() {
    // By DamageGraph's own rule, setting the same points again changes nothing, so clearing an
    // already empty graph leaves it as it is.
    grphData->setPoints(QList<CombatStats::Point>(CombatStats::kEmptyGraphPoints, CombatStats::Point{0, 15}));
}

void frmStats::showStats(const CombatStats& stats) {
    setWindowTitle(literalWindowTitle(stats.caption));
    grphData->setPoints(stats.points);
    for (int i = 0; i < CombatStats::kValues; ++i)
        LStatsData[i]->setText(CombatStats::figures().at(i).read(stats).text());
}
