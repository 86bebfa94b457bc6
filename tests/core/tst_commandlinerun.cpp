#include "PdfText.h"
#include "ScriptedUi.h"
#include "tst_vehicledb_fixture.h"

#include "platform/Database.h"
#include "reports/CombatStats.h"
#include "reports/CostSheet.h"
#include "platform/RecordSet.h"
#include "vehicledb/StoredDesign.h"
#include "vehicledb/VehicleDb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The built program run as a user runs it from a shell: its exit status, standard output and
// standard error. The program reads its weapon data beside itself, so the runs use a copy of
// the program in a temporary folder with the built weapon data; the vehicle database is made
// here through the core, as the design window saves designs.
class tst_CommandLineRun : public QObject {
    Q_OBJECT

    struct Result {
        int status;
        QString out;
        QString err;
    };

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
    QString m_program;
    QString m_db;
    // What the design sheet shows of the stored 50-ton "Striker", for comparing with show.
    QString m_strikerFreeTons;
    QString m_strikerFrontArmour;
    int m_strikerItems = 0;
    double m_strikerCost = 0;
    QString m_strikerCombatValue;

    Result run(const QStringList& arguments) const {
        QProcess process;
        process.start(m_program, arguments);
        if (!process.waitForFinished(120000)) return {-1, {}, QStringLiteral("did not finish")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    std::unique_ptr<DesignSheet> design(const QString& name, DesignSheet::VehicleType type, int tons) {
        auto s = std::make_unique<DesignSheet>();
        s->loadNewDesign();
        s->CmboType_Click(type);
        while (s->wTonnage() < tons) s->scrlTons(DesignSheet::Spin::Up);
        s->TName_Change(name);
        return s;
    }

    // A row written straight into the file, as another program or an older copy could have.
    void insert(const StoredDesign& d) {
        Database db = Database::open(m_db);
        RecordSet rs = db.openRecordSet(StoredDesign::table(), RecordSet::Updatable);
        rs.addNew();
        d.writeTo(rs);
        rs.update();
    }

    QString inFolder(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(vdb::loadCatalogue(m_dir.path()));
        m_program = m_dir.filePath("kestrum");
        QVERIFY(QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/kestrum"), m_program));
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);

        m_ui = std::make_unique<ScriptedUi>();
        m_db = m_dir.filePath("Force.Vhl");
        VehicleDb::installSaver();
        VehicleDb::zMakeNewVhlDB(m_db);

        auto striker = design("Striker", DesignSheet::Tracked, 50);
        striker->CBoxTurret_Click(true);
        for (int i = 0; i < 3; ++i) striker->PButAddATon_Click();
        m_ui->chooseLocation("Turret");
        QVERIFY(vdb::add(*striker, "Medium Laser"));
        m_ui->chooseLocation("Front Side");
        m_ui->typeAmount("1");
        QVERIFY(vdb::add(*striker, "SRM 2"));
        QVERIFY(striker->zDoSave());
        m_strikerFreeTons = striker->LFreeTons().text();
        m_strikerFrontArmour = striker->LFArm().text();
        m_strikerItems = static_cast<int>(striker->lvSelected().size());
        m_strikerCost = CostSheet::zGenVhlCost(*striker).LCostTotal.value();
        m_strikerCombatValue = CombatStats::zGenVhlStats(*striker).LStatsData.at(6);

        auto wasp = design("Wasp", DesignSheet::VTOL, 10);
        m_ui->chooseLocation("Front Side");
        QVERIFY(vdb::add(*wasp, "Machine Gun"));
        QVERIFY(wasp->zDoSave());

        // Stored by hand: the same name at another tonnage, one far over its tonnage, and one
        // carrying an item the weapon data lacks.
        insert(StoredDesign::fromSheet(*design("Striker", DesignSheet::Wheeled, 20)));
        StoredDesign over = StoredDesign::fromSheet(*design("Overload", DesignSheet::Hovercraft, 20));
        over.weapons = "Large Laser;Front Side,Large Laser;Front Side,Large Laser;Rear Side";
        insert(over);
        StoredDesign odd = StoredDesign::fromSheet(*design("Oddity", DesignSheet::Tracked, 30));
        odd.weapons = "Medium Laser;Front Side,Plasma Whip;Rear Side";
        insert(odd);
        VehicleDb::reset();
    }

    void cleanupTestCase() {
        VehicleDb::reset();
        m_ui.reset();
    }

    void helpAndVersion() {
        const Result help = run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("export FILE.vhl"));
        QCOMPARE(help.err, QString());
        const Result version = run({"list", "x.vhl", "--version"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith("Vehicle Kestrum "));
    }

    void badInputIsOneLineAndStatusTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("usage")            << QStringList{"list", "DB", "--colour"}                   << "unknown option \"--colour\"";
        QTest::newRow("missing file")     << QStringList{"list", "NOFILE"}                           << "no such file";
        QTest::newRow("not a database")   << QStringList{"list", "TEXTFILE"}                         << "cannot be read";
        QTest::newRow("no designs table") << QStringList{"list", "WEAPDATA"}                         << "not a vehicle database";
        QTest::newRow("unknown name")     << QStringList{"show", "DB", "Nobody"}                     << "no design named \"Nobody\"";
        QTest::newRow("folder is a file") << QStringList{"export", "DB", "Wasp", "--to", "TEXTFILE"} << "not a folder";
        // clang-format on
    }
    void badInputIsOneLineAndStatusTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        QFile text(inFolder("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some notes\n");
        text.close();
        arguments.replaceInStrings("NOFILE", inFolder("missing.Vhl"));
        arguments.replaceInStrings("TEXTFILE", inFolder("notes.txt"));
        arguments.replaceInStrings("WEAPDATA", inFolder("WeapData.Bin"));
        arguments.replaceInStrings("DB", m_db);
        const Result result = run(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.contains(says), qPrintable(result.err));
        // A usage error adds where to find help; everything else is one line.
        QCOMPARE(result.err.count(u'\n'), says.startsWith("unknown option") ? 2 : 1);
    }

    void listsInTheOrderAsked() {
        const Result text = run({"list", m_db, "--sort", "tons"});
        QCOMPARE(text.status, 0);
        const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.first().startsWith("Wasp "));
        QVERIFY(lines.last().startsWith("Striker "));
        QVERIFY(lines.last().endsWith("IS"));
        QCOMPARE(lines.last().mid(51, 4), QString("50  "));

        const Result json = run({"list", m_db, "--json", "--sort", "name"});
        QCOMPARE(json.status, 0);
        const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(array.size(), 5);
        QCOMPARE(array.at(0)["name"].toString(), QString("Oddity"));
        QCOMPARE(array.at(4)["type"].toString(), QString("VTOL"));
        QCOMPARE(array.at(4)["base"].toString(), QString("IS"));
        QCOMPARE(array.at(4)["tons"].toDouble(), 10.0);
    }

    void showsWhatTheDesignWindowShows() {
        const Result json = run({"show", m_db, "  striker ", "--json"});
        QCOMPARE(json.status, 0);
        // The name is stored at two tonnages: both designs, each listed on standard error.
        QVERIFY2(json.err.contains("matches 2 designs"), qPrintable(json.err));
        const QJsonArray both = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(both.size(), 2);
        QJsonObject striker;
        for (const QJsonValue& v : both)
            if (v["tons"].toDouble() == 50) striker = v.toObject();
        QVERIFY(!striker.isEmpty());
        QCOMPARE(striker["base"].toString(), QString("Inner Sphere"));
        QCOMPARE(striker["freeTons"].toDouble(), m_strikerFreeTons.toDouble());
        QCOMPARE(striker["armourFront"].toDouble(), m_strikerFrontArmour.toDouble());
        QCOMPARE(striker["items"].toArray().size(), m_strikerItems);
        QCOMPARE(striker["items"].toArray().at(0)["location"].toString(), QString("Turret"));
        QCOMPARE(striker["costTotal"].toDouble(), m_strikerCost);
        QCOMPARE(striker["combatValue"].toDouble(), m_strikerCombatValue.toDouble());
        QVERIFY(striker["damageByRange"].toArray().size() > 0);

        const Result text = run({"show", m_db, "wasp"});
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains(QRegularExpression("Armour rotor: +\\d")));
        QVERIFY(text.out.contains("Machine Gun"));
    }

    void checkFindsOverweightAndUnknownItems() {
        const Result all = run({"check", m_db});
        QCOMPARE(all.status, 1);
        QVERIFY2(all.out.contains("Overload (20 t, IS):\n  Overweight: This vehicle is overweight by"), qPrintable(all.out));
        QVERIFY(all.out.contains("Oddity (30 t, IS):\n  the stored item \"Plasma Whip\" is not in the weapon data"));
        QVERIFY(!all.out.contains("Wasp"));
        QVERIFY(all.out.contains("3 of 5 designs passed."));

        const Result good = run({"check", m_db, "Wasp"});
        QCOMPARE(good.status, 0);
        QCOMPARE(good.out, QString("1 of 1 designs passed.\n"));
    }

    void exportsOneFileWithAPagePerDesign() {
        const QString pdf = inFolder("force.pdf");
        const Result result = run({"export", m_db, "Wasp", "Striker", "--to", pdf, "--one-file"});
        QCOMPARE(result.status, 0);
        QString error;
        const QString text = PdfText::text(pdf, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        QCOMPARE(text.count(u'\f'), 3);
        QVERIFY(text.contains("Wasp"));
        QVERIFY(text.contains("Striker"));
        QVERIFY(text.contains("Medium Laser"));
        QVERIFY(text.contains("Machine Gun"));

        const QString bills = inFolder("bills.pdf");
        QCOMPARE(run({"export", m_db, "Wasp", "--sheet", "cost", "--to", bills, "--one-file"}).status, 0);
        const QString bill = PdfText::text(bills);
        QVERIFY2(bill.contains("Construction bill for Wasp") || bill.contains("Wasp"), qPrintable(bill));
        QVERIFY(bill.contains("Machine Gun"));
    }

    void exportsAFilePerDesignAndSkipsBadOnes() {
        const QString out = inFolder("sheets/new");
        const Result result = run({"export", m_db, "--all", "--to", out});
        QCOMPARE(result.status, 1); // Overload cannot have a sheet
        QVERIFY2(result.err.contains("Overload (20 t, IS): skipped"), qPrintable(result.err));
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"Oddity (30 t, IS).pdf", "Striker (20 t, IS).pdf", "Striker (50 t, IS).pdf",
                              "Wasp (10 t, IS).pdf"}));

        const Result png = run({"export", m_db, "Wasp", "--to", out, "--format", "png"});
        QCOMPARE(png.status, 0);
        const QImage page(QDir(out).filePath("Wasp (10 t, IS) p1.png"));
        QCOMPARE(page.size(), QSize(1275, 1650));
    }

    void interruptedExportLeavesNoPartialFile() {
        const QString out = inFolder("stopped");
        QDir().mkpath(out);
        QProcess process;
        process.start(m_program, {"export", m_db, "--all", "--to", QDir(out).filePath("all.pdf"), "--one-file"});
        QVERIFY(process.waitForStarted());
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(60000));
        // Wherever the signal landed, only a whole file may be there: none, or the finished one.
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        if (!left.isEmpty()) {
            QCOMPARE(left, QStringList{"all.pdf"});
            QVERIFY(!PdfText::text(QDir(out).filePath("all.pdf")).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(tst_CommandLineRun)
#include "tst_commandlinerun.moc"
