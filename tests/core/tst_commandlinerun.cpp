#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The built program run as a user runs it from a shell: its exit status, standard output and
// standard error. Runs that need the program's folder use a copy of the program in a
// temporary folder, since the program reads its weapon data beside itself.
class tst_CommandLineRun : public QObject {
    Q_OBJECT

    struct Result {
        int status;
        QString out;
        QString err;
    };

    static Result run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000)) return {-1, {}, QStringLiteral("did not finish")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    static QString builtProgram() { return QStringLiteral(KESTRUM_BIN_DIR "/kestrum"); }

private Q_SLOTS:
    void helpAndVersionGoToStandardOutput() {
        const Result help = run(builtProgram(), {"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("export FILE.vhl"));
        QCOMPARE(help.err, QString());
        const Result version = run(builtProgram(), {"list", "x.vhl", "--version"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith("Vehicle Kestrum "));
    }

    void usageErrorIsOneLineAndStatusTwo() {
        const Result result = run(builtProgram(), {"list", "a.vhl", "--colour"});
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        QVERIFY(result.err.startsWith("kestrum: unknown option \"--colour\"\n"));
    }

    void badWeaponDataIsReportedAndKeepsItsName() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(builtProgram(), dir.filePath("kestrum")));
        QFile::setPermissions(dir.filePath("kestrum"), QFile::ReadOwner | QFile::ExeOwner);
        QFile bad(dir.filePath("WeapData.Bin"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is not a weapon data file");
        bad.close();

        const Result result = run(dir.filePath("kestrum"), {"list", dir.filePath("a.vhl")});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains("corrupt"), qPrintable(result.err));
        QVERIFY(!result.err.contains("QStandardPaths"));
        QVERIFY(QFile::exists(dir.filePath("WeapData.Bin")));
        QVERIFY(!QFile::exists(dir.filePath("WeapData.Bad")));
        QVERIFY2(!QFile::exists(dir.filePath("The Vehicle Kestrum.Log")), "a command-line run writes no log file");
    }

    void missingWeaponDataIsStatusTwo() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(builtProgram(), dir.filePath("kestrum")));
        const Result result = run(dir.filePath("kestrum"), {"list", dir.filePath("a.vhl")});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains("WeapData.Bin"), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(tst_CommandLineRun)
#include "tst_commandlinerun.moc"
