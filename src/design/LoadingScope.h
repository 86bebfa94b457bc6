#pragma once

// The program-wide loading flag: set while a design window is being filled (a new design, a
// stored one), when the selector and turret handlers of every design sheet take the values they
// are given and run no rule. Only this guard sets and clears it, so it is cleared however the
// filling ends.
class LoadingScope {
public:
    LoadingScope();
    ~LoadingScope();
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

    static bool active();
};
