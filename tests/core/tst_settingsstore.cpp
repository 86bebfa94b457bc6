/*
 * Tests SettingsStore, which reads and writes text entries by section and key in one ini file.
 * init removes the file before each test, so no entry carries over, while the store member itself
 * is made once with its path. Section and key names match whatever their letter case, and values
 * come back exactly as written. When a hand-written file holds several spellings of one entry, a
 * write leaves one entry per key.
 */
#include "platform/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_SettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir because members are initialized in declaration order, so the folder
    // exists when its path is taken.
    SettingsStore store{dir.filePath("store.ini")};

private Q_SLOTS:
    // Only the file is removed; the same store object carries on into the next test.
    void init() { QFile::remove(dir.filePath("store.ini")); }

    void missingEntryReadsEmpty() { QCOMPARE(store.read("Boot", "LastDB"), QString()); }

    void keysMatchWithoutRegardToCase() {
        store.write("Settings", "Openlast", "1");
        QCOMPARE(store.read("settings", "OpenLast"), QString("1"));
        store.write("SETTINGS", "OPENLAST", "0");
        QCOMPARE(store.read("Settings", "OpenLast"), QString("0"));
    }

    void textsComeBackAsWritten_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("commas") << "2,1,True,False";
        QTest::newRow("path with blanks") << "/home/a user/My Tanks.Vhl";
        // Semicolons, '=' and non-ASCII letters must all survive a write and read.
        QTest::newRow("non-ASCII") << "Übungs;Fahrzeuge = ñ";
        QTest::newRow("quotes and backslash") << R"(say "hi" \ there)";
    }
    void textsComeBackAsWritten() {
        QFETCH(QString, value);
        store.write("Boot", "LastDB", value);
        QCOMPARE(store.read("Boot", "LastDB"), value);
    }

    void handEditedListReadsAsItsText() {
        QFile file(dir.filePath("store.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Unquoted commas, which an ini reader can take as a list, must come back as the one text.
        file.write("[settings]\nsort=0,2,False,True\n");
        file.close();
        QCOMPARE(store.read("Settings", "Sort"), QString("0,2,False,True"));
    }

    // A file the user wrote, with duplicates an older copy of the program left beside it in
    // lower case: the spelling asked for wins while reading; a write leaves one entry per key
    // and one section per name, spelled as written.
    void spellingsOfOneEntryBecomeOne() {
        QFile file(dir.filePath("store.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nOpenLast=1\nSort=2,1,True,False\n\n"
                   "[settings]\nopenlast=0\nsavepositions=0\n\n"
                   "[windows]\ntool=10,10\n");
        file.close();
        // The [Settings] section spelled as asked wins over [settings], so OpenLast reads 1, not
        // 0.
        QCOMPARE(store.read("Settings", "OpenLast"), QString("1"));
        // An entry that exists only under the lower-case section is still found.
        QCOMPARE(store.read("SETTINGS", "SavePositions"), QString("0"));
        QCOMPARE(store.read("Windows", "Tool"), QString("10,10"));
        store.write("Settings", "OpenLast", "1");
        store.write("Windows", "Tool", "20,30");
        // QSettings reads the file on its own, to see what the store actually wrote.
        QSettings written(dir.filePath("store.ini"), QSettings::IniFormat);
        // [settings] and [windows] merge into Settings and Windows. The duplicate openlast is
        // gone, and savepositions keeps its spelling because no write named it.
        QCOMPARE(written.childGroups(), (QStringList{"Settings", "Windows"}));
        QCOMPARE(written.allKeys(), (QStringList{"Settings/OpenLast", "Settings/Sort",
                                                 "Settings/savepositions", "Windows/Tool"}));
        QCOMPARE(store.read("settings", "savepositions"), QString("0"));
        QCOMPARE(store.read("windows", "TOOL"), QString("20,30"));
    }

    // Each store keeps to the file it was made with, whatever another store in the program uses.
    void storesKeepToTheirOwnFiles() {
        const SettingsStore other(dir.filePath("other.ini"));
        store.write("Boot", "LastDB", "mine");
        other.write("Boot", "LastDB", "theirs");
        QCOMPARE(store.read("Boot", "LastDB"), QString("mine"));
        QCOMPARE(other.read("Boot", "LastDB"), QString("theirs"));
        QCOMPARE(store.filePath(), dir.filePath("store.ini"));
    }

    void removeForgetsTheEntry() {
        store.write("Windows", "Tool", "10,10");
        // remove also matches names in any letter case.
        store.remove("windows", "tool");
        QCOMPARE(store.read("Windows", "Tool"), QString());
    }
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
