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

    // The line of one stored design: the name in 50 columns, a blank, the tonnage in 4, the
    // type text in 8, then "IS" or "Clan". Longer values are cut to their columns.
    // "Tracked", "Wheeled", "Hover" or "VTOL" for a stored Type.
    static QString typeText(const QString& type);
    static QString line(const QString& name, const QString& tons, const QString& type, const QString& base);

    // A chosen line taken apart again by its columns, each value without surrounding blanks,
    // except the blanks before the name, which are part of it.
    struct Choice {
        QString name;
        QString tons;
        QString baseText; // "IS" or "Clan"
        QString baseCode; // "0" for "IS", "1" otherwise
    };
    static Choice parse(const QString& line);

Q_SIGNALS:
    void changed();

private:
    QStringList m_lines;
};
