/*
 * Tests Settings, which reads the start-up entries from a SettingsStore into itself and a
 * VehicleDb, hands positions and options to the windows, and writes them back when options are
 * applied and at shutdown. Each test gets a fresh temporary folder and store from init, and
 * restart builds a new PlainVehicleDb and Settings over that same store to stand for a new run of
 * the program. Entries are set either through the store's write or by writing the ini text
 * directly. They are checked through read, entries, or the getters of Settings and VehicleDb. The
 * data-driven tests pair each stored text or option with what must be read back or stored.
 */
#include "PlainVehicleDb.h"
#include "ScriptedUi.h"

#include "platform/Program.h"
#include "platform/SettingsStore.h"
#include "shell/Settings.h"
#include "vehicledb/VehicleDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_Settings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstRunDefaults();
    void startUpEntries_data();
    void startUpEntries();
    void shutdownStoresWhatTheOptionsSay_data();
    void shutdownStoresWhatTheOptionsSay();
    void optionsReadAndWritten();
    void openLastReadWithoutRegardToCase();
    void handWrittenFileReadAndWrittenBack_data();
    void handWrittenFileReadAndWrittenBack();
    void openLastTakesEffectWhenApplied_data();
    void openLastTakesEffectWhenApplied();

private:
    // This is the same file the store in init is made with, so writeIni and entries see exactly
    // what the code under test reads and writes.
    QString iniPath() const { return m_dir->filePath(QStringLiteral("settings.ini")); }
    // Replaces the whole file and bypasses the store. A failed open records a failure and returns
    // from this helper only, so the calling test goes on but is already marked failed.
    void writeIni(const QByteArray& text) {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Every entry of the file as "Section/Key=value", quotes taken off, in the file's order.
    QStringList entries() const {
        QFile file(iniPath());
        // A missing file gives one marker entry, so that a comparison fails visibly instead of
        // matching an empty list.
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no file>")};
        QStringList out;
        QString section;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                // Drops the brackets, so "[Boot]" becomes "Boot".
                section = line.mid(1, line.size() - 2);
            } else if (line.contains(QLatin1Char('='))) {
                // Everything after the first '=' is the value, so "Sort=2,1,True,False" keeps its
                // commas.
                QString value = line.section(QLatin1Char('='), 1);
                if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                    value = value.mid(1, value.size() - 2);
                // For example, the line "Tool=300,200" under [Windows] gives
                // "Windows/Tool=300,200". The key keeps the file's own spelling, so callers can
                // check how names were written.
                out << section + QLatin1Char('/') + line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                           value;
            }
        }
        return out;
    }

    void write(const char* section, const char* key, const QString& value) {
        m_store->write(QLatin1String(section), QLatin1String(key), value);
    }
    QString read(const char* section, const char* key) {
        return m_store->read(QLatin1String(section), QLatin1String(key));
    }

    // A new run of the program: nothing is remembered but what the store holds.
    void restart() {
        // Settings is dropped first because it is built on m_plain->db, which is replaced on the
        // next line.
        m_settings.reset();
        // The store is kept, so only what reached the file survives into the new run.
        m_plain = std::make_unique<PlainVehicleDb>(*m_ui, ProgramFolders(m_dir->path()));
        m_settings = std::make_unique<Settings>(m_plain->db, *m_store);
    }
    VehicleDb& vehicles() { return m_plain->db; }
    Settings& settings() { return *m_settings; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<PlainVehicleDb> m_plain;
    std::unique_ptr<Settings> m_settings;
};

void tst_Settings::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("settings.ini")));
    m_ui = std::make_unique<ScriptedUi>();
    restart();
}

// Settings goes before the vehicle database it refers to, and the store and UI go after it. m_dir
// stays until the next init replaces it, which removes the previous temporary folder.
void tst_Settings::cleanup() {
    m_settings.reset();
    m_plain.reset();
    m_store.reset();
    m_ui.reset();
}

// With no file at all, the defaults are: tool window at 10,10, savePositions on, openLast off,
// sort "Type,Ton" and no last database.
void tst_Settings::firstRunDefaults() {
    const Settings::Position p = settings().zReadINI();
    QCOMPARE(p.top, 10);
    QCOMPARE(p.left, 10);
    QCOMPARE(settings().wSavePositions(), 1);
    QCOMPARE(settings().wOpenLast(), 0);
    QCOMPARE(vehicles().strSortOrder(), QStringLiteral("Type,Ton"));
    QCOMPARE(vehicles().strLastDB(), QString());
    // On a first run the options window is placed 100 past the position given, so {10,10} comes
    // back as 110,110.
    const Settings::Position options = settings().zOptionsPosition({10, 10});
    QCOMPARE(options.top, 110);
    QCOMPARE(options.left, 110);
    const Settings::Options o = settings().zReadOptions({});
    QCOMPARE(o.firstKey, 0);
    QCOMPARE(o.secondKey, 0);
    QVERIFY(o.firstAscending && o.secondAscending);
    QVERIFY(o.savePositions && !o.openLast);
}

// Sort keys map to 0 Name, 1 Ton and 2 Type, with True for Asc. So "2,1,True,False" reads as "Type
// Asc,Ton Desc". A top of 30001 falls back to 10 while a left of 30000 is kept. Negative values
// are kept. An empty, non-integer or "2.5" SavePositions leaves it on. A sort with one word or a
// key of 3 keeps "Type,Ton".
void tst_Settings::startUpEntries_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("savePositions");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("sortText");
    // clang-format off
    QTest::newRow("as stored")              << "300,200"     << "0"    << "2,1,True,False" << 300 << 200   << 0 << "Type Asc,Ton Desc";
    QTest::newRow("top beyond 30000")       << "30001,30000" << "1"    << "0,2,False,True" << 10  << 30000 << 1 << "Name Desc,Type Asc";
    QTest::newRow("negative stays")         << "-50,-7"      << ""     << ""               << -50 << -7    << 1 << "Type,Ton";
    QTest::newRow("position not a number")  << "top,left"    << "yes"  << "3,1,True,True"  << 10  << 10    << 1 << "Type,Ton";
    QTest::newRow("one word only")          << "300"         << "2.5"  << "1"              << 10  << 10    << 1 << "Type,Ton";
    // clang-format on
}

void tst_Settings::startUpEntries() {
    QFETCH(QString, tool);
    QFETCH(QString, savePositions);
    QFETCH(QString, sort);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, keep);
    QFETCH(QString, sortText);
    write("Windows", "Tool", tool);
    write("Settings", "SavePositions", savePositions);
    write("Settings", "Sort", sort);
    // LastDB holds the same path in every row, so it must be read whatever the other entries
    // contain.
    write("Boot", "LastDB", QStringLiteral("/somewhere/Tanks.Vhl"));
    const Settings::Position p = settings().zReadINI();
    QCOMPARE(p.top, top);
    QCOMPARE(p.left, left);
    QCOMPARE(settings().wSavePositions(), keep);
    QCOMPARE(vehicles().strSortOrder(), sortText);
    QCOMPARE(vehicles().strLastDB(), QStringLiteral("/somewhere/Tanks.Vhl"));
}

// Empty or non-numeric options act as their defaults, savePositions on and openLast off. The tool
// position is stored only when savePositions is on, and LastDB only when openLast is on.
void tst_Settings::shutdownStoresWhatTheOptionsSay_data() {
    QTest::addColumn<QString>("savePositions");
    QTest::addColumn<QString>("openLast");
    QTest::addColumn<bool>("toolStored");
    QTest::addColumn<bool>("lastStored");
    // clang-format off
    QTest::newRow("first run")        << ""  << ""  << true  << false;
    QTest::newRow("both on")          << "1" << "1" << true  << true;
    QTest::newRow("both off")         << "0" << "0" << false << false;
    QTest::newRow("not numbers")      << "x" << "y" << true  << false;
    // clang-format on
}

void tst_Settings::shutdownStoresWhatTheOptionsSay() {
    QFETCH(QString, savePositions);
    QFETCH(QString, openLast);
    QFETCH(bool, toolStored);
    QFETCH(bool, lastStored);
    write("Settings", "SavePositions", savePositions);
    write("Settings", "OpenLast", openLast);
    settings().zReadINI();
    // The last database is set after reading, so whatever reaches Boot/LastDB comes from the
    // shutdown step.
    vehicles().setStrLastDB(QStringLiteral("/data/Tanks.Vhl"));
    settings().zStoreOnShutdown({1500, 2400});
    // An entry that was never written reads as an empty string.
    QCOMPARE(read("Windows", "Tool"), toolStored ? QStringLiteral("1500,2400") : QString());
    QCOMPARE(read("Boot", "LastDB"), lastStored ? QStringLiteral("/data/Tanks.Vhl") : QString());
}

void tst_Settings::optionsReadAndWritten() {
    write("Settings", "OpenLast", QStringLiteral("1"));
    settings().zReadINI();
    // zReadOptions reflects the OpenLast=1 that zReadINI just read.
    Settings::Options o = settings().zReadOptions({});
    QVERIFY(o.openLast);
    o.firstKey = 2;
    o.secondKey = 1;
    o.firstAscending = true;
    o.secondAscending = false;
    o.openLast = false;
    o.savePositions = false;
    settings().zApplyOptions(o);
    // The sort is stored as the first key, the second key, then each direction as True or False.
    QCOMPARE(read("Settings", "Sort"), QStringLiteral("2,1,True,False"));
    QCOMPARE(read("Settings", "SavePositions"), QStringLiteral("0"));
    // Read back under "Openlast", a different letter case from the store's "OpenLast" key, which
    // the store matches anyway.
    QCOMPARE(read("Settings", "Openlast"), QStringLiteral("0"));
    QCOMPARE(vehicles().strSortOrder(), QStringLiteral("Type Asc,Ton Desc"));
    // Both options hold from now on.
    QCOMPARE(settings().wSavePositions(), 0);
    QCOMPARE(settings().wOpenLast(), 0);
    // A status text is shown while the options are applied and is cleared at the end.
    QCOMPARE(m_ui->statusTexts.first(), QStringLiteral("Updating settings..."));
    QCOMPARE(m_ui->statusTexts.last(), QString());

    const Settings::Options back = settings().zReadOptions({});
    QCOMPARE(back.firstKey, 2);
    QCOMPARE(back.secondKey, 1);
    QVERIFY(back.firstAscending);
    QVERIFY(!back.secondAscending);
    // savePositions was turned off above, so the options window's position is not stored.
    settings().zStoreOptionsPosition({500, 600});
    QCOMPARE(read("Windows", "Settings"), QString());
}

void tst_Settings::openLastReadWithoutRegardToCase() {
    Settings::Options o;
    o.openLast = true;
    // The options are default-constructed except openLast, and applying them writes "1"; zReadINI
    // must then find that same entry.
    settings().zApplyOptions(o);
    QCOMPARE(read("Settings", "Openlast"), QStringLiteral("1"));
    settings().zReadINI();
    QCOMPARE(settings().wOpenLast(), 1);
}

// One file per row: first with the spellings the program writes itself, then with section and key
// names in other letter cases. Both must read the same.
void tst_Settings::handWrittenFileReadAndWrittenBack_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("the program's spellings")
        << QByteArray("[Boot]\nLastDB=/home/a user/Tanks.Vhl\n\n"
                      "[Settings]\nSavePositions=0\nOpenLast=1\nSort=2,1,True,False\n\n"
                      "[Windows]\nTool=300,200\nSettings=450,350\n");
    QTest::newRow("other spellings") << QByteArray(
        "[BOOT]\nlastdb=/home/a user/Tanks.Vhl\n\n"
        "[settings]\nsavePositions=0\nOpenlast=1\nSORT=2,1,True,False\n\n"
        "[windows]\ntool=300,200\nsettings=450,350\n");
}

void tst_Settings::handWrittenFileReadAndWrittenBack() {
    QFETCH(QByteArray, file);
    writeIni(file);
    const Settings::Position p = settings().zReadINI();
    QCOMPARE(p.top, 300);
    QCOMPARE(p.left, 200);
    QCOMPARE(settings().wSavePositions(), 0);
    QCOMPARE(settings().wOpenLast(), 1);
    QCOMPARE(vehicles().strSortOrder(), QStringLiteral("Type Asc,Ton Desc"));
    // A path containing a blank is kept whole.
    QCOMPARE(vehicles().strLastDB(), QStringLiteral("/home/a user/Tanks.Vhl"));
    const Settings::Position options = settings().zOptionsPosition({10, 10});
    QCOMPARE(options.top, 450);
    QCOMPARE(options.left, 350);
    Settings::Options o = settings().zReadOptions({});
    QCOMPARE(o.firstKey, 2);
    QCOMPARE(o.secondKey, 1);
    QVERIFY(o.firstAscending && !o.secondAscending && o.openLast && !o.savePositions);

    // OK, the options window's unload and shutdown write every entry back in place, once.
    o.savePositions = true;
    o.secondAscending = true;
    settings().zApplyOptions(o);
    settings().zStoreOptionsPosition({600, 700});
    vehicles().setStrLastDB(QStringLiteral("/data/Other.Vhl"));
    settings().zStoreOnShutdown({1500, 2400});
    QStringList written = entries();
    written.sort();
    // Sorted because only the set of entries is compared, not section order. Each entry must
    // appear once, spelled as the program writes it, even after the lower-case file.
    QCOMPARE(written, (QStringList{"Boot/LastDB=/data/Other.Vhl", "Settings/OpenLast=1",
                                   "Settings/SavePositions=1", "Settings/Sort=2,1,True,True",
                                   "Windows/Settings=600,700", "Windows/Tool=1500,2400"}));
}

// onBefore means the file already held OpenLast=1 and an earlier database. ticked is the option
// after applying, and stored is the LastDB the next run reads. The "cleared after a run" row
// expects empty even though the file held /data/Then.Vhl, so the old entry must not survive
// either.
void tst_Settings::openLastTakesEffectWhenApplied_data() {
    QTest::addColumn<bool>("onBefore");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("ticked on a first run") << false << true  << "/data/Now.Vhl";
    QTest::newRow("cleared after a run")   << true  << false << "";
    QTest::newRow("kept on")               << true  << true  << "/data/Now.Vhl";
    // clang-format on
}

void tst_Settings::openLastTakesEffectWhenApplied() {
    QFETCH(bool, onBefore);
    QFETCH(bool, ticked);
    QFETCH(QString, stored);
    // Only when onBefore is set does the file start with OpenLast and a previous database.
    if (onBefore) writeIni("[Settings]\nOpenLast=1\n\n[Boot]\nLastDB=/data/Then.Vhl\n");
    settings().zReadINI();
    Settings::Options o = settings().zReadOptions({});
    QCOMPARE(o.openLast, onBefore);
    o.openLast = ticked;
    settings().zApplyOptions(o);
    // The change counts at once, before any restart.
    QCOMPARE(settings().wOpenLast(), ticked ? 1 : 0);
    // The user opens another database, then quits; the next start reads what was stored.
    vehicles().setStrLastDB(QStringLiteral("/data/Now.Vhl"));
    settings().zStoreOnShutdown({10, 10});
    restart(); // the next start
    settings().zReadINI();
    QCOMPARE(vehicles().strLastDB(), stored);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
