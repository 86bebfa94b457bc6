#include "vehicledb/VehicleDb.h"

#include "design/DesignSaver.h"
#include "design/DesignSheet.h"
#include "design/LoadingScope.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "library/Rounding.h"
#include "platform/ErrorReport.h"
#include "platform/FileDialogs.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/TextFold.h"
#include "platform/UserInterface.h"
#include "vehicledb/DesignWindows.h"
#include "vehicledb/StoredDesign.h"
#include "vehicledb/VehicleFile.h"
#include "vehicledb/VehicleList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kFilter = QStringLiteral("All Files (*.*)|*.*|Vehicle Databases (*.vhl)|*.vhl");
const QString kCertificationTable = QStringLiteral("tblCertification");
const QString kDefaultSort = QStringLiteral("Type,Ton");

class VehicleDbSaver final : public DesignSaver {
public:
    bool saveDesign(DesignSheet& sheet) override { return VehicleDb::zDoSave(sheet); }
};

struct State {
    Database db;
    RecordSet rs;
    QString rsSort; // the sort text rs was read in
    QString lastDb;
    QString sortOrder = kDefaultSort;
    VehicleList list;
    FileDialog dialog;
    std::function<void(const QString&)> caption;
    DesignWindows* windows = nullptr;
    VehicleDbSaver saver;
};

State& state() {
    static State s;
    return s;
}

MsgAnswer ask(const QString& text, const QString& title, MsgIcon icon) {
    return Program::ui().messageBox(text, title, icon, MsgButtons::YesNo);
}

void tell(const QString& text, const QString& title, MsgIcon icon) {
    Program::ui().messageBox(text, title, icon, MsgButtons::Ok);
}

// A locked file says little by SQLite's word alone; the user needs to know who holds it.
KError explained(const KError& error) {
    if (!Database::isLockedFailure(error)) return error;
    return KError(error.number(),
                  QStringLiteral("The vehicle database is in use by another program; nothing was changed. "
                                 "Try again when it has finished (%1).")
                      .arg(error.text()));
}

void reportFailure(const QString& label, const KError& error) {
    zShowArrowPointer();
    zReportError(label, true, true, explained(error));
}

// Runs an operation that reports its own failures under its label; false after a failure.
template <typename Body> bool runReported(const QString& label, Body&& body) {
    try {
        body();
        return true;
    } catch (const KError& error) {
        reportFailure(label, error);
    } catch (const std::bad_alloc&) {
        reportFailure(label, KError(KError::OutOfMemory, QStringLiteral("Out of memory")));
    }
    return false;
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

// The rows of the vehicle list: only the four fields its lines show.
RecordSet listing(const Database& db, const QString& sortText) {
    DbQuery query(StoredDesign::table());
    query.select({QStringLiteral("Name"), QStringLiteral("Ton"), QStringLiteral("Type"), QStringLiteral("Base")})
        .sortBy(sortText);
    return db.openRecordSet(query, RecordSet::Snapshot);
}

QString noMatchText(const QString& name, const QString& tons, const QString& base) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("There doesn't appear to be a vehicle in the database that fits the following criteria:") +
           crlf + crlf + QStringLiteral("\tName : ") + name + crlf + QStringLiteral("\tTonnage : ") + tons + crlf +
           QStringLiteral("\tTech Base : ") + base;
}

// The row whose name, without surrounding blanks, is the chosen name in the files' text order;
// false when none is (the current row is then the first).
bool moveToNamed(RecordSet& rs, const QString& name) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (TextFold::compare(rs.text(QStringLiteral("Name")).trimmed(), name) == 0) return true;
    }
    rs.moveFirst();
    return false;
}

// The one place where a design becomes saved: after its row reached the file, or after it was
// built from a stored row.
void markSaved(DesignSheet& sheet) {
    sheet.setWSaved(true);
}

std::optional<VehicleList::Choice> chooseLine() {
    if (state().rs.recordCount() == 0) {
        tell(QStringLiteral("There are no vehicles in this database."), QStringLiteral("Empty Database"),
             MsgIcon::Stop);
        return std::nullopt;
    }
    const QString line = Program::ui().chooseVehicle();
    if (line.trimmed().isEmpty()) return std::nullopt;
    return VehicleList::parse(line);
}

// A new file is built beside its place under a name of its own and moved there only when it
// is complete, so a failure never leaves a file without its tables or its certification.
QString buildNewFile(const QString& path) {
    const QFileInfo info(path);
    const QString temp = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.new").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                              QLatin1Char('0')));
    try {
        Database db = Database::create(temp);
        db.transaction([&db] {
            db.defineTable(kCertificationTable, {{QStringLiteral("Certification"), FieldKind::ShortText}});
            db.defineTable(StoredDesign::table(), StoredDesign::fields());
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
        throw KError(KError::FileAccess, QStringLiteral("The new database could not be put in place at %1: %2")
                                             .arg(path, why));
    }
}

void fillSheet(DesignSheet& sheet, const StoredDesign& d) {
    const int tons = d.tonsNumber();
    const int level = d.levelNumber();
    LoadingScope loading;
    sheet.zLoadUpSavedBasics(tons, static_cast<int>(zWholePart(tons / 5.0)) + 5, level);
    sheet.zSetTypeMaxes(d.typeNumber());
    sheet.zFillWeaponsAvail(level, d.base);
    sheet.TName_Change(d.name);
    sheet.CmboBase_Click(d.base.toInt());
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
    sheet.zReAddWeapons(d.weapons);
    sheet.zReAddAmmo(d.ammo);
    sheet.zReCalcHS();
    sheet.zReCalcArmor();
    sheet.zReCalcWeapons();
    sheet.zReCalcGlobalTonnages();
    markSaved(sheet);
}

} // namespace

namespace VehicleDb {

QString defaultPath() {
    return Program::pathInFolder(QStringLiteral("Kestrum.Vhl"));
}

QString certificationText() {
    return QStringLiteral("Kestrum Vehicle Database Certified");
}

const Database& dbVehicles() {
    return state().db;
}

const RecordSet& rsVehicles() {
    return state().rs;
}

const QString& strLastDB() {
    return state().lastDb;
}

void setStrLastDB(const QString& path) {
    state().lastDb = path;
}

const QString& strSortOrder() {
    return state().sortOrder;
}

void setStrSortOrder(const QString& sortText) {
    state().sortOrder = sortText;
}

VehicleList& list() {
    return state().list;
}

FileDialog& CMDlg1() {
    return state().dialog;
}

void setCaptionHandler(std::function<void(const QString&)> handler) {
    state().caption = std::move(handler);
}

void setDesignWindows(DesignWindows* windows) {
    state().windows = windows;
}

void installSaver() {
    DesignSaver::install(&state().saver);
}

void reset() {
    State& s = state();
    s.db = Database();
    s.rs = RecordSet();
    s.rsSort.clear();
    s.lastDb.clear();
    s.sortOrder = kDefaultSort;
    s.list.clear();
    s.dialog = FileDialog();
}

void zOpenDB(const std::optional<QString>& dbType) {
    runReported(QStringLiteral("zOpenDB"), [&] {
        State& s = state();
        QString path;
        if (!dbType)
            path = zGetOpenFile(s.dialog, QStringLiteral("Open Vehicle Database"), kFilter, 2, QString(),
                                Program::folder());
        else if (*dbType == QLatin1String("Default DB"))
            path = s.lastDb.isEmpty() ? defaultPath() : s.lastDb;
        if (path.isEmpty()) return;
        // A chosen or recorded file that has gone gives way to the default database.
        if (path != defaultPath()) path = existingFile(path).value_or(defaultPath());
        if (path == defaultPath() && !existingFile(path)) {
            tell(QStringLiteral("The default Vehicle Kestrum database could not be found in the application "
                                "path. Creating a new one..."),
                 QStringLiteral("No default DB"), MsgIcon::Stop);
            zMakeNewVhlDB(path);
        }
        path = existingFile(path).value_or(path);
        zShowBusyPointer();
        zSetStatus(QStringLiteral("Opening database ") + path + QStringLiteral(" ..."));
        // The file is checked whole before it replaces the open one: a bad file leaves the
        // database that was open in use.
        Database db = VehicleFile::open(path);
        s.rs = listing(db, s.sortOrder);
        s.rsSort = s.sortOrder;
        s.db = db;
        zShowArrowPointer();
        zRefreshOpenDialog();
        s.lastDb = path;
        if (s.caption) s.caption(Program::applicationTitle() + QStringLiteral(" - ") + path);
        zSetStatus(QString());
    });
}

void zMakeNewVhlDB(const std::optional<QString>& given) {
    const bool ok = runReported(QStringLiteral("zMakeNewDB"), [&] {
        State& s = state();
        QString path = given ? *given
                             : zGetOpenFile(s.dialog, QStringLiteral("New Database"), kFilter, 2, QString(),
                                            Program::folder());
        if (path.isEmpty()) return;
        bool replacing = false;
        if (const std::optional<QString> found = existingFile(path)) {
            if (ask(path + QStringLiteral(" already exists, would you like to overwrite it?"),
                    QStringLiteral("Overwrite?"), MsgIcon::Question) != MsgAnswer::Yes)
                return;
            path = *found;
            replacing = true;
        }
        if (!path.contains(QLatin1Char('.'))) path += QStringLiteral(".Vhl");
        zShowBusyPointer();
        zSetStatus(QStringLiteral("Making new database ") + path + QStringLiteral("..."));
        if (!replacing) {
            if (const std::optional<QString> found = existingFile(path)) {
                if (ask(QStringLiteral("That database already exists, would you like to overwrite it?"),
                        QStringLiteral("Database already exists"), MsgIcon::Information) != MsgAnswer::Yes) {
                    zShowArrowPointer();
                    zSetStatus(QString());
                    return;
                }
                path = *found;
            }
        }
        // The file it replaces stays whole until the new one is complete.
        moveIntoPlace(buildNewFile(path), path);
        s.lastDb = path;
        zOpenDB(QStringLiteral("Default DB"));
        tell(QStringLiteral("New database '") + path + QStringLiteral("' created."),
             QStringLiteral("New database created"), MsgIcon::Information);
        zShowArrowPointer();
        zSetStatus(QString());
    });
    if (!ok) zSetStatus(QString());
}

void zRefreshOpenDialog(bool reopen) {
    runReported(QStringLiteral("zRefreshOpenDialog"), [&] {
        State& s = state();
        s.list.clear();
        zSetStatus(QStringLiteral("Retrieving vehicle data..."));
        if (reopen) {
            s.rs = listing(s.db, s.sortOrder);
            s.rsSort = s.sortOrder;
        }
        if (s.rs.recordCount() == 0) {
            zSetStatus(QString());
            return;
        }
        // Rows read in this order already need no second reading.
        if (s.rsSort != s.sortOrder) {
            s.rs = s.rs.sorted(s.sortOrder);
            s.rsSort = s.sortOrder;
        }
        QStringList lines;
        lines.reserve(s.rs.recordCount());
        const QString name = QStringLiteral("Name"), ton = QStringLiteral("Ton"), type = QStringLiteral("Type"),
                      base = QStringLiteral("Base");
        for (s.rs.moveFirst(); !s.rs.eof(); s.rs.moveNext())
            lines.append(VehicleList::line(s.rs.text(name), s.rs.text(ton), s.rs.text(type), s.rs.text(base)));
        s.rs.moveFirst();
        s.list.setLines(std::move(lines));
        zSetStatus(QString());
        zShowArrowPointer();
    });
}

void zFillSheet(DesignSheet& sheet, const StoredDesign& design) {
    fillSheet(sheet, design);
}

DbQuery zOpenSelection(const QString& name, const QString& tons, const QString& baseCode) {
    DbQuery query(StoredDesign::table());
    query.contains(QStringLiteral("Name"), name)
        .equals(QStringLiteral("Ton"), tons)
        .equals(QStringLiteral("Base"), baseCode);
    return query;
}

void zOpenVhl() {
    runReported(QStringLiteral("zOpenVhl"), [] {
        const std::optional<VehicleList::Choice> c = chooseLine();
        if (!c) return;
        zRetrieveVhlData(zOpenSelection(c->name, c->tons, c->baseCode), c->name, c->tons, c->baseText);
    });
}

void zRetrieveVhlData(const DbQuery& selection, const QString& name, const QString& tons, const QString& base) {
    State& s = state();
    DesignSheet* sheet = nullptr;
    const bool ok = runReported(QStringLiteral("zRetrieveVhlData"), [&] {
        try {
            zShowBusyPointer();
            RecordSet rs = s.db.openRecordSet(selection, RecordSet::Snapshot);
            if (rs.recordCount() == 0) {
                zShowArrowPointer();
                tell(noMatchText(name, tons, base), QStringLiteral("No match"), MsgIcon::Information);
                return;
            }
            zSetStatus(QStringLiteral("Opening up record..."));
            zShowBusyPointer();
            // Among names that contain the chosen one, the name itself comes first: "Hunter"
            // opens Hunter, not Hunter II.
            moveToNamed(rs, name);
            const StoredDesign design = StoredDesign::fromRecord(rs);
            if (!s.windows)
                throw KError(KError::ObjectNotSet, QStringLiteral("There is no place to open a design window."));
            sheet = &s.windows->zNewHiddenWindow();
            fillSheet(*sheet, design);
            s.windows->zShowWindow(*sheet);
            sheet = nullptr;
            zSetStatus(QString());
            zShowArrowPointer();
            zProcessWindowEvents();
            zShowArrowPointer();
        } catch (const KError& error) {
            // The report names the design, whose row is what went wrong.
            throw KError(error.number(), QStringLiteral("%1 (vehicle '%2')").arg(error.text(), name));
        }
    });
    // A half-built window is not the user's: it goes, and the loading flag went with its scope.
    if (!ok && sheet && s.windows) s.windows->zDiscardWindow(*sheet);
}

void zDeleteVhl() {
    runReported(QStringLiteral("zDeleteVhl"), [] {
        State& s = state();
        const std::optional<VehicleList::Choice> c = chooseLine();
        if (!c) return;
        if (ask(QStringLiteral("Are you sure you want to delete the ") + c->tons + QStringLiteral(" ton ") +
                    c->baseText + QStringLiteral(" vehicle named ") + c->name + QStringLiteral("?"),
                QStringLiteral("Delete?"), MsgIcon::Question) != MsgAnswer::Yes)
            return;
        // Names that contain the chosen one, narrowed to the one whose name without surrounding
        // blanks is the chosen name, so a name saved with a blank at either end is found too.
        const DbQuery selection = zOpenSelection(c->name, c->tons, c->baseCode);
        zShowBusyPointer();
        zSetStatus(QStringLiteral("Delete record..."));
        bool deleted = false;
        Database db = s.db;
        db.transaction(
            [&] {
                RecordSet rs = db.openRecordSet(selection, RecordSet::Updatable);
                if (moveToNamed(rs, c->name)) {
                    rs.deleteCurrent();
                    deleted = true;
                }
            },
            Database::TransactionStart::Immediate);
        zShowArrowPointer();
        zSetStatus(QString());
        if (!deleted) tell(noMatchText(c->name, c->tons, c->baseText), QStringLiteral("No match"), MsgIcon::Information);
        zRefreshOpenDialog(true);
    });
}

bool zDoSave(DesignSheet& sheet) {
    bool saved = false;
    runReported(QStringLiteral("zDoSave"), [&] {
        State& s = state();
        zShowBusyPointer();
        const StoredDesign design = StoredDesign::fromSheet(sheet);
        DbQuery lookup(StoredDesign::table());
        lookup.equals(QStringLiteral("Name"), design.name).equals(QStringLiteral("Base"), design.base);
        Database db = s.db;
        // The lookup and the new row are one transaction, so another copy of the program cannot
        // store the same name in between.
        bool added = false;
        db.transaction(
            [&] {
                RecordSet rs = db.openRecordSet(lookup, RecordSet::Updatable);
                if (rs.recordCount() > 0) return;
                zChangeDBRecord(rs, QStringLiteral("New"), sheet);
                added = true;
            },
            Database::TransactionStart::Immediate);
        if (!added) {
            zShowArrowPointer();
            const QString text = QStringLiteral("There is already ") +
                                 (design.base == QLatin1String("0") ? QStringLiteral("an Inner Sphere ")
                                                                    : QStringLiteral("a Clan ")) +
                                 QStringLiteral("vehicle named ") + sheet.TName() +
                                 QStringLiteral(" in the database, would you like to overwrite it?");
            if (ask(text, QStringLiteral("Overwrite?"), MsgIcon::Question) != MsgAnswer::Yes) return;
            // The file is not held while the question is open; the row is looked up again.
            db.transaction(
                [&] {
                    RecordSet rs = db.openRecordSet(lookup, RecordSet::Updatable);
                    zChangeDBRecord(rs, rs.recordCount() > 0 ? QStringLiteral("Update") : QStringLiteral("New"),
                                    sheet);
                },
                Database::TransactionStart::Immediate);
        }
        markSaved(sheet);
        zRefreshOpenDialog(true);
        saved = true;
        zShowArrowPointer();
    });
    return saved;
}

void zChangeDBRecord(RecordSet& setTemp, const QString& type, const DesignSheet& sheet) {
    if (type == QLatin1String("New"))
        setTemp.addNew();
    else
        setTemp.edit();
    StoredDesign::fromSheet(sheet).writeTo(setTemp);
    setTemp.update();
}

} // namespace VehicleDb
