/*
 * Tests StartUpFolders, which chooses where the weapon data is read from, makes and checks the
 * per-user data folder, and moves an old default database from the program's folder into the data
 * folder. The move's file work goes through a FileSteps set of functions. faulty starts from
 * FileSteps::real and swaps one step, so each failure path can be driven on a single disk. The
 * move tests check that the database ends whole in exactly one of the two folders with no stray
 * copy. They also check that OldDatabaseMove's title and text report the outcome.
 */
#include "shell/StartUpFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <unistd.h>

using StartUpFolders::FileSteps;
using StartUpFolders::OldDatabaseMove;
using Outcome = StartUpFolders::OldDatabaseMove::Outcome;

// Lets Outcome be used as a column type in the data-driven rows.
Q_DECLARE_METATYPE(Outcome)

namespace {

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing file reads as a marker, so it differs from an empty file in comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file of a folder with its content, hidden ones too, so that a leftover shows.
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, readFile(dir.filePath(name)));
    return files;
}

// How a move is made to fail: which step, and how.
enum class Fault { None, RenameRefused, CrossDevice, CrossDeviceCopyFails, CrossDeviceRemoveFails };

// The real steps, with one of them failing as fault says.
FileSteps faulty(Fault fault) {
    // steps is the copy that gets altered. real stays untouched, so the replacement lambdas can
    // pass calls through to it.
    FileSteps steps = FileSteps::real();
    const FileSteps real = FileSteps::real();
    if (fault == Fault::RenameRefused) {
        // Every rename fails with a plain error and crossDevice false, so the move must give up
        // without trying a copy.
        steps.renameNoReplace = [](const QString&, const QString&, bool& crossDevice) {
            crossDevice = false;
            return QStringLiteral("Permission denied");
        };
        return steps;
    }
    if (fault == Fault::None) return steps;
    // Across file systems the first rename (the file itself) cannot be done; the copy's own
    // rename, inside the data folder, can.
    steps.renameNoReplace = [real](const QString& from, const QString& to, bool& crossDevice) {
        // The copy is recognized by its ".moving" ending. Any other source, such as the database
        // itself, reports a cross-device error with crossDevice true, which sends the move to its
        // copy path.
        if (!QFileInfo(from).fileName().endsWith(QStringLiteral(".moving"))) {
            crossDevice = true;
            return QStringLiteral("Invalid cross-device link");
        }
        return real.renameNoReplace(from, to, crossDevice);
    };
    if (fault == Fault::CrossDeviceCopyFails) {
        // Half of the file reaches the disk before it fills.
        steps.copy = [](const QString& from, const QString& to) {
            // Writes the first three bytes to the destination, then reports the error. The
            // expected folder contents require the move to remove that partial file.
            writeFile(to, readFile(from).left(3));
            return QStringLiteral("No space left on device");
        };
    }
    if (fault == Fault::CrossDeviceRemoveFails) {
        // Only removing the database from the program's folder fails. Copying and renaming into
        // the data folder succeed, yet the expected contents leave the data folder as it was
        // before.
        steps.remove = [real](const QString& path) {
            if (QFileInfo(path).fileName() == QLatin1String("Kestrum.Vhl") &&
                path.contains(QStringLiteral("/bin/")))
                return QStringLiteral("Read-only file system");
            return real.remove(path);
        };
    }
    return steps;
}

} // namespace

class tst_StartUpFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weaponDataFromBuildOrInstall();
    void dataFolderIsMadeOrRefusedWithItsReason();
    void dataFolderRoomIsReservedOrWrittenThrough();
    void oldDatabaseEndsInExactlyOnePlace_data();
    void oldDatabaseEndsInExactlyOnePlace();
    void nothingMovesWithinOneFolder();
    void messagesNameBothPlaces();
};

void tst_StartUpFolders::weaponDataFromBuildOrInstall() {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString share = root.filePath(QStringLiteral("share/kestrum"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(share));

    // Neither place holds it: the program's folder, which the loader's message names.
    QCOMPARE(StartUpFolders::weaponDataFolder(bin), bin);
    // An install: beside the installed program there is none.
    QVERIFY(writeFile(QDir(share).filePath(QStringLiteral("WeapData.Bin")), "installed"));
    QCOMPARE(StartUpFolders::weaponDataFolder(bin), share);
    // A build: the file beside the program wins, in any letter case.
    QVERIFY(writeFile(QDir(bin).filePath(QStringLiteral("weapdata.bin")), "built"));
    QCOMPARE(StartUpFolders::weaponDataFolder(bin), bin);
}

void tst_StartUpFolders::dataFolderIsMadeOrRefusedWithItsReason() {
    QTemporaryDir root;
    const QString nested = root.filePath(QStringLiteral("home/.local/share/kestrum"));
    // Several missing parent folders must be made in one call.
    StartUpFolders::FolderCheck check = StartUpFolders::prepareDataFolder(nested);
    QVERIFY2(check.usable, qPrintable(check.reason));
    QVERIFY(QFileInfo(nested).isDir());
    // The trial write leaves nothing behind.
    QVERIFY(QDir(nested).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A home whose ".local" is a file: the folder cannot be made, whoever runs the test.
    QVERIFY(writeFile(root.filePath(QStringLiteral("blocked")), "a file, not a folder"));
    check = StartUpFolders::prepareDataFolder(root.filePath(QStringLiteral("blocked/share/kestrum")));
    QVERIFY(!check.usable);
    // The reason is the system's text for the error, ENOTDIR here, because "blocked" is a file.
    QCOMPARE(check.reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));

    // An empty path is refused with some reason.
    check = StartUpFolders::prepareDataFolder(QString());
    QVERIFY(!check.usable);
    QVERIFY(!check.reason.isEmpty());

    // A folder without write permission stops everyone but the superuser, for whom the
    // permission bits do not count.
    if (::geteuid() != 0) {
        const QString locked = root.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        // Read and search permission only, no write.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        check = StartUpFolders::prepareDataFolder(locked);
        // Write permission is restored before the checks, so QTemporaryDir can still remove the
        // folder if a QVERIFY below fails and returns.
        QFile::setPermissions(locked,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!check.usable);
        QVERIFY(!check.reason.isEmpty());
    }
}

// The trial block is reserved, not written and synced; a full disk refuses the reservation, and
// a file system that cannot reserve gets the block written through.
void tst_StartUpFolders::dataFolderRoomIsReservedOrWrittenThrough() {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("kestrum"));
    const auto leftBehind = [&] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    qint64 asked = 0;
    // The reservation step is passed in. Here it wraps the real reserveRoom to record the size
    // asked for.
    StartUpFolders::FolderCheck check = StartUpFolders::prepareDataFolder(folder, [&](int fd, qint64 bytes) {
        asked = bytes;
        return StartUpFolders::reserveRoom(fd, bytes);
    });
    QVERIFY2(check.usable, qPrintable(check.reason));
    // The trial reserves one block of 4096 bytes.
    QCOMPARE(asked, qint64(4096));

    // A reservation that reports ENOSPC makes the folder unusable with that error's text, and the
    // trial file is still removed.
    check = StartUpFolders::prepareDataFolder(folder, [](int, qint64) { return ENOSPC; });
    QVERIFY(!check.usable);
    QCOMPARE(check.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QVERIFY(leftBehind().isEmpty());

    // These errors mean the file system cannot reserve room. The folder stays usable and nothing
    // is left behind.
    for (const int unsupported : {EOPNOTSUPP, ENOSYS}) {
        check = StartUpFolders::prepareDataFolder(folder, [=](int, qint64) { return unsupported; });
        QVERIFY2(check.usable, qPrintable(check.reason));
        QVERIFY(leftBehind().isEmpty());
    }
}

// The moved file always takes the default name's spelling, whatever case the old name had. A name
// already in the data folder counts as taken in any letter case, and the next free numbered name
// is used; with the plain name and " 2" taken, " 3" is chosen. The cross-device rows take the copy
// path and must end exactly like a rename. Every failure leaves the database beside the program.
void tst_StartUpFolders::oldDatabaseEndsInExactlyOnePlace_data() {
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("alreadyThere"); // names in the data folder beforehand
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("movedTo"); // the name in the data folder; empty: stays beside the program

    // clang-format off
    QTest::newRow("moved")                          << "Kestrum.Vhl" << QStringList{}                                  << Fault::None                   << Outcome::Moved               << "Kestrum.Vhl";
    QTest::newRow("any letter case")                << "KESTRUM.VHL" << QStringList{}                                  << Fault::None                   << Outcome::Moved               << "Kestrum.Vhl";
    QTest::newRow("never over an existing one")     << "Kestrum.Vhl" << QStringList{"kestrum.vhl"}                     << Fault::None                   << Outcome::MovedBesideExisting << "Kestrum 2.Vhl";
    QTest::newRow("next free name")                 << "Kestrum.Vhl" << QStringList{"Kestrum.Vhl", "Kestrum 2.Vhl"}    << Fault::None                   << Outcome::MovedBesideExisting << "Kestrum 3.Vhl";
    QTest::newRow("across file systems")            << "Kestrum.Vhl" << QStringList{}                                  << Fault::CrossDevice            << Outcome::Moved               << "Kestrum.Vhl";
    QTest::newRow("across, beside an existing one") << "Kestrum.Vhl" << QStringList{"Kestrum.Vhl"}                     << Fault::CrossDevice            << Outcome::MovedBesideExisting << "Kestrum 2.Vhl";
    QTest::newRow("rename refused")                 << "Kestrum.Vhl" << QStringList{}                                  << Fault::RenameRefused          << Outcome::Failed              << "";
    QTest::newRow("disk full while copying")        << "Kestrum.Vhl" << QStringList{}                                  << Fault::CrossDeviceCopyFails   << Outcome::Failed              << "";
    QTest::newRow("original cannot be removed")     << "Kestrum.Vhl" << QStringList{}                                  << Fault::CrossDeviceRemoveFails << Outcome::Failed              << "";
    // clang-format on
}

void tst_StartUpFolders::oldDatabaseEndsInExactlyOnePlace() {
    QFETCH(QString, oldName);
    QFETCH(QStringList, alreadyThere);
    QFETCH(Fault, fault);
    QFETCH(Outcome, outcome);
    QFETCH(QString, movedTo);

    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("bin"));
    const QString data = root.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir().mkpath(data));
    // Starts with the SQLite file header. The explicit length of 36 keeps the NUL and the bytes
    // after it, which a plain C string would cut off.
    const QByteArray designs("SQLite format 3\0the designs of years", 36);
    QVERIFY(writeFile(QDir(program).filePath(oldName), designs));
    // A second file in the program's folder must stay untouched by the move.
    QVERIFY(writeFile(QDir(program).filePath(QStringLiteral("WeapData.Bin")), "weapons"));
    QMap<QString, QByteArray> dataBefore;
    for (const QString& name : alreadyThere) {
        // Files already in the data folder get their own content, so an overwrite would show in
        // the comparison.
        QVERIFY(writeFile(QDir(data).filePath(name), "kept: " + name.toUtf8()));
        dataBefore.insert(name, "kept: " + name.toUtf8());
    }

    const OldDatabaseMove move = StartUpFolders::moveOldDefaultDatabase(program, data, faulty(fault));

    QCOMPARE(move.outcome, outcome);
    // from names the old file as it is spelled on disk.
    QCOMPARE(move.from, QDir(program).filePath(oldName));
    QMap<QString, QByteArray> dataAfter = dataBefore;
    QMap<QString, QByteArray> programAfter{{QStringLiteral("WeapData.Bin"), "weapons"}};
    // An empty movedTo means the move failed. The database must then still be beside the program,
    // and the move must give a reason.
    if (movedTo.isEmpty()) {
        programAfter.insert(oldName, designs);
        QVERIFY(!move.reason.isEmpty());
    } else {
        dataAfter.insert(movedTo, designs);
        QCOMPARE(move.to, QDir(data).filePath(movedTo));
        QVERIFY(move.reason.isEmpty());
    }
    // The designs are in exactly one of the two places, whole; nothing else was touched and
    // no part-made copy is left.
    QCOMPARE(contents(program), programAfter);
    QCOMPARE(contents(data), dataAfter);

    // Moved once: the next start finds nothing to move.
    if (!movedTo.isEmpty())
        QCOMPARE(StartUpFolders::moveOldDefaultDatabase(program, data).outcome, Outcome::NothingToMove);
}

void tst_StartUpFolders::nothingMovesWithinOneFolder() {
    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath(QStringLiteral("Kestrum.Vhl")), "designs"));
    // The same folder is given twice, the second time also spelled with "/.", so the folders are
    // compared as resolved paths. A program folder that does not exist is not an error either.
    QCOMPARE(StartUpFolders::moveOldDefaultDatabase(root.path(), root.path()).outcome,
             Outcome::NothingToMove);
    QCOMPARE(StartUpFolders::moveOldDefaultDatabase(root.path(), root.path() + QStringLiteral("/.")).outcome,
             Outcome::NothingToMove);
    // The database stays where it was, unchanged.
    QCOMPARE(readFile(root.filePath(QStringLiteral("Kestrum.Vhl"))), QByteArray("designs"));
    QCOMPARE(
        StartUpFolders::moveOldDefaultDatabase(root.filePath(QStringLiteral("empty")), root.path()).outcome,
        Outcome::NothingToMove);
}

void tst_StartUpFolders::messagesNameBothPlaces() {
    // For each outcome, the text names both paths. It gives the reason only on failure, and only
    // then does the title say "not moved".
    for (const Outcome outcome : {Outcome::Moved, Outcome::MovedBesideExisting, Outcome::Failed}) {
        OldDatabaseMove move;
        move.outcome = outcome;
        move.from = QStringLiteral("/build/bin/Kestrum.Vhl");
        move.to = QStringLiteral("/home/ann/.local/share/kestrum/Kestrum 2.Vhl");
        move.reason = QStringLiteral("Read-only file system");
        QVERIFY(move.text().contains(move.from));
        QVERIFY(move.text().contains(move.to));
        QCOMPARE(move.text().contains(move.reason), outcome == Outcome::Failed);
        QCOMPARE(move.title().contains(QStringLiteral("not moved")), outcome == Outcome::Failed);
    }
}

QTEST_GUILESS_MAIN(tst_StartUpFolders)
#include "tst_startupfolders.moc"
