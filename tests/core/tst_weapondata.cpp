#include "catalogue/WeaponData.h"
#include "library/KError.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "platform/TextFold.h"
#include "ScriptedUi.h"

#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Rows = QList<QStringList>; // Base, Level, Name, Type, Heat, Dam, Min, Short, Med, Long, Ton, Crits,
                                 // Ammo, CV, Cost

QStringList item(const QString& base, const QString& level, const QString& name, const QString& type,
                 const QString& ton = QStringLiteral("1")) {
    return {base, level, name, type, "3", "5", "-", "1-3", "4-6", "7-9", ton, "1", "-", "46", "40000"};
}

const QString kRenamedTail =
    QStringLiteral(".\r\n\r\nYou can get a new weapon database from the FTP site where you "
                   "got the vehicle designer.");

} // namespace

class TestWeaponData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void missingFile();
    void nameInOtherLetterCase();
    void certificationDiffersInCase();
    void notADatabase();
    void noWeaponsTable();
    void weaponsTableWithoutBase();
    void renameRefused();
    void baseWithoutRows();
    void rowOrderAndTexts();
    void rowsWithoutNameTypeOrTon();
    void shippedFile();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A weapon data file in the program folder, made through the program's own database layer.
    void makeFile(const QString& name, const QString& certification, const Rows& rows,
                  bool withWeapons = true);
    QString log() const;
    QStringList titles() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestWeaponData::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Program::setFolder(m_dir->path());
    m_ui = std::make_unique<ScriptedUi>();
    WeaponData::wWeapDataFailed = false;
    // Left over from an earlier load: every load starts by emptying the tables.
    const CatalogueTable stale{item("IS", "1", "Stale", "Energy").mid(1)};
    WeaponData::astrClanWpns = stale;
    WeaponData::astrISWpns = stale;
    WeaponData::astrCustomWpns = stale;
}

void TestWeaponData::cleanup() {
    m_ui.reset();
    m_dir.reset();
}

void TestWeaponData::makeFile(const QString& name, const QString& certification, const Rows& rows,
                              bool withWeapons) {
    Database db = Database::create(path(name));
    db.defineTable(QStringLiteral("tblCertification"), {{QStringLiteral("Certification")}});
    RecordSet cert = db.openRecordSet(QStringLiteral("tblCertification"), RecordSet::Updatable);
    cert.addNew();
    cert.setField(QStringLiteral("Certification"), certification);
    cert.update();
    if (!withWeapons) return;
    const QStringList fields = WeaponData::weaponFieldNames();
    QList<FieldDef> defs;
    for (const QString& f : fields)
        defs.append({f});
    db.defineTable(QStringLiteral("tblWeapons"), defs);
    RecordSet rs = db.openRecordSet(QStringLiteral("tblWeapons"), RecordSet::Updatable);
    for (const QStringList& row : rows) {
        rs.addNew();
        for (int i = 0; i < fields.size(); ++i)
            rs.setField(fields.at(i), row.at(i));
        rs.update();
    }
}

QString TestWeaponData::log() const {
    QFile f(path(QStringLiteral("The Vehicle Kestrum.Log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList TestWeaponData::titles() const {
    QStringList out;
    for (const ScriptedUi::Message& m : std::as_const(m_ui->messages))
        out << m.title;
    return out;
}

void TestWeaponData::missingFile() {
    // A file of another name and a folder of the right name are not the weapon data file.
    makeFile(QStringLiteral("WeapData.Old"), WeaponData::certificationText(),
             {item("IS", "1", "Laser", "Energy")});
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("WeapData.Bin")));

    WeaponData::zLoadWeaponData();

    QVERIFY(WeaponData::wWeapDataFailed);
    QCOMPARE(m_ui->messages.size(), 1);
    const ScriptedUi::Message& m = m_ui->messages.first();
    QCOMPARE(m.title, QStringLiteral("No weapon file"));
    QCOMPARE(m.text,
             QStringLiteral("The weapon database file: WeapData.Bin is missing, you cannot use the vehicle "
                            "designer without the weapon database."));
    QCOMPARE(m.icon, MsgIcon::Stop);
    QCOMPARE(m.buttons, MsgButtons::Ok);
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(WeaponData::astrISWpns.isEmpty() && WeaponData::astrClanWpns.isEmpty() &&
            WeaponData::astrCustomWpns.isEmpty());
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
}

void TestWeaponData::nameInOtherLetterCase() {
    makeFile(QStringLiteral("weapdata.BIN"), WeaponData::certificationText(),
             {item("IS", "1", "Medium Laser", "Energy")});
    WeaponData::zLoadWeaponData();
    QVERIFY(!WeaponData::wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(WeaponData::astrISWpns.size(), 1);
    QCOMPARE(WeaponData::astrISWpns.first().at(CatalogueField::Name), QStringLiteral("Medium Laser"));
    QVERIFY(QFile::exists(path(QStringLiteral("weapdata.BIN"))));
    QCOMPARE(m_ui->statusTexts.last(), QString());
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
}

void TestWeaponData::certificationDiffersInCase() {
    // A refused file replaces the WeapData.Bad of an earlier refusal, whatever its letter case.
    QString cert = WeaponData::certificationText();
    cert[0] = cert.at(0).toLower();
    QFile older(path(QStringLiteral("weapdata.bad")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older refused file");
    older.close();
    makeFile(QStringLiteral("WeapData.Bin"), cert, {item("IS", "1", "Medium Laser", "Energy")});

    WeaponData::zLoadWeaponData();

    QVERIFY(WeaponData::wWeapDataFailed);
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("weapdata.bad"))));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(Database::open(path(QStringLiteral("WeapData.Bad"))).hasTable(QStringLiteral("tblWeapons")));

    const QString text =
        QStringLiteral("The weapons database has become corrupt and could not be ceritified.\r\n"
                       "The file has been renamed from WeapData.Bin to ") +
        path(QStringLiteral("WeapData.Bad")) + kRenamedTail;
    QCOMPARE(titles(), QStringList{QStringLiteral("Database corrupt")});
    QCOMPARE(m_ui->messages.first().text, text);
    QCOMPARE(m_ui->messages.first().icon, MsgIcon::Stop);
    QVERIFY(log().contains(text + QStringLiteral("\r\n")));
    QVERIFY(WeaponData::astrISWpns.isEmpty());
}

void TestWeaponData::notADatabase() {
    QFile f(path(QStringLiteral("WeapData.Bin")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("this is not a database at all\n").repeated(100));
    f.close();

    WeaponData::zLoadWeaponData();

    QVERIFY(WeaponData::wWeapDataFailed);
    QCOMPARE(titles(), QStringList({Program::applicationTitle(), QStringLiteral("Database corrupt")}));
    QVERIFY2(m_ui->messages.first().text.startsWith(
                 QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (26) : ")),
             qPrintable(m_ui->messages.first().text));
    QVERIFY(m_ui->messages.at(1).text.contains(QStringLiteral("could not be ceritified")));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

void TestWeaponData::noWeaponsTable() {
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(), {}, false);

    WeaponData::zLoadWeaponData();

    QVERIFY(WeaponData::wWeapDataFailed);
    QCOMPARE(titles(), QStringList({Program::applicationTitle(), Program::applicationTitle(),
                                    Program::applicationTitle(), QStringLiteral("Database corrupt")}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_ui->messages.at(i).text.startsWith(
            QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (")));
    const QString text = QStringLiteral("The weapons database has become corrupt and cannot be used. "
                                        "The file has been renamed from WeapData.Bin to ") +
                         path(QStringLiteral("WeapData.Bad")) + kRenamedTail;
    QCOMPARE(m_ui->messages.last().text, text);
    QVERIFY(log().contains(text));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

// A weapons table the queries cannot use is as bad as a missing one: nothing is loaded, the
// file is set aside and the program ends, rather than starting with a partial catalogue.
void TestWeaponData::weaponsTableWithoutBase() {
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(), {}, false);
    {
        Database db = Database::open(path(QStringLiteral("WeapData.Bin")));
        db.defineTable(QStringLiteral("tblWeapons"), {{QStringLiteral("Name")}, {QStringLiteral("Type")}});
    }

    WeaponData::zLoadWeaponData();

    QVERIFY(WeaponData::wWeapDataFailed);
    QCOMPARE(titles().last(), QStringLiteral("Database corrupt"));
    QVERIFY(m_ui->messages.last().text.startsWith(
        QStringLiteral("The weapons database has become corrupt and cannot be used. ")));
    QVERIFY(WeaponData::astrClanWpns.isEmpty());
    QVERIFY(WeaponData::astrISWpns.isEmpty());
    QVERIFY(WeaponData::astrCustomWpns.isEmpty());
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

// The refused file cannot take the name WeapData.Bad: the failure is reported, and the message
// still names WeapData.Bad.
void TestWeaponData::renameRefused() {
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("WeapData.Bad/kept")));
    makeFile(QStringLiteral("WeapData.Bin"), QStringLiteral("Someone else's data"), {});

    WeaponData::zLoadWeaponData();

    QVERIFY(WeaponData::wWeapDataFailed);
    QCOMPARE(titles(), QStringList({Program::applicationTitle(), QStringLiteral("Database corrupt")}));
    QVERIFY(m_ui->messages.first().text.startsWith(
        QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (75) : ")));
    QVERIFY(m_ui->messages.last().text.contains(
        QStringLiteral(" to ") + path(QStringLiteral("WeapData.Bad")) + QStringLiteral(".\r\n")));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bin"))));
    QVERIFY(QFileInfo(path(QStringLiteral("WeapData.Bad"))).isDir());
}

void TestWeaponData::baseWithoutRows() {
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("IS", "1", "Medium Laser", "Energy"), item("Custom", "2", "Pet Laser", "Energy"),
              item("custom", "3", "Odd Case Base", "Energy")});

    WeaponData::zLoadWeaponData();

    QVERIFY(!WeaponData::wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(WeaponData::astrClanWpns.isEmpty());
    QCOMPARE(WeaponData::astrISWpns.size(), 1);
    // The base is compared in the files' text order, letter case not counting.
    QCOMPARE(WeaponData::astrCustomWpns.size(), 2);
    QCOMPARE(m_ui->statusTexts, QStringList({QStringLiteral("Setting up weapon data..."),
                                             QStringLiteral("Setting up IS Weapons..."), QString()}));
    QCOMPARE(m_ui->pointers.first(), Pointer::Busy);
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
}

void TestWeaponData::rowOrderAndTexts() {
    QStringList odd = item("Clan", "", "Flamer", "Energy");
    odd[4] = QString(); // Heat without a value
    odd[12] = QStringLiteral("  ");
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("Clan", "2", "CASE", "Equipment"), item("Clan", "2", "SRM 2", "Missile"),
              item("Clan", "2", "Cargo Space", "Equipment"), item("Clan", "2", "ER Large Laser", "Energy"),
              item("Clan", "2", "Active Probe", "equipment"), odd, item("Clan", "2", "AC/2", "Ballistic"),
              item("Clan", "2", "AC/10", "Ballistic")});

    WeaponData::zLoadWeaponData();

    QStringList names;
    for (const CatalogueRow& row : std::as_const(WeaponData::astrClanWpns)) {
        QCOMPARE(row.size(), CatalogueField::Count);
        names << row.at(CatalogueField::Name);
    }
    QCOMPARE(names, QStringList({"AC/10", "AC/2", "ER Large Laser", "Flamer", "Active Probe", "Cargo Space",
                                 "CASE", "SRM 2"}));
    const CatalogueRow flamer = WeaponData::astrClanWpns.at(3);
    QCOMPARE(flamer.at(CatalogueField::Level), QString()); // an empty level stays empty
    QCOMPARE(flamer.at(CatalogueField::Heat), QStringLiteral("-"));
    QCOMPARE(flamer.at(CatalogueField::Ammo), QStringLiteral("-"));
    QCOMPARE(flamer.at(CatalogueField::Short), QStringLiteral("1-3"));
    QCOMPARE(flamer.at(CatalogueField::Cost), QStringLiteral("40000"));
}

void TestWeaponData::rowsWithoutNameTypeOrTon() {
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("IS", "1", "", "Energy"), item("IS", "1", "No Type", ""),
              item("IS", "1", "No Ton", "Energy", " "), item("IS", "1", "Kept", "Energy")});

    WeaponData::zLoadWeaponData();

    QVERIFY(!WeaponData::wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(WeaponData::astrISWpns.size(), 1);
    QCOMPARE(WeaponData::astrISWpns.first().at(CatalogueField::Name), QStringLiteral("Kept"));
    const QString logged = log();
    QCOMPARE(logged.count(QStringLiteral("without a Name, Type or Ton")), 3);
    QVERIFY(logged.contains(QStringLiteral("No Type")));
}

void TestWeaponData::shippedFile() {
    const QString shipped = QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin");
    QVERIFY2(QFile::exists(shipped), "build the weapdata target first");
    QVERIFY(QFile::copy(shipped, path(QStringLiteral("WeapData.Bin"))));

    WeaponData::zLoadWeaponData();

    QVERIFY(!WeaponData::wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(WeaponData::astrClanWpns.size(), 58);
    QCOMPARE(WeaponData::astrISWpns.size(), 83);
    QVERIFY(WeaponData::astrCustomWpns.isEmpty());
    for (const CatalogueTable* table : {&WeaponData::astrClanWpns, &WeaponData::astrISWpns}) {
        QStringList names;
        for (int i = 0; i < table->size(); ++i) {
            const CatalogueRow& row = table->at(i);
            names << row.at(CatalogueField::Name);
            for (const QString& value : row.mid(CatalogueField::Name))
                QVERIFY(!value.isEmpty());
            if (i == 0) continue;
            const CatalogueRow& prev = table->at(i - 1);
            const int byType = TextFold::compare(prev.at(CatalogueField::Type), row.at(CatalogueField::Type));
            QVERIFY(byType < 0 || (byType == 0 && TextFold::compare(prev.at(CatalogueField::Name),
                                                                    row.at(CatalogueField::Name)) <= 0));
        }
        QVERIFY(names.indexOf(QStringLiteral("Cargo Space")) >= 0);
        QVERIFY(names.indexOf(QStringLiteral("Cargo Space")) < names.indexOf(QStringLiteral("CASE")));
    }
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

QTEST_GUILESS_MAIN(TestWeaponData)
#include "tst_weapondata.moc"
