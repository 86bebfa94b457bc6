#pragma once

// Shared by the design sheet test programs: a new design as the new-vehicle command makes it,
// and steps that drive the sheet the way the user does.
#include "design/DesignSheet.h"

#include <QtTest>

#include <memory>

inline std::unique_ptr<DesignSheet> newDesign() {
    auto sheet = std::make_unique<DesignSheet>();
    sheet->loadNewDesign();
    return sheet;
}

// Clicks the tonnage arrows until the tonnage is reached.
inline void stepToTons(DesignSheet& s, int tons) {
    for (int guard = 0; s.wTonnage != tons && guard < 40; ++guard)
        s.scrlTons(s.wTonnage < tons ? DesignSheet::Spin::Up : DesignSheet::Spin::Down);
    QCOMPARE(s.wTonnage, tons);
}

// Clicks the speed arrows until the cruising speed is reached.
inline void stepToCruise(DesignSheet& s, int cruise) {
    for (int guard = 0; s.LCruise.toInt() != cruise && guard < 40; ++guard)
        s.scrlSpeed(s.LCruise.toInt() < cruise ? DesignSheet::Spin::Up : DesignSheet::Spin::Down);
    QCOMPARE(s.LCruise.toInt(), cruise);
}
