/*
 * Checks that zGetPathFromFile and zGetFileFromPath split a path at its last slash or backslash:
 * the folder keeps the separator, and either part is empty when missing. In every row, folder plus
 * file gives back the whole path.
 */
#include "library/Paths.h"

#include <QtTest>

class TestPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
};

void TestPaths::split_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");

    QTest::newRow("backslashes") << "C:\\Data\\Tanks.Vhl"
                                 << "C:\\Data\\"
                                 << "Tanks.Vhl";
    QTest::newRow("slashes") << "/home/user/Tanks.Vhl"
                             << "/home/user/"
                             << "Tanks.Vhl";
    // Slashes and backslashes count alike. Whichever comes last splits the path, here the
    // backslash before Tanks.Vhl.
    QTest::newRow("mixed, last one counts") << "C:\\Data/Sub\\Tanks.Vhl"
                                            << "C:\\Data/Sub\\"
                                            << "Tanks.Vhl";
    QTest::newRow("bare file name") << "Kestrum.Vhl"
                                    << ""
                                    << "Kestrum.Vhl";
    QTest::newRow("folder only") << "/home/user/"
                                 << "/home/user/"
                                 << "";
    QTest::newRow("root file") << "/Tanks.Vhl"
                               << "/"
                               << "Tanks.Vhl";
    // An empty path gives two empty parts.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // Blanks inside the folder or the file name are kept as they are.
    QTest::newRow("blanks kept") << "C:\\My Data\\Big Tank.Vhl"
                                 << "C:\\My Data\\"
                                 << "Big Tank.Vhl";
}

void TestPaths::split() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QCOMPARE(zGetPathFromFile(path), folder);
    QCOMPARE(zGetFileFromPath(path), file);
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
