#include "catalogue/WeaponData.h"

#include "library/KError.h"
#include "platform/Database.h"
#include "platform/ErrorReport.h"
#include "platform/Log.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace WeaponData {

CatalogueTable astrClanWpns;
CatalogueTable astrISWpns;
CatalogueTable astrCustomWpns;
bool wWeapDataFailed = false;

} // namespace WeaponData

namespace {

const QString kBinName = QStringLiteral("WeapData.Bin");
const QString kBadName = QStringLiteral("WeapData.Bad");
const QString kErrLabel = QStringLiteral("zSetUpWeapons.ErrSetUpStart");
const QString kGetNewFile =
    QStringLiteral("You can get a new weapon database from the FTP site where you got the vehicle designer.");

void report(const KError& error) {
    zReportError(kErrLabel, true, true, error);
}

// File names in the program folder that are fileName in any letter case, the exact spelling
// first: the files may have been copied from a system whose names ignore case.
QStringList namesInFolder(const QString& fileName) {
    const QStringList entries =
        QDir(Program::folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList found;
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) != 0) continue;
        if (entry == fileName)
            found.prepend(entry);
        else
            found.append(entry);
    }
    return found;
}

// Puts the refused file aside as WeapData.Bad, replacing an older one, and gives the path it
// was meant to get. A failure is reported and the next step runs all the same.
QString renameToBad(const QString& binName) {
    const QStringList olderBad = namesInFolder(kBadName);
    for (const QString& name : olderBad) {
        QFile old(Program::pathInFolder(name));
        if (!old.remove())
            report(KError(KError::FileAccess,
                          QStringLiteral("Path/File access error: %1").arg(old.errorString())));
    }
    const QString badPath = Program::pathInFolder(kBadName);
    QFile bin(Program::pathInFolder(binName));
    if (!bin.rename(badPath))
        report(
            KError(KError::FileAccess, QStringLiteral("Path/File access error: %1").arg(bin.errorString())));
    return badPath;
}

void tellCorrupt(const QString& text) {
    zShowArrowPointer();
    Program::ui().messageBox(text, QStringLiteral("Database corrupt"), MsgIcon::Stop, MsgButtons::Ok);
    zWriteLog(text);
    WeaponData::wWeapDataFailed = true;
}

QString renamedText(const QString& badPath) {
    return QStringLiteral("The file has been renamed from ") + kBinName + QStringLiteral(" to ") + badPath +
           QStringLiteral(".\r\n\r\n") + kGetNewFile;
}

// The certification value of the file's first tblCertification row; false when it cannot be
// read, every failure on the way being reported.
bool isCertified(const Database& db) {
    if (!db.isOpen()) return false;
    try {
        RecordSet rs = db.openRecordSet(QStringLiteral("tblCertification"));
        rs.moveFirst();
        const QVariant value = rs.value(QStringLiteral("Certification"));
        return !value.isNull() && rs.text(QStringLiteral("Certification")) == WeaponData::certificationText();
    } catch (const KError& e) {
        report(e);
    }
    return false;
}

bool isEmptyValue(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

QString WeaponData::certificationText() {
    return QStringLiteral("Kestrum Weapon Data Certified");
}

QStringList WeaponData::weaponFieldNames() {
    return {QStringLiteral("Base"), QStringLiteral("Level"), QStringLiteral("Name"), QStringLiteral("Type"),
            QStringLiteral("Heat"), QStringLiteral("Dam"),   QStringLiteral("Min"),  QStringLiteral("Short"),
            QStringLiteral("Med"),  QStringLiteral("Long"),  QStringLiteral("Ton"),  QStringLiteral("Crits"),
            QStringLiteral("Ammo"), QStringLiteral("CV"),    QStringLiteral("Cost")};
}

void WeaponData::zFillWeaponArrays(RecordSet& setTemp, CatalogueTable& astrMain) {
    const QStringList fields = weaponFieldNames().mid(1);
    CatalogueTable table;
    setTemp.moveLast();
    setTemp.moveFirst();
    table.reserve(std::min(setTemp.recordCount(), kMaxRows));
    int leftOver = 0;
    for (; !setTemp.eof(); setTemp.moveNext()) {
        CatalogueRow row;
        row.reserve(CatalogueField::Count);
        for (const QString& field : fields)
            row.append(setTemp.text(field));
        if (isEmptyValue(row.at(CatalogueField::Name)) || isEmptyValue(row.at(CatalogueField::Type)) ||
            isEmptyValue(row.at(CatalogueField::Ton))) {
            // The rules find items by name and weigh them by type and tonnage: such a row
            // cannot be offered.
            zWriteLog(QStringLiteral("A weapon data row without a Name, Type or Ton was left out: ") +
                      row.join(QLatin1Char(',')));
            continue;
        }
        for (int i = CatalogueField::Name; i < CatalogueField::Count; ++i)
            if (isEmptyValue(row.at(i))) row[i] = QStringLiteral("-");
        if (table.size() == kMaxRows) {
            ++leftOver;
            continue;
        }
        table.append(row);
    }
    if (leftOver > 0)
        zWriteLog(QStringLiteral("A weapon data table holds at most %1 rows: %2 more were left out.")
                      .arg(kMaxRows)
                      .arg(leftOver));
    astrMain = std::move(table);
}

void WeaponData::zLoadWeaponData() {
    zSetStatus(QStringLiteral("Setting up weapon data..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    zShowBusyPointer();

    astrClanWpns.clear();
    astrISWpns.clear();
    astrCustomWpns.clear();

    const QStringList binNames = namesInFolder(kBinName);
    if (binNames.isEmpty()) {
        zShowArrowPointer();
        Program::ui().messageBox(
            QStringLiteral("The weapon database file: ") + kBinName +
                QStringLiteral(
                    " is missing, you cannot use the vehicle designer without the weapon database."),
            QStringLiteral("No weapon file"), MsgIcon::Stop, MsgButtons::Ok);
        wWeapDataFailed = true;
        return;
    }
    const QString binName = binNames.first();

    Database db;
    try {
        db = Database::open(Program::pathInFolder(binName));
    } catch (const KError& e) {
        report(e);
    }

    if (!isCertified(db)) {
        db.close();
        const QString badPath = renameToBad(binName);
        tellCorrupt(
            QStringLiteral("The weapons database has become corrupt and could not be ceritified.\r\n") +
            renamedText(badPath));
        return;
    }

    struct Base {
        QString name;
        CatalogueTable* table;
        QString status;
        RecordSet rows;
        bool ok = false;
    };
    Base bases[] = {
        {QStringLiteral("Clan"), &astrClanWpns, QStringLiteral("Setting up Clan Weapons..."), {}},
        {QStringLiteral("IS"), &astrISWpns, QStringLiteral("Setting up IS Weapons..."), {}},
        {QStringLiteral("Custom"), &astrCustomWpns, QString(), {}},
    };
    // A weapons table that is missing, lacks a field the queries need or cannot be read leaves
    // the catalogue unusable: the program must not go on with some bases loaded and others not.
    bool unusable = false;
    for (Base& base : bases) {
        try {
            base.rows = db.openRecordSet(DbQuery(QStringLiteral("tblWeapons"))
                                             .equals(QStringLiteral("Base"), base.name)
                                             .sortBy(QStringLiteral("Type,Name")));
            base.ok = true;
        } catch (const KError& e) {
            report(e);
            unusable = true;
        }
    }

    for (Base& base : bases) {
        if (unusable) break;
        if (!base.ok || base.rows.recordCount() == 0) continue;
        if (!base.status.isEmpty()) zSetStatus(base.status);
        try {
            zFillWeaponArrays(base.rows, *base.table);
        } catch (const KError& e) {
            report(e);
            unusable = true;
        }
    }

    if (unusable) {
        astrClanWpns.clear();
        astrISWpns.clear();
        astrCustomWpns.clear();
        zShowArrowPointer();
        db.close();
        const QString badPath = renameToBad(binName);
        tellCorrupt(QStringLiteral("The weapons database has become corrupt and cannot be used. ") +
                    renamedText(badPath));
        return;
    }
    db.close();

    zShowArrowPointer();
    zSetStatus(QString());
}
