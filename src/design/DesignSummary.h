#pragma once

#include <QString>

class DesignSheet;

// A design's budget at a glance, for the bar at the foot of its window: free tons of the
// tonnage, items of the maximum, the two speeds, the armour points and whether the design passes
// the checks a save runs. The figures are read through the table of figures and the verdict is
// the save's own check, so the bar never disagrees with the read-outs or with Save.
struct DesignSummary {
    struct Entry {
        QString text;
        // Beyond a limit: the free tons below 0, more items than the maximum, a design a save
        // would refuse.
        bool overLimit = false;
        // Said in full where the text is short: the figures' captions, the check's message.
        QString detail;
    };

    Entry freeTons;
    Entry items;
    Entry speed;
    Entry armour;
    Entry rules;

    static DesignSummary of(const DesignSheet& sheet);
};
