/*
 * Loads every row of a vehicle database into memory for commands and answers questions about the
 * rows. read opens the file read-only, certifies it and decodes each row through
 * StoredDesignCodec. A row that fails keeps only short name, tons and base texts plus its fault,
 * and any KError from opening becomes a FileProblem. sorted and matching return pointers into the
 * loaded entries, which stay valid while the DesignFile lives unchanged. fill and droppedItems put
 * one entry onto a design sheet and compare what the sheet carries with what the row stored.
 */
#include "shell/DesignFile.h"

#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/TextFold.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleFile.h"
#include "vehicledb/VehicleList.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Short, printable stand-ins for the identifying texts of a row that failed its checks.
QString shortText(const QString& text, int length) {
    // The text is cut to length first, then control characters are blanked and the ends trimmed,
    // so the result can be shorter than length: "\tAtlas\n" with 8 becomes "Atlas".
    QString out = text.left(length);
    for (QChar& c : out)
        if (c.unicode() < 0x20) c = u' ';
    return out.trimmed();
}

double tonsNumber(const DesignFile::Entry& entry) {
    const std::optional<NumValue> n = NumValue::parse(entry.design.tons);
    // Tons that do not parse sort as 0, ahead of every positive weight.
    return n ? n->value() : 0.0;
}

int byName(const DesignFile::Entry& a, const DesignFile::Entry& b) {
    // Names that are equal after trimming and folding fall back to an exact, case-sensitive
    // comparison of the base codes.
    if (const int c = TextFold::compare(a.design.name.trimmed(), b.design.name.trimmed())) return c;
    return QString::compare(a.design.base, b.design.base);
}

} // namespace

QString DesignFile::Entry::baseText() const {
    return VehicleList::baseText(design.base);
}

QString DesignFile::Entry::typeText() const {
    return VehicleList::typeText(design.type);
}

QString DesignFile::Entry::label() const {
    return QStringLiteral("%1 (%2 t, %3)").arg(design.name.trimmed(), design.tons, baseText());
}

DesignFile DesignFile::read(const QString& path, const std::function<void(const QString&)>& note) {
    const QFileInfo info(path);
    // Both checks come before opening, so a missing path or a folder gets its own message rather
    // than a database error.
    if (!info.exists()) throw FileProblem{QStringLiteral("%1: no such file").arg(shownPath(path))};
    if (!info.isFile()) throw FileProblem{QStringLiteral("%1: not a file").arg(shownPath(path))};

    DesignFile file;
    file.m_path = path;
    try {
        // Read as the window reads it: the same file is refused or believed by both.
        bool rolledBack = false;
        Database db = Database::openReadOnly(path, &rolledBack);
        // The rollback happens whether or not a callback was given; only the note depends on it.
        if (rolledBack && note)
            note(QStringLiteral("%1: a save that did not finish was rolled back; the file "
                                "holds its last complete save")
                     .arg(shownPath(path)));
        VehicleFile::certify(db);
        RecordSet rs = db.openRecordSet(StoredDesignCodec::table());
        db.close();
        int row = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++row;
            Entry entry;
            try {
                entry.design = StoredDesignCodec::read(rs);
            } catch (const KError& error) {
                entry.fault = error.text();
                // What is left to name the row by, cut short: the fault may be in these too.
                using StoredDesignCodec::Field;
                entry.design.name = shortText(rs.text(StoredDesignCodec::name(Field::Name)), 50);
                // A row with no readable name is named by its position, counted from 1.
                if (entry.design.name.isEmpty()) entry.design.name = QStringLiteral("row %1").arg(row);
                entry.design.tons = shortText(rs.text(StoredDesignCodec::name(Field::Tons)), 8);
                entry.design.base = shortText(rs.text(StoredDesignCodec::name(Field::Base)), 2);
            }
            file.m_entries.append(std::move(entry));
        }
    } catch (const KError& error) {
        // Missing tables or fields mean the file is some other kind of database; every other
        // KError, from opening, certifying or reading, is reported as unreadable. A KError raised
        // by a single row never reaches this handler, because it is caught for each row above.
        if (error.number() == KError::UnknownTable || error.number() == KError::UnknownField)
            throw FileProblem{
                QStringLiteral("%1: not a vehicle database (%2)").arg(shownPath(path), error.text())};
        throw FileProblem{QStringLiteral("%1: cannot be read (%2)").arg(shownPath(path), error.text())};
    }
    return file;
}

QList<const DesignFile::Entry*> DesignFile::sorted(CommandLine::Sort sort) const {
    QList<const Entry*> list;
    for (const Entry& entry : m_entries)
        list.append(&entry);
    // stable_sort keeps file order among entries that are equal on every key used. Example with
    // Sort::Tons: "Hunter" 60 t, "Atlas" 60 t and "Scout" 20 t come out as Scout, Atlas, Hunter.
    std::stable_sort(list.begin(), list.end(), [sort](const Entry* a, const Entry* b) {
        switch (sort) {
        case CommandLine::Sort::Type:
            if (a->design.type != b->design.type) return a->design.type < b->design.type;
            if (tonsNumber(*a) != tonsNumber(*b)) return tonsNumber(*a) < tonsNumber(*b);
            break;
        case CommandLine::Sort::Tons:
            if (tonsNumber(*a) != tonsNumber(*b)) return tonsNumber(*a) < tonsNumber(*b);
            break;
        case CommandLine::Sort::Name:
            break;
        }
        return byName(*a, *b) < 0;
    });
    return list;
}

bool DesignFile::isPattern(const QString& name) {
    return name.contains(u'*') || name.contains(u'?') || name.contains(u'[');
}

QList<const DesignFile::Entry*> DesignFile::matching(const QString& name) const {
    QList<const Entry*> list;
    const QString wanted = name.trimmed();
    for (const Entry& entry : m_entries)
        if (TextFold::compare(entry.design.name.trimmed(), wanted) == 0) list.append(&entry);
    // A stored name that holds a wildcard character is still found as itself.
    if (!list.isEmpty() || !isPattern(wanted)) return list;
    // Both sides folded, so that a pattern matches names as a plain name does. The conversion
    // takes "/" for a folder separator, which a design name is not: it stands in for a
    // character no name holds.
    const auto plain = [](QString text) { return text.replace(u'/', QChar(0xE000)); };
    // The converted pattern must match the whole folded name: "hun*" matches "Hunter", while
    // "*unt" does not.
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(plain(TextFold::fold(wanted))));
    for (const Entry& entry : m_entries)
        if (pattern.match(plain(TextFold::fold(entry.design.name.trimmed()))).hasMatch()) list.append(&entry);
    return list;
}

void DesignFile::fill(DesignSheet& sheet, const Entry& entry) {
    // A faulty row is refused as TypeMismatch, carrying its stored fault text, before any of it
    // reaches the sheet.
    if (!entry.fault.isEmpty()) throw KError(KError::TypeMismatch, entry.fault);
    VehicleDb::zFillSheet(sheet, entry.design);
}

QStringList DesignFile::droppedItems(const DesignSheet& sheet, const Entry& entry) {
    QHash<QString, int> carried;
    // Each carried name is counted, so a name stored twice must be carried twice to pass.
    for (const ListRow& row : sheet.lvSelected())
        ++carried[row.name()];
    // Read as filling read them: the sheet was filled from these lists, so they pass again.
    QStringList stored;
    for (const StoredItem& item : StoredDesignCodec::readWeapons(entry.design.weapons, sheet.locationList()))
        stored.append(item.name);
    for (const StoredAmmo& row : StoredDesignCodec::readAmmo(entry.design.ammo))
        stored.append(row.name);
    QStringList dropped;
    // Each stored name uses up one carried copy, and a name that finds none is dropped. Example:
    // stored A, A, B against carried A, B gives dropped A. operator[] also enters unknown names
    // with count 0, which simply makes them dropped.
    for (const QString& name : stored) {
        int& count = carried[name];
        if (count > 0)
            --count;
        else
            dropped.append(name);
    }
    return dropped;
}
