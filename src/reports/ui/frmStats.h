#pragma once

#include "reports/CombatStats.h"

#include <QDialog>
#include <QList>

#include <array>

class DamageGraph;
class QLabel;
class QPushButton;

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
    QList<CombatStats::Point> graphPoints() const;
    DamageGraph& graph() const { return *grphData; }

private:
    DamageGraph* grphData = nullptr;
    std::array<QLabel*, CombatStats::kValues> LStatsData{};
    QWidget* SSPanel1 = nullptr;
    QPushButton* PButDone = nullptr;
};
