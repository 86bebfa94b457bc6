#pragma once

#include <QObject>
#include <QStringList>

// The lines of the vehicle list (LBoxVhls of the selection window): one fixed-column line per
// stored design of the open vehicle database, in the sort order. Filled ahead of time whenever
// the database, its rows or the order change; the selection window is a view over it.
class VehicleList : public QObject {
    Q_OBJECT
public:
    const QStringList& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }

    void clear();
    void setLines(QStringList lines);

    // "Tracked", "Wheeled", "Hover" or "VTOL" for a stored Type.
    static QString typeText(const QString& type);
    // "IS" for the code 0, "Clan" for 1; any other stored code as it is, never as one of the two.
    static QString baseText(const QString& base);
    // The line of one stored design: the name in 50 columns, a blank, the tonnage in 4, the
    // type text in 8, then the base text. Longer values are cut to their columns.
    static QString line(const QString& name, const QString& tons, const QString& type, const QString& base);

    // A chosen line taken apart again by its columns, each value without surrounding blanks.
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
};
