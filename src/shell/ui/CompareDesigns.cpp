/*
 * Shows chosen stored designs side by side in a comparison window, with an open design window's
 * sheet first when one is given. Each stored design is filled into a fresh sheet that has no
 * window, as opening fills one, and all the sheets go to DesignComparison together with one column
 * per design. A column's action either brings the open design's window forward or opens the stored
 * design again through the vehicle database. Both entry points read the vehicle list's selection
 * first and do nothing more when it is empty.
 */
#include "shell/ui/CompareDesigns.h"

#include "design/DesignSheet.h"
#include "design/ui/frmVHL.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/UserInterface.h"
#include "reports/DesignComparison.h"
#include "shell/DesignFile.h"
#include "shell/DesignFileCommands.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmCompare.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace {

// The title of the messages this file shows.
const QString kTitle = QStringLiteral("Compare Designs");

// "Hunter (60 t, IS)", as the command line names a design.
QString titleOf(const StoredDesign& design) {
    return DesignFile::Entry{design, {}}.label();
}

// Finds the design window that shows this very sheet, by address rather than by content; null for
// a sheet with no window, such as one filled only for comparing.
frmVHL* windowOf(const LoadedWindows& loaded, const DesignSheet& sheet) {
    for (QWidget* w : loaded.newestFirst()) {
        auto* design = qobject_cast<frmVHL*>(w);
        if (design && &design->sheet() == &sheet) return design;
    }
    return nullptr;
}

// Opens a compared design as Open Vehicle opens it; the database it came from must still be
// the open one, or another design of the same name could open in its place.
void openStored(VehicleDb& vehicles, const StoredDesign& design, const QString& database) {
    // Checked when the column is clicked, which may be long after the window opened and after
    // another database was opened.
    if (!vehicles.isOpenDatabase(database)) {
        vehicles.ui().messageBox(QStringLiteral("%1 is stored in %2, which is no longer the open database.")
                                     .arg(titleOf(design), database),
                                 kTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    vehicles.zRetrieveVhlData(VehicleDb::zOpenSelection(design.name, design.tons, design.base), design.name,
                              design.tons, VehicleList::baseText(design.base));
}

void compare(Application& app, const DesignSheet* open, const QList<StoredDesign>& stored) {
    // The busy scope lasts from filling the sheets until the window is shown.
    const BusyScope busy(app.ui(), QStringLiteral("Comparing designs..."));
    std::vector<std::unique_ptr<DesignSheet>> sheets;
    QList<const DesignSheet*> compared;
    QList<frmCompare::Column> columns;
    if (open) {
        compared.append(open);
        // A guarded pointer, so that once the design window is closed, clicking its column does
        // nothing instead of reaching a deleted window.
        const QPointer<frmVHL> window = windowOf(app.loadedWindows(), *open);
        columns.append({titleOf(StoredDesignCodec::fromSheet(*open)) + QStringLiteral(" - open"), [window] {
                            if (!window) return;
                            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                            window->raise();
                            window->activateWindow();
                        }});
    }
    VehicleDb& vehicles = app.vehicles();
    // The database is taken now and carried in each column, so that openStored can later tell
    // whether it is still the open one.
    const QString database = vehicles.strLastDB();
    for (const StoredDesign& design : stored) {
        // Each stored design gets its own sheet, built on the application's catalogue and
        // interface.
        auto sheet = std::make_unique<DesignSheet>(app.catalogue(), app.ui());
        VehicleDb::zFillSheet(*sheet, design);
        compared.append(sheet.get());
        // The sheets are owned here until compare returns; compared keeps only pointers to them.
        sheets.push_back(std::move(sheet));
        columns.append(
            {titleOf(design), [&vehicles, design, database] { openStored(vehicles, design, database); }});
    }
    // The window joins the run's loaded windows and is then shown and brought to the front.
    auto* window = new frmCompare(DesignComparison(compared), columns, app.ui());
    app.loadedWindows().add(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

namespace CompareDesigns {

void fromList(Application& app) {
    const QList<StoredDesign> stored = DesignFileCommands::chosenDesigns(app.vehicles());
    if (stored.isEmpty()) return;
    // A single chosen design gets a hint instead of a window of one column; an empty choice has
    // already returned without a word.
    if (stored.size() < 2) {
        app.ui().messageBox(QStringLiteral("Choose two or more designs to compare: Ctrl or Shift and a "
                                           "click adds a design to the ones chosen."),
                            kTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    compare(app, nullptr, stored);
}

// One chosen design is enough here, since the open design makes the second column.
void withOpenDesign(Application& app, const DesignSheet& sheet) {
    const QList<StoredDesign> stored = DesignFileCommands::chosenDesigns(app.vehicles());
    if (stored.isEmpty()) return;
    compare(app, &sheet, stored);
}

} // namespace CompareDesigns
