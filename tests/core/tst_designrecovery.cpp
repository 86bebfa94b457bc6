// Copies of unsaved designs: what is kept reads back as the same design and note, a file that is
// cut short or from elsewhere is set aside whole and never removed, and the copies of a run that
// still holds its lock are never offered to another.
#include "tst_vehicledb_fixture.h"

#include "shell/DesignFile.h"
#include "shell/DesignFileJson.h"
#include "shell/DesignRecovery.h"
#include "vehicledb/StoredDesignCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_DesignRecovery : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    ProgramFolders m_folders;
    Catalogue m_catalogue;
    StoringServices m_services{m_catalogue, *m_ui};

    // A design as the user builds it, unsaved: a weapon in the turret where there is one,
    // ammunition and cargo.
    StoredDesign build(const QString& name, DesignSheet::VehicleType type) {
        DesignSheet s(m_services);
        s.loadNewDesign();
        s.CmboType_Click(type);
        s.CmboLevel_Click(1);
        s.scrlTons(DesignSheet::Spin::Up);
        s.TName_Change(name);
        const bool turret = type != DesignSheet::VTOL;
        if (turret) {
            s.CBoxTurret_Click(true);
            s.scrlTArm(DesignSheet::Spin::Up);
        } else {
            s.scrlVTOLRotor(DesignSheet::Spin::Up);
        }
        [&] { QVERIFY(vdb::addLoad(s, *m_ui, turret)); }();
        return StoredDesignCodec::fromSheet(s);
    }

    static DesignRecovery::Note note(const QString& database, const QString& storedName = QString(),
                                     const QString& storedBase = QString()) {
        const QDateTime time = QDateTime::fromString(QStringLiteral("2026-12-14T10:11:12Z"), Qt::ISODate);
        return {database, storedName, storedBase, time};
    }

    QString folder() const { return DesignRecovery(m_folders).folder(); }
    // What the next run finds.
    DesignRecovery::LeftBehind leftBehind() const {
        return DesignRecovery(m_folders).leftBehind(m_catalogue);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(vdb::loadCatalogue(m_dir.path(), m_catalogue, *m_ui));
    }
    void init() {
        m_ui->startOver();
        m_folders = ProgramFolders(
            m_dir.path(), m_dir.filePath(QStringLiteral("data-%1").arg(QTest::currentTestFunction())));
        QDir(folder()).removeRecursively();
    }
    void cleanup() { QCOMPARE(m_ui->unscripted, 0); }

    void keptDesignReadsBackWhole_data();
    void keptDesignReadsBackWhole();
    void unreadableFileIsSetAsideNeverRemoved_data();
    void unreadableFileIsSetAsideNeverRemoved();
    void eachWindowKeepsItsOwnFile();
    void runStillGoingIsNeverOffered();
};

void tst_DesignRecovery::keptDesignReadsBackWhole_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedBase");
    // clang-format off
    QTest::newRow("tracked, never stored") << int(DesignSheet::Tracked) << QString() << QString();
    QTest::newRow("VTOL, stored as before") << int(DesignSheet::VTOL) << QStringLiteral("Old, Name") << QStringLiteral("1");
    // clang-format on
}

void tst_DesignRecovery::keptDesignReadsBackWhole() {
    QFETCH(int, type);
    QFETCH(QString, storedName);
    QFETCH(QString, storedBase);
    const StoredDesign design = build(QStringLiteral("Hunter \"II\""), DesignSheet::VehicleType(type));
    QVERIFY(!design.weapons.isEmpty() && !design.ammo.isEmpty());
    DesignRecovery recovery(m_folders);
    const DesignRecovery::Note kept =
        note(QStringLiteral("/home/ünïcode/My Designs.vhl"), storedName, storedBase);
    recovery.keep(7, design, kept);

    const DesignRecovery::Kept read = DesignRecovery::read(recovery.pathOf(7), m_catalogue);
    QCOMPARE(read.design, design);
    QCOMPARE(read.note.database, kept.database);
    QCOMPARE(read.note.storedName, storedName);
    QCOMPARE(read.note.storedBase, storedBase);
    QCOMPARE(read.note.time, kept.time);
    // Only this run's own file and its lock: nothing written beside them.
    QCOMPARE(filesIn(folder()).size(), 2);
}

void tst_DesignRecovery::unreadableFileIsSetAsideNeverRemoved_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // "cut:N" is a good file cut to N per cent of its length (less N bytes when negative);
    // "plain" and "two" are made in the test from the design.
    // clang-format off
    QTest::newRow("empty")                 << QByteArray("cut:0")   << QStringLiteral("is not a design file");
    QTest::newRow("cut in a design")       << QByteArray("cut:50")  << QStringLiteral("the file ends");
    QTest::newRow("closing brace missing") << QByteArray("cut:-2")  << QStringLiteral("the file ends");
    QTest::newRow("design file, no note")  << QByteArray("plain")   << QStringLiteral("holds no \"recovery\"");
    QTest::newRow("note of another kind")  << QByteArray("{\"program\": \"Vehicle Kestrum\", \"format\": 1, \"designs\": [], \"recovery\": {\"database\": \"a\", \"stored\": null, \"time\": \"soon\"}}")
                                           << QStringLiteral("\"time\" that is not a time");
    QTest::newRow("two designs")           << QByteArray("two")     << QStringLiteral("holds 2 designs");
    QTest::newRow("another program's")     << QByteArray("{\"program\": \"Elsewhere\", \"format\": 1, \"designs\": []}")
                                           << QStringLiteral("is not a design file of Vehicle Kestrum");
    QTest::newRow("not text")              << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << QStringLiteral("is not a design file");
    // clang-format on
}

void tst_DesignRecovery::unreadableFileIsSetAsideNeverRemoved() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const StoredDesign design = build(QStringLiteral("Cut"), DesignSheet::Tracked);
    std::optional<DesignRecovery::LeftBehind> found;
    QString path;
    {
        DesignRecovery crashed(m_folders);
        crashed.keep(1, design, note(QStringLiteral("a.vhl")));
        path = crashed.pathOf(1);
        const QByteArray whole = contents(path);
        if (bytes.startsWith("cut:")) {
            const int share = bytes.mid(4).toInt();
            bytes = whole.left(share < 0 ? whole.size() + share : whole.size() * share / 100);
        } else if (bytes == "plain") {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            DesignFileJson::Writer writer(buffer);
            writer.add(design);
            writer.finish();
        } else if (bytes == "two") {
            bytes = whole;
            const QByteArray one = QJsonDocument(StoredDesignCodec::toJson(design)).toJson();
            bytes.replace("\"designs\": [", "\"designs\": [" + one + ",");
        }
        QVERIFY(put(path, bytes));
        // The run ends without closing its window: its lock goes, its file stays.
    }
    try {
        DesignRecovery::read(path, m_catalogue);
        QFAIL("an unreadable file was read");
    } catch (const FileProblem& problem) {
        QVERIFY2(problem.text.startsWith(QDir::toNativeSeparators(path)), qPrintable(problem.text));
        QVERIFY2(problem.text.contains(reason), qPrintable(problem.text));
    }

    found = leftBehind();
    QVERIFY(found->designs.isEmpty());
    QCOMPARE(found->unreadable.size(), 1);
    QCOMPARE(found->unreadable.first().path, path);
    QCOMPARE(found->unreadable.first().movedTo, path + QStringLiteral(".unreadable"));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(contents(found->unreadable.first().movedTo), bytes);
    found.reset();
    // Set aside once: the next start has nothing to offer or to name.
    const DesignRecovery::LeftBehind again = leftBehind();
    QVERIFY(again.designs.isEmpty() && again.unreadable.isEmpty());
    QCOMPARE(filesIn(folder()), QStringList{QFileInfo(path).fileName() + QStringLiteral(".unreadable")});
}

void tst_DesignRecovery::eachWindowKeepsItsOwnFile() {
    const StoredDesign first = build(QStringLiteral("First"), DesignSheet::Tracked);
    const StoredDesign second = build(QStringLiteral("Second"), DesignSheet::VTOL);
    DesignRecovery recovery(m_folders);
    recovery.keep(1, first, note(QStringLiteral("a.vhl")));
    recovery.keep(2, second, note(QStringLiteral("b.vhl")));
    QVERIFY(recovery.pathOf(1) != recovery.pathOf(2));
    QCOMPARE(DesignRecovery::read(recovery.pathOf(1), m_catalogue).design, first);
    QCOMPARE(DesignRecovery::read(recovery.pathOf(2), m_catalogue).design, second);

    // Keeping again replaces the window's file; dropping one leaves the other.
    StoredDesign renamed = first;
    renamed.name = QStringLiteral("First, renamed");
    recovery.keep(1, renamed, note(QStringLiteral("a.vhl")));
    QCOMPARE(DesignRecovery::read(recovery.pathOf(1), m_catalogue).design, renamed);
    recovery.drop(1);
    QVERIFY(!QFileInfo::exists(recovery.pathOf(1)));
    QCOMPARE(DesignRecovery::read(recovery.pathOf(2), m_catalogue).design, second);
    recovery.drop(2);
    recovery.drop(2);                      // nothing left to drop
    QCOMPARE(filesIn(folder()).size(), 1); // the run's lock
}

void tst_DesignRecovery::runStillGoingIsNeverOffered() {
    const StoredDesign design = build(QStringLiteral("Running"), DesignSheet::Tracked);
    auto running = std::make_unique<DesignRecovery>(m_folders);
    running->keep(1, design, note(QStringLiteral("a.vhl")));
    running->keep(2, design, note(QStringLiteral("a.vhl")));
    QVERIFY(leftBehind().designs.isEmpty());
    const QString kept = running->pathOf(1);
    QVERIFY(QFileInfo::exists(kept));

    // Its run ends without closing the windows: both designs are offered, oldest first, and
    // while one copy offers them no other does.
    running.reset();
    {
        DesignRecovery::LeftBehind first = leftBehind();
        QCOMPARE(first.designs.size(), 2);
        QCOMPARE(first.designs.first().design, design);
        QVERIFY(leftBehind().designs.isEmpty());
        QVERIFY(DesignRecovery::discard(first.designs.first()));
    }
    // What was neither restored nor discarded is offered again.
    DesignRecovery::LeftBehind second = leftBehind();
    QCOMPARE(second.designs.size(), 1);
    QVERIFY(DesignRecovery::discard(second.designs.first()));

    // A lock file a power cut left empty names no running copy.
    DesignRecovery cut(m_folders);
    cut.keep(3, design, note(QStringLiteral("a.vhl")));
    const QString lock = cut.pathOf(3).section(u'-', 0, -2) + QStringLiteral(".lock");
    QVERIFY(QFileInfo::exists(lock));
    const QString copy = QDir(folder()).filePath(QStringLiteral("99-0000abcd-1.json"));
    QVERIFY(QFile::copy(cut.pathOf(3), copy));
    QVERIFY(put(QDir(folder()).filePath(QStringLiteral("99-0000abcd.lock")), QByteArray()));
    const DesignRecovery::LeftBehind afterCut = leftBehind();
    QCOMPARE(afterCut.designs.size(), 1);
    QCOMPARE(afterCut.designs.first().path, copy);
}

QTEST_GUILESS_MAIN(tst_DesignRecovery)
#include "tst_designrecovery.moc"
