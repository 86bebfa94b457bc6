/*
 * Checks the dialog wrappers zGetOpenFile, zGetSaveFile and zGetDatabaseFile, and the table
 * chooser zDisplayTableNames, against a ScriptedUi. The ScriptedUi records each dialog state shown
 * and answers with file choices queued by chooseFile, in order; a queued empty choice acts as a
 * cancel. A FileDialog keeps its state between showings, so the tests check what carries over from
 * one call to the next: filter, filter index, folder and file name. FakeTableList stands in for
 * the table window. It records the caption, the tables listed and how often it was shown and
 * closed, and it can pick a table, pick nothing, close itself or throw.
 */
#include "library/KError.h"
#include "platform/FileDialogs.h"
#include "platform/Log.h"
#include "platform/Program.h"

#include "ScriptedUi.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Filters are "description|pattern" pairs joined by "|". This one is a single pair.
const QString kAllFiles = QStringLiteral("All Files (*.*)|*.*");
// Two pairs. Index 2 selects the vehicle-database pair.
const QString kVehicleFilter = QStringLiteral("All Files (*.*)|*.*|Vehicle Databases (*.vhl)|*.vhl");

// A null string means "no filter given" and maps to nullopt. An empty but non-null string would
// still be passed.
std::optional<QString> filterArg(const QString& filter) {
    return filter.isNull() ? std::nullopt : std::optional<QString>(filter);
}

// Index 0 maps to nullopt, so a data row with 0 takes the "no index given" path.
std::optional<int> indexArg(int index) {
    return index ? std::optional<int>(index) : std::nullopt;
}

// A table-choosing window that picks the table named pick from the database it is given.
class FakeTableList : public TableListWindow {
public:
    // Choose returns m_pick and ChooseNothing returns empty text. CloseItself returns m_pick but
    // afterwards reports that it no longer exists. Fail throws KError::ObjectClosed.
    enum class How { Choose, ChooseNothing, CloseItself, Fail };
    explicit FakeTableList(How how, QString pick = QString()) : m_how(how), m_pick(std::move(pick)) {}

    void setCaption(const QString& strCaption) override { caption = strCaption; }
    // The count and the table list are recorded before any outcome, so even the failing window
    // shows that it was shown the database's tables.
    QString showModal(const Database& library) override {
        ++shown;
        listed = library.tableNames();
        if (m_how == How::Fail) throw KError(KError::ObjectClosed, QStringLiteral("The window is gone."));
        if (m_how == How::CloseItself) m_exists = false;
        return m_how == How::ChooseNothing ? QString() : m_pick;
    }
    // Only CloseItself turns this false, and only after showModal has run.
    bool exists() const override { return m_exists; }
    // Only counts calls. The tests expect a window that closed itself not to be closed again.
    void close() override { ++closed; }

    QString caption;
    QStringList listed;
    int shown = 0;
    int closed = 0;

private:
    How m_how;
    QString m_pick;
    bool m_exists = true;
};

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterSettings_data();
    void filterSettings();
    void openShowsSettingsAndGivesChoice();
    void openCancelledWithEmptyPresetGivesEmpty();
    void openKeepsFolderAndNameNotGiven();
    void saveCancelledGivesEarlierChoice();
    void databaseFile();
    void tableNames();
};

// The same rules for the open and the save dialog; a 0 index stands for no index given.
void TestFileDialogs::filterSettings_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shownFilter");
    QTest::addColumn<int>("shownIndex");

    // Each of the four cases is added once for each dialog kind, with "open: " or "save: " in
    // front so the row names stay distinct.
    for (const bool save : {false, true}) {
        const char* kind = save ? "save: " : "open: ";
        // No filter given shows kAllFiles, and the filter index comes out as 1.
        QTest::addRow("%sneither given", kind) << save << QString() << 0 << kAllFiles << 1;
        // A given index is dropped when no filter comes with it, and the earlier index 2 stays.
        QTest::addRow("%sindex without filter is ignored", kind) << save << QString() << 3 << kAllFiles << 2;
        QTest::addRow("%sfilter without index keeps index", kind)
            << save << kVehicleFilter << 0 << kVehicleFilter << 2;
        QTest::addRow("%sboth given", kind) << save << kVehicleFilter << 1 << kVehicleFilter << 1;
    }
}

void TestFileDialogs::filterSettings() {
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(int, index);
    QFETCH(QString, shownFilter);
    QFETCH(int, shownIndex);

    ScriptedUi ui;
    FileDialog dialog(ui);
    // Presets a filter and index as if left by an earlier showing, so each row shows whether the
    // call replaces or keeps them.
    dialog.state().filter = QStringLiteral("Text (*.txt)|*.txt|Vehicle Databases (*.vhl)|*.vhl");
    dialog.state().filterIndex = 2; // left by an earlier showing
    // A queued cancel lets the call return at once; only the settings shown are checked.
    ui.chooseFile(QString());

    if (save)
        zGetSaveFile(dialog, QStringLiteral("Save"), filterArg(filter), indexArg(index));
    else
        zGetOpenFile(dialog, QStringLiteral("Open"), filterArg(filter), indexArg(index));

    // Exactly one dialog per call, of the kind matching the wrapper.
    QCOMPARE(ui.fileDialogs.size(), 1);
    QCOMPARE(ui.fileDialogKinds[0], save ? FileDialogKind::Save : FileDialogKind::Open);
    QCOMPARE(ui.fileDialogs[0].filter, shownFilter);
    QCOMPARE(ui.fileDialogs[0].filterIndex, shownIndex);
}

void TestFileDialogs::openShowsSettingsAndGivesChoice() {
    ScriptedUi ui;
    FileDialog dialog(ui);
    ui.chooseFile(QStringLiteral("/data/Tanks.Vhl"));

    // The empty fourth argument is the preset file name and the fifth is the starting folder. They
    // come back as fileName and initDir.
    const QString path = zGetOpenFile(dialog, QStringLiteral("Open Vehicle Database"), kVehicleFilter, 2,
                                      QString(), QStringLiteral("/opt/kestrum"));

    QCOMPARE(path, QStringLiteral("/data/Tanks.Vhl"));
    QCOMPARE(ui.fileDialogs.size(), 1);
    const FileDialogState& shown = ui.fileDialogs[0];
    QCOMPARE(shown.title, QStringLiteral("Open Vehicle Database"));
    QCOMPARE(shown.filter, kVehicleFilter);
    QCOMPARE(shown.filterIndex, 2);
    QCOMPARE(shown.fileName, QString());
    QCOMPARE(shown.initDir, QStringLiteral("/opt/kestrum"));
    QCOMPARE(ui.unscripted, 0);
}

// New Database presets an empty name, so a cancel gives the empty text even after an earlier
// choice.
void TestFileDialogs::openCancelledWithEmptyPresetGivesEmpty() {
    ScriptedUi ui;
    FileDialog dialog(ui);
    // Two answers are queued: a path for the first call, then a cancel for the second.
    ui.chooseFile(QStringLiteral("/data/Old.Vhl"));
    ui.chooseFile(QString());

    QCOMPARE(zGetOpenFile(dialog, QStringLiteral("Open Vehicle Database"), kVehicleFilter, 2, QString(),
                          QStringLiteral("/opt/kestrum")),
             QStringLiteral("/data/Old.Vhl"));
    // The second call presets an empty file name, so its cancel returns empty text and not the
    // path chosen before.
    QCOMPARE(zGetOpenFile(dialog, QStringLiteral("New Database"), kVehicleFilter, 2, QString(),
                          QStringLiteral("/opt/kestrum")),
             QString());
    // The second showing is the one recorded at index 1.
    QCOMPARE(ui.fileDialogs[1].title, QStringLiteral("New Database"));
}

void TestFileDialogs::openKeepsFolderAndNameNotGiven() {
    ScriptedUi ui;
    FileDialog dialog(ui);
    ui.chooseFile(QString());
    ui.chooseFile(QString());

    // Both answers are cancels. The preset name comes back as the result, and the folder and name
    // stay in the dialog's state.
    QCOMPARE(zGetOpenFile(dialog, QStringLiteral("Open"), std::nullopt, std::nullopt,
                          QStringLiteral("/a/Preset.Vhl"), QStringLiteral("/a")),
             QStringLiteral("/a/Preset.Vhl"));
    // Given only a title, the call reuses the folder and name left by the first call and returns
    // the kept name on cancel.
    QCOMPARE(zGetOpenFile(dialog, QStringLiteral("Open again")), QStringLiteral("/a/Preset.Vhl"));
    QCOMPARE(ui.fileDialogs[1].initDir, QStringLiteral("/a"));
    QCOMPARE(ui.fileDialogs[1].fileName, QStringLiteral("/a/Preset.Vhl"));
}

void TestFileDialogs::saveCancelledGivesEarlierChoice() {
    ScriptedUi ui;
    FileDialog dialog(ui);
    ui.chooseFile(QStringLiteral("/out/Sheet.txt"));
    ui.chooseFile(QString());

    // The first save returns the chosen path. The second is cancelled and returns that same
    // earlier choice.
    QCOMPARE(zGetSaveFile(dialog, QStringLiteral("Save Sheet")), QStringLiteral("/out/Sheet.txt"));
    QCOMPARE(zGetSaveFile(dialog, QStringLiteral("Save Sheet")), QStringLiteral("/out/Sheet.txt"));
    // The earlier choice is also shown as the preset name of the second dialog.
    QCOMPARE(ui.fileDialogs[1].fileName, QStringLiteral("/out/Sheet.txt"));
    QCOMPARE(ui.fileDialogKinds, QList<FileDialogKind>({FileDialogKind::Save, FileDialogKind::Save}));
}

void TestFileDialogs::databaseFile() {
    ScriptedUi ui;
    FileDialog dialog(ui);
    ui.chooseFile(QStringLiteral("/db/Parts.mdb"));

    // Always an Open dialog with a fixed two-pair filter. Index 2 selects the .mdb pair.
    QCOMPARE(zGetDatabaseFile(dialog, QStringLiteral("Choose Database")), QStringLiteral("/db/Parts.mdb"));
    QCOMPARE(ui.fileDialogKinds[0], FileDialogKind::Open);
    QCOMPARE(ui.fileDialogs[0].filter, QStringLiteral("All Files (*.*)|*.*|Access Databases (*.mdb)|*.mdb"));
    QCOMPARE(ui.fileDialogs[0].filterIndex, 2);
    QCOMPARE(ui.fileDialogs[0].title, QStringLiteral("Choose Database"));
}

void TestFileDialogs::tableNames() {
    QTemporaryDir dir;
    ScriptedUi ui;
    // Starts a log in the temporary folder so the failing window's report has a file to go to.
    ui.log().zStartLog(dir.path(), QDate(2003, 3, 4));
    Database db = Database::create(dir.filePath(QStringLiteral("parts.vhl")));
    db.defineTable(QStringLiteral("tblVehicles"), {{QStringLiteral("Name")}});
    db.defineTable(QStringLiteral("tblCertification"), {{QStringLiteral("Certification")}});

    FakeTableList choosing(FakeTableList::How::Choose, QStringLiteral("tblCertification"));
    QCOMPARE(zDisplayTableNames(ui, db, choosing, QStringLiteral("Pick a table")),
             QStringLiteral("tblCertification"));
    QCOMPARE(choosing.caption, QStringLiteral("Pick a table"));
    // The tables are listed in the order they were defined, not sorted.
    QCOMPARE(choosing.listed,
             QStringList({QStringLiteral("tblVehicles"), QStringLiteral("tblCertification")}));
    QCOMPARE(choosing.shown, 1);
    // After a choice the window is closed exactly once.
    QCOMPARE(choosing.closed, 1);

    // No choice this time: the earlier one is not handed back.
    FakeTableList choosingNothing(FakeTableList::How::ChooseNothing);
    // An empty choice gives empty text even though the previous window picked a table.
    QCOMPARE(zDisplayTableNames(ui, db, choosingNothing, QStringLiteral("Again")), QString());

    // A window that closed itself gives the empty text and no report.
    FakeTableList gone(FakeTableList::How::CloseItself, QStringLiteral("tblVehicles"));
    QCOMPARE(zDisplayTableNames(ui, db, gone, QStringLiteral("Gone")), QString());
    // The window no longer exists, so it is not closed, and no box is shown even though it had a
    // pick.
    QCOMPARE(gone.closed, 0);
    QVERIFY(ui.messages.isEmpty());

    FakeTableList failing(FakeTableList::How::Fail);
    // The thrown KError is caught and reported, and the caller gets empty text.
    QCOMPARE(zDisplayTableNames(ui, db, failing, QStringLiteral("Broken")), QString());
    const QString report = QStringLiteral(
        "Bad call in 'zDisplayTableNames( Function Library )'. Error (3420) : The window is gone.");
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, report);
    QCOMPARE(ui.messages[0].title, Program::applicationTitle());
    QFile log(ui.log().strLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is compared as UTF-8 bytes and must end with the report line and CRLF.
    QVERIFY(log.readAll().endsWith((report + QStringLiteral("\r\n")).toUtf8()));

    // Closes the database before the function ends; dir, declared first, is destroyed last and
    // removes the folder.
    db.close();
}

QTEST_GUILESS_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
