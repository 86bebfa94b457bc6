#pragma once

#include <QIcon>
#include <QPixmap>

// The six toolbar images, painted rather than loaded so that they stay sharp at any scale.
class ToolIcons {
public:
    enum Kind { OpenDB, NewDB, OpenVhl, NewVhl, DelVhl, Options };
    // The image at 16, 24 and 32 pixels, each painted when first asked for: a start paints
    // the one size its toolbar shows, not all three.
    static QIcon icon(Kind kind);
    // The image painted at a size.
    static QPixmap image(Kind kind, int size);
};
