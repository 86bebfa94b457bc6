#pragma once

#include "library/NumValue.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class DesignSheet;

// The combat statistics of one design as the statistics window shows them: the damage at each
// range step with its band colour, and seven named values. Texts are made where they are shown,
// from the table of figures().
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

    // The statistics window's title: "Combat Statistics - " and the design's name, or the
    // caption alone for a design without one.
    QString caption;
    // The title for a design of that name.
    static QString captionFor(const QString& name);

    // One point per range step (index 0 is range 1); an empty graph has 25 points of 0 in
    // white, and graphCleared says so.
    QList<Point> points;
    bool graphCleared = false;
    double weaponTons = 0;
    // The damage of every weapon at once, each at its own best.
    int maxDamage = 0;
    // Rounded up to the next half; 0 where there is nothing to divide by.
    double damagePerWeaponTon = 0;
    double damagePerVehicleTon = 0;
    std::int64_t weaponCost = 0;
    std::int64_t equipmentCost = 0;
    int combatValue = 0;

    // One named value as the statistics window and the command line show it; the values'
    // order is that of the window's LStatsData(0..6).
    struct Figure {
        QString key;     // JSON name
        QString caption; // the window's caption without its colon
        QString unit;    // the window's unit label, if any
        NumValue (*read)(const CombatStats&);
    };
    static const QList<Figure>& figures();
};
