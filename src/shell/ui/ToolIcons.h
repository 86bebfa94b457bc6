#pragma once

#include <QIcon>

// The six toolbar images, painted rather than loaded so that they stay sharp at any scale.
class ToolIcons {
public:
    enum Kind { OpenDB, NewDB, OpenVhl, NewVhl, DelVhl, Options };
    static QIcon icon(Kind kind);
};
