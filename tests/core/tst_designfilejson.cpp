// Design files: what the writer puts down reads back as the same stored rows, and a file from
// elsewhere is refused whole, with the design and the field named, before anything is stored.
#include "tst_vehicledb_fixture.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "shell/DesignFile.h"
#include "shell/DesignFileImport.h"
#include "shell/DesignFileJson.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class tst_DesignFileJson : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    Catalogue m_catalogue;
    StoringServices m_services{m_catalogue, *m_ui};
    QList<StoredDesign> m_designs; // one of each vehicle type, with ammunition and cargo

    // A design as the user builds it: armor, a weapon (in the turret where there is one), a
    // launcher with a ton of ammunition, and cargo.
    StoredDesign build(const QString& name, DesignSheet::VehicleType type, bool turret, int tons) {
        DesignSheet s(m_services);
        s.loadNewDesign();
        s.CmboType_Click(type);
        if (type != DesignSheet::VTOL) {
            s.CmboLevel_Click(1);
            s.CmboEng_Click(DesignSheet::XLFusion);
        }
        while (s.wTonnage() < tons)
            s.scrlTons(DesignSheet::Spin::Up);
        s.TName_Change(name);
        if (type == DesignSheet::VTOL) {
            s.scrlVTOLFront(DesignSheet::Spin::Up);
            s.scrlVTOLRotor(DesignSheet::Spin::Up);
        } else {
            s.CBoxTurret_Click(turret);
            s.PButAddATon_Click();
            s.scrlFArm(DesignSheet::Spin::Up);
            if (turret) s.scrlTArm(DesignSheet::Spin::Up);
        }
        [&] { QVERIFY(vdb::addLoad(s, *m_ui, turret)); }();
        return StoredDesignCodec::fromSheet(s);
    }

    QString newDatabase(const QString& name) {
        const QString path = m_dir.filePath(name);
        makeVehicleFile(path);
        return path;
    }

    static QList<StoredDesign> rows(const QString& path) {
        QList<StoredDesign> list;
        const DesignFile file = DesignFile::read(path);
        for (const DesignFile::Entry& entry : file.entries())
            list.append(entry.design);
        return list;
    }

    static QByteArray fileOf(const QList<StoredDesign>& designs) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        DesignFileJson::Writer writer(buffer);
        for (const StoredDesign& d : designs)
            writer.add(d);
        writer.finish();
        return buffer.data();
    }

    QList<StoredDesign> readBytes(const QByteArray& bytes) const {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return DesignFileJson::read(buffer, QStringLiteral("designs.json"), m_catalogue);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(vdb::loadCatalogue(m_dir.path(), m_catalogue, *m_ui));
        m_designs = {build("Bulldog", DesignSheet::Tracked, true, 60),
                     build("Roadrunner", DesignSheet::Wheeled, true, 30),
                     build("Skimmer", DesignSheet::Hovercraft, false, 20),
                     build("Kestrel", DesignSheet::VTOL, false, 20)};
        QCOMPARE(m_ui->unscripted, 0);
        for (const StoredDesign& d : std::as_const(m_designs)) {
            QVERIFY2(!d.ammo.isEmpty() && d.weapons.contains("Cargo Space;Body;"), qPrintable(d.weapons));
            StoredDesignCodec::check(d, StoredDesignCodec::Naming::Stored);
        }
    }

    void cleanupTestCase() {}

    // Every design of a database, written to a design file and imported into a new database,
    // gives rows equal field by field.
    void aRoundTripChangesNothing() {
        const QString from = newDatabase("From.vhl");
        {
            Database db = Database::open(from);
            RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
            for (const StoredDesign& d : std::as_const(m_designs)) {
                rs.addNew();
                StoredDesignCodec::write(d, rs);
                rs.update();
            }
        }
        const QByteArray file = fileOf(rows(from));
        const QString to = newDatabase("To.vhl");
        Database db = Database::open(to);
        const DesignFileImport::Counts counts = DesignFileImport::store(
            db, readBytes(file), [](const StoredDesign&) { return DesignFileImport::Clash::Refuse; });
        db.close();
        QCOMPARE(counts.added, 4);
        QCOMPARE(rows(to), m_designs);
        QCOMPARE(rows(to), rows(from));
    }

    // One set of keys for every vehicle type: the rotor is a location like the others and a
    // location the vehicle lacks is null.
    void everyDesignHasTheSameKeys() {
        const QJsonObject doc = QJsonDocument::fromJson(fileOf(m_designs)).object();
        QCOMPARE(doc["program"].toString(), QString("Vehicle Kestrum"));
        QCOMPARE(doc["format"].toInt(), 1);
        const QJsonArray designs = doc["designs"].toArray();
        QCOMPARE(designs.size(), 4);
        for (const QJsonValue& d : designs) {
            QCOMPARE(d.toObject().keys(), designs.first().toObject().keys());
            QCOMPARE(d["armor"].toObject().keys(), designs.first()["armor"].toObject().keys());
            QVERIFY(d["tons"].isDouble());
            QVERIFY(d["items"].toArray().first()["tons"].isNull());
            QVERIFY(d["items"].toArray().last()["tons"].toDouble() > 0);
            QCOMPARE(d["ammo"].toArray().first()["tons"].toDouble(), 1.0);
        }
        QVERIFY(designs.at(0)["armor"]["turret"].isDouble());
        QVERIFY(designs.at(0)["armor"]["rotor"].isNull());
        QVERIFY(designs.at(2)["armor"]["turret"].isNull());
        QVERIFY(designs.at(3)["armor"]["turret"].isNull());
        QVERIFY(designs.at(3)["armor"]["rotor"].isDouble());
        QCOMPARE(designs.at(3)["type"].toString(), QString("VTOL"));
        QCOMPARE(designs.at(0)["engine"].toString(), QString("XL Fusion Engine"));
    }

    void aHostileFileIsRefusedWhole_data() {
        QTest::addColumn<QString>("key"); // the field of the second design to change; "" for none
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("file"); // $D stands for the designs
        QTest::addColumn<QString>("says");
        const QByteArray good = "{\"program\": \"Vehicle Kestrum\", \"format\": 1, \"designs\": $D}";
        // clang-format off
        QTest::newRow("bad version")       << "" << QByteArray() << QByteArray("{\"program\": \"Vehicle Kestrum\", \"format\": 2, \"designs\": $D}") << "format 2; this program reads format 1";
        QTest::newRow("version as text")   << "" << QByteArray() << QByteArray("{\"program\": \"Vehicle Kestrum\", \"format\": \"1\", \"designs\": $D}") << "format \"?\"";
        QTest::newRow("no version")        << "" << QByteArray() << QByteArray("{\"designs\": $D, \"program\": \"Vehicle Kestrum\"}") << "holds no \"format\"";
        QTest::newRow("other program")     << "" << QByteArray() << QByteArray("{\"program\": \"Paint\", \"format\": 1, \"designs\": $D}") << "is not a design file of Vehicle Kestrum";
        QTest::newRow("not JSON")          << "" << QByteArray() << QByteArray("Name;Location\n") << "a design file is a JSON object";
        QTest::newRow("cut short")         << "" << QByteArray() << QByteArray("{\"program\": \"Vehicle Kestrum\", \"format\": 1, \"designs\": [{\"name\": \"X\"") << "the file ends";
        QTest::newRow("more after it")     << "" << QByteArray() << good + "{}" << "more after the end";
        QTest::newRow("tons as text")      << "tons"          << QByteArray("\"sixty\"")      << good << "design 2 (\"Roadrunner\"): The field \"tons\" holds a text where a number belongs";
        QTest::newRow("tons not whole")    << "tons"          << QByteArray("30.5")           << good << "The field \"tons\" holds '30.5' where a whole number from 1 to 100 belongs";
        QTest::newRow("level 4")           << "level"         << QByteArray("4")              << good << "The field \"level\" holds 4 where 1, 2 or 3 belongs";
        QTest::newRow("unknown base")      << "base"          << QByteArray("\"Periphery\"")  << good << "The field \"base\" holds \"Periphery\" where one of";
        QTest::newRow("items not a list")  << "items"         << QByteArray("{}")             << good << "The field \"items\" holds an object where a list belongs";
        QTest::newRow("unknown field")     << "colour"        << QByteArray("\"red\"")        << good << "The field \"colour\" is not a field of a design";
        QTest::newRow("field twice")       << "name"          << QByteArray("TWICE")          << good << "the field \"name\" is given twice";
        QTest::newRow("missing field")     << "ammo"          << QByteArray("MISSING")        << good << "The field \"ammo\" is missing";
        QTest::newRow("unknown item")      << "items"         << QByteArray("[{\"name\": \"Plasma Whip\", \"location\": \"Front Side\", \"tons\": null}]") << good << "the item \"Plasma Whip\" is not in the weapon data";
        QTest::newRow("no such location")  << "items"         << QByteArray("[{\"name\": \"Medium Laser\", \"location\": \"Roof\", \"tons\": null}]") << good << "names a location this vehicle does not have";
        QTest::newRow("tons on a laser")   << "items"         << QByteArray("[{\"name\": \"Medium Laser\", \"location\": \"Front Side\", \"tons\": 1}]") << good << "\"items[0].tons\" is not null, but only cargo has tons";
        QTest::newRow("separator in name") << "items"         << QByteArray("[{\"name\": \"Laser,Laser\", \"location\": \"Front Side\", \"tons\": null}]") << good << "a stored list cannot hold";
        QTest::newRow("rotor on wheels")   << "armor.rotor"   << QByteArray("3")              << good << "only a VTOL has a rotor";
        QTest::newRow("armor out of range")<< "armor.front"   << QByteArray("-1")             << good << "The field \"armor.front\" holds '-1'";
        QTest::newRow("name too long")     << "name"          << QByteArray("\"" + QByteArray(51, 'N') + "\"") << good << "The field \"name\" holds 51 characters, more than its 50";
        QTest::newRow("NUL in a name")     << "name"          << QByteArray("\"A\\u0000B\"")  << good << "The field \"name\" holds a NUL character";
        QTest::newRow("10 MB name")        << "name"          << QByteArray("\"" + QByteArray(10 << 20, 'N') + "\"") << good << "the field \"name\" is longer than any design holds";
        QTest::newRow("100,000 items")     << "items"         << "[" + QByteArray("{\"name\": \"Medium Laser\", \"location\": \"Front Side\", \"tons\": null},").repeated(100000).chopped(1) + "]" << good << "the field \"items\" is longer than any design holds";
        // clang-format on
    }
    void aHostileFileIsRefusedWhole() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, file);
        QFETCH(QString, says);
        // The first design is good: what is refused is the whole file, never a part of it.
        QByteArray designs = "[";
        for (int i = 0; i < 2; ++i) {
            QByteArray text =
                QJsonDocument(StoredDesignCodec::toJson(m_designs.at(i))).toJson(QJsonDocument::Compact);
            if (i == 1 && !key.isEmpty()) {
                QJsonObject o = StoredDesignCodec::toJson(m_designs.at(i));
                const QJsonValue v = QJsonDocument::fromJson("[" + value + "]").array().first();
                if (value == "MISSING") {
                    o.remove(key);
                } else if (key.startsWith("armor.")) {
                    QJsonObject armour = o["armor"].toObject();
                    armour[key.mid(6)] = v;
                    o["armor"] = armour;
                } else if (value != "TWICE") {
                    o[key] = v;
                }
                text = QJsonDocument(o).toJson(QJsonDocument::Compact);
                if (value == "TWICE") text.insert(1, "\"" + key.toUtf8() + "\":\"Again\",");
            }
            designs += (i ? "," : "") + text;
        }
        designs += "]";
        file.replace("$D", designs);

        const QString path = newDatabase(QStringLiteral("Hostile.vhl"));
        try {
            const QList<StoredDesign> read = readBytes(file);
            QFAIL(qPrintable(QStringLiteral("read %1 designs").arg(read.size())));
        } catch (const FileProblem& problem) {
            QVERIFY2(problem.text.startsWith("designs.json: "), qPrintable(problem.text));
            QVERIFY2(problem.text.contains(says), qPrintable(problem.text.left(300)));
            QVERIFY2(problem.text.size() < 400, "a message stays short whatever the file holds");
        }
        QVERIFY(rows(path).isEmpty());
    }

    void clashesAreDecidedOneByOne() {
        const QString path = newDatabase("Clash.vhl");
        Database db = Database::open(path);
        using DesignFileImport::Clash;
        const auto refuse = [](const StoredDesign&) { return Clash::Refuse; };
        DesignFileImport::store(db, {m_designs.at(0)}, refuse);
        QCOMPARE(DesignFileImport::clashes(db, m_designs), QList<int>{0});

        // Without leave to replace, a clash names the design and nothing is written.
        StoredDesign renamed = m_designs.at(0);
        renamed.name = "  bulldog ";
        renamed.speed = "1";
        try {
            DesignFileImport::store(db, {m_designs.at(1), renamed}, refuse);
            QFAIL("a clash was stored");
        } catch (const FileProblem& problem) {
            QCOMPARE(problem.text,
                     QString("bulldog (60 t, IS) is stored in the database already; nothing was imported"));
        }
        QCOMPARE(rows(path), QList<StoredDesign>{m_designs.at(0)});

        // Kept and replaced as decided; a design twice in one file is refused.
        StoredDesign faster = m_designs.at(0);
        faster.speed = "1";
        DesignFileImport::Counts counts = DesignFileImport::store(
            db, {m_designs.at(1), faster}, [](const StoredDesign&) { return Clash::Keep; });
        QCOMPARE(counts.kept, 1);
        QCOMPARE(rows(path), (QList<StoredDesign>{m_designs.at(0), m_designs.at(1)}));
        counts = DesignFileImport::store(db, {faster}, [](const StoredDesign&) { return Clash::Replace; });
        QCOMPARE(counts.replaced, 1);
        QCOMPARE(rows(path), (QList<StoredDesign>{faster, m_designs.at(1)}));
        QVERIFY_THROWS_EXCEPTION(FileProblem,
                                 DesignFileImport::store(db, {m_designs.at(2), m_designs.at(2)}, refuse));
        QCOMPARE(rows(path).size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_DesignFileJson)
#include "tst_designfilejson.moc"
