#pragma once

#include "shell/CommandLine.h"
#include "vehicledb/StoredDesign.h"

#include <QList>
#include <QString>

#include <functional>

class DesignSheet;

// A vehicle database read for a command: opened for reading only and certified whole as the
// window certifies it, every row read and checked once. Reading changes nothing and leaves
// nothing beside the file, except that a file an unfinished save left with its journal is
// first rolled back to its last complete save, as standard error then says. A row that fails its checks is
// kept with its fault, so a command can report it by name and go on with the others.
class DesignFile {
public:
    struct Entry {
        StoredDesign design; // as checked; for a faulty row only the name, tons and base texts
        QString fault;       // empty for a good row
        // "Hunter (60 t, Clan)": how messages and file names name a design.
        QString label() const;
        QString baseText() const; // "IS" or "Clan"; any other stored code as it is
        QString typeText() const;
    };

    // Reads the whole file. Throws FileProblem when it is missing, not a database, damaged, not
    // exactly a vehicle database of this program or holding a value longer than a design stores.
    // A note on the file (a rolled-back save) goes to note, when one is given.
    static DesignFile read(const QString& path, const std::function<void(const QString&)>& note = {});

    const QString& path() const { return m_path; }
    const QList<Entry>& entries() const { return m_entries; }

    // The entries in the order asked for: by type then tons, by name, or by tons as numbers;
    // ties by name, then by base.
    QList<const Entry*> sorted(CommandLine::Sort sort) const;

    // The entries whose name, without surrounding blanks, equals name without regard to case;
    // a name with shell wildcards ("*", "?", "[...]") matches whole names alike.
    QList<const Entry*> matching(const QString& name) const;
    static bool isPattern(const QString& name);

    // The design on a sheet as a design window would show it after opening. KError when the
    // row does not fit the catalogue.
    static void fill(DesignSheet& sheet, const Entry& entry);

    // The stored items (weapons, equipment, ammunition, cargo) that the filled sheet does not
    // carry: names the weapon data no longer holds, which filling passes over. The lists are
    // read as filling reads them.
    static QStringList droppedItems(const DesignSheet& sheet, const Entry& entry);

private:
    QString m_path;
    QList<Entry> m_entries;
};

// A file that cannot be used: the text names the file and the reason.
struct FileProblem {
    QString text;
};
