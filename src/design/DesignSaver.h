#pragma once

#include <QString>

class DesignSheet;

// Where a design window's design is written when it is saved. The open vehicle database lives
// in a layer above the design sheet, so that layer installs itself here; without one, a save
// writes nothing.
class DesignSaver {
public:
    virtual ~DesignSaver() = default;

    // Writes the validated design; true when a row was stored. Reports its own failures.
    virtual bool saveDesign(DesignSheet& sheet) = 0;
    // True when path names the file a save writes into now.
    virtual bool isOpenDatabase(const QString& path) const = 0;

    static void install(DesignSaver* saver);
    static DesignSaver* installed();
};
