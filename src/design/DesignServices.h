#pragma once

#include <QString>

struct Catalogue;
class DesignSheet;
class SettingsStore;
class UserInterface;

// What a design asks of the layers above it: the catalogue of the run, the open vehicle
// database to store it in, and the report windows. The application object implements it and hands it to every
// design window it makes; a design without a window (the command line, a snapshot for undo) has none, and
// asking it to save is a programming error (DesignSheet::services throws).
class DesignServices {
public:
    virtual ~DesignServices() = default;

    // The weapon catalogue the design's available list is filled from.
    virtual const Catalogue& catalogue() const = 0;
    // Where the design's questions, messages and failure reports go.
    virtual UserInterface& ui() = 0;
    // Where the design windows keep their size and column widths between runs.
    virtual const SettingsStore& settingsStore() const = 0;

    // Writes the validated design; true when a row was stored. Reports its own failures.
    virtual bool saveDesign(DesignSheet& sheet) = 0;
    // True when path names the file a save writes into now.
    virtual bool isOpenDatabase(const QString& path) const = 0;

    // The construction bill of the design, shown modally ("&Cost Sheet").
    virtual void zGenVhlCost(const DesignSheet& sheet) = 0;
    // The combat statistics of the design, shown modally ("S&tatistics").
    virtual void zGenVhlStats(const DesignSheet& sheet) = 0;
    // Empties the statistics graph; clearing a design's selected list does it.
    virtual void clearGraph() = 0;
    // Builds the record sheet of the design and shows it modally ("&Print Preview"). The design
    // is not const: the preview sorts its selected list by name.
    virtual void zPrintPreview(DesignSheet& sheet) = 0;
    // The design as it stands beside designs the user chooses from the vehicle list, in the
    // comparison window ("Co&mpare...").
    virtual void compareDesign(const DesignSheet& sheet) = 0;

    // A copy of a window's unsaved design, kept where a crash cannot take it; window tells the
    // design windows of the run apart. Keeping reports its own failures. Services without a
    // place to keep copies say so in their own bodies.
    virtual void keepUnsaved(int window, const DesignSheet& sheet) = 0;
    // The copy is no longer needed: the design was saved, discarded or closed.
    virtual void dropUnsaved(int window) = 0;
    // The number of a new design window, unique among the windows of these services, from 1.
    virtual int newWindowNumber() = 0;
};
