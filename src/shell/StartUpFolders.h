#pragma once

#include <QString>

#include <functional>

// The folders a start depends on. What ships with the program (the weapon data) is read from
// beside the program in a build and from the installed data folder otherwise; what the user
// makes (the default vehicle database, the log) lives in the user's data folder, which a
// rebuild, an update or a removal of the program never touches.
namespace StartUpFolders {

// The folder to read the weapon data from: programFolder when "WeapData.Bin" (in any letter
// case) is there, otherwise the folder an install puts it in, relative to the program.
QString weaponDataFolder(const QString& programFolder);

// The data folder made when missing and tried with a small write. usable is false when it
// cannot be made or written (a read-only home, a full disk); reason then says why, in the
// system's words.
struct FolderCheck {
    bool usable = false;
    QString reason;
};
// The room for the trial block is taken with reserve (fallocate by default), which a full disk
// refuses at once and which needs no write to the disk; where the file system cannot reserve
// room (reserve gives EOPNOTSUPP or ENOSYS), the block is written through instead. reserve
// returns 0 or the system's error number.
using ReserveRoom = std::function<int(int fd, qint64 bytes)>;
int reserveRoom(int fd, qint64 bytes);
FolderCheck prepareDataFolder(const QString& folder, const ReserveRoom& reserve = reserveRoom);

// The file operations a move is made of, so that a test can make one of them fail. Each
// returns the empty text on success and the reason of its failure otherwise.
struct FileSteps {
    // Renames without ever replacing an existing file; crossDevice is set when the two names
    // are on different file systems (or the rename cannot say), where a copy must do.
    std::function<QString(const QString& from, const QString& to, bool& crossDevice)> renameNoReplace;
    std::function<QString(const QString& from, const QString& to)> copy;
    std::function<QString(const QString& path)> remove;
    static FileSteps real();
};

// Earlier versions kept the default vehicle database "Kestrum.Vhl" beside the program. Found
// there, it is moved into the data folder once; a database already there is never overwritten:
// the moved file then takes a free name beside it ("Kestrum 2.Vhl"). Whatever fails on the
// way, the designs end in exactly one place: a copy made across file systems is taken back
// when the original cannot be removed.
struct OldDatabaseMove {
    enum class Outcome { NothingToMove, Moved, MovedBesideExisting, Failed };
    Outcome outcome = Outcome::NothingToMove;
    QString from;   // the file beside the program
    QString to;     // where it is now, or was meant to go
    QString reason; // why it failed
    // The box that tells the user, naming both places; its title and whether it warns.
    QString text() const;
    QString title() const;
};
OldDatabaseMove moveOldDefaultDatabase(const QString& programFolder, const QString& dataFolder,
                                       const FileSteps& steps = FileSteps::real());

} // namespace StartUpFolders
