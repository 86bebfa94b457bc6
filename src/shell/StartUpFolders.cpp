#include "shell/StartUpFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

// The install rules put the weapon data here, relative to the installed program.
#ifndef KESTRUM_INSTALLED_DATA_DIR
#define KESTRUM_INSTALLED_DATA_DIR "../share/kestrum"
#endif

namespace {

const QString kWeaponData = QStringLiteral("WeapData.Bin");
const QString kDefaultName = QStringLiteral("Kestrum.Vhl");

// A file of that name in the folder, its letter case as the folder lists it.
std::optional<QString> fileNamed(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists()) return std::nullopt;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return std::nullopt;
}

bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(b).absoluteFilePath()) ||
           (!ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath());
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString renameNoReplace(const QString& from, const QString& to, bool& crossDevice) {
    crossDevice = false;
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return QString();
    const int error = errno;
    // A file system that cannot rename without replacing gets the copy, which can.
    crossDevice = error == EXDEV || error == EINVAL || error == ENOSYS;
    return systemReason(error);
}

// Copies into a new file that did not exist, written through to the disk before it counts.
QString copyFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return out.errorString();
    QString why;
    while (!in.atEnd() && why.isEmpty()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            why = in.errorString();
        else if (out.write(block) != block.size())
            why = out.errorString();
    }
    if (why.isEmpty() && !out.flush()) why = out.errorString();
    if (why.isEmpty() && ::fsync(out.handle()) != 0) why = systemReason(errno);
    out.close();
    if (why.isEmpty() && out.error() != QFileDevice::NoError) why = out.errorString();
    if (!why.isEmpty()) QFile::remove(to);
    return why;
}

QString removeFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0) return QString();
    return systemReason(errno);
}

// The name the moved file takes: the default name, or "Kestrum 2.Vhl" and on when a file of
// that name (in any letter case) is there already.
QString freeName(const QString& folder) {
    if (!fileNamed(folder, kDefaultName)) return QDir(folder).filePath(kDefaultName);
    for (int n = 2;; ++n) {
        const QString name = QStringLiteral("Kestrum %1.Vhl").arg(n);
        if (!fileNamed(folder, name)) return QDir(folder).filePath(name);
    }
}

// Moves from to to, never replacing a file at to. Empty on success; on failure from is where
// it was and nothing of it is left at to.
QString moveFile(const QString& from, const QString& to, const StartUpFolders::FileSteps& steps) {
    bool crossDevice = false;
    const QString renamed = steps.renameNoReplace(from, to, crossDevice);
    if (renamed.isEmpty()) return QString();
    if (!crossDevice) return renamed;

    // Across file systems: a complete copy under a name of its own, put in place without
    // replacing anything, and only then the original removed.
    const QFileInfo target(to);
    const QString temp = target.absoluteDir().filePath(QStringLiteral(".%1.moving").arg(target.fileName()));
    QFile::remove(temp); // a leftover of a move that stopped half way; the original is still whole
    if (const QString why = steps.copy(from, temp); !why.isEmpty()) {
        // Whatever part of it was written is no copy of the designs.
        if (QFileInfo::exists(temp)) steps.remove(temp);
        return why;
    }
    bool unused = false;
    if (const QString why = steps.renameNoReplace(temp, to, unused); !why.isEmpty()) {
        steps.remove(temp);
        return why;
    }
    if (const QString why = steps.remove(from); !why.isEmpty()) {
        // Two copies would drift apart as soon as one is changed: the designs stay where they
        // were.
        steps.remove(to);
        return why;
    }
    return QString();
}

} // namespace

namespace StartUpFolders {

QString weaponDataFolder(const QString& programFolder) {
    if (fileNamed(programFolder, kWeaponData)) return QDir::cleanPath(programFolder);
    const QString installed =
        QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(KESTRUM_INSTALLED_DATA_DIR)));
    // Without the file in either place the loader names the program's folder in its message.
    return fileNamed(installed, kWeaponData) ? installed : QDir::cleanPath(programFolder);
}

int reserveRoom(int fd, qint64 bytes) {
    return ::fallocate(fd, 0, 0, static_cast<off_t>(bytes)) == 0 ? 0 : errno;
}

FolderCheck prepareDataFolder(const QString& folder, const ReserveRoom& reserve) {
    if (folder.isEmpty())
        return {false, QStringLiteral("no folder for user data is known (HOME is not set)")};
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()),
                                        error);
    if (error) return {false, QString::fromLocal8Bit(error.message().c_str())};
    if (!QFileInfo(folder).isDir()) return {false, QStringLiteral("it is not a folder")};
    // A folder that can be made a file in may still have no room: a block is reserved, which
    // waits for no write to the disk, or else written through.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrum-probe-XXXXXX")));
    if (!probe.open()) return {false, probe.errorString()};
    constexpr qint64 kBlock = 4096;
    const int refused = reserve(probe.handle(), kBlock);
    if (refused == 0) return {true, QString()};
    if (refused != EOPNOTSUPP && refused != ENOSYS) return {false, systemReason(refused)};
    const QByteArray block(kBlock, '\0');
    if (probe.write(block) != block.size() || !probe.flush()) return {false, probe.errorString()};
    if (::fsync(probe.handle()) != 0) return {false, systemReason(errno)};
    return {true, QString()};
}

FileSteps FileSteps::real() {
    return FileSteps{::renameNoReplace, ::copyFile, ::removeFile};
}

OldDatabaseMove moveOldDefaultDatabase(const QString& programFolder, const QString& dataFolder,
                                       const FileSteps& steps) {
    OldDatabaseMove move;
    if (programFolder.isEmpty() || dataFolder.isEmpty() || sameFolder(programFolder, dataFolder)) return move;
    const std::optional<QString> old = fileNamed(programFolder, kDefaultName);
    if (!old) return move;
    move.from = *old;
    move.to = freeName(dataFolder);
    const bool besideExisting = QFileInfo(move.to).fileName() != kDefaultName;
    move.reason = moveFile(move.from, move.to, steps);
    if (!move.reason.isEmpty())
        move.outcome = OldDatabaseMove::Outcome::Failed;
    else
        move.outcome =
            besideExisting ? OldDatabaseMove::Outcome::MovedBesideExisting : OldDatabaseMove::Outcome::Moved;
    return move;
}

QString OldDatabaseMove::text() const {
    const QString twice = QStringLiteral("\n\n");
    switch (outcome) {
    case Outcome::NothingToMove:
        break;
    case Outcome::Moved:
        return QStringLiteral("Your vehicle database was moved from") + twice + from + twice +
               QStringLiteral("to") + twice + to + twice +
               QStringLiteral("Designs are kept there from now on, where a new build or an update of the "
                              "program cannot remove them.");
    case Outcome::MovedBesideExisting:
        return QStringLiteral("Your vehicle database was moved from") + twice + from + twice +
               QStringLiteral("to") + twice + to + twice +
               QStringLiteral("A vehicle database named %1 was there already and was left as it is. Open the "
                              "moved designs with File, Open Database.")
                   .arg(kDefaultName);
    case Outcome::Failed:
        return QStringLiteral("Your vehicle database") + twice + from + twice +
               QStringLiteral("could not be moved to") + twice + to + twice + QStringLiteral("(") + reason +
               QStringLiteral(").") + twice +
               QStringLiteral(
                   "It was left where it is, unchanged. Open it with File, Open Database, or move it "
                   "there yourself while the program is closed.");
    }
    return QString();
}

QString OldDatabaseMove::title() const {
    return outcome == Outcome::Failed ? QStringLiteral("Vehicle database not moved")
                                      : QStringLiteral("Vehicle database moved");
}

} // namespace StartUpFolders
