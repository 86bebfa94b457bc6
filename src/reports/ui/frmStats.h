#pragma once

#include "reports/CombatStats.h"

#include <QDialog>
#include <QList>

#include <array>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStackedBarSeries;
class QValueAxis;

// The statistics window shared by all design windows: the damage-by-range graph (grphData, one
// bar per range step in the colour of its damage band) and the values LStatsData0 .. 6. It is
// hidden by "&Done". The legend panel SSPanel1 beside the graph names the band of each colour.
class frmStats : public QDialog {
    Q_OBJECT
public:
    explicit frmStats(QWidget* parent = nullptr);

    void showStats(const CombatStats& stats);
    // Empties the graph: its values gone, redrawn.
    void clearGraph();

    // The graph's values and palette indexes as shown, one per point.
    QList<CombatStats::Point> graphPoints() const { return m_points; }
    QChart* chart() const { return m_chart; }

private:
    void setPoints(const QList<CombatStats::Point>& points);

    QChartView* grphData = nullptr;
    QChart* m_chart = nullptr;
    QStackedBarSeries* m_series = nullptr;
    // One bar set per band colour, so every bar takes the colour of its band.
    QList<QBarSet*> m_bandSets;
    QBarCategoryAxis* m_rangeAxis = nullptr;
    QValueAxis* m_damageAxis = nullptr;
    QList<CombatStats::Point> m_points;
    bool m_graphed = false; // m_points is on the chart
    std::array<QLabel*, CombatStats::kValues> LStatsData{};
    QWidget* SSPanel1 = nullptr;
    QPushButton* PButDone = nullptr;
};
