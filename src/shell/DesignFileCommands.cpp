/*
 * Carries out the window's export and import of design files. Export takes the open design or the
 * rows chosen in the vehicle list, asks for a path and writes them through DesignFileJson::Writer
 * into a QSaveFile. Import reads and checks the whole file first and asks about each clash with a
 * stored name and base before anything is written. It then hands the answers to
 * DesignFileImport::store, which writes in one transaction. Read, write and store problems arrive
 * as FileProblem; export turns them into a KError and import shows them in a box.
 */
#include "shell/DesignFileCommands.h"

#include "library/KError.h"
#include "platform/FileDialogs.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/TextFold.h"
#include "platform/UserInterface.h"
#include "shell/DesignFile.h"
#include "shell/DesignFileImport.h"
#include "shell/DesignFileJson.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace DesignFileCommands {

namespace {

// Description and pattern alternate, separated by '|': design files first, then any file.
const QString kFilter = QStringLiteral("Design Files (*.json)|*.json|All Files (*.*)|*.*");

// The stored design of a line chosen in the vehicle list, the nth of the lines chosen together.
std::optional<StoredDesign> designOfLine(VehicleDb& vehicles, const QString& line, int nth) {
    VehicleList::Choice choice = VehicleList::parse(line);
    // When the list gives a stored name for the line, that name replaces the one parsed from the
    // line's text.
    if (const std::optional<QString> stored = vehicles.list().chosenName(line, nth)) choice.name = *stored;
    RecordSet rs = vehicles.dbVehicles().openRecordSet(
        VehicleDb::zOpenSelection(choice.name, choice.tons, choice.baseCode), RecordSet::Snapshot);
    // Among names that contain the chosen one, the name itself.
    const QString field = StoredDesignCodec::name(StoredDesignCodec::Field::Name);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (TextFold::compare(rs.text(field).trimmed(), choice.name.trimmed()) == 0)
            return StoredDesignCodec::read(rs);
    // When no row has exactly that name, the first row of the selection is taken; an empty
    // selection yields nothing.
    rs.moveFirst();
    if (rs.eof()) return std::nullopt;
    return StoredDesignCodec::read(rs);
}

} // namespace

QList<StoredDesign> chosenDesigns(VehicleDb& vehicles) {
    // The list, as Open and Delete ask: after a save the record set is the one the new row went
    // through, which does not hold every row.
    if (vehicles.list().count() == 0) {
        vehicles.ui().tell(QStringLiteral("There are no vehicles in this database."),
                           QStringLiteral("Empty Database"), MsgIcon::Stop);
        return {};
    }
    const QStringList lines = vehicles.ui().chooseVehicles();
    QList<StoredDesign> designs;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped, but i still counts them, so nth is the line's position among
        // all the lines returned.
        if (lines.at(i).trimmed().isEmpty()) continue;
        if (std::optional<StoredDesign> design = designOfLine(vehicles, lines.at(i), i))
            designs.append(std::move(*design));
    }
    return designs;
}

namespace {

QString overwriteText(const StoredDesign& design) {
    return QStringLiteral("There is already ") +
           (design.base == QLatin1String("0") ? QStringLiteral("an Inner Sphere ")
                                              : QStringLiteral("a Clan ")) +
           QStringLiteral("vehicle named ") + design.name +
           QStringLiteral(" in the database, would you like to overwrite it?");
}

// The status line after an import: what came in, what it replaced, what the user kept.
QString importedText(const DesignFileImport::Counts& counts, const QString& path) {
    const QString file = QFileInfo(path).fileName();
    // Example: added 2, replaced 1 and kept 1 give "Imported 3 designs from f.json, 1 of them
    // replacing stored ones; 1 design kept as stored".
    const int imported = counts.added + counts.replaced;
    QString text =
        imported == 0
            ? QStringLiteral("No design imported from %1").arg(file)
            : QStringLiteral("Imported %1 from %2").arg(DesignFileImport::designCount(imported), file);
    if (counts.replaced > 0)
        text += QStringLiteral(", %1 of them replacing stored ones").arg(counts.replaced);
    if (counts.kept > 0)
        text += QStringLiteral("; %1 kept as stored").arg(DesignFileImport::designCount(counts.kept));
    return text;
}

} // namespace

void exportDesigns(VehicleDb& vehicles, const std::optional<StoredDesign>& openDesign) {
    // An open design is exported alone, even when rows are chosen in the list.
    const QList<StoredDesign> designs =
        openDesign ? QList<StoredDesign>{*openDesign} : chosenDesigns(vehicles);
    if (designs.isEmpty()) return;
    // A design without a name could never be told from another where it is imported.
    if (std::any_of(designs.cbegin(), designs.cend(),
                    [](const StoredDesign& d) { return d.name.isEmpty(); })) {
        vehicles.ui().tell(QStringLiteral("Give the design a name before exporting it."),
                           QStringLiteral("Export Designs"), MsgIcon::Stop);
        return;
    }
    QString path = zGetSaveFile(vehicles.CMDlg1(), QStringLiteral("Export Designs"), kFilter, 1);
    if (path.isEmpty()) return;
    // ".json" is added only when the name has no suffix at all, so "mine.txt" stays as given.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
    if (QFileInfo::exists(path) &&
        vehicles.ui().messageBox(path + QStringLiteral(" already exists, would you like to overwrite it?"),
                                 QStringLiteral("Overwrite?"), MsgIcon::Question,
                                 MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    {
        const BusyScope busy(vehicles.ui(), QStringLiteral("Exporting designs..."));
        QSaveFile file(path);
        try {
            // Failures from open, the Writer and commit all arrive as FileProblem. Until commit
            // succeeds, an existing file at path stays untouched, because QSaveFile writes to a
            // temporary file that is discarded when it is destroyed uncommitted.
            if (!file.open(QIODevice::WriteOnly)) throw FileProblem{file.errorString()};
            DesignFileJson::Writer writer(file);
            for (const StoredDesign& design : designs)
                writer.add(design);
            writer.finish();
            if (!file.commit()) throw FileProblem{file.errorString()};
        } catch (const FileProblem& problem) {
            // Rethrown as FileAccess with the path, for the caller to report.
            throw KError(KError::FileAccess,
                         QStringLiteral("%1 cannot be written: %2").arg(path, problem.text));
        }
    }
    zSetStatus(vehicles.ui(), QStringLiteral("Exported %1 into %2")
                                  .arg(DesignFileImport::designCount(static_cast<int>(designs.size())),
                                       QFileInfo(path).fileName()));
}

void importDesigns(VehicleDb& vehicles, const Catalogue& catalogue) {
    Database db = vehicles.dbVehicles();
    // Refused before the dialog, so the user never picks a file that could not be stored.
    if (!db.isOpen()) throw KError(KError::ObjectClosed, QStringLiteral("The database is not open"));
    const QString path = zGetOpenFile(vehicles.CMDlg1(), QStringLiteral("Import Designs"), kFilter, 1);
    if (path.isEmpty()) return;
    QList<StoredDesign> designs;
    {
        BusyScope busy(vehicles.ui(), QStringLiteral("Reading designs..."));
        try {
            designs = DesignFileJson::read(path, catalogue);
        } catch (const FileProblem& problem) {
            // The busy state is paused for the box, and the return leaves before anything is asked
            // or stored.
            busy.pause();
            vehicles.ui().tell(problem.text, QStringLiteral("Import Designs"), MsgIcon::Stop);
            return;
        }
    }
    // The questions come before the write, so the file is not held while one is open.
    QHash<int, DesignFileImport::Clash> answers;
    // One Yes/No box for each clash, in file order; any answer but Yes keeps the stored design.
    for (const int i : DesignFileImport::clashes(db, designs))
        answers.insert(i, vehicles.ui().messageBox(overwriteText(designs.at(i)), QStringLiteral("Overwrite?"),
                                                   MsgIcon::Question,
                                                   MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes
                              ? DesignFileImport::Clash::Replace
                              : DesignFileImport::Clash::Keep);
    // The answers are keyed by each design's address in designs, because store hands decide a
    // reference into that same list; designs is not changed again, so the addresses hold.
    QHash<const StoredDesign*, DesignFileImport::Clash> decided;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        decided.insert(&designs.at(it.key()), it.value());
    DesignFileImport::Counts counts;
    {
        BusyScope busy(vehicles.ui(), QStringLiteral("Importing designs..."));
        try {
            // A clash that appeared since the questions were asked was not the user's to decide.
            counts = DesignFileImport::store(db, designs, [&decided](const StoredDesign& d) {
                // A design missing from decided gets Refuse, which makes store throw and import
                // nothing.
                return decided.value(&d, DesignFileImport::Clash::Refuse);
            });
        } catch (const FileProblem& problem) {
            busy.pause();
            vehicles.ui().tell(problem.text, QStringLiteral("Import Designs"), MsgIcon::Stop);
            return;
        }
    }
    // Reached only after a successful store; both early returns skip the refresh and the status.
    vehicles.zRefreshOpenDialog(true);
    zSetStatus(vehicles.ui(), importedText(counts, path));
}

} // namespace DesignFileCommands
