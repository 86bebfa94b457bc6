#pragma once

#include <QIcon>

// The program's icon, the picture icons/kestrum.svg. Windows ask for it at 16, 32, 64 and 128
// pixels, times the screen's scale; the build drew the picture at those sizes for scales 1
// and 2, so that the first window shows without drawing it. Any other size, and the icon's
// other looks (disabled, selected), are drawn from the picture when first asked for; every
// size gives the pixels the picture itself gives.
class ProgramIcon {
public:
    static QIcon icon();
};
