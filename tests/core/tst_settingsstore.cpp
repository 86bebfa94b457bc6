#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_SettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void init() {
        QFile::remove(dir.filePath("store.ini"));
        SettingsStore::setFilePath(dir.filePath("store.ini"));
    }
    void cleanupTestCase() { SettingsStore::setFilePath({}); }

    void missingEntryReadsEmpty() { QCOMPARE(SettingsStore::read("Boot", "LastDB"), QString()); }

    void keysMatchWithoutRegardToCase() {
        SettingsStore::write("Settings", "Openlast", "1");
        QCOMPARE(SettingsStore::read("settings", "OpenLast"), QString("1"));
        SettingsStore::write("SETTINGS", "OPENLAST", "0");
        QCOMPARE(SettingsStore::read("Settings", "OpenLast"), QString("0"));
    }

    void textsComeBackAsWritten_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("commas") << "2,1,True,False";
        QTest::newRow("path with blanks") << "/home/a user/My Tanks.Vhl";
        QTest::newRow("non-ASCII") << "Übungs;Fahrzeuge = ñ";
        QTest::newRow("quotes and backslash") << R"(say "hi" \ there)";
    }
    void textsComeBackAsWritten() {
        QFETCH(QString, value);
        SettingsStore::write("Boot", "LastDB", value);
        QCOMPARE(SettingsStore::read("Boot", "LastDB"), value);
    }

    void handEditedListReadsAsItsText() {
        QFile file(dir.filePath("store.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[settings]\nsort=0,2,False,True\n");
        file.close();
        QCOMPARE(SettingsStore::read("Settings", "Sort"), QString("0,2,False,True"));
    }

    void removeForgetsTheEntry() {
        SettingsStore::write("Windows", "Tool", "10,10");
        SettingsStore::remove("windows", "tool");
        QCOMPARE(SettingsStore::read("Windows", "Tool"), QString());
    }
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
