/*
 * Runs the built program as a child process, the way a shell would, and checks its exit status,
 * standard output and standard error for each command: list, show, compare, check, export and
 * import. initTestCase must run first: it copies the program into a temporary folder, loads the
 * weapon data there and builds the shared vehicle database m_db through the design core. Most
 * tests then call run() with arguments whose placeholders are swapped for real paths. Some tests
 * build small databases of their own with database() and insert(), or change a database directly
 * through SQLite. Every test reads the fixed set of five designs saved in initTestCase.
 */
#include "PdfText.h"
#include "ScriptedUi.h"
#include "tst_vehicledb_fixture.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "reports/CombatStats.h"
#include "reports/CostSheet.h"
#include "shell/CommandLineText.h"
#include "vehicledb/StoredDesignCodec.h"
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
#include <functional>

#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

// The built program run as a user runs it from a shell: its exit status, standard output and
// standard error. The program reads its weapon data beside itself, so the runs use a copy of
// the program in a temporary folder with the built weapon data; the vehicle database is made
// here through the core, as the design window saves designs.
class tst_CommandLineRun : public QObject {
    Q_OBJECT

    struct Result {
        // The process's exit code, or -1 when it crashed, was killed by a signal it did not
        // handle, or ran past the time limit.
        int status;
        QString out;
        QString err;
        // The defaulted comparison lets a whole run be checked in one QCOMPARE, as the import with
        // --replace --quiet is.
        bool operator==(const Result&) const = default;
    };

    // Holds the program copy, the weapon data, m_db and every file the tests make. It is removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Declared ahead of m_services and m_vehicles because both take a reference to *m_ui in their
    // initialisers, and members are built in declaration order.
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    Catalogue m_catalogue;
    StoringServices m_services{m_catalogue, *m_ui};
    // The vehicle database core is rooted in the temporary folder, so saves from the design sheets
    // go there and not to a user folder.
    PlainVehicleDb m_vehicles{*m_ui, ProgramFolders(m_dir.path())};
    // Path of the copied executable that run() starts.
    QString m_program;
    // The shared vehicle database, Force.Vhl. initTestCase creates it and fills it with five
    // designs: Striker at 50 t and at 20 t, Wasp, Overload and Oddity.
    QString m_db;
    // What the design sheet shows of the stored 50-ton "Striker", for comparing with show.
    QString m_strikerFreeTons;
    QString m_strikerFrontArmour;
    int m_strikerItems = 0;
    double m_strikerCost = 0;
    int m_strikerCombatValue = 0;

    // setUp runs before start, so a test can set the working folder, the environment, file
    // redirections or a child-process modifier. The wait is up to 120 seconds. Standard output is
    // decoded as UTF-8, as the JSON checks expect, and standard error in the local 8-bit encoding.
    Result run(const QStringList& arguments, const std::function<void(QProcess&)>& setUp = {}) const {
        QProcess process;
        if (setUp) setUp(process);
        process.start(m_program, arguments);
        // A timeout returns status -1 with a marker message instead of a hung test. The process is
        // still running when this returns.
        if (!process.waitForFinished(120000)) return {-1, {}, QStringLiteral("did not finish")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Builds a new unsaved design sheet. The type is set before the tonnage, and tonnage is spun
    // up one step at a time until it reaches at least tons. The name is set last. Nothing is
    // saved: callers either save it with zDoSave or turn it into a StoredDesign row.
    std::unique_ptr<DesignSheet> design(const QString& name, DesignSheet::VehicleType type, int tons) {
        auto s = std::make_unique<DesignSheet>(m_services);
        s->loadNewDesign();
        s->CmboType_Click(type);
        while (s->wTonnage() < tons)
            s->scrlTons(DesignSheet::Spin::Up);
        s->TName_Change(name);
        return s;
    }

    // A row written straight into the file, as another program or an older copy could have.
    void insert(const StoredDesign& d, const QString& file = QString()) {
        // An empty file argument means the shared database m_db.
        Database db = Database::open(file.isEmpty() ? m_db : file);
        // The record set is opened for update so that addNew, write and update append exactly one
        // row.
        RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
        rs.addNew();
        StoredDesignCodec::write(d, rs);
        rs.update();
    }

    QString inFolder(const QString& name) const { return m_dir.filePath(name); }

    // A vehicle database of its own holding the given rows.
    QString database(const QString& name, const QList<StoredDesign>& designs) {
        // The file is created in the temporary folder, so a name used twice in one test run would
        // point at the same file.
        const QString path = inFolder(name);
        makeVehicleFile(path);
        for (const StoredDesign& d : designs)
            insert(d, path);
        return path;
    }

    // A file that cannot be opened reads as the text "(missing)". A before-and-after comparison
    // therefore still holds when a file is absent both times, and fails when a run creates it.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // Truncates any existing file. Used for decoy text files that a command must refuse to
    // overwrite.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Loads the weapon data from the temporary folder. The copied program looks for
        // WeapData.Bin next to itself in that same folder.
        QVERIFY(vdb::loadCatalogue(m_dir.path(), m_catalogue, *m_ui));
        m_program = m_dir.filePath("kestrum");
        QVERIFY(QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/kestrum"), m_program));
        // The owner must be able to execute the copy. QFile::copy alone may not keep the execute
        // bit of the built binary.
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);

        m_db = m_dir.filePath("Force.Vhl");
        // The services must know the vehicle database before any sheet saves, because zDoSave
        // writes through them into m_db.
        m_services.setVehicles(m_vehicles.db);
        m_vehicles.db.zMakeNewVhlDB(m_db);

        // Striker has a turret and three added tons. It carries a Medium Laser in the turret and
        // one SRM 2 on the front side. That makes its equipment list start with the turret item,
        // which showsWhatTheDesignWindowShows checks.
        auto striker = design("Striker", DesignSheet::Tracked, 50);
        striker->CBoxTurret_Click(true);
        for (int i = 0; i < 3; ++i)
            striker->PButAddATon_Click();
        // Scripted answers are given ahead of each vdb::add that needs a location or an amount.
        m_ui->chooseLocation("Turret");
        QVERIFY(vdb::add(*striker, "Medium Laser"));
        m_ui->chooseLocation("Front Side");
        m_ui->typeAmount("1");
        QVERIFY(vdb::add(*striker, "SRM 2"));
        QVERIFY(striker->zDoSave());
        // The sheet's own figures are captured after the save, so show's JSON can be compared with
        // what the design window shows for the same stored design.
        m_strikerFreeTons = striker->LFreeTons().text();
        m_strikerFrontArmour = striker->LFArm().text();
        m_strikerItems = static_cast<int>(striker->lvSelected().size());
        m_strikerCost = CostSheet::zGenVhlCost(*striker).LCostTotal.value();
        m_strikerCombatValue = CombatStats::zGenVhlStats(*striker).combatValue;

        // Wasp, a 10-ton VTOL with one machine gun, is the lightest design. It is the one design
        // that passes every check, and most single-design tests use it.
        auto wasp = design("Wasp", DesignSheet::VTOL, 10);
        m_ui->chooseLocation("Front Side");
        QVERIFY(vdb::add(*wasp, "Machine Gun"));
        QVERIFY(wasp->zDoSave());

        // Stored by hand: the same name at another tonnage, one far over its tonnage, and one
        // carrying an item the weapon data lacks.
        insert(StoredDesignCodec::fromSheet(*design("Striker", DesignSheet::Wheeled, 20)));
        StoredDesign over = StoredDesignCodec::fromSheet(*design("Overload", DesignSheet::Hovercraft, 20));
        // Stored weapons are comma-separated "item;location" pairs. Three Large Lasers on a 20-ton
        // hovercraft make check report the design as overweight.
        over.weapons = "Large Laser;Front Side,Large Laser;Front Side,Large Laser;Rear Side";
        insert(over);
        StoredDesign odd = StoredDesignCodec::fromSheet(*design("Oddity", DesignSheet::Tracked, 30));
        // "Plasma Whip" has no entry in the weapon data. check, export and import must each name
        // it.
        odd.weapons = "Medium Laser;Front Side,Plasma Whip;Rear Side";
        insert(odd);
    }

    void cleanupTestCase() {}

    void helpAndVersion() {
        // Help must go to standard output with status 0 and nothing on standard error. Its usage
        // lines for export and compare are matched word for word.
        const Result help = run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("export FILE.vhl"));
        QVERIFY(help.out.contains("compare FILE.vhl NAME NAME... [--json]"));
        QCOMPARE(help.err, QString());
        // --version wins even after a command whose file x.vhl does not exist, so the file is
        // never opened.
        const Result version = run({"list", "x.vhl", "--version"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith("Vehicle Kestrum "));
    }

    void badInputIsOneLineAndStatusTwo_data() {
        // Each row gives the arguments, with placeholder words for paths, and a piece of text the
        // single error line must contain.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("usage")            << QStringList{"list", "DB", "--colour"}                   << "unknown option \"--colour\"";
        QTest::newRow("missing file")     << QStringList{"list", "NOFILE"}                           << "no such file";
        QTest::newRow("not a database")   << QStringList{"list", "TEXTFILE"}                         << "cannot be read";
        QTest::newRow("no designs table") << QStringList{"list", "WEAPDATA"}                         << "not a vehicle database";
        QTest::newRow("unknown name")     << QStringList{"show", "DB", "Nobody"}                     << "no design named \"Nobody\"";
        // Matching is case-insensitive, so "wasp" finds Wasp. The message still lists the one
        // design found, labelled "name (tons t, base)".
        QTest::newRow("compare one")      << QStringList{"compare", "DB", "wasp"}                    << "compare needs two or more designs; the names given match only Wasp (10 t, IS)";
        QTest::newRow("compare unknown")  << QStringList{"compare", "DB", "Wasp", "Nobody"}          << "no design named \"Nobody\"";
        QTest::newRow("folder is a file") << QStringList{"export", "DB", "Wasp", "--to", "TEXTFILE"} << "not a folder";
        // clang-format on
    }
    void badInputIsOneLineAndStatusTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        // The text file is written again for every row, so "not a database" and "folder is a file"
        // have a non-database file to point at.
        QFile text(inFolder("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some notes\n");
        text.close();
        arguments.replaceInStrings("NOFILE", inFolder("missing.Vhl"));
        arguments.replaceInStrings("TEXTFILE", inFolder("notes.txt"));
        arguments.replaceInStrings("WEAPDATA", inFolder("WeapData.Bin"));
        // The placeholders are swapped in each argument as substrings, so a row can put a path
        // anywhere in its argument list.
        arguments.replaceInStrings("DB", m_db);
        const Result result = run(arguments);
        // Status 2 marks bad input of any kind. Nothing may reach standard output before the
        // failure.
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.contains(says), qPrintable(result.err));
        // A usage error adds where to find help; everything else is one line.
        QCOMPARE(result.err.count(u'\n'), says.startsWith("unknown option") ? 2 : 1);
        QVERIFY2(result.err.startsWith("kestrum: "), qPrintable(result.err));
    }

    void missingWeaponDataIsNamed() {
        // A fresh folder holding only the program, with no weapon data beside it. The folder is
        // removed when the function returns.
        QTemporaryDir bare;
        const QString program = QDir(bare.path()).filePath("kestrum");
        QVERIFY(QFile::copy(m_program, program));
        QProcess process;
        process.start(program, {"list", m_db});
        // Unlike run(), this wait is checked directly, so a hang fails here instead of producing
        // status -1.
        QVERIFY(process.waitForFinished(120000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.startsWith("kestrum: ") && err.contains("WeapData.Bin is missing"), qPrintable(err));
    }

    void listsInTheOrderAsked() {
        // Sorted by tons, the 10-ton Wasp comes first and the 50-ton Striker last. The rows in
        // between are the 20-ton Striker, Overload and Oddity, five in all.
        const Result text = run({"list", m_db, "--sort", "tons"});
        QCOMPARE(text.status, 0);
        const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.first().startsWith("Wasp "));
        QVERIFY(lines.last().startsWith("Striker "));
        QVERIFY(lines.last().endsWith(" Inner Sphere"));
        // The tons column starts at character 51 of each text row and is left-aligned and padded,
        // so 50 appears as "50" followed by two spaces.
        QCOMPARE(lines.last().mid(51, 4), QString("50  "));

        // Sorted by name the order is Oddity, Overload, Striker, Striker, Wasp, so index 4 is Wasp
        // with its type, base and tonnage.
        const Result json = run({"list", m_db, "--json", "--sort", "name"});
        QCOMPARE(json.status, 0);
        const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(array.size(), 5);
        QCOMPARE(array.at(0)["name"].toString(), QString("Oddity"));
        QCOMPARE(array.at(4)["type"].toString(), QString("VTOL"));
        QCOMPARE(array.at(4)["base"].toString(), QString("Inner Sphere"));
        QCOMPARE(array.at(4)["tons"].toDouble(), 10.0);
    }

    void showsWhatTheDesignWindowShows() {
        // The padded, lower-case name still finds both Strikers: names are trimmed and compared
        // without regard to case.
        const Result json = run({"show", m_db, "  striker ", "--json"});
        QCOMPARE(json.status, 0);
        // The name is stored at two tonnages: both designs, each listed on standard error.
        QVERIFY2(json.err.contains("matches 2 designs"), qPrintable(json.err));
        const QJsonArray both = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(both.size(), 2);
        QJsonObject striker;
        // The two matches are told apart by tonnage. The 50-ton one is the design whose figures
        // initTestCase captured.
        for (const QJsonValue& v : both)
            if (v["tons"].toDouble() == 50) striker = v.toObject();
        QVERIFY(!striker.isEmpty());
        QCOMPARE(striker["base"].toString(), QString("Inner Sphere"));
        const QJsonObject figures = striker["figures"].toObject();
        // The JSON figures must equal the numbers on the saved sheet. Each one was read after
        // zDoSave from the same design the program now loads from disk.
        QCOMPARE(figures["freeTons"].toDouble(), m_strikerFreeTons.toDouble());
        QCOMPARE(figures["armorFront"].toDouble(), m_strikerFrontArmour.toDouble());
        QCOMPARE(striker["armor"].toObject()["front"].toDouble(), m_strikerFrontArmour.toDouble());
        QCOMPARE(striker["equipment"].toArray().size(), m_strikerItems);
        // Both "equipment" and "items" are checked, and both must start with the turret Medium
        // Laser added first.
        QCOMPARE(striker["equipment"].toArray().at(0)["location"].toString(), QString("Turret"));
        QCOMPARE(striker["items"].toArray().at(0)["location"].toString(), QString("Turret"));
        QCOMPARE(figures["costTotal"].toDouble(), m_strikerCost);
        QCOMPARE(figures["combatValue"].toInt(), m_strikerCombatValue);
        QVERIFY(striker["damageByRange"].toArray().size() > 0);
        // One word for one figure: the window's captions, the JSON names made from them.
        for (const char* key : {"cruisingSpeed", "armorPoints", "maxDamageCapacity", "turret"})
            QVERIFY2(figures.contains(key), key);
        for (const char* key : {"cruise", "armourPoints", "totalDamage"})
            QVERIFY2(!figures.contains(key), key);

        // One match is still an array, and a VTOL has the keys a tank has: what it lacks is null.
        const Result vtol = run({"show", m_db, "Wasp", "--json"});
        const QJsonArray one = QJsonDocument::fromJson(vtol.out.toUtf8()).array();
        QCOMPARE(one.size(), 1);
        const QJsonObject wasp = one.first().toObject();
        QCOMPARE(wasp.keys(), striker.keys());
        QCOMPARE(wasp["figures"].toObject().keys(), figures.keys());
        QCOMPARE(wasp["armor"].toObject().keys(), striker["armor"].toObject().keys());
        QVERIFY(wasp["figures"].toObject()["armorTurret"].isNull());
        QVERIFY(wasp["figures"].toObject()["armorRotor"].isDouble());
        QVERIFY(wasp["armor"].toObject()["turret"].isNull());
        QVERIFY(figures["armorRotor"].isNull());

        // A lower-case name with a single match writes no note. The text view is then checked for
        // the window's captions, with units after them.
        const Result text = run({"show", m_db, "wasp"});
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains(QRegularExpression("Armor Rotor: +\\d+ points\n")));
        QVERIFY(text.out.contains(QRegularExpression("Cruising Speed: +\\d+ MP\n")));
        QVERIFY(text.out.contains(QRegularExpression("Vehicle Type: +VTOL\n")));
        // "Max Damage Capacity: 2" is Wasp's one Machine Gun as the design sheet reports it.
        QVERIFY(text.out.contains(QRegularExpression("Max Damage Capacity: +2\n")));
        QVERIFY(text.out.contains(QRegularExpression("Total cost of weapons: +\\d+ C-Bills\n")));
        // Other spellings of the same figures must not appear, so each figure has one caption.
        for (const char* other : {"Armour", "Cruise", "Total damage", "Hover "})
            QVERIFY2(!text.out.contains(other), other);
        QVERIFY(text.out.contains("Machine Gun"));
    }

    // Two designs that differ in one weapon: its row is marked, and the rows that follow from
    // it (tons, cost, statistics), and no other; text and JSON give the same rows.
    void compareMarksWhatDiffersAndNothingElse() {
        // Both designs start alike: a 40-ton tracked vehicle, a front Medium Laser and twenty
        // clicks of front armour. Only the second gets a rear laser.
        auto one = design("Hunter", DesignSheet::Tracked, 40);
        auto two = design("Hunter B", DesignSheet::Tracked, 40);
        for (DesignSheet* s : {one.get(), two.get()}) {
            m_ui->chooseLocation("Front Side");
            QVERIFY(vdb::add(*s, "Medium Laser"));
            for (int i = 0; i < 20; ++i)
                s->scrlFArm(DesignSheet::Spin::Up);
        }
        m_ui->chooseLocation("Rear Side");
        QVERIFY(vdb::add(*two, "Medium Laser"));
        // The pair goes into a database of their own, so the shared database and its five designs
        // stay as they are.
        const QString file =
            database("Pair.Vhl", {StoredDesignCodec::fromSheet(*one), StoredDesignCodec::fromSheet(*two)});

        // A laser on a combustion engine brings its power amplifier and heat sinks along; its
        // damage per ton of weapons stays the same.
        const QStringList marked{"Power Amplifier Tons",
                                 "Heat Sinks",
                                 "Heat Sink Tons",
                                 "Allocated Tons",
                                 "Free Tons",
                                 "Cost of the standard parts",
                                 "Cost of weapons and equipment",
                                 "Total cost",
                                 "Total Weapon Tonnage",
                                 "Max Damage Capacity",
                                 "Total cost of weapons",
                                 "Combat Value",
                                 "Medium Laser"};
        // The second name is given in lower case and must still resolve to "Hunter B". A name that
        // matches exactly one design writes nothing to standard error.
        const Result json = run({"compare", file, "Hunter", "hunter b", "--json"});
        QCOMPARE(json.status, 0);
        QCOMPARE(json.err, QString());
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonArray designs = object["designs"].toArray();
        QCOMPARE(designs.size(), 2);
        QCOMPARE(designs.at(0)["label"].toString(), QString("Hunter (40 t, IS)"));
        QCOMPARE(designs.at(1)["name"].toString(), QString("Hunter B"));
        QCOMPARE(designs.at(1)["tons"].toDouble(), 40.0);
        QStringList differing;
        QStringList labels;
        // Row labels are collected in output order, so the text and JSON forms can be compared row
        // for row.
        for (const QJsonValue& row : object["rows"].toArray()) {
            labels << row["label"].toString();
            if (row["differs"].toBool()) differing << row["label"].toString();
        }
        QCOMPARE(differing, marked);
        // Finds a row by its "key", which differs from its label. The tonnage row has the key
        // "tons" and the label "Tonnage". An empty object comes back when no row has the key.
        const auto jsonRow = [&object](const QString& key) {
            for (const QJsonValue& row : object["rows"].toArray())
                if (row["key"].toString() == key) return row.toObject();
            return QJsonObject();
        };
        // The counts of Medium Lasers on each design, in the order the designs were named.
        QCOMPARE(jsonRow("Medium Laser")["values"].toArray(), QJsonArray({1, 2}));
        QCOMPARE(jsonRow("Medium Laser")["section"].toString(), QString("equipment"));
        QCOMPARE(jsonRow("tons")["values"].toArray(), QJsonArray({40, 40}));
        QCOMPARE(jsonRow("tons")["unit"].toString(), QString("tons"));

        // A wildcard that matches both Hunters gives the same comparison. The first line is the
        // column heading of design labels.
        const Result text = run({"compare", file, "Hunter*"});
        QCOMPARE(text.status, 0);
        const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(
            lines.first().contains(QRegularExpression("^ +Hunter \\(40 t, IS\\) +Hunter B \\(40 t, IS\\)$")),
            qPrintable(text.out));
        QStringList textMarked;
        QStringList textLabels;
        // Each data row starts with "* " when it differs and with two spaces when not. The label
        // runs from the third character to the first double space.
        for (const QString& line : lines.mid(1)) {
            if (!line.startsWith(u' ') && !line.startsWith(u'*')) continue; // a section's title
            const QString label = line.mid(2).section(QStringLiteral("  "), 0, 0);
            textLabels << label;
            if (line.startsWith(QLatin1String("* "))) textMarked << label;
        }
        QCOMPARE(textMarked, marked);
        QCOMPARE(textLabels, labels);
        // The marked row lists its values in aligned columns after the label.
        QVERIFY2(text.out.contains(QRegularExpression("\n\\* Medium Laser +1 +2\n")), qPrintable(text.out));
        QVERIFY2(text.out.contains(QRegularExpression("\n  Tonnage +40 tons +40 tons\n")),
                 qPrintable(text.out));
        QVERIFY(text.out.contains("\nWeapons and Equipment\n"));
    }

    void checkFindsOverweightAndUnknownItems() {
        // Status 1 means the run worked but some designs failed. The report names each failing
        // design with its reason and leaves passing designs out.
        const Result all = run({"check", m_db});
        QCOMPARE(all.status, 1);
        QVERIFY2(all.out.contains("Overload (20 t, IS):\n  Overweight: This vehicle is overweight by"),
                 qPrintable(all.out));
        QVERIFY(all.out.contains(
            "Oddity (30 t, IS):\n  the stored item \"Plasma Whip\" is not in the weapon data"));
        QVERIFY(!all.out.contains("Wasp"));
        // Five designs are checked. Overload and Oddity fail, so 3 of 5 pass.
        QVERIFY(all.out.contains("3 of 5 designs passed."));

        // Limited to Wasp, the check passes with status 0 and prints only the summary line.
        const Result good = run({"check", m_db, "Wasp"});
        QCOMPARE(good.status, 0);
        QCOMPARE(good.out, QString("1 of 1 designs passed.\n"));
    }

    void exportsOneFileWithAPagePerDesign() {
        const QString pdf = inFolder("force.pdf");
        // --one-file puts both designs' sheets into a single PDF, in the order named.
        const Result result = run({"export", m_db, "Wasp", "Striker", "--to", pdf, "--one-file"});
        QCOMPARE(result.status, 0);
        QString error;
        const QString text = PdfText::text(pdf, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        // Counts form feeds in the text extracted from the PDF. The single-Wasp export that
        // follows must give 1, which proves the earlier file was replaced and not added to.
        QCOMPARE(text.count(u'\f'), 3);
        QVERIFY(text.contains("Wasp"));
        QVERIFY(text.contains("Striker"));
        QVERIFY(text.contains("Medium Laser"));
        QVERIFY(text.contains("Machine Gun"));

        // A sheet of an earlier run is written over.
        QCOMPARE(run({"export", m_db, "Wasp", "--to", pdf, "--one-file"}).status, 0);
        QCOMPARE(PdfText::text(pdf).count(u'\f'), 1);

        const QString bills = inFolder("bills.pdf");
        // --sheet cost exports the cost sheet instead of the design sheet.
        QCOMPARE(run({"export", m_db, "Wasp", "--sheet", "cost", "--to", bills, "--one-file"}).status, 0);
        const QString bill = PdfText::text(bills);
        QVERIFY2(bill.contains("Construction bill for Wasp") || bill.contains("Wasp"), qPrintable(bill));
        QVERIFY(bill.contains("Machine Gun"));
    }

    void exportsAFilePerDesignAndSkipsBadOnes() {
        // The target folder and its parent do not exist yet, so export must create both.
        const QString out = inFolder("sheets/new");
        const Result result = run({"export", m_db, "--all", "--to", out});
        // Overload cannot have a sheet; Oddity's would lack an item, so it gets none either.
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains("Overload (20 t, IS): skipped"), qPrintable(result.err));
        QVERIFY(result.err.contains(
            "Oddity (30 t, IS): the stored item \"Plasma Whip\" is not in the weapon data\n"));
        QVERIFY(result.err.contains("Oddity (30 t, IS): skipped"));
        // One PDF per design, named by its label. The two Strikers are told apart by tonnage, and
        // nothing else, hidden files included, is left in the folder.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"Striker (20 t, IS).pdf", "Striker (50 t, IS).pdf", "Wasp (10 t, IS).pdf"}));

        // PNG pages get a " p1" suffix per page. On letter paper the page is 1275 by 1650 pixels,
        // which is 8.5 by 11 inches at 150 pixels per inch.
        const Result png = run({"export", m_db, "Wasp", "--to", out, "--format", "png", "--paper", "letter"});
        QCOMPARE(png.status, 0);
        const QImage page(QDir(out).filePath("Wasp (10 t, IS) p1.png"));
        QCOMPARE(page.size(), QSize(1275, 1650));
    }

    void exportWritesOverNothingButSheets_data() {
        QTest::addColumn<QStringList>("arguments");
        // Paths use the same placeholders. kept names the file whose bytes must match before and
        // after the run.
        QTest::addColumn<QString>("kept"); // the file that must stay as it was
        QTest::addColumn<QString>("says");
        // FOLDER is a fresh folder; COPY a copy of the vehicle database in it, NOTES a text file
        // in it, and LINK.pdf a symbolic link there to NOTES.
        // clang-format off
        QTest::newRow("its own input")      << QStringList{"export", "COPY", "--all", "--one-file", "--to", "COPY"}             << "COPY"     << "is the vehicle database being read";
        QTest::newRow("the weapon data")    << QStringList{"export", "COPY", "Wasp", "--one-file", "--to", "WEAPDATA"}          << "WEAPDATA" << "is the program's weapon data file";
        QTest::newRow("a link")             << QStringList{"export", "COPY", "Wasp", "--one-file", "--to", "FOLDER/LINK.pdf"}   << "NOTES"    << "is a symbolic link";
        QTest::newRow("a link in a folder") << QStringList{"export", "COPY", "--all", "--to", "FOLDER"}                         << "NOTES"    << "is a symbolic link";
        QTest::newRow("not a PDF file")     << QStringList{"export", "COPY", "Wasp", "--one-file", "--to", "NOTES"}             << "NOTES"    << "is not a PDF file";
        // A PNG with the page's name already exists in the folder but holds text, so writing over
        // it would destroy something that is not an image.
        QTest::newRow("not a PNG image")    << QStringList{"export", "COPY", "Wasp", "--format", "png", "--to", "FOLDER"}       << "FOLDER/Wasp (10 t, IS) p1.png" << "is not a PNG image";
        // clang-format on
    }
    void exportWritesOverNothingButSheets() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kept);
        QFETCH(QString, says);
        const QString folder =
            inFolder(QStringLiteral("guarded-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
        QVERIFY(QDir().mkpath(folder));
        const QString copy = QDir(folder).filePath("Copy.Vhl");
        // The database is open in this program, its latest saves in the log beside it: they are
        // written into the file before it is copied alone, as a copy made outside must wait for.
        sqlite3* open = nullptr;
        // A separate SQLite connection to m_db. m_vehicles in this process still holds the
        // database open.
        QCOMPARE(sqlite3_open(QFile::encodeName(m_db).constData(), &open), SQLITE_OK);
        // A connection finds the log when it first reads.
        QCOMPARE(sqlite3_exec(open, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // A passive checkpoint copies committed pages from the write-ahead log into the main file
        // without waiting for other connections. Only then does QFile::copy, which copies just the
        // main file, get every design.
        QCOMPARE(sqlite3_wal_checkpoint_v2(open, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(open);
        QVERIFY(QFile::copy(m_db, copy));
        const QString notes = QDir(folder).filePath("notes.txt");
        writeFile(notes, "just some notes\n");
        QVERIFY(QFile::link(notes, QDir(folder).filePath("LINK.pdf")));
        // A link with exactly the file name that a per-design export of Wasp would write. The "a
        // link in a folder" row must stop at it.
        QVERIFY(QFile::link(notes, QDir(folder).filePath("Wasp (10 t, IS).pdf")));
        writeFile(QDir(folder).filePath("Wasp (10 t, IS) p1.png"), "not an image\n");
        // kept is a path placeholder too, and gets the same swaps as the arguments.
        for (QString* text : {&kept}) {
            text->replace("FOLDER", folder).replace("COPY", copy).replace("NOTES", notes);
            text->replace("WEAPDATA", inFolder("WeapData.Bin"));
        }
        arguments.replaceInStrings("FOLDER", folder)
            .replaceInStrings("COPY", copy)
            .replaceInStrings("NOTES", notes);
        arguments.replaceInStrings("WEAPDATA", inFolder("WeapData.Bin"));
        const QByteArray before = contents(kept);
        // The folder listing is taken before the run. A refused export must leave no new or
        // temporary files, even in the rows that would write several.
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);

        const Result result = run(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        // Every refusal is a single line starting with the program name, and it comes before
        // anything is written.
        QVERIFY2(result.err.startsWith("kestrum: ") && result.err.count(u'\n') == 1, qPrintable(result.err));
        QVERIFY2(result.err.contains(says), qPrintable(result.err));
        // The guarded file's bytes must be unchanged. For the links that is the notes file they
        // point to.
        QCOMPARE(contents(kept), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), filesBefore);
    }

    // Qt gets none of the arguments: "-platform" is a value or a name like any other.
    void argumentsAreTheCommandsOwn() {
        const QString cwd = inFolder("arguments");
        QVERIFY(QDir().mkpath(cwd));
        // The working folder is set before start, so the relative name "-platform" lands inside
        // it.
        const auto inCwd = [&cwd](QProcess& p) { p.setWorkingDirectory(cwd); };
        const Result out = run({"export", m_db, "--to", "-platform", "--all"}, inCwd);
        // Status 1 because Overload and Oddity get no sheet. The export still happens into a
        // folder named "-platform".
        QVERIFY2(out.status == 1, qPrintable(out.err)); // two designs get no sheet
        QVERIFY(QFile::exists(QDir(cwd).filePath("-platform/Wasp (10 t, IS).pdf")));

        // After "--", "-platform" is taken as a design name. Both names not found are reported
        // together in one message.
        const Result names = run({"check", m_db, "--", "-platform", "nowhere"}, inCwd);
        QCOMPARE(names.status, 2);
        QVERIFY2(names.err.contains("no design named \"-platform\", \"nowhere\""), qPrintable(names.err));
    }

    // A failure of any kind, running out of memory included, is one line and status 2. Where
    // memory runs out depends on what the machine maps into every program, so the run is
    // repeated under a range of limits: some of them end it inside the reading of the name.
    void runningOutOfMemoryIsOneLine() {
#if defined(__SANITIZE_ADDRESS__)
        // Under the address sanitizer the program could not start within these limits, so the test
        // is skipped instead of reporting a false failure.
        QSKIP("the address sanitizer reserves more memory than the limit allows");
#endif
        const QString file =
            database("Big.Vhl", {StoredDesignCodec::fromSheet(*design("Big", DesignSheet::Tracked, 20))});
        {
            // A name far longer than the program writes, as another program could store it.
            sqlite3* db = nullptr;
            // Opened read-write directly with SQLite, so the core's own checks on a stored name do
            // not apply.
            QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            // hex(zeroblob(25000000)) gives 50,000,000 zero characters, and replacing each "00"
            // with "NN" makes a name of 50,000,000 letters N. ignore_check_constraints lets the
            // UPDATE bypass any CHECK constraint on the column.
            const int done =
                sqlite3_exec(db,
                             "PRAGMA ignore_check_constraints = ON;"
                             "UPDATE tblVehicles SET Name = replace(hex(zeroblob(25000000)), '00', 'NN');",
                             nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
            QCOMPARE(done, SQLITE_OK);
        }
        // Twenty-one runs, from 200 MB to 400 MB in steps of 10. A shift by 20 turns megabytes
        // into bytes, for example 200 << 20 = 209,715,200.
        for (rlim_t megabytes = 200; megabytes <= 400; megabytes += 10) {
            const Result result = run({"list", file}, [megabytes](QProcess& p) {
                // The modifier runs in the child after fork and before exec, so only the program
                // run gets the address-space limit and this test process does not.
                p.setChildProcessModifier([megabytes] {
                    const rlimit limit{megabytes << 20, megabytes << 20};
                    ::setrlimit(RLIMIT_AS, &limit);
                });
            });
            const QByteArray context =
                QByteArray::number(qulonglong(megabytes)) + " MB: " + result.err.toUtf8();
            // A limit high enough lets the list finish with status 0. Any lower limit must give
            // status 2, never a crash, which run() reports as -1.
            QVERIFY2(result.status == 2 || result.status == 0, context.constData());
            if (result.status == 2)
                QVERIFY2(result.err.startsWith("kestrum: ") && result.err.count(u'\n') == 1,
                         context.constData());
        }
    }

    void outputThatCannotBeWrittenFails_data() {
        QTest::addColumn<QStringList>("arguments");
        // When true, standard error goes to /dev/full instead of standard output.
        QTest::addColumn<bool>("onStandardError"); // else standard output goes nowhere
        // clang-format off
        QTest::newRow("list")             << QStringList{"list", "DB"}                      << false;
        QTest::newRow("show as JSON")     << QStringList{"show", "DB", "Wasp", "--json"}    << false;
        QTest::newRow("check")            << QStringList{"check", "DB"}                     << false;
        // Showing "Striker" writes a note because two designs match. With standard error on
        // /dev/full, the note's failed write alone must give status 2.
        QTest::newRow("a note")           << QStringList{"show", "DB", "Striker", "--json"} << true;
        // clang-format on
    }
    void outputThatCannotBeWrittenFails() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, onStandardError);
        arguments.replaceInStrings("DB", m_db);
        const Result result = run(arguments, [onStandardError](QProcess& p) {
            if (onStandardError)
                p.setStandardErrorFile("/dev/full");
            else
                p.setStandardOutputFile("/dev/full");
        });
        QCOMPARE(result.status, 2);
        // Only when standard output failed can the reason be read. It must name standard output,
        // on one line.
        if (!onStandardError)
            QVERIFY2(result.err.startsWith("kestrum: ") && result.err.contains("standard output") &&
                         result.err.count(u'\n') == 1,
                     qPrintable(result.err));
    }

    // Stored names may hold anything: text output shows control characters escaped and counts
    // columns as the terminal does.
    void namesReachTheTerminalEscapedAndAligned() {
        QList<StoredDesign> designs;
        // Five names: one with a newline and an escape character, one with an emoji, one in
        // Japanese script, one with a mathematical letter outside the Basic Multilingual Plane,
        // and one with a combining accent. Each design is built as "x" and renamed before storing.
        for (const char* name : {"Evil\n\x1b[2Jfake line", "Tank 🚀", "戦車", "𝐀 Hunter", "Pa\u0301nzer"}) {
            StoredDesign d = StoredDesignCodec::fromSheet(*design("x", DesignSheet::Tracked, 20));
            d.name = QString::fromUtf8(name);
            designs.append(d);
        }
        const QString file = database("Names.Vhl", designs);
        // The expected escaped form: each control character is written as visible backslash text.
        const QString evil = QString::fromUtf8("Evil\\n\\x1b[2Jfake line");

        const Result list = run({"list", file, "--sort", "name"});
        QCOMPARE(list.status, 0);
        QVERIFY(!list.out.contains(QChar(0x1b)));
        const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.filter(evil + "  ").size(), 1);
        // Every row must fill 78 terminal columns. Wide characters count double and combining
        // marks count zero, so padding by string length would break the alignment.
        for (const QString& line : lines)
            QVERIFY2(CommandLineText::columns(line) == 78, qPrintable(line));

        // The raw name with its control characters is accepted as an argument and matches the
        // stored name exactly.
        const Result show = run({"show", file, QString::fromUtf8("Evil\n\x1b[2Jfake line")});
        QCOMPARE(show.status, 0);
        QVERIFY(!show.out.contains(QChar(0x1b)));
        QVERIFY2(show.out.contains(QRegularExpression("^Name: +" + QRegularExpression::escape(evil) + "$",
                                                      QRegularExpression::MultilineOption)),
                 qPrintable(show.out));

        // In JSON the escape character may appear only as a JSON escape. After parsing, the name
        // must come back exactly as stored.
        const Result json = run({"list", file, "--json", "--sort", "name"});
        QVERIFY(!json.out.contains(QChar(0x1b)));
        QStringList names;
        for (const QJsonValue& v : QJsonDocument::fromJson(json.out.toUtf8()).array())
            names.append(v["name"].toString());
        QVERIFY(names.contains(QString::fromUtf8("Evil\n\x1b[2Jfake line")));
    }

    void stoppedBySignalReportsIt_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("status");
        // Exit codes follow the shell convention of 128 plus the signal number: SIGINT is 2,
        // giving 130, and SIGTERM is 15, giving 143.
        QTest::newRow("Ctrl-C") << int(SIGINT) << 130;
        QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    }
    void stoppedBySignalReportsIt() {
        QFETCH(int, signal);
        QFETCH(int, status);
        // The 400-design database is built once and kept across both data rows, so the second row
        // skips the slow build.
        static QString file;
        if (file.isEmpty()) {
            QList<StoredDesign> many;
            for (int i = 0; i < 400; ++i) {
                StoredDesign d = StoredDesignCodec::fromSheet(*design("Many", DesignSheet::Wheeled, 20));
                d.name = QStringLiteral("Many %1").arg(i);
                many.append(d);
            }
            file = database("Many.Vhl", many);
        }
        const QString out = inFolder(QStringLiteral("signal-%1.pdf").arg(signal));
        QProcess process;
        process.setReadChannel(QProcess::StandardError);
        // With the read channel on standard error, waitForReadyRead wakes on the progress lines.
        process.start(m_program, {"export", file, "--all", "--one-file", "--to", out});
        // The first count of progress shows the run under way, past its start-up.
        QByteArray err;
        // The wait is up to a minute per read and stops at end of output. If the progress line
        // never comes, the check below fails.
        while (!err.contains("100 of 400") && process.waitForReadyRead(60000))
            err += process.readAllStandardError();
        QVERIFY2(err.contains("100 of 400"), err.constData());
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QVERIFY(process.waitForFinished(60000));
        err += process.readAllStandardError();
        // A normal exit with 128 plus the signal shows the program caught the signal, reported it
        // and exited, instead of being killed by it.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        QVERIFY2(err.contains("Stopped: "), err.constData());
        // The one-file PDF must not be left half-written after the stop.
        QVERIFY(!QFile::exists(out));
    }

    // A sheet that shows less than the design says so, and one that would lack items is not made.
    void exportTellsWhatASheetLeavesOut() {
        // 100 tons of tracked vehicle with eight added tons, and front armour spun up to at least
        // 95 points. That is more than the sheet's 90-point front box.
        auto bulwark = design("Bulwark", DesignSheet::Tracked, 100);
        for (int i = 0; i < 8; ++i)
            bulwark->PButAddATon_Click();
        while (bulwark->LFArm().value() < 95)
            bulwark->scrlFArm(DesignSheet::Spin::Up);
        const QString file = database("Armour.Vhl", {StoredDesignCodec::fromSheet(*bulwark)});
        const QString folder = inFolder("armour-sheets");
        const Result result = run({"export", file, "--all", "--to", folder});
        // A sheet that shows less than the design is a warning, not a failure. Status stays 0 and
        // the PDF is written.
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QVERIFY2(result.err.contains("kestrum: Bulwark (100 t, IS): ") &&
                     result.err.contains("can only print out 90 points of armor for the front side."),
                 qPrintable(result.err));
        QVERIFY(QFile::exists(QDir(folder).filePath("Bulwark (100 t, IS).pdf")));
    }

    void messagesNameTheirCause_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("out of range")      << QStringList{"show", "ODD", "Negative"}                 << "Negative (20 t, IS): cannot be read: The stored ammunition list is damaged: 'SRM 2 Ammo;-3;50' holds -3, which is out of range: a number above 0, up to 100 belongs";
        // A Base of "7" is outside the list positions 0 to 1, so the label shows the raw stored
        // value.
        QTest::newRow("unknown base")      << QStringList{"show", "ODD", "Based"}                    << "Based (20 t, 7): cannot be read: The stored field Base holds '7' where a list position from 0 to 1 belongs";
        // Base "1" is a valid position, but the design core refuses it as a property value. The
        // label shows it as Clan.
        QTest::newRow("base not offered")  << QStringList{"show", "ODD", "Clanner"}                  << "Clanner (20 t, Clan): cannot be read: Invalid property value: the stored field Base holds '1' (Clan)";
        // The target sits below a text file, so the folder cannot be made. The message must carry
        // the cause in brackets.
        QTest::newRow("folder not made")   << QStringList{"export", "ODD", "--all", "--to", "NOTES/sub"} << "the folder cannot be made (";
        // clang-format on
    }
    void messagesNameTheirCause() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        // The database of three broken designs is built once, on the first row, and kept for the
        // rest.
        static QString odd;
        if (odd.isEmpty()) {
            StoredDesign negative =
                StoredDesignCodec::fromSheet(*design("Negative", DesignSheet::Tracked, 20));
            negative.ammo = "SRM 2 Ammo;-3;50";
            StoredDesign based = StoredDesignCodec::fromSheet(*design("Based", DesignSheet::Tracked, 20));
            based.base = "7";
            StoredDesign clanner = StoredDesignCodec::fromSheet(*design("Clanner", DesignSheet::Tracked, 20));
            clanner.base = "1";
            odd = database("Odd.Vhl", {negative, based, clanner});
        }
        writeFile(inFolder("notes.txt"), "just some notes\n");
        arguments.replaceInStrings("ODD", odd).replaceInStrings("NOTES", inFolder("notes.txt"));
        const Result result = run(arguments);
        // Only a non-zero status is required, since a bad stored design and a folder failure may
        // end with different codes.
        QVERIFY(result.status != 0);
        QVERIFY2(result.err.startsWith("kestrum: ") && result.err.contains(says), qPrintable(result.err));
    }

    void aStoredBaseIsListedAsStored() {
        StoredDesign based = StoredDesignCodec::fromSheet(*design("Based", DesignSheet::Tracked, 20));
        based.base = "7";
        // list does not load the design, so a Base it cannot decode is printed as stored ("7")
        // instead of failing.
        const Result list = run({"list", database("Based.Vhl", {based})});
        QCOMPARE(list.status, 0);
        QVERIFY2(list.out.startsWith("Based ") && list.out.endsWith(" 7\n"), qPrintable(list.out));
    }

    // A disk that fills up is named once, in the program's words and with its cause.
    void aFullDiskIsOneLine() {
        const QString folder = inFolder("full");
        const Result result =
            run({"export", m_db, "Wasp", "--format", "png", "--to", folder}, [](QProcess& p) {
                p.setChildProcessModifier([] {
                    // With SIGXFSZ ignored, a write past the file-size limit fails with an error
                    // instead of killing the program. Without this line the test would see a
                    // crash.
                    std::signal(SIGXFSZ, SIG_IGN);
                    // 2000 bytes is the limit for each file the program writes, which one PNG page
                    // passes.
                    const rlimit limit{2000, 2000};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                });
            });
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.startsWith("kestrum: ") && result.err.count(u'\n') == 1, qPrintable(result.err));
        // The PNG library's own text must not reach the user. The program reports the failure
        // once, with the system's cause in brackets.
        QVERIFY2(result.err.contains("cannot be written (") && !result.err.contains("libpng"),
                 qPrintable(result.err));
        // The partly written image must be removed, leaving the target folder empty.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void interruptedExportLeavesNoPartialFile() {
        const QString out = inFolder("stopped");
        QDir().mkpath(out);
        QProcess process;
        process.start(m_program,
                      {"export", m_db, "--all", "--to", QDir(out).filePath("all.pdf"), "--one-file"});
        // SIGINT is sent as soon as the process starts, so it may arrive before or after the
        // program installs its handler. The test therefore accepts any exit status.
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

    // Designs leave one database as a design file and enter another unchanged: show prints
    // the same of both.
    void designFilesCarryDesignsBetweenDatabases() {
        // A database as the program keeps it: one design of a name and base.
        QList<StoredDesign> designs;
        // Three designs of different type and tonnage. Their tonnages (50, 20, 10) are distinct,
        // so byTons can key them.
        for (const auto& [name, type, tons] :
             {std::tuple{"Striker", DesignSheet::Tracked, 50},
              std::tuple{"Skimmer", DesignSheet::Hovercraft, 20}, std::tuple{"Wasp", DesignSheet::VTOL, 10}})
            designs.append(StoredDesignCodec::fromSheet(*design(name, type, tons)));
        const QString from = database("Mine.vhl", designs);
        const QString file = inFolder("shared.json");
        // JSON export writes one design file that holds every design.
        QCOMPARE(run({"export", from, "--all", "--format", "json", "--to", file}).status, 0);
        const QString to = database("Theirs.vhl", {});
        // Import into an empty database must take all three and say so on standard error.
        const Result imported = run({"import", to, file});
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        QVERIFY2(imported.err.contains("3 designs imported"), qPrintable(imported.err));
        const Result mine = run({"show", from, "*", "--json"});
        const Result theirs = run({"show", to, "*", "--json"});
        QCOMPARE(theirs.status, 0);
        QCOMPARE(QJsonDocument::fromJson(theirs.out.toUtf8()).array().size(), 3);
        // Keys each design by tonnage, so the two show outputs are compared regardless of their
        // order.
        const auto byTons = [](const QString& out) {
            QMap<double, QJsonObject> map;
            for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).array())
                map.insert(v["tons"].toDouble(), v.toObject());
            return map;
        };
        QCOMPARE(byTons(theirs.out), byTons(mine.out));

        // A second import clashes: named, status 2, nothing written; --replace writes over.
        const QByteArray before = contents(to);
        const Result clash = run({"import", to, file});
        QCOMPARE(clash.status, 2);
        QVERIFY2(clash.err.contains("Striker (") && clash.err.contains("is stored in the database already"),
                 qPrintable(clash.err));
        QCOMPARE(contents(to), before);
        // Exactly status 0 and no output on either stream: --quiet hides the count note, and
        // --replace avoids the clash.
        QCOMPARE(run({"import", to, file, "--replace", "--quiet"}), (Result{0, {}, {}}));
        // Three text lines: replacing must not duplicate designs.
        QCOMPARE(run({"list", to}).out.count(u'\n'), 3);

        // To standard output, the same document.
        const Result piped = run({"export", from, "--all", "--format", "json", "--to", "-"});
        QCOMPARE(piped.status, 0);
        QCOMPARE(piped.out.toUtf8(), contents(file));
    }

    void aBadDesignFileIsRefusedWhole() {
        const QString to = database("Guarded.vhl", {});
        const QString file = inFolder("hostile.json");
        // A JSON export of a design with an unknown item succeeds. The items travel as stored and
        // are only checked on import.
        QCOMPARE(run({"export", m_db, "Wasp", "Oddity", "--format", "json", "--to", file}).status, 0);
        const QByteArray before = contents(to);
        const Result result = run({"import", to, file});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.startsWith("kestrum: ") && result.err.count(u'\n') == 1, qPrintable(result.err));
        // Designs in the file are counted from 1, so Oddity, named second, is design 2. One bad
        // design stops the whole import, and Wasp is not written either.
        QVERIFY2(
            result.err.contains("design 2 (\"Oddity\"): the item \"Plasma Whip\" is not in the weapon data"),
            qPrintable(result.err));
        QCOMPARE(contents(to), before);
        // Export writes over design files only.
        writeFile(inFolder("notes.json"), "my notes");
        // A .json file that is not a design file must not be overwritten. Status 2 and its bytes
        // unchanged.
        const Result over = run({"export", m_db, "Wasp", "--format", "json", "--to", inFolder("notes.json")});
        QCOMPARE(over.status, 2);
        QCOMPARE(contents(inFolder("notes.json")), QByteArray("my notes"));
    }

    void namesTakeShellWildcards_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        // clang-format off
        QTest::newRow("prefix")           << QStringList{"check", "DB", "Str*"}     << "2 of 2 designs passed.\n";
        QTest::newRow("suffix, any case") << QStringList{"check", "DB", "*ASP"}     << "1 of 1 designs passed.\n";
        QTest::newRow("one character")    << QStringList{"check", "DB", "W?sp"}     << "1 of 1 designs passed.\n";
        // Patterns must match the whole name, so "trike*" finds no Striker. The run fails with
        // status 2 and nothing on standard output.
        QTest::newRow("whole names only") << QStringList{"check", "DB", "trike*"}   << "";
        // clang-format on
    }
    void namesTakeShellWildcards() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        arguments.replaceInStrings("DB", m_db);
        const Result result = run(arguments);
        QCOMPARE(result.out, out);
        // Every matching row passes its check, so a match means status 0.
        QCOMPARE(result.status, out.isEmpty() ? 2 : 0);
        // A pattern is meant to match several: no note about it.
        QVERIFY2(out.isEmpty() || result.err.isEmpty(), qPrintable(result.err));
    }

    void quietKeepsErrorsOnly() {
        const Result noisy = run({"show", m_db, "striker"});
        QVERIFY(noisy.err.contains("matches 2 designs"));
        const Result quiet = run({"show", m_db, "striker", "--quiet"});
        QCOMPARE(quiet.status, 0);
        QCOMPARE(quiet.err, QString());
        // --quiet changes only standard error. The designs shown are the same.
        QCOMPARE(quiet.out, noisy.out);
        const Result failed = run({"show", m_db, "Nobody", "--quiet"});
        // Errors are still reported under --quiet.
        QCOMPARE(failed.status, 2);
        QVERIFY(failed.err.startsWith("kestrum: "));
    }

    void anEmptyTableIsANote() {
        const QString empty = database("Empty.vhl", {});
        const Result list = run({"list", empty});
        // An empty table is not an error: status 0 and no output, with only a note on standard
        // error.
        QCOMPARE(list.status, 0);
        QCOMPARE(list.out, QString());
        QVERIFY2(list.err.startsWith("kestrum: ") && list.err.contains("holds no designs"),
                 qPrintable(list.err));
        QCOMPARE(run({"list", empty, "--quiet"}).err, QString());
        const Result json = run({"list", empty, "--json"});
        // JSON still gives a valid, empty array, so scripts can parse it.
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).array().size(), 0);
        const Result exported = run({"export", empty, "--all", "--to", inFolder("none")});
        // An export with nothing to write counts as a partial failure, status 1, and not as bad
        // input.
        QCOMPARE(exported.status, 1);
        QVERIFY2(exported.err.contains("nothing to export"), qPrintable(exported.err));
    }

    // The paper of the user's country unless asked for, and each PDF titled with its design.
    void sheetsGoOnThePaperOfTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("paper");
        // clang-format off
        QTest::newRow("United States")   << "en_US.UTF-8" << QStringList{}                   << "(letter)";
        QTest::newRow("Canada")          << "fr_CA.UTF-8" << QStringList{}                   << "(letter)";
        QTest::newRow("Germany")         << "de_DE.UTF-8" << QStringList{}                   << "(A4)";
        QTest::newRow("Britain")         << "en_GB.UTF-8" << QStringList{}                   << "(A4)";
        QTest::newRow("asked for A4")    << "en_US.UTF-8" << QStringList{"--paper", "a4"}     << "(A4)";
        QTest::newRow("asked for Letter")<< "de_DE.UTF-8" << QStringList{"--paper", "letter"} << "(letter)";
        // clang-format on
    }
    void sheetsGoOnThePaperOfTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, options);
        QFETCH(QString, paper);
        const QString pdf = inFolder("paper.pdf");
        // The PDF goes to standard output with "-", and the run redirects that into a file to
        // inspect.
        const Result result =
            run(QStringList{"export", m_db, "Wasp", "--to", "-"} + options, [&](QProcess& p) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                // LC_ALL overrides every locale category, and LC_PAPER sets the paper category
                // alone. Both are removed so LANG decides the paper size unless --paper is given.
                env.remove("LC_ALL");
                env.remove("LC_PAPER");
                env.insert("LANG", locale);
                p.setProcessEnvironment(env);
                p.setStandardOutputFile(pdf);
            });
        QCOMPARE(result.status, 0);
        QString error;
        // pdfinfo reports the page size, with the paper's name in brackets, and the document title
        // from the PDF's metadata.
        const QString info = PdfText::run("pdfinfo", {pdf}, &error);
        QVERIFY2(info.contains(QRegularExpression("Page size: .*" + QRegularExpression::escape(paper))),
                 qPrintable(info + error));
        QVERIFY2(info.contains(QRegularExpression("Title: +Wasp\n")), qPrintable(info));
    }
};

// A test main without a GUI application. The design sheets are driven through the scripted UI, and
// no windows are shown.
QTEST_GUILESS_MAIN(tst_CommandLineRun)
#include "tst_commandlinerun.moc"
