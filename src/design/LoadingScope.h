#pragma once

class DesignSheet;

// A design's loading flag: set while the design is being filled (a new design, a stored one),
// when its selector and turret handlers take the values they are given and run no rule. Only
// this guard sets and clears it, so it is cleared however the filling ends.
class LoadingScope {
public:
    explicit LoadingScope(DesignSheet& sheet);
    ~LoadingScope();
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    DesignSheet& m_sheet;
};
