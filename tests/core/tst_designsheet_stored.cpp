// The stored equipment lists of a design, through real vehicle database files: whatever saving
// writes, opening reads, and a design reads back the same however often it is saved and opened.
#include "tst_vehicledb_fixture.h"

#include "platform/Database.h"
#include "platform/DbQuery.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <memory>

namespace {

const QString kTable = QStringLiteral("tblVehicles");

// A design row written straight into the file, as another program or a hand could have.
void insertRow(const QString& database, const QString& name, const QString& weapons, const QString& ammo) {
    const QMap<QString, QString> values = {
        {"Base", "0"},     {"Level", "0"},   {"Type", "0"}, {"Name", name},   {"Ton", "20"},
        {"Spd", "4"},      {"EngType", "0"}, {"HS", "0"},   {"FArm", "0"},    {"RArm", "0"},
        {"LArm", "0"},     {"RearArm", "0"}, {"TArm", "0"}, {"ArmType", "0"}, {"HasTur", "0"},
        {"Wpns", weapons}, {"Ammo", ammo}};
    Database db = Database::open(database);
    RecordSet rs = db.openRecordSet(kTable, RecordSet::Updatable);
    rs.addNew();
    for (auto it = values.begin(); it != values.end(); ++it)
        rs.setField(it.key(), it.value());
    rs.update();
}

bool isStored(const QString& database, const QString& name) {
    RecordSet rs = Database::open(database).openRecordSet(kTable);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("Name")) == name) return true;
    return false;
}

} // namespace

class tst_DesignSheetStored : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyKindOfRowReadsBackTheSame();
    void cargoInTheShortFormReadsBackAsTheCargoRow();
    void cargoAmountsThatGiveNoTonsAreRefusedWhenTyped_data();
    void cargoAmountsThatGiveNoTonsAreRefusedWhenTyped();
    void storedCargoOutsideTheBodyIsRefused_data();
    void storedCargoOutsideTheBodyIsRefused();

private:
    // Opens the stored design of that name in a window of its own; null when it could not be read.
    DesignSheet* open(const QString& name);
    // Saves, opens, saves the opened design and so on, three times; every opening shows what
    // the first showed.
    void saveAndOpenThreeTimes(DesignSheet& design, const QStringList& expected);

    std::unique_ptr<QTemporaryDir> m_catalogueDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    ProgramFolders m_folders;
    Catalogue m_catalogue;
    std::optional<vdb::SheetWindows> m_windows;
    std::unique_ptr<VehicleDb> m_db;
};

void tst_DesignSheetStored::initTestCase() {
    m_catalogueDir = std::make_unique<QTemporaryDir>();
    ScriptedUi ui;
    QVERIFY(vdb::loadCatalogue(m_catalogueDir->path(), m_catalogue, ui));
}

void tst_DesignSheetStored::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_folders = ProgramFolders(m_dir->path());
    m_ui->startOver();
    m_windows.emplace(m_catalogue, *m_ui);
    m_db = std::make_unique<VehicleDb>(*m_windows, *m_ui, m_folders);
    m_windows->services.setVehicles(*m_db);
    m_db->zMakeNewVhlDB(QDir(m_dir->path()).filePath(QStringLiteral("Kestrum.Vhl")));
    m_ui->messages.clear();
}

void tst_DesignSheetStored::cleanup() {
    QCOMPARE(m_ui->unscripted, 0);
    QVERIFY(!m_windows->anyLoading());
    m_windows->shown.clear();
    m_db.reset();
    m_windows.reset();
}

DesignSheet* tst_DesignSheetStored::open(const QString& name) {
    const size_t before = m_windows->shown.size();
    m_db->zRetrieveVhlData(DbQuery(kTable)
                               .equals(QStringLiteral("Name"), name)
                               .equals(QStringLiteral("Base"), QStringLiteral("0")),
                           name, QString(), QStringLiteral("IS"));
    return m_windows->shown.size() > before ? m_windows->shown.back().get() : nullptr;
}

void tst_DesignSheetStored::saveAndOpenThreeTimes(DesignSheet& design, const QStringList& expected) {
    DesignSheet* saving = &design;
    const QString name = design.TName(); // the design may be a window that is closed below
    for (int round = 1; round <= 3; ++round) {
        // A design stored before is overwritten.
        if (isStored(m_db->strLastDB(), name)) m_ui->answer(MsgAnswer::Yes);
        QVERIFY(saving->zDoSave());
        // Its window is closed first: opening a design that a window shows brings that window
        // to the front instead of reading the design again.
        std::erase_if(m_windows->shown, [saving](const auto& shown) { return shown.get() == saving; });
        DesignSheet* back = open(name);
        QVERIFY2(back,
                 qPrintable(QStringLiteral("round %1: %2")
                                .arg(round)
                                .arg(m_ui->messages.isEmpty() ? QString() : m_ui->messages.last().text)));
        QCOMPARE(vdb::picture(*back), expected);
        saving = back;
    }
}

// Items of every type and location, ammunition grown twice and by half tons, and cargo: saved
// and opened three times, every cell of every row is as the user made it.
void tst_DesignSheetStored::everyKindOfRowReadsBackTheSame() {
    auto s = std::make_unique<DesignSheet>(m_windows->services);
    s->loadNewDesign();
    s->CmboLevel_Click(1);
    while (s->wTonnage() < 60)
        s->scrlTons(DesignSheet::Spin::Up);
    s->CBoxTurret_Click(true);
    s->TName_Change(QStringLiteral("Every Row"));
    m_ui->chooseLocation(QStringLiteral("Turret"));
    QVERIFY(vdb::add(*s, QStringLiteral("Medium Laser")));
    m_ui->chooseLocation(QStringLiteral("Rear Side"));
    m_ui->typeAmount(QStringLiteral("1"));
    QVERIFY(vdb::add(*s, QStringLiteral("SRM 2")));
    m_ui->typeAmount(QStringLiteral("1.2"));
    s->zAddAmmo(QStringLiteral("SRM 2"), ListCell{QStringLiteral("50"), 50.0});
    m_ui->chooseLocation(QStringLiteral("Left Side"));
    m_ui->typeAmount(QStringLiteral("0.3"));
    QVERIFY(vdb::add(*s, QStringLiteral("Machine Gun")));
    QVERIFY(vdb::add(*s, QStringLiteral("Beagle Active Probe")));
    m_ui->typeAmount(QStringLiteral("3"));
    QVERIFY(vdb::add(*s, QStringLiteral("Cargo Space")));
    QCOMPARE(m_ui->messages.size(), 0);
    QCOMPARE(StoredDesignCodec::weaponsText(s->zGetWeaponNames()),
             QStringLiteral("Medium Laser;Turret,SRM 2;Rear Side,Machine Gun;Left Side,"
                            "Beagle Active Probe;Body,Cargo Space;Body;1.5"));
    QCOMPARE(StoredDesignCodec::ammoText(s->zGetAmmoData()),
             QStringLiteral("SRM 2 ammo;3;150,Machine Gun ammo;0.5;100"));
    QVERIFY(s->LFreeTons().value() >= 0);
    saveAndOpenThreeTimes(*s, vdb::picture(*s));
}

// "Cargo Space;Body" without tons, as a hand may write it: one unit of cargo, the same row
// adding one unit gives, and so it stays through every save.
void tst_DesignSheetStored::cargoInTheShortFormReadsBackAsTheCargoRow() {
    insertRow(m_db->strLastDB(), QStringLiteral("Short"),
              QStringLiteral("Medium Laser;Front Side,Cargo Space;Body"), QString());
    DesignSheet* back = open(QStringLiteral("Short"));
    QVERIFY(back);
    const ListRow& cargo = back->lvSelected().at(1);
    QStringList cells{cargo.name()};
    for (int k = 1; k <= cargo.subCount(); ++k)
        cells << cargo.sub(k);
    QCOMPARE(cells.join(QLatin1Char('|')),
             QStringLiteral("Cargo Space|Equipment|-|-|-|-|-|-|0.5|-|-|Body|-|-"));
    QCOMPARE(StoredDesignCodec::weaponsText(back->zGetWeaponNames()),
             QStringLiteral("Medium Laser;Front Side,Cargo Space;Body;0.5"));

    auto made = std::make_unique<DesignSheet>(m_windows->services);
    made->loadNewDesign();
    m_ui->typeAmount(QStringLiteral("1"));
    QVERIFY(vdb::add(*made, QStringLiteral("Cargo Space")));
    QCOMPARE(cargo, made->lvSelected().at(0));

    saveAndOpenThreeTimes(*back, vdb::picture(*back));
}

void tst_DesignSheetStored::cargoAmountsThatGiveNoTonsAreRefusedWhenTyped_data() {
    QTest::addColumn<QString>("first");  // units typed for new cargo
    QTest::addColumn<QString>("second"); // units typed over the cargo row, "" for none
    QTest::addColumn<QString>("tons");   // the cargo row in the end, "" for none
    QTest::addColumn<int>("refusals");
    // clang-format off
    QTest::newRow("too little for new cargo")      << "0.0001"  << ""        << ""    << 1;
    QTest::newRow("just enough")                   << "0.0002"  << ""        << "0.5" << 0;
    QTest::newRow("too little over a cargo row")   << "4"       << "0.00001" << "2"   << 1;
    // clang-format on
}

// A typed amount so small that it gives 0 tons says so and adds nothing; the design saved
// afterwards opens again.
void tst_DesignSheetStored::cargoAmountsThatGiveNoTonsAreRefusedWhenTyped() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, tons);
    QFETCH(int, refusals);
    auto s = std::make_unique<DesignSheet>(m_windows->services);
    s->loadNewDesign();
    s->TName_Change(QStringLiteral("Cargo"));
    m_ui->typeAmount(first);
    QVERIFY(vdb::add(*s, QStringLiteral("Cargo Space")));
    if (!second.isEmpty()) {
        m_ui->typeAmount(second);
        QVERIFY(vdb::add(*s, QStringLiteral("Cargo Space")));
    }
    QCOMPARE(m_ui->messages.size(), refusals);
    for (const ScriptedUi::Message& m : std::as_const(m_ui->messages)) {
        QVERIFY2(m.text.contains(QStringLiteral("gives 0 tons")), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("Add Cargo"));
    }
    QCOMPARE(s->lvSelected().size(), tons.isEmpty() ? 0 : 1);
    if (!tons.isEmpty()) QCOMPARE(s->lvSelected().at(0).sub(SelCol::Tonnage), tons);

    m_ui->messages.clear();
    QVERIFY(s->zDoSave());
    DesignSheet* back = open(QStringLiteral("Cargo"));
    QVERIFY2(back, qPrintable(m_ui->messages.isEmpty() ? QString() : m_ui->messages.last().text));
    QCOMPARE(vdb::picture(*back), vdb::picture(*s));
}

void tst_DesignSheetStored::storedCargoOutsideTheBodyIsRefused_data() {
    QTest::addColumn<QString>("weapons");
    // clang-format off
    QTest::newRow("at the front")           << "Cargo Space;Front Side";
    QTest::newRow("at the rear with tons")  << "Medium Laser;Front Side,Cargo Space;Rear Side;2";
    QTest::newRow("of 0 tons")              << "Cargo Space;Body;0";
    // clang-format on
}

// Cargo is carried in the body only: a stored row that puts it elsewhere is damaged, and the
// design is refused whole with a message that names it.
void tst_DesignSheetStored::storedCargoOutsideTheBodyIsRefused() {
    QFETCH(QString, weapons);
    insertRow(m_db->strLastDB(), QStringLiteral("Odd"), weapons, QString());
    QVERIFY(!open(QStringLiteral("Odd")));
    QCOMPARE(m_ui->messages.size(), 1);
    const QString text = m_ui->messages.at(0).text;
    QVERIFY2(text.startsWith(QStringLiteral("Bad call in 'zRetrieveVhlData'")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Cargo Space;")), qPrintable(text));
    QVERIFY(m_windows->hidden.empty());
}

QTEST_GUILESS_MAIN(tst_DesignSheetStored)
#include "tst_designsheet_stored.moc"
