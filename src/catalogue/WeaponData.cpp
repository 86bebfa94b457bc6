#include "catalogue/WeaponData.h"

#include "catalogue/ItemKind.h"
#include "catalogue/TechBase.h"
#include "library/KError.h"
#include "platform/Database.h"
#include "platform/ErrorReport.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <QDir>
#include <QFile>
#include <set>
#include <sys/stat.h>
#include <system_error>

namespace {

const QString kBinName = QStringLiteral("WeapData.Bin");
const QString kBadName = QStringLiteral("WeapData.Bad");
const QString kErrLabel = QStringLiteral("zSetUpWeapons.ErrSetUpStart");
const QString kGetNewFile =
    QStringLiteral("You can get a new weapon database from the FTP site where you got the vehicle designer.");
const QString kWeaponsTable = QStringLiteral("tblWeapons");

// No text of kMaxTextLength characters takes more bytes than this, whatever the file's encoding.
constexpr qint64 kMaxValueBytes = 4 * WeaponData::kMaxTextLength;

// Loading stops with this when the file could not be read at all: such a file was never seen
// to be bad, so it keeps its name.
struct Unreadable {
    KError error;
};

void report(UserInterface& ui, const KError& error) {
    zReportError(ui, kErrLabel, true, true, error);
}

// Reports the failure of a step, or ends loading when the failure says the file could not be
// read at all.
void reportStep(UserInterface& ui, const KError& error) {
    if (Database::isAccessFailure(error)) throw Unreadable{error};
    report(ui, error);
}

// File names in the program folder that are fileName in any letter case, the exact spelling
// first: the files may have been copied from a system whose names ignore case.
QStringList namesInFolder(const QString& folder, const QString& fileName) {
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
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

KError fileAccessError(int errorNumber) {
    return KError(KError::FileAccess,
                  QStringLiteral("Path/File access error: ") +
                      QString::fromStdString(std::generic_category().message(errorNumber)));
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Puts the refused file aside as WeapData.Bad and gives the path it was meant to get. rename(2)
// replaces an older WeapData.Bad in the same step, so a second copy of the program doing the
// same at the same time can never leave the folder without the file. Older refused files
// under another letter case go only once the new one has its name, and never the one just
// renamed, which a folder that ignores letter case lists under the older spelling. A failure
// is reported and the next step runs all the same.
QString renameToBad(UserInterface& ui, const QString& folder, const QString& binName) {
    const QString badPath = QDir(folder).filePath(kBadName);
    const QString binPath = QDir(folder).filePath(binName);
    if (std::rename(QFile::encodeName(binPath).constData(), QFile::encodeName(badPath).constData()) != 0) {
        report(ui, fileAccessError(errno));
        return badPath;
    }
    for (const QString& name : namesInFolder(folder, kBadName)) {
        const QString older = QDir(folder).filePath(name);
        if (name == kBadName || sameFile(older, badPath)) continue;
        QFile old(older);
        if (!old.remove())
            report(ui, KError(KError::FileAccess,
                              QStringLiteral("Path/File access error: %1").arg(old.errorString())));
    }
    return badPath;
}

void tellCorrupt(UserInterface& ui, BusyScope& busy, const QString& text) {
    busy.pause();
    ui.messageBox(text, QStringLiteral("Database corrupt"), MsgIcon::Stop, MsgButtons::Ok);
    ui.log().zWriteLog(text);
}

void tellUnreadable(UserInterface& ui, BusyScope& busy, const QString& binPath, const KError& error) {
    const QString text = binPath + QStringLiteral(" cannot be read: ") + error.text();
    busy.pause();
    ui.messageBox(text, QStringLiteral("No weapon file"), MsgIcon::Stop, MsgButtons::Ok);
    ui.log().zWriteLog(text);
}

QString renamedText(const QString& badPath) {
    return QStringLiteral("The file has been renamed from ") + kBinName + QStringLiteral(" to ") + badPath +
           QStringLiteral(".\r\n\r\n") + kGetNewFile;
}

// The certification value of the file's first tblCertification row; false when it cannot be
// read, every failure on the way being reported.
bool isCertified(UserInterface& ui, const Database& db) {
    if (!db.isOpen()) return false;
    try {
        RecordSet rs = db.openRecordSet(QStringLiteral("tblCertification"));
        rs.moveFirst();
        const QVariant value = rs.value(QStringLiteral("Certification"));
        return !value.isNull() && rs.text(QStringLiteral("Certification")) == WeaponData::certificationText();
    } catch (const KError& e) {
        reportStep(ui, e);
    }
    return false;
}

// ---- Forms of the catalogue values ----------------------------------------------------------

// The rules keep these figures in 16-bit integers, and costs in 32-bit ones.
constexpr qint64 kMaxFigure = 32767;
constexpr qint64 kMaxCost = 2147483647;

bool isDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A whole number in plain decimal digits, from min to max.
bool isWhole(QStringView text, qint64 max, qint64 min = 0) {
    // More digits than any bound here has cannot be within it, and would not fit the sum.
    if (!isDigits(text) || text.size() > 18) return false;
    qint64 value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - '0');
    return value >= min && value <= max;
}

// A number in plain decimal ("12", "0.25"), read the same whatever the user's locale, from
// min to max. Exponents, signs, blanks and other spellings a parser might take are refused.
bool isDecimal(QStringView text, double min, double max) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (!isDigits(point < 0 ? text : text.left(point)) || (point >= 0 && !isDigits(text.mid(point + 1))))
        return false;
    const QByteArray latin = text.toLatin1();
    double value = 0.0;
    const char* const end = latin.constData() + latin.size();
    const auto [stop, error] = std::from_chars(latin.constData(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value) && value >= min && value <= max;
}

// A range bracket "a-b", a mapsheet range "N Maps", or "-" for none.
bool isRange(QStringView text) {
    if (text == ListText::NoValue) return true;
    if (text.endsWith(QLatin1String(" Maps"))) return isWhole(text.chopped(5), kMaxFigure, 1);
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash > 0 && isWhole(text.left(dash), kMaxFigure) && isWhole(text.mid(dash + 1), kMaxFigure);
}

// Every surrogate in its pair: a lone one is no character at all.
bool wellFormed(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate()) return false;
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) return false;
            ++i;
        }
    }
    return true;
}

// Characters as the file counts them: a pair of UTF-16 surrogates is one, and only a pair.
qsizetype characterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) --count;
    return count;
}

// The value itself when it is short and printable, else a description of it.
QString shown(const QString& value) {
    if (value.contains(QChar(0))) return QStringLiteral("a text holding a NUL character");
    if (value.size() > 40) return QStringLiteral("a text of %1 characters").arg(characterCount(value));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

} // namespace

QString WeaponData::rowFault(const QStringList& row) {
    using namespace CatalogueField;
    static const QStringList names = weaponFieldNames().mid(1);
    if (row.size() != Count) return QStringLiteral("it holds %1 values, not %2").arg(row.size()).arg(Count);
    for (int i = 0; i < Count; ++i) {
        const QString& value = row.at(i);
        if (!wellFormed(value))
            return QStringLiteral("%1 is %2, which is not well-formed Unicode")
                .arg(names.at(i), shown(value));
        if (characterCount(value) > kMaxTextLength || value.contains(QChar(0)))
            return QStringLiteral("%1 is %2, where at most %3 characters and no NUL are allowed")
                .arg(names.at(i), shown(value))
                .arg(kMaxTextLength);
    }
    const auto fault = [&](int field, const char* needed) {
        return QStringLiteral("%1 is %2, where %3 is needed")
            .arg(names.at(field), shown(row.at(field)), QLatin1String(needed));
    };
    const QString& level = row.at(Level);
    if (!level.isEmpty() && level != QLatin1String("1") && level != QLatin1String("2") &&
        level != QLatin1String("3"))
        return fault(Level, "1, 2, 3 or no value");
    // Stored designs list their items by name between "," and ";" and trim what they read back.
    const QString& name = row.at(Name);
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace() ||
        name.contains(QLatin1Char(',')) || name.contains(QLatin1Char(';')))
        return fault(Name, "a name without \",\" or \";\" and without blanks at either end");
    // Ammunition is no catalogue item: its rows are made when a weapon is mounted.
    const std::optional<ItemKind> kind = itemKindOf(row.at(Type));
    if (!kind || kind == ItemKind::Ammo) return fault(Type, "Energy, Ballistic, Missile or Equipment");
    const auto dash = [&](int field) { return row.at(field) == ListText::NoValue; };
    if (!dash(Heat) && !isWhole(row.at(Heat), kMaxFigure))
        return fault(Heat, "a whole number up to 32767 or \"-\"");
    if (!dash(Dam) && row.at(Dam) != QLatin1String("1/Msl") && row.at(Dam) != QLatin1String("2/Msl") &&
        !isWhole(row.at(Dam), kMaxFigure))
        return fault(Dam, "a whole number up to 32767, \"1/Msl\", \"2/Msl\" or \"-\"");
    if (!dash(Min) && !isDecimal(row.at(Min), 0, kMaxFigure))
        return fault(Min, "a number up to 32767 or \"-\"");
    for (const int range : {Short, Med, Long})
        if (!isRange(row.at(range)))
            return fault(range, "a bracket \"a-b\" or \"N Maps\" of whole numbers up to 32767, or \"-\"");
    if (!isDecimal(row.at(Ton), 0, 100)) return fault(Ton, "a number from 0 to 100");
    if (!isWhole(row.at(Crits), kMaxFigure)) return fault(Crits, "a whole number up to 32767");
    if (!dash(Ammo) && !isWhole(row.at(Ammo), kMaxFigure, 1))
        return fault(Ammo, "a whole number from 1 to 32767 or \"-\"");
    if (!isWhole(row.at(CV), kMaxFigure)) return fault(CV, "a whole number up to 32767");
    if (!isWhole(row.at(Cost), kMaxCost)) return fault(Cost, "a whole number up to 2147483647");
    return QString();
}

QString WeaponData::certificationText() {
    return QStringLiteral("Kestrum Weapon Data Certified");
}

QStringList WeaponData::weaponFieldNames() {
    return {QStringLiteral("Base"), QStringLiteral("Level"), QStringLiteral("Name"), QStringLiteral("Type"),
            QStringLiteral("Heat"), QStringLiteral("Dam"),   QStringLiteral("Min"),  QStringLiteral("Short"),
            QStringLiteral("Med"),  QStringLiteral("Long"),  QStringLiteral("Ton"),  QStringLiteral("Crits"),
            QStringLiteral("Ammo"), QStringLiteral("CV"),    QStringLiteral("Cost")};
}

void WeaponData::zFillWeaponArrays(RecordSet& records, CatalogueTable& table) {
    const QStringList fields = weaponFieldNames().mid(1);
    CatalogueTable filled;
    std::set<QString> names;
    records.moveLast();
    records.moveFirst();
    filled.reserve(records.recordCount());
    for (; !records.eof(); records.moveNext()) {
        QStringList values;
        values.reserve(CatalogueField::Count);
        for (const QString& field : fields)
            values.append(records.text(field));
        const QString fault = rowFault(values);
        if (!fault.isEmpty())
            throw KError(KError::TypeMismatch,
                         QStringLiteral("Type mismatch in %1, the item %2: %3.")
                             .arg(kWeaponsTable, shown(values.at(CatalogueField::Name)), fault));
        // Items are found by name: a second of the same name could never be chosen.
        if (!names.insert(values.at(CatalogueField::Name)).second)
            throw KError(KError::TypeMismatch,
                         QStringLiteral("Type mismatch in %1, the item %2: it is there twice.")
                             .arg(kWeaponsTable, shown(values.at(CatalogueField::Name))));
        filled.append(CatalogueRow(std::move(values)));
    }
    table = std::move(filled);
}

namespace {

enum class Verdict { Loaded, NotCertified, Unusable };

// Reads the file into the catalogue tables, reporting every failing step. Throws Unreadable
// when the file could not be read at all. The tables may hold part of the file when the verdict
// is not Loaded.
Verdict readWeaponData(UserInterface& ui, Catalogue& catalogue, const QString& binPath,
                       WeaponData::LoadMode mode) {
    using namespace WeaponData;
    Database db;
    try {
        db = mode == LoadMode::ReadOnly ? Database::openReadOnly(binPath) : Database::open(binPath);
    } catch (const KError& e) {
        reportStep(ui, e);
        return Verdict::NotCertified;
    }
    try {
        db.verify();
    } catch (const KError& e) {
        reportStep(ui, e);
        return Verdict::Unusable;
    }
    if (!isCertified(ui, db)) return Verdict::NotCertified;

    try {
        // Exactly the tables the catalogue is made of: nothing of the file's own runs or counts.
        db.certifySchema({{QStringLiteral("tblCertification"), {QStringLiteral("Certification")}},
                          {kWeaponsTable, weaponFieldNames()}});
        // A record set takes every value into memory: one huge text must not get that far.
        if (db.largestValueBytes(kWeaponsTable) > kMaxValueBytes) {
            report(ui, KError(KError::TypeMismatch,
                              QStringLiteral("Type mismatch in %1: a value is longer than %2 characters.")
                                  .arg(kWeaponsTable)
                                  .arg(kMaxTextLength)));
            return Verdict::Unusable;
        }
        if (const std::optional<QString> field = db.firstMalformedText(kWeaponsTable)) {
            report(ui, KError(KError::TypeMismatch,
                              QStringLiteral("Type mismatch in %1: a value of %2 is not well-formed UTF-8.")
                                  .arg(kWeaponsTable, *field)));
            return Verdict::Unusable;
        }
    } catch (const KError& e) {
        reportStep(ui, e);
        return Verdict::Unusable;
    }

    struct Base {
        QString name;
        CatalogueTable* table;
        QString status;
        RecordSet rows;
        bool ok = false;
    };
    // The weapon data file names each base by its short text.
    Base bases[] = {
        {techBaseShortText(TechBase::Clan),
         &catalogue.astrClanWpns,
         QStringLiteral("Setting up Clan Weapons..."),
         {}},
        {techBaseShortText(TechBase::InnerSphere),
         &catalogue.astrISWpns,
         QStringLiteral("Setting up IS Weapons..."),
         {}},
        {techBaseShortText(TechBase::Custom), &catalogue.astrCustomWpns, QString(), {}},
    };
    // A weapons table that is missing, lacks a field the queries need or cannot be read leaves
    // the catalogue unusable: the program must not go on with some bases loaded and others not.
    bool unusable = false;
    for (Base& base : bases) {
        try {
            base.rows = db.openRecordSet(DbQuery(kWeaponsTable)
                                             .equals(QStringLiteral("Base"), base.name)
                                             .sortBy(QStringLiteral("Type,Name")));
            base.ok = true;
        } catch (const KError& e) {
            reportStep(ui, e);
            unusable = true;
        }
    }
    db.close();
    if (unusable) return Verdict::Unusable;

    qsizetype items = 0;
    for (Base& base : bases) {
        items += base.rows.recordCount();
        if (!base.ok || base.rows.recordCount() == 0) continue;
        if (!base.status.isEmpty()) zSetStatus(ui, base.status);
        try {
            zFillWeaponArrays(base.rows, *base.table);
        } catch (const KError& e) {
            reportStep(ui, e);
            return Verdict::Unusable;
        }
    }
    // Without an item every stored design would lose all of its own without a word.
    if (items == 0) {
        report(ui,
               KError(KError::TypeMismatch,
                      QStringLiteral("Type mismatch in %1: it holds no item of the Clan, IS or Custom base.")
                          .arg(kWeaponsTable)));
        return Verdict::Unusable;
    }
    return Verdict::Loaded;
}

} // namespace

void WeaponData::zLoadWeaponData(Catalogue& catalogue, UserInterface& ui, const QString& folder,
                                 LoadMode mode) {
    BusyScope busy(ui, QStringLiteral("Setting up weapon data..."));
    zProcessWindowEvents();

    catalogue.clearTables();

    const QStringList binNames = namesInFolder(folder, kBinName);
    if (binNames.isEmpty()) {
        busy.pause();
        ui.messageBox(
            QStringLiteral("The weapon database file: ") + kBinName +
                QStringLiteral(
                    " is missing, you cannot use the vehicle designer without the weapon database."),
            QStringLiteral("No weapon file"), MsgIcon::Stop, MsgButtons::Ok);
        catalogue.wWeapDataFailed = true;
        return;
    }
    const QString binName = binNames.first();
    const QString binPath = QDir(folder).filePath(binName);

    Verdict verdict = Verdict::Unusable;
    try {
        verdict = readWeaponData(ui, catalogue, binPath, mode);
    } catch (const Unreadable& unreadable) {
        catalogue.clearTables();
        tellUnreadable(ui, busy, binPath, unreadable.error);
        catalogue.wWeapDataFailed = true;
        return;
    }

    switch (verdict) {
    case Verdict::Loaded:
        return;
    case Verdict::NotCertified:
        catalogue.clearTables();
        tellCorrupt(
            ui, busy,
            QStringLiteral("The weapons database has become corrupt and could not be ceritified.\r\n") +
                (mode == LoadMode::ReadOnly ? QString() : renamedText(renameToBad(ui, folder, binName))));
        catalogue.wWeapDataFailed = true;
        return;
    case Verdict::Unusable:
        catalogue.clearTables();
        tellCorrupt(
            ui, busy,
            QStringLiteral("The weapons database has become corrupt and cannot be used. ") +
                (mode == LoadMode::ReadOnly ? QString() : renamedText(renameToBad(ui, folder, binName))));
        catalogue.wWeapDataFailed = true;
        return;
    }
}
