/*
 * Keeps each design window's unsaved design as a one-design design file in the recovery folder,
 * and finds the files that ended runs left there. keep takes this session's lock in the current
 * folder before write builds the document with its "recovery" note and commits it whole. read
 * hands the design file reader an ExtraKey whose take parses the note into the Kept being filled,
 * then requires exactly one design. leftBehind groups the folder's names by session, claims each
 * ended session's lock, removes its temporary files, and reads each file or sets it aside, keeping
 * the claimed locks in its result.
 */
#include "shell/DesignRecovery.h"

#include "catalogue/TechBase.h"
#include "library/KError.h"
#include "platform/ProgramFolders.h"
#include "shell/DesignFile.h"
#include "shell/DesignFileJson.h"
#include "vehicledb/StoredDesignCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// The one extra key of a recovery file: write puts the note under it and read asks the reader for
// it, so the two must agree.
const QString kRecoveryKey = QStringLiteral("recovery");
// A path longer than any file system takes is no database path of a design.
constexpr int kMaxPathLength = 4096;

// "<pid>-<8 hex digits>": the process and a random part, since a process number comes back.
const QRegularExpression& sessionFile() {
    // Group 1 is the session and the digits before ".json" the window; "1234-0a1b2c3d-7.json" is
    // window 7 of session "1234-0a1b2c3d".
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+-[0-9a-f]{8})-[0-9]+\\.json$"));
    return pattern;
}
// Matches the name holdLock gives, the session and ".lock", so a lock is grouped with its
// session's files.
const QRegularExpression& sessionLock() {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+-[0-9a-f]{8})\\.lock$"));
    return pattern;
}
// What a write that never reached its rename leaves: the file's name and the six characters of
// a temporary file (never "unreadable", the mark of a file set aside).
const QRegularExpression& sessionTemporary() {
    // Group 1 ties a temporary file to its session, so leftBehind removes it only once that
    // session's lock is claimed.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]+-[0-9a-f]{8})-[0-9]+\\.json\\.[A-Za-z0-9]{6}$"));
    return pattern;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every fault of the note is a KError of TypeMismatch, the kind an ExtraKey's take throws when its
// value is wrong.
KError badNote(const QString& why) {
    return KError(KError::TypeMismatch, QStringLiteral("The field \"recovery\" %1.").arg(why));
}

// A missing key or a non-string value throws, as does text longer than longest UTF-16 units or
// holding a NUL; a 41-character "time" fails its limit of 40.
QString noteText(const QJsonObject& note, const QString& key, int longest) {
    const QJsonValue value = note.value(key);
    if (!value.isString()) throw badNote(QStringLiteral("has no text \"%1\"").arg(key));
    const QString text = value.toString();
    if (text.size() > longest || text.contains(QChar(0)))
        throw badNote(QStringLiteral("holds a \"%1\" that no design has").arg(key));
    return text;
}

// The note of a recovery file, checked whole: exactly its keys, each of its kind.
DesignRecovery::Note readNote(const QJsonValue& value) {
    // Unknown keys are refused before any value is read, and only the first 40 characters of such
    // a key reach the message.
    if (!value.isObject()) throw badNote(QStringLiteral("is not an object"));
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() != QLatin1String("database") && it.key() != QLatin1String("stored") &&
            it.key() != QLatin1String("time"))
            throw badNote(
                QStringLiteral("holds \"%1\", which is not one of its keys").arg(it.key().left(40)));
    DesignRecovery::Note note;
    note.database = noteText(object, QStringLiteral("database"), kMaxPathLength);
    const QString time = noteText(object, QStringLiteral("time"), 40);
    note.time = QDateTime::fromString(time, Qt::ISODate);
    if (!note.time.isValid()) throw badNote(QStringLiteral("holds a \"time\" that is not a time"));
    // Kept in UTC, as Note requires.
    note.time = note.time.toUTC();
    const QJsonValue stored = object.value(QStringLiteral("stored"));
    if (stored.isObject()) {
        const QJsonObject place = stored.toObject();
        // Two keys, both found by noteText, means the keys are exactly "name" and "base".
        if (place.size() != 2)
            throw badNote(QStringLiteral("holds a \"stored\" that is not a name and a base"));
        note.storedName =
            noteText(place, QStringLiteral("name"), StoredDesignCodec::maxLength(QStringLiteral("Name")));
        const std::optional<TechBase> base = techBaseNamed(noteText(place, QStringLiteral("base"), 20));
        // The text must come back unchanged from techBaseName, so only the exact name of a base
        // other than Custom passes, and it is kept as its code.
        if (!base || *base == TechBase::Custom ||
            techBaseName(*base) != place.value(QStringLiteral("base")).toString())
            throw badNote(QStringLiteral("holds a \"stored\" base that is not \"Inner Sphere\" or \"Clan\""));
        note.storedBase = techBaseCode(*base);
    } else if (!stored.isNull()) {
        throw badNote(QStringLiteral("holds a \"stored\" that is neither null nor a name and a base"));
    }
    return note;
}

QJsonObject noteJson(const DesignRecovery::Note& note) {
    QJsonValue stored = QJsonValue::Null;
    const std::optional<TechBase> base = techBaseOfCode(note.storedBase);
    // A note whose base code names no base is written as never stored, even with a name.
    if (!note.storedName.isEmpty() && base)
        stored = QJsonObject{{"name", note.storedName}, {"base", techBaseName(*base)}};
    return QJsonObject{
        {"database", note.database}, {"stored", stored}, {"time", note.time.toUTC().toString(Qt::ISODate)}};
}

// Sets an unreadable file aside under a name no scan takes up again, never over another file.
QString setAside(const QString& path) {
    // Takes the first of ".unreadable", ".unreadable.2" up to ".unreadable.999" that does not
    // exist, and none of these match the three session patterns. A failed rename or 999 taken
    // names gives an empty path.
    for (int i = 1; i < 1000; ++i) {
        const QString target =
            path + (i == 1 ? QStringLiteral(".unreadable") : QStringLiteral(".unreadable.%1").arg(i));
        if (QFileInfo::exists(target)) continue;
        return QFile::rename(path, target) ? target : QString();
    }
    return QString();
}

std::unique_ptr<QLockFile> lockOf(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process has gone is stale: a copy of the program may run for days.
    lock->setStaleLockTime(0);
    return lock;
}

// Takes the lock of a session whose run has ended; false while its run holds it.
bool claim(QLockFile& lock, const QString& path) {
    // A zero timeout never waits; the lock is taken when no one holds it or its process is gone.
    if (lock.tryLock(0)) return true;
    // A lock file that names no process (cut short by a power cut) holds nothing.
    qint64 pid = 0;
    QString host, application;
    // Only an empty lock file whose information cannot be read is removed and tried again; any
    // other lock that fails stays where it is.
    if (lock.error() == QLockFile::LockFailedError && !lock.getLockInfo(&pid, &host, &application) &&
        QFileInfo(path).size() == 0 && QFile::remove(path))
        return lock.tryLock(0);
    return false;
}

} // namespace

// Defined here, where QLockFile is complete, since the unique_ptrs in m_claims need it to be
// destroyed.
DesignRecovery::LeftBehind::LeftBehind() = default;
DesignRecovery::LeftBehind::~LeftBehind() = default;
DesignRecovery::LeftBehind::LeftBehind(LeftBehind&&) noexcept = default;
DesignRecovery::LeftBehind& DesignRecovery::LeftBehind::operator=(LeftBehind&&) noexcept = default;

// The random part is written as 8 lowercase hexadecimal digits padded with zeros, which is exactly
// what the patterns' [0-9a-f]{8} requires.
DesignRecovery::DesignRecovery(const ProgramFolders& folders)
    : m_folders(folders),
      m_session(QStringLiteral("%1-%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))) {}

DesignRecovery::~DesignRecovery() = default;

QString DesignRecovery::folder() const {
    return m_folders.pathInDataFolder(QStringLiteral("recovery"));
}

QString DesignRecovery::pathOf(int window) const {
    return QDir(folder()).filePath(QStringLiteral("%1-%2.json").arg(m_session).arg(window));
}

// A lock already held in this folder is kept. Otherwise the old lock is released first, so after a
// failure m_lock is null and drop does nothing.
bool DesignRecovery::holdLock(const QString& where) {
    if (m_lock && m_lockFolder == where) return true;
    m_lock.reset();
    if (!QDir().mkpath(where)) return false;
    auto lock = lockOf(QDir(where).filePath(m_session + QStringLiteral(".lock")));
    if (!lock->tryLock(0)) return false;
    m_lock = std::move(lock);
    m_lockFolder = where;
    return true;
}

void DesignRecovery::keep(int window, const StoredDesign& design, const Note& note) {
    // The lock comes before the first file, so no other copy ever takes a file of this run for
    // one left behind.
    const QString where = folder();
    if (!holdLock(where))
        throw FileProblem{
            QStringLiteral("%1: the folder for unsaved designs cannot be used").arg(shown(where))};
    write(pathOf(window), design, note);
}

// keep writes only after a lock is held, so without one this session has no file to remove.
void DesignRecovery::drop(int window) {
    if (!m_lock) return;
    QFile::remove(pathOf(window));
}

void DesignRecovery::write(const QString& path, const StoredDesign& design, const Note& note) {
    QByteArray bytes;
    // A KError while building the document becomes a FileProblem naming the path, before anything
    // touches the disk.
    try {
        const QJsonObject document{{"program", DesignFileJson::programName()},
                                   {"format", DesignFileJson::kFormat},
                                   {"designs", QJsonArray{StoredDesignCodec::toJson(design)}},
                                   {kRecoveryKey, noteJson(note)}};
        bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    } catch (const KError& error) {
        throw FileProblem{QStringLiteral("%1: cannot be written (%2)").arg(shown(path), error.text())};
    }
    QSaveFile file(path);
    // A short write counts as a failure, and an uncommitted QSaveFile leaves the earlier file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileProblem{QStringLiteral("%1: cannot be written (%2)").arg(shown(path), file.errorString())};
}

DesignRecovery::Kept DesignRecovery::read(const QString& path, const Catalogue& catalogue) {
    Kept kept;
    kept.path = path;
    // take runs inside DesignFileJson::read and fills kept.note by reference before read returns.
    const DesignFileJson::ExtraKey extra{kRecoveryKey,
                                         [&kept](const QJsonValue& value) { kept.note = readNote(value); }};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileProblem{QStringLiteral("%1: cannot be read (%2)").arg(shown(path), file.errorString())};
    const QList<StoredDesign> designs = DesignFileJson::read(file, shown(path), catalogue, &extra);
    // A design file without designs, or with several, still reads, so the count of one is checked
    // here.
    if (designs.size() != 1)
        throw FileProblem{QStringLiteral("%1: holds %2 designs where a recovery file holds one")
                              .arg(shown(path))
                              .arg(designs.size())};
    kept.design = designs.constFirst();
    return kept;
}

DesignRecovery::LeftBehind DesignRecovery::leftBehind(const Catalogue& catalogue) const {
    LeftBehind found;
    const QDir dir(folder());
    if (!dir.exists()) return found;
    QMap<QString, QStringList> files;
    QMap<QString, QStringList> temporary;
    // Hidden files are listed too, sorted by name. A lock without files still gets an empty entry,
    // so an ended run's stray lock is claimed and then released.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (const auto m = sessionFile().match(name); m.hasMatch())
            files[m.captured(1)].append(name);
        else if (const auto t = sessionTemporary().match(name); t.hasMatch())
            temporary[t.captured(1)].append(name);
        else if (const auto l = sessionLock().match(name); l.hasMatch())
            files[l.captured(1)];
    }
    // Sessions that left only temporary files get an entry too, so those files are removed.
    for (auto it = temporary.cbegin(); it != temporary.cend(); ++it)
        files[it.key()];
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString lockPath = dir.filePath(it.key() + QStringLiteral(".lock"));
        std::unique_ptr<QLockFile> lock = lockOf(lockPath);
        if (!claim(*lock, lockPath)) continue; // its run goes on
        // A write the run never finished holds nothing the renamed file does not.
        for (const QString& name : temporary.value(it.key()))
            QFile::remove(dir.filePath(name));
        // A file that fails is listed with its reason and moved aside rather than stopping the
        // scan.
        for (const QString& name : it.value()) {
            const QString path = dir.filePath(name);
            try {
                found.designs.append(read(path, catalogue));
            } catch (const FileProblem& problem) {
                found.unreadable.append({path, problem.text, setAside(path)});
            }
        }
        // A run that left nothing leaves no lock either.
        if (it.value().isEmpty())
            lock->unlock();
        else
            found.m_claims.push_back(std::move(lock));
    }
    // Equal times keep the map's order: session first, then file name.
    std::stable_sort(found.designs.begin(), found.designs.end(),
                     [](const Kept& a, const Kept& b) { return a.note.time < b.note.time; });
    return found;
}

bool DesignRecovery::discard(const Kept& kept) {
    // False when the file could not be removed, so the design is offered again at the next start.
    return QFile::remove(kept.path);
}
