/*
 * Holds the pip layouts as tables built once on first use and picks a location's row list. The
 * limit functions cap a location's points. The row functions split capped points into per-row
 * counts of "o", walking the rows in list order. That order is the fill order, not top-to-bottom
 * order.
 */
#include "reports/ArmourPips.h"

#include <algorithm>

namespace {

// Builds rows of one column: one left, the tops in fill order, all of one capacity.
QList<ArmourPips::Row> sameLeft(int left, std::initializer_list<int> tops, int capacity) {
    QList<ArmourPips::Row> rows;
    for (int top : tops)
        rows.append({left, top, capacity});
    return rows;
}

QList<ArmourPips::Row> placed(std::initializer_list<std::pair<int, int>> places, int capacity) {
    QList<ArmourPips::Row> rows;
    for (const auto& [left, top] : places)
        rows.append({left, top, capacity});
    return rows;
}

// Rows start at capacity 0 and take the capacities in order. Each call must give one capacity per
// place, since extra capacities would index past the list.
QList<ArmourPips::Row> withCapacities(std::initializer_list<std::pair<int, int>> places,
                                      std::initializer_list<int> capacities) {
    QList<ArmourPips::Row> rows = placed(places, 0);
    int i = 0;
    for (int c : capacities)
        rows[i++].capacity = c;
    return rows;
}

QList<ArmourPips::Array> makeGround() {
    // Eight rows of 10 at one left, then two rows of 5 side by side at top 4800: 80 + 10 = 90, the
    // turret limit.
    QList<ArmourPips::Row> turret = sameLeft(1920, {3840, 3600, 4080, 3360, 4320, 3120, 4560, 4800}, 10);
    turret.append({720, 4800, 5});
    turret.append({3480, 4800, 5});
    // The order must follow the Ground enum, front to turret, for groundArray to work. The front's
    // nine rows of 10 hold 90, and each side and the rear hold seventeen rows of 5, or 85, as
    // groundLimit allows.
    return {
        {QStringLiteral("LPrevFArm"), sameLeft(1920, {1440, 1200, 960, 1680, 720, 1920, 2160, 2400, 2640}, 10)},
        {QStringLiteral("LPrevRArm"),
         placed({{720, 1080}, {600, 1320}, {600, 1560}, {600, 1800}, {480, 2040}, {480, 2280}, {480, 2520},
                 {360, 2760}, {360, 3000}, {360, 3240}, {360, 3480}, {480, 3720}, {600, 3960}, {600, 4200},
                 {720, 4440}, {1080, 3000}, {1080, 3240}},
                5)},
        {QStringLiteral("LPrevLArm"),
         placed({{3600, 1080}, {3600, 1320}, {3600, 1560}, {3600, 1800}, {3720, 2040}, {3720, 2280}, {3720, 2520},
                 {3840, 2760}, {3840, 3000}, {3840, 3240}, {3840, 3480}, {3720, 3720}, {3600, 3960}, {3600, 4200},
                 {3480, 4440}, {3240, 3000}, {3240, 3240}},
                5)},
        {QStringLiteral("LPrevRearArm"),
         placed({{1680, 5160}, {2400, 5160}, {1680, 5400}, {2400, 5400}, {2040, 5760}, {2040, 6000}, {2040, 6240},
                 {960, 5280}, {3240, 5280}, {960, 5520}, {3240, 5520}, {1080, 5760}, {3120, 5760}, {1200, 6000},
                 {3000, 6000}, {1200, 6240}, {3000, 6240}},
                5)},
        {QStringLiteral("LPrevTArm"), turret},
    };
}

QList<ArmourPips::Array> makeVtol() {
    // Shared by both side arrays: 10+10+8+8+7+3+6+10 = 62, the sides' limit. The front's
    // capacities likewise sum to 65.
    const std::initializer_list<int> sideCapacities = {10, 10, 8, 8, 7, 3, 6, 10};
    QList<ArmourPips::Row> rear;
    // Twelve rows of 5 in one column, 240 apart, with tops from 3600 to 6240: 60 pips against a
    // rear limit of 55.
    for (int row = 0; row < 12; ++row)
        rear.append({2160, 3600 + 240 * row, 5});
    // The indices are 0 front, 1 right side, 2 left side, 3 rear and 4 rotor; vtolArray and
    // vtolLeftArray use these numbers.
    return {
        {QStringLiteral("LVTOLFArm"),
         withCapacities({{2040, 720}, {1680, 960}, {1560, 1200}, {1680, 1440}, {1920, 1680}}, {7, 15, 18, 15, 10})},
        {QStringLiteral("LVTOLRArm"),
         withCapacities({{1080, 3000}, {1080, 3240}, {1200, 3480}, {1200, 3720}, {1200, 3960}, {1320, 4200},
                         {1200, 2040}, {1080, 2280}},
                        sideCapacities)},
        {QStringLiteral("LVTOLLArm"),
         withCapacities({{2760, 3000}, {2760, 3240}, {2760, 3480}, {2760, 3720}, {2880, 3960}, {3000, 4200},
                         {2880, 2040}, {2760, 2280}},
                        sideCapacities)},
        {QStringLiteral("LVTOLRearArm"), rear},
        {QStringLiteral("LVTOLRotorArm"), placed({{360, 2520}, {4200, 2520}}, 1)},
    };
}

} // namespace

const QList<ArmourPips::Array>& ArmourPips::groundArrays() {
    // A function-local static is built on the first call only, and the returned reference stays
    // valid for the rest of the run.
    static const QList<Array> arrays = makeGround();
    return arrays;
}

const QList<ArmourPips::Array>& ArmourPips::vtolArrays() {
    static const QList<Array> arrays = makeVtol();
    return arrays;
}

const ArmourPips::Array& ArmourPips::groundArray(Ground location) {
    // The enum is cast straight to an index, so its order must match the order of groundArrays.
    return groundArrays().at(static_cast<int>(location));
}

const ArmourPips::Array& ArmourPips::vtolArray(Vtol location) {
    switch (location) {
    case Vtol::Front:
        return vtolArrays().at(0);
    case Vtol::Sides:
        return vtolArrays().at(1);
    case Vtol::Rear:
        return vtolArrays().at(3);
    case Vtol::Rotor:
        // The rotor value, or any value outside the enum, falls through to the rotor array.
        break;
    }
    return vtolArrays().at(4);
}

const ArmourPips::Array& ArmourPips::vtolLeftArray() {
    return vtolArrays().at(2);
}

ArmourPips::Limit ArmourPips::groundLimit(Ground location) {
    auto limit = [](int points, const char* where) {
        return Limit{points, QStringLiteral("The 'Kestrum can only print out %1 points of armor for the %2.")
                                 .arg(points)
                                 .arg(QLatin1String(where))};
    };
    switch (location) {
    case Ground::Front:
        return limit(90, "front side");
    case Ground::Right:
        return limit(85, "right side");
    case Ground::Left:
        return limit(85, "left side");
    case Ground::Rear:
        return limit(85, "rear side");
    case Ground::Turret:
        break;
    }
    return limit(90, "turret");
}

ArmourPips::Limit ArmourPips::vtolLimit(Vtol location) {
    auto limit = [](int points, const char* where) {
        return Limit{points, QStringLiteral("The 'kestrum can only print out %1 points of armor for the %2 of a VTOL.")
                                 .arg(points)
                                 .arg(QLatin1String(where))};
    };
    switch (location) {
    case Vtol::Front:
        return limit(65, "front side");
    case Vtol::Sides:
        return limit(62, "sides");
    case Vtol::Rear:
        return limit(55, "rear side");
    case Vtol::Rotor:
        break;
    }
    // Any rotor value other than 1 or 2 simply prints nothing, so there is no limit to report.
    return Limit{2, QString()};
}

QList<int> ArmourPips::groundRows(Ground location, int points) {
    const QList<Row>& rows = groundArray(location).rows;
    // The front and the turret fill a row only with 10 points or more left, even on the two
    // narrow turret rows: 88 turret points leave 8 "o" on the first narrow row.
    const int threshold = location == Ground::Front || location == Ground::Turret ? 10 : 5;
    QList<int> runs;
    // Filling stops when the points run out or the rows end. For example, 12 right-side points
    // fill 5, 5, 2, and 0 points give an empty list.
    for (int r = 0; points > 0 && r < rows.size(); ++r) {
        const int width = rows.at(r).capacity;
        // Below the threshold, the whole remainder goes on this row whatever its capacity;
        // otherwise the row takes its full capacity.
        const int run = points < threshold ? points : width;
        runs.append(run);
        points -= run;
    }
    return runs;
}

QList<int> ArmourPips::vtolRows(Vtol location, int points) {
    // On the rotor, 1 point is one pip and 2 are one pip in each row; any other count gives no
    // rows.
    if (location == Vtol::Rotor) {
        if (points == 1) return {1};
        if (points == 2) return {1, 1};
        return {};
    }
    QList<int> runs;
    for (const Row& row : vtolArray(location).rows) {
        if (points <= 0) break;
        // VTOL rows have no threshold: each takes the smaller of what is left and its capacity, so
        // 20 front points fill 7 and 13.
        const int run = std::min(points, row.capacity);
        runs.append(run);
        points -= run;
    }
    return runs;
}
