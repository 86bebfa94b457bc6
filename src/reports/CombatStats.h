#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>

class DesignSheet;

// The combat statistics of one design as the statistics window shows them: the damage at each
// range step with its band colour, and the seven values LStatsData(0..6) as texts.
class CombatStats {
public:
    static constexpr int kValues = 7;
    // The points an empty graph shows.
    static constexpr int kEmptyGraphPoints = 25;

    struct Point {
        int damage = 0;
        int colour = 15; // an index into the graph's 16-colour palette
    };

    // zGenVhlStats: computes the statistics of the design on the sheet.
    static CombatStats zGenVhlStats(const DesignSheet& sheet);

    // The palette index of the band that holds a damage; 15 (white) for 0 or less and above 100.
    static int zGetDamageColor(int damage);
    // The graph's standard 16-colour palette.
    static QColor paletteColour(int index);

    // The legend bands: their names and palette indexes, lowest band first.
    struct Band {
        QString name;
        int colour;
    };
    static const QList<Band>& bands();

    // One point per range step (index 0 is range 1); an empty graph has 25 points of 0 in
    // white, and graphCleared says so.
    QList<Point> points;
    bool graphCleared = false;
    // LStatsData(0..6): weapon tonnage, total damage, damage per ton of weapons, damage per ton
    // of vehicle, weapon cost, equipment cost, combat value.
    std::array<QString, kValues> LStatsData;
    int totalDamage = 0;
};
