/*
 * Finds and writes the designs of an import against the vehicle table. Both clashes and store key
 * rows by the trimmed, folded name joined to the exact base code, so a clash found before asking
 * is the same clash store meets. store runs in one immediate transaction. It adds new designs,
 * keeps or replaces clashing ones as decide says, and throws FileProblem for a refused clash or a
 * key given twice in the list.
 */
#include "shell/DesignFileImport.h"

#include "platform/RecordSet.h"
#include "platform/TextFold.h"
#include "shell/DesignFile.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleList.h"

#include <QHash>

namespace DesignFileImport {

namespace {

using StoredDesignCodec::Field;

// One key for a name and base as saving compares them: blanks around the name and letter case
// make no other design.
QString keyOf(const QString& name, const QString& base) {
    // QChar(0) keeps name and base apart, so "AB" with base "1" and "A" with base "B1" make
    // different keys.
    return TextFold::fold(name.trimmed()) + QChar(0) + base;
}

} // namespace

QString label(const StoredDesign& design) {
    return QStringLiteral("%1 (%2 t, %3)")
        .arg(design.name.trimmed(), design.tons, VehicleList::baseText(design.base));
}

QString designCount(int count) {
    // Only exactly 1 takes the singular; 0 gives "0 designs".
    return count == 1 ? QStringLiteral("1 design") : QStringLiteral("%1 designs").arg(count);
}

QList<int> clashes(const Database& db, const QList<StoredDesign>& designs) {
    DbQuery query(StoredDesignCodec::table());
    // Only name and base are selected, which is all keyOf needs.
    query.select({StoredDesignCodec::name(Field::Name), StoredDesignCodec::name(Field::Base)});
    RecordSet rs = db.openRecordSet(query, RecordSet::Snapshot);
    QSet<QString> stored;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        stored.insert(keyOf(rs.text(StoredDesignCodec::name(Field::Name)),
                            rs.text(StoredDesignCodec::name(Field::Base))));
    QList<int> list;
    for (int i = 0; i < designs.size(); ++i)
        if (stored.contains(keyOf(designs.at(i).name, designs.at(i).base))) list.append(i);
    return list;
}

Counts store(Database& db, const QList<StoredDesign>& designs,
             const std::function<Clash(const StoredDesign&)>& decide) {
    Counts counts;
    db.transaction(
        [&] {
            // Counts are reset inside the body, so they describe only what this body stored.
            counts = Counts{};
            RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
            const QString name = StoredDesignCodec::name(Field::Name);
            const QString base = StoredDesignCodec::name(Field::Base);
            // Each stored design's position in the record set; designs of this import are marked.
            QHash<QString, int> stored;
            int position = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                stored.insert(keyOf(rs.text(name), rs.text(base)), position++);
            QSet<QString> imported;
            for (const StoredDesign& design : designs) {
                const QString key = keyOf(design.name, design.base);
                // A second design with the same key in the list throws, even when the first one
                // was new.
                if (imported.contains(key))
                    throw FileProblem{QStringLiteral("%1 is in the file twice").arg(label(design))};
                imported.insert(key);
                const auto found = stored.constFind(key);
                if (found == stored.cend()) {
                    rs.addNew();
                    StoredDesignCodec::write(design, rs);
                    rs.update();
                    ++counts.added;
                    continue;
                }
                switch (decide(design)) {
                case Clash::Refuse:
                    // Refuse ends the whole store with a throw out of the transaction body.
                    throw FileProblem{
                        QStringLiteral("%1 is stored in the database already; nothing was imported")
                            .arg(label(design))};
                case Clash::Keep:
                    ++counts.kept;
                    break;
                case Clash::Replace:
                    // The record set is walked from its first row to the position counted at the
                    // start, and that row is then edited in place.
                    rs.moveFirst();
                    for (int i = 0; i < *found; ++i)
                        rs.moveNext();
                    rs.edit();
                    StoredDesignCodec::write(design, rs);
                    rs.update();
                    ++counts.replaced;
                    break;
                }
            }
        },
        Database::TransactionStart::Immediate);
    return counts;
}

} // namespace DesignFileImport
