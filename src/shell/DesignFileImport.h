#pragma once

#include "platform/Database.h"
#include "vehicledb/StoredDesign.h"

#include <QList>
#include <QString>

#include <functional>

// Designs of a design file stored into a vehicle database: all in one transaction, so the file
// reaches the database whole or not at all. A design of the same name (as saving compares
// names) and base as a stored one is a clash, which the caller decides.
namespace DesignFileImport {

enum class Clash { Replace, Keep, Refuse };

struct Counts {
    int added = 0;
    int replaced = 0;
    int kept = 0;
};

// "Hunter (60 t, Clan)": how messages name a design.
QString label(const StoredDesign& design);
// "1 design", "3 designs": how messages count them.
QString designCount(int count);

// The positions in designs of those that clash with a stored design.
QList<int> clashes(const Database& db, const QList<StoredDesign>& designs);

// Stores every design; decide answers for each clash. Refuse, or a design given twice in the
// list, throws FileProblem naming the design, and nothing is written.
Counts store(Database& db, const QList<StoredDesign>& designs,
             const std::function<Clash(const StoredDesign&)>& decide);

} // namespace DesignFileImport
