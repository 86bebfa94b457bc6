#include "vehicledb/VehicleDb.h"

#include "catalogue/TechBase.h"
#include "design/DesignSheet.h"
#include "design/LoadingScope.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "library/Paths.h"
#include "library/Rounding.h"
#include "platform/ErrorReport.h"
#include "platform/FileDialogs.h"
#include "platform/Program.h"
#include "platform/ProgramFolders.h"
#include "platform/Status.h"
#include "platform/TextFold.h"
#include "platform/UserInterface.h"
#include "vehicledb/DesignWindows.h"
#include "vehicledb/StoredDesign.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleFile.h"
#include "vehicledb/VehicleList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

using StoredDesignCodec::Field;

const QString kFilter = QStringLiteral("All Files (*.*)|*.*|Vehicle Databases (*.vhl)|*.vhl");
const QString kCertificationTable = QStringLiteral("tblCertification");
const QString kDefaultSort = QStringLiteral("Type,Ton");

// Two texts that name one file: the same path, or paths that lead to the same file.
bool samePath(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath()) return true;
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

MsgAnswer ask(UserInterface& ui, const QString& text, const QString& title, MsgIcon icon) {
    return ui.messageBox(text, title, icon, MsgButtons::YesNo);
}

// A question whose Yes deletes or replaces something: Enter answers No.
MsgAnswer askBeforeLoss(UserInterface& ui, const QString& text, const QString& title, MsgIcon icon) {
    return ui.messageBox(text, title, icon, MsgButtons::YesNoDefaultNo);
}

// A locked file says little by SQLite's word alone; the user needs to know who holds it.
KError explained(const KError& error) {
    if (!Database::isLockedFailure(error)) return error;
    return KError(error.number(),
                  QStringLiteral("The vehicle database is in use by another program; nothing was changed. "
                                 "Try again when it has finished (%1).")
                      .arg(error.text()));
}

void reportFailure(UserInterface& ui, const QString& label, const KError& error) {
    zShowArrowPointer(ui);
    zReportError(ui, label, true, true, explained(error));
}

// Runs an operation that reports its own failures under its label; false after a failure.
template <typename Body> bool runReported(UserInterface& ui, const QString& label, Body&& body) {
    return zCatchFailure<CatchReach::Program>(
        std::forward<Body>(body), [&ui, &label](const KError& error) { reportFailure(ui, label, error); });
}

// The file at path, its name matched without regard to case as the folder lists it; none when
// there is no such file.
std::optional<QString> existingFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile()) return path;
    const QDir dir = info.absoluteDir();
    const QString name = info.fileName();
    if (name.isEmpty() || !dir.exists()) return std::nullopt;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return std::nullopt;
}

// The rows of the vehicle list: only the four fields its lines show. The file's data version
// is taken first: a change by another copy of the program that the rows miss changes it after.
RecordSet listing(const Database& db, const QString& sortText, qint64* version) {
    *version = db.dataVersion();
    DbQuery query(StoredDesignCodec::table());
    query
        .select({StoredDesignCodec::name(Field::Name), StoredDesignCodec::name(Field::Tons),
                 StoredDesignCodec::name(Field::Type), StoredDesignCodec::name(Field::Base)})
        .sortBy(sortText);
    return db.openRecordSet(query, RecordSet::Snapshot);
}

// The order of a sort text as keys of the list: the field of each part and whether it descends,
// read as the record set reads it. None when a part names a field the list does not read.
struct LineOrder {
    QStringList fields;
    QList<bool> descending;
};

std::optional<LineOrder> lineOrder(const QString& sortText) {
    LineOrder order;
    if (sortText.trimmed().isEmpty()) return order;
    const QStringList known{StoredDesignCodec::name(Field::Name), StoredDesignCodec::name(Field::Tons),
                            StoredDesignCodec::name(Field::Type), StoredDesignCodec::name(Field::Base)};
    for (const QString& part : sortText.split(QLatin1Char(','))) {
        QString name = part.trimmed();
        bool descending = false;
        for (const QString& word : {QStringLiteral("Desc"), QStringLiteral("Asc")}) {
            if (name.size() > word.size() && name.endsWith(word, Qt::CaseInsensitive) &&
                name.at(name.size() - word.size() - 1).isSpace()) {
                descending = word == QLatin1String("Desc");
                name = name.left(name.size() - word.size()).trimmed();
                break;
            }
        }
        if (name.size() >= 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2).trimmed();
        const auto field = std::find_if(known.cbegin(), known.cend(), [&](const QString& f) {
            return f.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (field == known.cend()) return std::nullopt;
        order.fields.append(*field);
        order.descending.append(descending);
    }
    return order;
}

// The list's line for the current row of a record set that holds the listed fields.
VehicleList::Row listRow(const RecordSet& rs, const QStringList& keyFields) {
    const QString name = rs.text(StoredDesignCodec::name(Field::Name));
    VehicleList::Row row;
    row.rowid = rs.rowid();
    row.name = name;
    row.line = VehicleList::line(name, rs.text(StoredDesignCodec::name(Field::Tons)),
                                 rs.text(StoredDesignCodec::name(Field::Type)),
                                 rs.text(StoredDesignCodec::name(Field::Base)));
    row.keys.reserve(keyFields.size());
    for (const QString& field : keyFields)
        row.keys.append(rs.value(field));
    return row;
}

// After this program stored or deleted one row: the list moves that row's line alone when it
// is in step with the file, which it is when it holds the rows in the order in force and no
// other copy of the program has changed the file since they were read; otherwise it is read
// again whole. The rows held for the list are behind it afterwards, so a refresh reads the
// file again.
template <typename State>
void listFollowsRow(VehicleDb& vehicles, State& s, const std::function<bool(VehicleList&)>& change) {
    bool followed = false;
    runReported(vehicles.ui(), QStringLiteral("zRefreshOpenDialog"), [&] {
        if (!s.list.holdsRows() || s.list.sortText() != s.sortOrder || !s.db.isOpen() ||
            s.db.dataVersion() != s.rsVersion)
            return;
        followed = change(s.list);
        if (followed) s.rs = RecordSet();
    });
    if (!followed) vehicles.zRefreshOpenDialog(true);
}

QString noMatchText(const QString& name, const QString& tons, const QString& base) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral(
               "There doesn't appear to be a vehicle in the database that fits the following criteria:") +
           crlf + crlf + QStringLiteral("\tName : ") + name + crlf + QStringLiteral("\tTonnage : ") + tons +
           crlf + QStringLiteral("\tTech Base : ") + base;
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// The row a name stands for, in the files' text order: the name as stored; else the name
// without the blanks at its end, which the list's name column cannot show; else the name
// without blanks at either end. So rows that differ only by blanks are each found as
// themselves, and a row that another program stored with blanks is still found by its name.
// False when none is (the current row is then the first).
bool moveToNamed(RecordSet& rs, const QString& name) {
    using Same = bool (*)(const QString&, const QString&);
    const Same tiers[] = {
        [](const QString& a, const QString& b) { return TextFold::compare(a, b) == 0; },
        [](const QString& a, const QString& b) {
            return TextFold::compare(withoutTrailingBlanks(a), withoutTrailingBlanks(b)) == 0;
        },
        [](const QString& a, const QString& b) { return TextFold::compare(a.trimmed(), b.trimmed()) == 0; },
    };
    const QString field = StoredDesignCodec::name(Field::Name);
    for (const Same same : tiers) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (same(rs.text(field), name)) return true;
        }
    }
    rs.moveFirst();
    return false;
}

// The design window that shows the stored design already, if one does.
DesignSheet* windowShowing(DesignWindows& windows, const QString& dbPath, const StoredDesign& design) {
    for (DesignSheet* sheet : windows.zOpenSheets()) {
        const DesignSheet::StoredPlace& place = sheet->storedPlace();
        if (samePath(place.database, dbPath) && place.base == design.base &&
            TextFold::compare(place.name, design.name) == 0)
            return sheet;
    }
    return nullptr;
}

// A new file is built beside its place as ".<name>.<8 hex digits>.new" (buildNewFile). A crash
// while it was built leaves that file and SQLite's journal beside it; both are removed the next
// time a database is made or opened in the folder. Only names of exactly that form are ours,
// and only once they are old enough that no other copy of the program can still be building
// the file.
void removeStaleTempFiles(const QString& folder) {
    static const QRegularExpression own(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.new(-journal|-wal|-shm)?$"));
    constexpr int kStaleAfterSeconds = 600;
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !own.match(entry.fileName()).hasMatch()) continue;
        if (entry.lastModified().toUTC() > staleBefore) continue;
        // A file that cannot be removed now is tried again next time; it harms nothing meanwhile.
        QFile::remove(entry.absoluteFilePath());
    }
}

// The one place where a design becomes saved: after its row reached the file, or after it was
// built from a stored row.
void markSaved(DesignSheet& sheet) {
    sheet.setWSaved(true);
}

std::optional<VehicleList::Choice> choiceOf(const VehicleList& list, const QString& line) {
    if (line.trimmed().isEmpty()) return std::nullopt;
    VehicleList::Choice choice = VehicleList::parse(line);
    // The row chosen knows its whole name, blanks at its end and letters past the column
    // included.
    if (const std::optional<QString> stored = list.chosenName(line)) choice.name = *stored;
    return choice;
}

std::optional<VehicleList::Choice> chooseLine(UserInterface& ui, const VehicleList& list) {
    if (list.count() == 0) {
        ui.tell(QStringLiteral("There are no vehicles in this database."), QStringLiteral("Empty Database"),
                MsgIcon::Stop);
        return std::nullopt;
    }
    return choiceOf(list, ui.chooseVehicle());
}

// A new file is built beside its place under a name of its own and moved there only when it
// is complete, so a failure never leaves a file without its tables or its certification.
QString buildNewFile(const QString& path) {
    const QFileInfo info(path);
    const QString temp = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.new")
            .arg(info.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    try {
        Database db = Database::create(temp);
        db.transaction([&db] {
            db.defineTable(kCertificationTable, {{QStringLiteral("Certification"), FieldKind::ShortText}});
            db.defineTable(StoredDesignCodec::table(), StoredDesignCodec::fields());
            RecordSet rs = db.openRecordSet(kCertificationTable, RecordSet::Updatable);
            rs.addNew();
            rs.setField(QStringLiteral("Certification"), VehicleDb::certificationText());
            rs.update();
        });
        db.close();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    return temp;
}

void moveIntoPlace(const QString& temp, const QString& path) {
    // rename() replaces a file at the new name in one step; Qt's rename refuses to.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        throw KError(KError::FileAccess,
                     QStringLiteral("The new database could not be put in place at %1: %2").arg(path, why));
    }
}

void fillSheet(DesignSheet& sheet, const StoredDesign& d) {
    const int tons = d.tonsNumber();
    const int level = d.levelNumber();
    LoadingScope loading(sheet);
    sheet.zLoadUpSavedBasics(tons, static_cast<int>(zWholePart(tons / 5.0)) + 5, level);
    sheet.zSetTypeMaxes(d.typeNumber());
    sheet.zFillWeaponsAvail(level, d.base);
    sheet.TName_Change(d.name);
    sheet.CmboBase_Click(d.baseOffered(sheet.CmboBase().count()));
    sheet.CmboType_Click(d.typeNumber());
    sheet.CmboLevel_Click(level);
    sheet.setLTons(NumValue::parseOrThrow(d.tons));
    sheet.setLCruise(NumValue::parseOrThrow(d.speed));
    sheet.CmboEng_Click(d.engine.toInt());
    // The stored heat sinks need not be set: zReCalcHS below counts them again from the engine
    // and the weapons, as it would from any value.
    if (d.isVtol()) {
        sheet.setLArmVTOL(0, NumValue::parseOrThrow(d.frontArmour));
        sheet.setLArmVTOL(1, NumValue::parseOrThrow(d.rightArmour));
        sheet.setLArmVTOL(2, NumValue::parseOrThrow(d.leftArmour));
        sheet.setLArmVTOL(4, NumValue::parseOrThrow(d.rearArmour));
        sheet.CBoxTurret_Click(false);
        sheet.setLArmVTOL(3, NumValue::parseOrThrow(d.turretArmour));
        sheet.showArmourDiagram(true);
    } else {
        sheet.setLFArm(NumValue::parseOrThrow(d.frontArmour));
        sheet.setLRArm(NumValue::parseOrThrow(d.rightArmour));
        sheet.setLLArm(NumValue::parseOrThrow(d.leftArmour));
        sheet.setLRearArm(NumValue::parseOrThrow(d.rearArmour));
        sheet.CBoxTurret_Click(d.hasTurret == QLatin1String("1"));
        sheet.setLTArm(NumValue::parseOrThrow(d.turretArmour));
        sheet.showArmourDiagram(false);
    }
    sheet.CmboArm_Click(d.armourType.toInt());
    sheet.setWTonnage(tons);
    sheet.zReAddWeapons(StoredDesignCodec::readWeapons(d.weapons, sheet.locationList()));
    sheet.zReAddAmmo(StoredDesignCodec::readAmmo(d.ammo));
    sheet.zReCalcHS();
    sheet.zReCalcArmor();
    sheet.zReCalcWeapons();
    sheet.zReCalcGlobalTonnages();
    markSaved(sheet);
}

} // namespace

struct VehicleDb::State {
    State(DesignWindows& w, UserInterface& u, const ProgramFolders& f)
        : dialog(u), windows(w), ui(u), folders(f) {}
    Database db;
    QString dbPath; // the file db was opened from
    RecordSet rs;
    QString rsSort;       // the sort text rs was read in
    qint64 rsVersion = 0; // the file's data version when rs was read
    QString lastDb;
    QString sortOrder = kDefaultSort;
    VehicleList list;
    FileDialog dialog;
    DesignWindows& windows;
    UserInterface& ui;
    const ProgramFolders& folders;
};

VehicleDb::VehicleDb(DesignWindows& windows, UserInterface& ui, const ProgramFolders& folders)
    : m_state(std::make_unique<State>(windows, ui, folders)) {}

VehicleDb::~VehicleDb() = default;

QString VehicleDb::defaultPath() const {
    return m_state->folders.pathInDataFolder(QStringLiteral("Kestrum.Vhl"));
}

UserInterface& VehicleDb::ui() const {
    return m_state->ui;
}

const ProgramFolders& VehicleDb::folders() const {
    return m_state->folders;
}

QString VehicleDb::certificationText() {
    return QStringLiteral("Kestrum Vehicle Database Certified");
}

const Database& VehicleDb::dbVehicles() const {
    return m_state->db;
}

const RecordSet& VehicleDb::rsVehicles() const {
    return m_state->rs;
}

const QString& VehicleDb::strLastDB() const {
    return m_state->lastDb;
}

void VehicleDb::setStrLastDB(const QString& path) {
    m_state->lastDb = path;
}

const QString& VehicleDb::strSortOrder() const {
    return m_state->sortOrder;
}

void VehicleDb::setStrSortOrder(const QString& sortText) {
    m_state->sortOrder = sortText;
}

VehicleList& VehicleDb::list() {
    return m_state->list;
}

FileDialog& VehicleDb::CMDlg1() {
    return m_state->dialog;
}

bool VehicleDb::isOpenDatabase(const QString& path) const {
    return samePath(path, m_state->dbPath);
}

void VehicleDb::zOpenDB(const std::optional<QString>& dbType) {
    runReported(ui(), QStringLiteral("zOpenDB"), [&] {
        State& s = *m_state;
        QString path;
        if (!dbType)
            path = zGetOpenFile(s.dialog, QStringLiteral("Open Vehicle Database"), kFilter, 2, QString(),
                                s.folders.dataFolder());
        else if (*dbType == QLatin1String("Default DB"))
            path = s.lastDb.isEmpty() ? defaultPath() : s.lastDb;
        if (path.isEmpty()) return;
        // A chosen or recorded file that has gone gives way to the default database.
        if (path != defaultPath()) path = existingFile(path).value_or(defaultPath());
        if (path == defaultPath() && !existingFile(path)) {
            ui().tell(
                QStringLiteral("The default Vehicle Kestrum database could not be found in the application "
                               "path. Creating a new one..."),
                QStringLiteral("No default DB"), MsgIcon::Information);
            zMakeNewVhlDB(path);
        }
        path = existingFile(path).value_or(path);
        const BusyScope busy(ui(), QStringLiteral("Opening database ") + path + QStringLiteral(" ..."));
        // The file is checked whole before it replaces the open one: a bad file leaves the
        // database that was open in use.
        Database db = VehicleFile::open(path);
        // While the windows have it open, a save waits for one sync where it waited for three.
        db.logAheadWhileOpen();
        s.rs = listing(db, s.sortOrder, &s.rsVersion);
        s.rsSort = s.sortOrder;
        s.db = db;
        s.dbPath = path;
        removeStaleTempFiles(QFileInfo(path).absolutePath());
        zRefreshOpenDialog();
        s.lastDb = path;
        s.windows.zDatabaseOpened(path, Program::applicationTitle() + QStringLiteral(" - ") + path);
        s.windows.zRetitleWindows();
    });
}

void VehicleDb::zMakeNewVhlDB(const std::optional<QString>& given) {
    runReported(ui(), QStringLiteral("zMakeNewDB"), [&] {
        State& s = *m_state;
        QString path = given ? *given
                             : zGetOpenFile(s.dialog, QStringLiteral("New Database"), kFilter, 2, QString(),
                                            s.folders.dataFolder());
        if (path.isEmpty()) return;
        // The extension comes first, so that the one question asked is about the file that will
        // be replaced. The file's own name decides: a folder such as ".local" gives it none.
        const int dot = static_cast<int>(zGetFileFromPath(path).lastIndexOf(QLatin1Char('.')));
        const bool extended = dot <= 0;
        if (extended) path += QStringLiteral(".Vhl");
        const std::optional<QString> found = existingFile(path);
        if (found && !extended &&
            askBeforeLoss(ui(), path + QStringLiteral(" already exists, would you like to overwrite it?"),
                          QStringLiteral("Overwrite?"), MsgIcon::Question) != MsgAnswer::Yes)
            return;
        const BusyScope busy(ui(), QStringLiteral("Making new database ") + path + QStringLiteral("..."));
        if (found && extended &&
            askBeforeLoss(ui(),
                          QStringLiteral("That database already exists, would you like to overwrite it?"),
                          QStringLiteral("Database already exists"), MsgIcon::Information) != MsgAnswer::Yes)
            return;
        if (found) path = *found;
        removeStaleTempFiles(QFileInfo(path).absolutePath());
        // The file it replaces stays whole until the new one is complete.
        moveIntoPlace(buildNewFile(path), path);
        s.lastDb = path;
        zOpenDB(QStringLiteral("Default DB"));
        ui().tell(QStringLiteral("New database '") + path + QStringLiteral("' created."),
                  QStringLiteral("New database created"), MsgIcon::Information);
    });
}

void VehicleDb::zRefreshOpenDialog(bool reopen) {
    runReported(ui(), QStringLiteral("zRefreshOpenDialog"), [&] {
        State& s = *m_state;
        s.list.clear();
        const BusyScope busy(ui(), QStringLiteral("Retrieving vehicle data..."));
        // After a change of one row only the list followed it: the rows are read again.
        if (reopen || (!s.rs.isOpen() && s.db.isOpen())) {
            s.rs = listing(s.db, s.sortOrder, &s.rsVersion);
            s.rsSort = s.sortOrder;
        }
        if (s.rs.recordCount() == 0) return;
        // Rows read in this order already need no second reading.
        if (s.rsSort != s.sortOrder) {
            s.rsVersion = s.db.dataVersion();
            s.rs = s.rs.sorted(s.sortOrder);
            s.rsSort = s.sortOrder;
        }
        const std::optional<LineOrder> order = lineOrder(s.sortOrder);
        const QStringList keyFields = order ? order->fields : QStringList();
        QList<VehicleList::Row> rows;
        rows.reserve(s.rs.recordCount());
        for (s.rs.moveFirst(); !s.rs.eof(); s.rs.moveNext())
            rows.append(listRow(s.rs, keyFields));
        s.rs.moveFirst();
        if (order) {
            s.list.setRows(rows, s.sortOrder, order->descending);
        } else {
            QStringList lines, names;
            for (const VehicleList::Row& row : std::as_const(rows)) {
                lines.append(row.line);
                names.append(row.name);
            }
            s.list.setLines(std::move(lines), std::move(names));
        }
    });
}

void VehicleDb::zFillSheet(DesignSheet& sheet, const StoredDesign& design) {
    fillSheet(sheet, design);
}

DbQuery VehicleDb::zOpenSelection(const QString& name, const QString& tons, const QString& baseCode) {
    DbQuery query(StoredDesignCodec::table());
    query.contains(StoredDesignCodec::name(Field::Name), name)
        .equals(StoredDesignCodec::name(Field::Tons), tons)
        .equals(StoredDesignCodec::name(Field::Base), baseCode);
    return query;
}

void VehicleDb::zOpenVhl() {
    runReported(ui(), QStringLiteral("zOpenVhl"), [this] {
        const std::optional<VehicleList::Choice> c = chooseLine(ui(), m_state->list);
        if (!c) return;
        zRetrieveVhlData(zOpenSelection(c->name, c->tons, c->baseCode), c->name, c->tons, c->baseText);
    });
}

void VehicleDb::zRetrieveVhlData(const DbQuery& selection, const QString& name, const QString& tons,
                                 const QString& base) {
    State& s = *m_state;
    DesignSheet* sheet = nullptr;
    const bool ok = runReported(ui(), QStringLiteral("zRetrieveVhlData"), [&] {
        try {
            BusyScope busy(ui());
            RecordSet rs = s.db.openRecordSet(selection, RecordSet::Snapshot);
            if (rs.recordCount() == 0) {
                busy.pause();
                ui().tell(noMatchText(name, tons, base), QStringLiteral("No match"), MsgIcon::Information);
                return;
            }
            busy.setStatus(QStringLiteral("Opening up record..."));
            // Among names that contain the chosen one, the name itself comes first: "Hunter"
            // opens Hunter, not Hunter II.
            moveToNamed(rs, name);
            const StoredDesign design = StoredDesignCodec::read(rs);
            // A second window on one design would let each save over the other's changes.
            if (DesignSheet* open = windowShowing(s.windows, s.dbPath, design)) {
                s.windows.zBringToFront(*open);
                return;
            }
            sheet = &s.windows.zNewHiddenWindow();
            fillSheet(*sheet, design);
            sheet->setStoredPlace({s.dbPath, design.name, design.base});
            s.windows.zShowWindow(*sheet);
            sheet = nullptr;
        } catch (const KError& error) {
            // The report names the design, whose row is what went wrong.
            throw KError(error.number(), QStringLiteral("%1 (vehicle '%2')").arg(error.text(), name));
        }
    });
    // A half-built window is not the user's: it goes, and the loading flag went with its scope.
    if (!ok && sheet) s.windows.zDiscardWindow(*sheet);
}

namespace {

// Delete Vehicle once a line is chosen: the question, then the one row the line stands for.
template <typename State> void deleteChosen(VehicleDb& vehicles, State& s, const VehicleList::Choice& c) {
    if (askBeforeLoss(vehicles.ui(),
                      QStringLiteral("Are you sure you want to delete the ") + c.tons +
                          QStringLiteral(" ton ") + c.baseText + QStringLiteral(" vehicle named ") + c.name +
                          QStringLiteral("?"),
                      QStringLiteral("Delete?"), MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // Names that contain the chosen one, narrowed to the one the chosen name stands for.
    const DbQuery selection = VehicleDb::zOpenSelection(c.name, c.tons, c.baseCode);
    bool deleted = false;
    qint64 rowid = 0;
    {
        const BusyScope busy(vehicles.ui(), QStringLiteral("Delete record..."));
        Database db = s.db;
        db.transaction(
            [&] {
                RecordSet rs = db.openRecordSet(selection, RecordSet::Updatable);
                if (moveToNamed(rs, c.name)) {
                    rowid = rs.rowid();
                    rs.deleteCurrent();
                    deleted = true;
                }
            },
            Database::TransactionStart::Immediate);
    }
    if (!deleted) {
        vehicles.ui().tell(noMatchText(c.name, c.tons, c.baseText), QStringLiteral("No match"),
                           MsgIcon::Information);
        vehicles.zRefreshOpenDialog(true);
        return;
    }
    listFollowsRow(vehicles, s, [rowid](VehicleList& list) { return list.removeRow(rowid); });
}

} // namespace

void VehicleDb::zDeleteVhl() {
    runReported(ui(), QStringLiteral("zDeleteVhl"), [this] {
        if (const std::optional<VehicleList::Choice> c = chooseLine(ui(), m_state->list))
            deleteChosen(*this, *m_state, *c);
    });
}

void VehicleDb::zDeleteLine(const QString& line) {
    runReported(ui(), QStringLiteral("zDeleteVhl"), [this, &line] {
        if (const std::optional<VehicleList::Choice> c = choiceOf(m_state->list, line))
            deleteChosen(*this, *m_state, *c);
    });
}

bool VehicleDb::zDoSave(DesignSheet& sheet) {
    bool saved = false;
    runReported(ui(), QStringLiteral("zDoSave"), [&] {
        State& s = *m_state;
        BusyScope busy(ui());
        // The name is stored without surrounding blanks, so " Hunter" is the design Hunter.
        const StoredDesign design = StoredDesignCodec::fromSheet(sheet);
        // A design from another file is written into the open one only when the user says so:
        // the copy would otherwise appear there while the original stays as it was.
        const QString from = sheet.storedPlace().database;
        if (!from.isEmpty() && !samePath(from, s.dbPath)) {
            busy.pause();
            const QString text =
                QStringLiteral("%1 was opened from %2. Save it into %3?")
                    .arg(design.name, QFileInfo(from).fileName(), QFileInfo(s.dbPath).fileName());
            if (ask(ui(), text, QStringLiteral("Other database"), MsgIcon::Question) != MsgAnswer::Yes)
                return;
            busy.resume();
        }
        // Names that contain this one, narrowed to the row it stands for: a stored row that
        // differs from it only by blanks is the same design.
        DbQuery lookup(StoredDesignCodec::table());
        lookup.contains(StoredDesignCodec::name(Field::Name), design.name)
            .equals(StoredDesignCodec::name(Field::Base), design.base);
        Database db = s.db;
        // The line of the row stored, for the list; made in the list's order of the moment.
        const QStringList keyFields = lineOrder(s.sortOrder).value_or(LineOrder{}).fields;
        std::optional<VehicleList::Row> stored;
        // The lookup and the new row are one transaction, so another copy of the program cannot
        // store the same name in between.
        bool added = false;
        db.transaction(
            [&] {
                RecordSet rs = db.openRecordSet(lookup, RecordSet::Updatable);
                if (moveToNamed(rs, design.name)) return;
                zChangeDBRecord(rs, QStringLiteral("New"), sheet);
                rs.moveLast(); // where a new row joins the rows held
                stored = listRow(rs, keyFields);
                added = true;
            },
            Database::TransactionStart::Immediate);
        if (!added) {
            busy.pause();
            const QString text =
                QStringLiteral("There is already ") +
                (techBaseOfCode(design.base) == TechBase::InnerSphere ? QStringLiteral("an Inner Sphere ")
                                                                      : QStringLiteral("a Clan ")) +
                QStringLiteral("vehicle named ") + design.name +
                QStringLiteral(" in the database, would you like to overwrite it?");
            if (askBeforeLoss(ui(), text, QStringLiteral("Overwrite?"), MsgIcon::Question) != MsgAnswer::Yes)
                return;
            // The file is not held while the question is open; the row is looked up again.
            db.transaction(
                [&] {
                    RecordSet rs = db.openRecordSet(lookup, RecordSet::Updatable);
                    const bool found = moveToNamed(rs, design.name);
                    zChangeDBRecord(rs, found ? QStringLiteral("Update") : QStringLiteral("New"), sheet);
                    if (!found) rs.moveLast();
                    stored = listRow(rs, keyFields);
                },
                Database::TransactionStart::Immediate);
        }
        markSaved(sheet);
        sheet.setStoredPlace({s.dbPath, design.name, design.base});
        listFollowsRow(*this, s, [&stored](VehicleList& list) { return stored && list.putRow(*stored); });
        saved = true;
    });
    return saved;
}

void VehicleDb::zChangeDBRecord(RecordSet& setTemp, const QString& type, const DesignSheet& sheet) {
    if (type == QLatin1String("New"))
        setTemp.addNew();
    else
        setTemp.edit();
    StoredDesignCodec::write(StoredDesignCodec::fromSheet(sheet), setTemp);
    setTemp.update();
}
