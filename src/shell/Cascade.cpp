#include "shell/Cascade.h"

void Cascade::zSetOrigin(int mainLeft, int mainTop, int mainOuterHeight) {
    if (lNextLeft == 0) lNextLeft = mainLeft;
    if (lNextTop == 0) lNextTop = mainTop + mainOuterHeight;
}

QPoint Cascade::zNextStep(int mainLeft, int mainTop, int mainOuterHeight) {
    lNextLeft += 100;
    lNextTop += 100;
    // Far off the screen: start again below the main window.
    if (lNextTop > 30000) lNextTop = mainTop + mainOuterHeight + 100;
    if (lNextLeft > 30000) lNextLeft = mainLeft;
    return QPoint(lNextLeft, lNextTop);
}
