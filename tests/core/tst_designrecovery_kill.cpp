// The built program, killed with SIGKILL at random moments after a user's edits, leaves either no
// copy of the unsaved design yet or one that reads back whole; the next start restores it, and
// it saves as the design the user made. The program runs on the offscreen platform with a data
// folder of its own, driven by a script of user steps.
#include "tst_vehicledb_fixture.h"

#include "shell/DesignFile.h"
#include "shell/DesignRecovery.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// The user's edits: a new design, three steps of tonnage, a name, two points of front armor.
const char* kEdits = "new\n"
                     "tab tabVhl 0\n"
                     "click scrlTonsUp\nclick scrlTonsUp\nclick scrlTonsUp\n"
                     "type TName Killed Mid Edit\n"
                     "click scrlFArmUp\nclick scrlFArmUp\n"
                     "echo edited\n"
                     // Past this pause the copy of the last change has been kept.
                     "wait 2500\n"
                     "echo kept\n"
                     "wait 600000\n";

// The next start: the design restored from Recover Designs and saved.
const char* kRestore = "click PButRestore\n"
                       "tab tabVhl 0\n"
                       "click PButSave\n"
                       "echo saved\n"
                       "wait 600000\n";

class Run {
public:
    Run(const QString& home, const QByteArray& script) {
        const QString scriptPath = QDir(home).filePath(QStringLiteral("script.txt"));
        QFile file(scriptPath);
        if (file.open(QIODevice::WriteOnly)) file.write(script);
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KESTRUM_TEST_SCRIPT"), scriptPath);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(KESTRUM_BIN_DIR "/kestrum"), {});
        m_process.waitForStarted();
    }
    ~Run() { kill(); }

    // Waits for the line the script writes; false when the program ends or stays silent.
    bool waitFor(const QByteArray& line) {
        QElapsedTimer patience;
        patience.start();
        while (!m_lines.contains(line)) {
            if (m_process.state() != QProcess::Running || patience.elapsed() > 60000) return false;
            m_process.waitForReadyRead(200);
            m_output += m_process.readAllStandardOutput();
            m_lines = m_output.split('\n');
        }
        return true;
    }
    bool saw(const QByteArray& line) {
        m_output += m_process.readAllStandardOutput();
        return m_output.split('\n').contains(line);
    }
    // SIGKILL: no handler, no clean-up of any kind.
    void kill() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished();
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QByteArray m_output;
    QList<QByteArray> m_lines;
};

QStringList keptFiles(const QString& folder) {
    static const QRegularExpression kept(QStringLiteral("^[0-9]+-[0-9a-f]{8}-[0-9]+\\.json$"));
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (kept.match(name).hasMatch()) files.append(QDir(folder).filePath(name));
    return files;
}

} // namespace

class tst_DesignRecoveryKill : public QObject {
    Q_OBJECT

    ScriptedUi m_ui;
    Catalogue m_catalogue;
    QTemporaryDir m_weapons;

    // The design as the edits leave it, made on a plain sheet.
    StoredDesign edited() {
        StoringServices services(m_catalogue, m_ui);
        DesignSheet s(services);
        s.loadNewDesign();
        for (int i = 0; i < 3; ++i)
            s.scrlTons(DesignSheet::Spin::Up);
        s.TName_Change(QStringLiteral("Killed Mid Edit"));
        s.scrlFArm(DesignSheet::Spin::Up);
        s.scrlFArm(DesignSheet::Spin::Up);
        return StoredDesignCodec::fromSheet(s);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(vdb::loadCatalogue(m_weapons.path(), m_catalogue, m_ui)); }
    void killedAfterEditsLeavesNoneOrAWholeDesign_data();
    void killedAfterEditsLeavesNoneOrAWholeDesign();
};

void tst_DesignRecoveryKill::killedAfterEditsLeavesNoneOrAWholeDesign_data() {
    QTest::addColumn<bool>("afterKept");
    QTest::addColumn<int>("latest");
    // Each row kills at a random moment up to its latest, in milliseconds after the edits or,
    // for afterKept, after the script's pause that outlasts the wait before a copy is kept.
    // clang-format off
    QTest::newRow("at once")            << false << 0;
    QTest::newRow("within a second")    << false << 1000;
    QTest::newRow("around the pause")   << false << 2500;
    QTest::newRow("after the pause")    << true  << 0;
    QTest::newRow("long after a pause") << true  << 2000;
    // clang-format on
}

void tst_DesignRecoveryKill::killedAfterEditsLeavesNoneOrAWholeDesign() {
    QFETCH(bool, afterKept);
    QFETCH(int, latest);
    QTemporaryDir home;
    const QString data = QDir(home.path()).filePath(QStringLiteral("data/kestrum"));
    const QString recovery = QDir(data).filePath(QStringLiteral("recovery"));
    QVERIFY(QDir().mkpath(data));
    // A database to open, so that the first start asks nothing.
    const QString database = QDir(data).filePath(QStringLiteral("Kestrum.Vhl"));
    makeVehicleFile(database);

    const int delay = static_cast<int>(QRandomGenerator::global()->bounded(latest + 1));
    bool keptBeforeKill = false;
    {
        Run run(home.path(), kEdits);
        QVERIFY2(run.waitFor(afterKept ? "kept" : "edited"), qPrintable(run.errors()));
        QThread::msleep(static_cast<unsigned long>(delay));
        keptBeforeKill = run.saw("kept");
        run.kill();
    }
    const QStringList files = keptFiles(recovery);
    qInfo("killed %d ms after the %s: %lld file(s) kept", delay, afterKept ? "pause" : "edits",
          static_cast<long long>(files.size()));
    QVERIFY(files.size() <= 1);
    if (files.isEmpty()) {
        // Nothing kept yet: only before the pause that follows the last change had passed.
        QVERIFY(!keptBeforeKill);
        return;
    }
    // Never a broken file: it reads back whole, as the design the edits had made by then.
    const StoredDesign design = DesignRecovery::read(files.first(), m_catalogue).design;
    if (keptBeforeKill) QCOMPARE(design, edited());

    Run restart(home.path(), kRestore);
    QVERIFY2(restart.waitFor("saved"), qPrintable(restart.errors()));
    restart.kill();
    const DesignFile stored = DesignFile::read(database);
    QCOMPARE(stored.entries().size(), 1);
    QCOMPARE(stored.entries().first().design, design);
    // Restored and saved: no copy is left to offer.
    QVERIFY(keptFiles(recovery).isEmpty());
}

QTEST_GUILESS_MAIN(tst_DesignRecoveryKill)
#include "tst_designrecovery_kill.moc"
