#pragma once

#include "library/NumValue.h"

#include <QList>
#include <QString>

#include <array>

class DesignSheet;

// The construction bill of one design, as the cost window shows it and its printout prints it:
// every figure is a NumValue (the number and the text shown), named after its label.
//
// The window has twenty item lines; a design may group into more (up to its item maximum), and
// every line is kept here, so the window scrolls and the printout prints them all.
class CostSheet {
public:
    static constexpr int kStandardParts = 8;
    static constexpr int kWindowLines = 20;

    struct Line {
        QString label; // the name, with " (count)" when there are two or more
        NumValue cost;
    };

    // zGenVhlCost: computes the bill of the design on the sheet (the status line shows the steps).
    static CostSheet zGenVhlCost(const DesignSheet& sheet);

    // "Construction bill for " and the design's name, or "<no name available>" for a blank one.
    QString caption;
    // LCostStdDesc(0..7): the part names; 7 is "Rotors" for a VTOL.
    std::array<QString, kStandardParts> LCostStdDesc;
    std::array<NumValue, kStandardParts> LCostStd{};
    NumValue LCostStdSub1;
    NumValue LCostStdSub2;
    QString LCostMultiDesc;
    // Computed in single precision: its text (1.833333) is what the subtotal multiplies.
    NumValue LCostMulti;
    NumValue LCostStdSubtotal;
    // LCostWeapLabel / LCostWeapCost, every line in order of the groups.
    QList<Line> lines;
    NumValue LCostWeapSubtotal;
    NumValue LCostTotal;

    // The part names before any computation.
    CostSheet();

    // The name of the last standard part: "Rotors" for a VTOL, "Lift Equipment" otherwise.
    static QString liftName(bool vtol);
};
