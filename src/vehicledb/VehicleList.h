#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

// The lines of the vehicle list (LBoxVhls of the selection window): one fixed-column line per
// stored design of the open vehicle database, in the sort order. Filled ahead of time whenever
// the database, its rows or the order change; the selection window is a view over it.
class VehicleList : public QObject {
    Q_OBJECT
public:
    const QStringList& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }

    void clear();
    // The lines with the names of their rows as stored (no names: the lines stand alone).
    void setLines(QStringList lines, QStringList names = {});

    // The row of the line last chosen in the selection window, -1 when none; forgotten when the
    // lines change. Names that differ only by blanks at their end give lines that read the same,
    // and only the row chosen tells them apart.
    void setChosenRow(int row) { m_chosenRow = row; }
    int chosenRow() const { return m_chosenRow; }
    // The stored name of the chosen row when line is that row's line.
    std::optional<QString> chosenName(const QString& line) const;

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

Q_SIGNALS:
    void changed();

private:
    QStringList m_lines;
    QStringList m_names;
    int m_chosenRow = -1;
};
