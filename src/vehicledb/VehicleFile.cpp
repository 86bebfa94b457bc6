/*
 * Opens and certifies a vehicle database file before the program uses it. certify first runs the
 * database's own check. It then checks the schema against two tables: the certification table with
 * its one field, and the design table with every field the codec lists. Last, it asks the file for
 * a stored value longer than that field's limit, and throws a KError naming the field, the row and
 * the limit. open certifies before it returns, so a caller of open only ever gets a database that
 * passed.
 */
#include "vehicledb/VehicleFile.h"

#include "library/KError.h"
#include "vehicledb/StoredDesignCodec.h"

namespace {

const QString kCertificationTable = QStringLiteral("tblCertification");
const QString kCertificationField = QStringLiteral("Certification");

} // namespace

namespace VehicleFile {

void certify(const Database& db) {
    db.verify();
    QStringList fields;
    QList<std::pair<QString, int>> limits;
    for (const FieldDef& field : StoredDesignCodec::fields()) {
        fields.append(field.name);
        // Pairs each field with its limit, in the same order as fields, so that the length check
        // covers the same columns the schema check names.
        limits.append({field.name, StoredDesignCodec::maxLength(field.name)});
    }
    db.certifySchema({{kCertificationTable, {kCertificationField}}, {StoredDesignCodec::table(), fields}});
    // Checked in the file, before a record set takes every value of the list into memory.
    if (const std::optional<Database::LongValue> found = db.firstTooLong(StoredDesignCodec::table(), limits))
        throw KError(
            KError::TypeMismatch,
            QStringLiteral("The stored field %1 of design %2 in the file is longer than the %3 characters a "
                           "design ever stores.")
                .arg(found->field)
                .arg(found->row)
                .arg(found->limit));
}

Database open(const QString& path) {
    Database db = Database::open(path);
    // If certify throws, open returns nothing and the local database goes out of scope as the
    // exception unwinds.
    certify(db);
    return db;
}

} // namespace VehicleFile
