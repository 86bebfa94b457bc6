#pragma once

#include <QObject>

class DesignSheet;
class QTimer;

// The copy of a design window's unsaved design that its services keep against a crash. Each
// change restarts a single-shot timer, and the copy is written from the event loop once the
// changes pause, never inside the action that made them, so a keystroke never waits for the disk.
// A design that is saved again (saved, undone back to its saved state, reset) needs no copy.
class UnsavedCopy : public QObject {
    Q_OBJECT
public:
    // The pause after the last change before the copy is written: well within two seconds.
    static constexpr int kDelayMs = 1000;

    UnsavedCopy(DesignSheet& sheet, QObject* parent);

    // The number that tells this window's copy from those of the other windows of the run.
    int window() const { return m_window; }

    // After every action on the design.
    void changed();
    // Keeps the copy at once, when the design is unsaved (a restored design).
    void keepNow();
    // The window has closed (after its question): the copy goes.
    void closed();

private:
    void keep();

    DesignSheet& m_sheet;
    QTimer* m_timer;
    int m_window;
    bool m_kept = false;
};
