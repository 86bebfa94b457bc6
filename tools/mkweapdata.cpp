// Turns the weapon catalogue (data/weapons.csv) into the weapon data file WeapData.Bin that
// ships beside the program: tblCertification with the certification row, tblWeapons with one
// row per catalogue line. Run by the build; never at run time.
//
//   mkweapdata <weapons.csv> <WeapData.Bin>

#include "catalogue/WeaponData.h"
#include "library/KError.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// The catalogue lines as rows of fields in the order of tblWeapons. The header names the
// columns, so their order in the file does not matter; a line that does not fit fails.
QList<QStringList> readCatalogue(const QString& csvPath) {
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw KError(KError::FileNotFound, QStringLiteral("%1: %2").arg(csvPath, file.errorString()));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList wanted = WeaponData::weaponFieldNames();

    QList<int> columnOf;
    QList<QStringList> rows;
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        line = line.trimmed();
        if (line.isEmpty()) continue;
        const QStringList cells = line.split(QLatin1Char(','));
        if (columnOf.isEmpty()) {
            for (const QString& name : wanted) {
                const qsizetype at = cells.indexOf(name);
                if (at < 0)
                    throw KError(KError::UnknownField, QStringLiteral("%1:%2: the header has no column %3")
                                                           .arg(csvPath)
                                                           .arg(lineNo)
                                                           .arg(name));
                columnOf.append(static_cast<int>(at));
            }
            columnOf.append(static_cast<int>(cells.size()));
            continue;
        }
        if (cells.size() != columnOf.last())
            throw KError(KError::TypeMismatch, QStringLiteral("%1:%2: %3 fields where the header has %4")
                                                   .arg(csvPath)
                                                   .arg(lineNo)
                                                   .arg(cells.size())
                                                   .arg(columnOf.last()));
        QStringList row;
        for (int i = 0; i < wanted.size(); ++i)
            row.append(cells.at(columnOf.at(i)).trimmed());
        // The program refuses a whole weapon data file for one row out of form: refuse it here
        // first, where the line can be named.
        const QString fault = WeaponData::rowFault(row.mid(1));
        if (!fault.isEmpty())
            throw KError(KError::TypeMismatch,
                         QStringLiteral("%1:%2: %3").arg(csvPath).arg(lineNo).arg(fault));
        rows.append(row);
    }
    if (columnOf.isEmpty())
        throw KError(KError::TypeMismatch, QStringLiteral("%1: no header line").arg(csvPath));
    return rows;
}

void writeWeaponData(const QString& path, const QList<QStringList>& rows) {
    const QStringList fields = WeaponData::weaponFieldNames();
    Database db = Database::create(path);
    db.defineTable(QStringLiteral("tblCertification"), {{QStringLiteral("Certification")}});
    QList<FieldDef> defs;
    for (const QString& name : fields)
        defs.append({name, FieldKind::ShortText});
    db.defineTable(QStringLiteral("tblWeapons"), defs);

    db.transaction([&] {
        RecordSet cert = db.openRecordSet(QStringLiteral("tblCertification"), RecordSet::Updatable);
        cert.addNew();
        cert.setField(QStringLiteral("Certification"), WeaponData::certificationText());
        cert.update();

        RecordSet weapons = db.openRecordSet(QStringLiteral("tblWeapons"), RecordSet::Updatable);
        for (const QStringList& row : rows) {
            weapons.addNew();
            for (int i = 0; i < fields.size(); ++i)
                weapons.setField(fields.at(i), row.at(i));
            weapons.update();
        }
    });
    db.close();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err() << "usage: mkweapdata <weapons.csv> <WeapData.Bin>\n";
        return 2;
    }
    const QString csvPath = args.at(1);
    const QString outPath = args.at(2);
    // Built aside and moved into place, so that a failed run never leaves a half-made file
    // where the program looks for its weapon data.
    const QString tmpPath = outPath + QStringLiteral(".tmp");
    try {
        const QList<QStringList> rows = readCatalogue(csvPath);
        QFile::remove(tmpPath);
        writeWeaponData(tmpPath, rows);
        QFile::remove(outPath);
        if (!QFile::rename(tmpPath, outPath))
            throw KError(KError::FileAccess, QStringLiteral("cannot move %1 to %2").arg(tmpPath, outPath));
    } catch (const KError& e) {
        QFile::remove(tmpPath);
        err() << "mkweapdata: error " << e.number() << ": " << e.text() << "\n";
        return 1;
    }
    return 0;
}
