#pragma once

#include "vehicledb/StoredDesign.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;
struct Catalogue;
class ProgramFolders;

// Copies of unsaved designs, kept in the "recovery" folder of the user's data folder so that a
// crash, a kill or a power cut loses none of them: one file per design window, replaced whole
// (written under a temporary name, then renamed) each time it is kept, and removed once the
// design is saved, discarded or closed.
//
// A file is a design file of one design with one key more, "recovery", that says where the
// design came from and when it was kept; it is read back through the design file reader, so a
// recovered design is checked exactly as an imported one. Each run of the program names its files
// after a session of its own and holds that session's lock file while it runs: the files of a run
// that is still running are never offered, those of a run whose lock is stale (its process has
// gone) are.
class DesignRecovery {
public:
    // Where a kept design came from.
    struct Note {
        QString database;   // the vehicle database the design belongs to
        QString storedName; // the name and stored base code it has there; empty when never stored
        QString storedBase;
        QDateTime time; // when it was kept, in UTC
    };
    struct Kept {
        QString path;
        StoredDesign design;
        Note note;
    };
    struct Unreadable {
        QString path;    // where the file was found
        QString reason;  // why it could not be read, naming the file
        QString movedTo; // where it was set aside; empty when it could not be moved
    };
    // The designs that runs which ended without closing their windows left behind. While this
    // lives it holds the lock files of those runs, so no other copy of the program offers the
    // same designs meanwhile; a design neither restored nor discarded is offered again at the
    // next start.
    class LeftBehind {
    public:
        LeftBehind();
        ~LeftBehind();
        LeftBehind(LeftBehind&&) noexcept;
        LeftBehind& operator=(LeftBehind&&) noexcept;
        QList<Kept> designs; // oldest first
        QList<Unreadable> unreadable;

    private:
        friend class DesignRecovery;
        std::vector<std::unique_ptr<QLockFile>> m_claims;
    };

    // A session of its own in the recovery folder of the data folder of folders (read each time
    // a design is kept, as tests change it).
    explicit DesignRecovery(const ProgramFolders& folders);
    ~DesignRecovery();
    DesignRecovery(const DesignRecovery&) = delete;
    DesignRecovery& operator=(const DesignRecovery&) = delete;

    // The folder of the recovery files in the data folder as it is now.
    QString folder() const;

    // Keeps the design of a window (any number that tells the windows of this run apart),
    // replacing what was kept for it. FileProblem when it cannot be written; what was kept
    // before then stays as it was.
    void keep(int window, const StoredDesign& design, const Note& note);
    // Removes what was kept for a window; nothing when there is none.
    void drop(int window);
    // The file of a window in the recovery folder as it is now.
    QString pathOf(int window) const;

    // One recovery file, written whole or not at all. FileProblem naming the file.
    static void write(const QString& path, const StoredDesign& design, const Note& note);
    // One recovery file, checked whole as an imported design file is, and holding exactly one
    // design. FileProblem naming the file and the fault.
    static Kept read(const QString& path, const Catalogue& catalogue);

    // The designs left behind in the recovery folder by runs that have ended. A file that cannot
    // be read is renamed to "NAME.unreadable" (never removed) and listed. Lock files of ended
    // runs that left nothing, and their half-written temporary files, are removed.
    LeftBehind leftBehind(const Catalogue& catalogue) const;
    // Removes a recovered design's file once it was restored or discarded; false when it stays.
    static bool discard(const Kept& kept);

private:
    bool holdLock(const QString& folder);

    const ProgramFolders& m_folders;
    QString m_session;
    QString m_lockFolder;
    std::unique_ptr<QLockFile> m_lock;
};
