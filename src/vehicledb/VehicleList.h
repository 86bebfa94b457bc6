#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <optional>

// The lines of the vehicle list (LBoxVhls of the selection window): one fixed-column line per
// stored design of the open vehicle database, in the sort order. Filled ahead of time whenever
// the database or the order change; the selection window is a view over it. A change of one
// row (a design saved, overwritten or deleted) moves only that row's line, to the place a
// refill would give it, so that a save into a large database does not read every row again.
class VehicleList : public QObject {
    Q_OBJECT
public:
    // One line with the row it stands for.
    struct Row {
        qint64 rowid = 0;
        QString name; // as stored, for the chosen line
        QString line;
        QList<QVariant> keys; // the values of the order's fields as the file holds them, first key first
    };

    const QStringList& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }

    void clear();
    // The lines with the names of their rows as stored (no names: the lines stand alone). Lines
    // without their rows cannot follow a change of one row.
    void setLines(QStringList lines, QStringList names = {});
    // The rows in the order of sortText, which compares their keys in turn, each ascending or
    // descending as descending says, then their rowids.
    void setRows(const QList<Row>& rows, const QString& sortText, const QList<bool>& descending);
    // Whether the list holds its rows, and the order they are in.
    bool holdsRows() const { return m_holdsRows; }
    const QString& sortText() const { return m_sortText; }

    // The row was stored: its line goes to its place in the order, replacing the line it had.
    // False, and nothing changed, when the list cannot place it (no rows, other keys).
    bool putRow(const Row& row);
    // The row was deleted: its line goes. False when the list has no line for it.
    bool removeRow(qint64 rowid);

    // The order of two values of a field as the file sorts them ascending: no value first, then
    // numbers by number, then texts in the files' text order, then other data byte by byte.
    static int compareValues(const QVariant& a, const QVariant& b);

    // The rows of the lines last chosen in the selection window, in the order of the lines;
    // forgotten when the lines change. Names that differ only by blanks at their end give lines
    // that read the same, and only the row chosen tells them apart.
    void setChosenRow(int row) { m_chosenRows = row < 0 ? QList<int>() : QList<int>{row}; }
    void setChosenRows(const QList<int>& rows) { m_chosenRows = rows; }
    // The first chosen row, -1 when none.
    int chosenRow() const { return m_chosenRows.isEmpty() ? -1 : m_chosenRows.constFirst(); }
    const QList<int>& chosenRows() const { return m_chosenRows; }
    // The stored name of the nth chosen row when line is that row's line.
    std::optional<QString> chosenName(const QString& line, int nth = 0) const;

    // "Tracked", "Wheeled", "Hover" or "VTOL" for a stored Type.
    static QString typeText(const QString& type);
    // "IS" for the code 0, "Clan" for 1; any other stored code as it is, never as one of the two.
    static QString baseText(const QString& base);
    // The line of one stored design: the name in 50 columns, a blank, the tonnage in 4, the
    // type text in 8, then the base text. Longer values are cut to their columns.
    static QString line(const QString& name, const QString& tons, const QString& type, const QString& base);

    // A chosen line taken apart again by its columns, each value without surrounding blanks,
    // except the blanks before the name, which are part of it.
    struct Choice {
        QString name;
        QString tons;
        QString baseText; // "IS", "Clan", or another code as stored
        QString baseCode; // "0" for "IS", "1" for "Clan", else the code itself
    };
    static Choice parse(const QString& line);

    // The columns the selection window heads a line with, left to right.
    enum Column : int { NameColumn, TonsColumn, TypeColumn, BaseColumn, ColumnCount };
    // "Name", "Tonnage", "Type", "Tech Base".
    static QString columnCaption(int column);
    // What a line holds in a column, without the blanks that fill it (a name keeps the blanks
    // before it, as parse does).
    static QString columnText(const QString& line, int column);
    // Negative, zero or positive as line a comes before, with or after line b when the user sorts
    // the window by a column: tonnages by their number, a tonnage that is no number after every
    // number; the other columns in the files' text order. The list's own order is the sort
    // order's and never changes by this.
    static int compareByColumn(int column, const QString& a, const QString& b);
    // True when the line's name holds the typed text, letter case aside, as the item filter of a
    // design window matches names.
    static bool nameContains(const QString& line, const QString& text);

Q_SIGNALS:
    // Refilled whole.
    void changed();
    // One line added at index, or taken away from it; each pair goes round the change.
    void lineAboutToBeInserted(int index);
    void lineInserted(int index);
    void lineAboutToBeRemoved(int index);
    void lineRemoved(int index);
    // The line at index reads otherwise, at the same place.
    void lineChanged(int index);

private:
    bool less(const Row& a, const Row& b) const;
    int indexOf(qint64 rowid) const;
    void insertAt(int index, const Row& row);
    void removeAt(int index);

    QStringList m_lines;
    QStringList m_names;
    QList<qint64> m_rowids;        // beside the lines, when the list holds its rows
    QList<QList<QVariant>> m_keys; // likewise
    bool m_holdsRows = false;
    QString m_sortText;
    QList<bool> m_descending;
    QList<int> m_chosenRows;
};
