#include "platform/SettingsStore.h"
#include "shell/RecentDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Tests RecentDatabases over a SettingsStore backed by an ini file. add puts a file first and
// moves an existing one to the front even under another spelling of its path. list holds at most
// eight entries, and remove closes the gap. A file edited by hand is read with keys of any case,
// empty and repeated entries skipped, and quoted names with commas.
class tst_RecentDatabases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newestFirstEachFileOnceAtMostEight();
    void removedOnRequest();
    void handEditedEntriesRead();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // One folder serves all tests of the object, which is why init deletes settings.ini before
    // opening the store.
    QTemporaryDir m_dir;
    // Kept in an optional so init can build a new store for each test with emplace, after the old
    // file is gone.
    std::optional<SettingsStore> m_store;
};

void tst_RecentDatabases::init() {
    QFile::remove(path(QStringLiteral("settings.ini")));
    m_store.emplace(path(QStringLiteral("settings.ini")));
}

void tst_RecentDatabases::cleanup() {
    m_store.reset();
}

void tst_RecentDatabases::newestFirstEachFileOnceAtMostEight() {
    QVERIFY(RecentDatabases::list(*m_store).isEmpty());
    RecentDatabases::add(*m_store, path(QStringLiteral("a.vhl")));
    RecentDatabases::add(*m_store, path(QStringLiteral("b.vhl")));
    QCOMPARE(RecentDatabases::list(*m_store),
             (QStringList{path(QStringLiteral("b.vhl")), path(QStringLiteral("a.vhl"))}));

    // Opened again, under another spelling of its path: it moves to the front, once.
    RecentDatabases::add(*m_store, m_dir.path() + QStringLiteral("/sub/../a.vhl"));
    QCOMPARE(RecentDatabases::list(*m_store),
             (QStringList{path(QStringLiteral("a.vhl")), path(QStringLiteral("b.vhl"))}));

    // Nine new files on top of a and b make eleven. Only the eight newest, 9 down to 2, are
    // expected to remain.
    for (int i = 1; i <= 9; ++i)
        RecentDatabases::add(*m_store, path(QStringLiteral("%1.vhl").arg(i)));
    QStringList expected;
    for (int i = 9; i >= 2; --i)
        expected.append(path(QStringLiteral("%1.vhl").arg(i)));
    QCOMPARE(RecentDatabases::list(*m_store), expected);
    // The entries are stored as File1 to File8 in the "Recent" group, with File1 the newest.
    QCOMPARE(m_store->read(QStringLiteral("Recent"), QStringLiteral("File1")), expected.first());
    QCOMPARE(m_store->read(QStringLiteral("Recent"), QStringLiteral("File8")), expected.last());
}

void tst_RecentDatabases::removedOnRequest() {
    // The name with a comma and a blank checks that such a name survives being stored and read
    // back whole.
    for (const char* name : {"a.vhl", "b.vhl", "c, d.vhl"})
        RecentDatabases::add(*m_store, path(QLatin1String(name)));
    RecentDatabases::remove(*m_store, path(QStringLiteral("b.vhl")));
    QCOMPARE(RecentDatabases::list(*m_store),
             (QStringList{path(QStringLiteral("c, d.vhl")), path(QStringLiteral("a.vhl"))}));
    // The entries close up: no gap is left in the store.
    QCOMPARE(m_store->read(QStringLiteral("Recent"), QStringLiteral("File3")), QString());
}

void tst_RecentDatabases::handEditedEntriesRead() {
    QFile ini(path(QStringLiteral("settings.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The hand-written file has a lowercase group and key names in three cases. File2 is empty,
    // File3 is another spelling of One.vhl, FILE4 is quoted around a comma, and File9 lies beyond
    // eight. Only One and Two are expected.
    ini.write("[recent]\nfile1=/x/One.vhl\nFile2=\nFile3=/x/./One.vhl\nFILE4=\"/x/Two, with a "
              "comma.vhl\"\nFile9=/x/ninth.vhl\n");
    ini.close();
    QCOMPARE(RecentDatabases::list(*m_store),
             (QStringList{QStringLiteral("/x/One.vhl"), QStringLiteral("/x/Two, with a comma.vhl")}));
}

QTEST_GUILESS_MAIN(tst_RecentDatabases)
#include "tst_recentdatabases.moc"
