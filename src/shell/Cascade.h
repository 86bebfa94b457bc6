#pragma once

#include <QPoint>

// The place of the next design window, in twips: each new or retrieved design window opens
// 100 twips right of and below the one before, starting at the main window's lower left
// corner. The origin is taken once and does not follow later moves of the main window.
class Cascade {
public:
    // Sets the origin where it is still unset: the main window's left edge and its bottom
    // edge (top plus outer height).
    void zSetOrigin(int mainLeft, int mainTop, int mainOuterHeight);

    // The next design window's top-left corner (x = left, y = top).
    QPoint zNextStep(int mainLeft, int mainTop, int mainOuterHeight);

    int lNextLeft = 0;
    int lNextTop = 0;
};
