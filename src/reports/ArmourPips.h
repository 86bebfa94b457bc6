#pragma once

#include <QList>
#include <QString>

// The armour pip arrays of the record sheet: where each row sits, how many "o" it holds, and how
// a location's armour points are spread over its rows. The rows are labels of the preview
// windows; a row's caption is a run of "o", one per point.
class ArmourPips {
public:
    struct Row {
        int left;
        int top;
        int capacity;
    };
    struct Array {
        QString name;
        QList<Row> rows;
    };

    // A location of the ground sheet, in the order they are printed.
    enum class Ground { Front, Right, Left, Rear, Turret };
    // A location of the VTOL sheet; the sides are one value written to both side arrays.
    enum class Vtol { Front, Sides, Rear, Rotor };

    // A point count above the limit prints as the limit, after the message is shown.
    struct Limit {
        int points;
        QString message;
    };

    static const QList<Array>& groundArrays();
    static const QList<Array>& vtolArrays();
    static const Array& groundArray(Ground location);
    // The rotor array; the sides give the right-side array, whose rows the left-side array repeats.
    static const Array& vtolArray(Vtol location);
    static const Array& vtolLeftArray();

    static Limit groundLimit(Ground location);
    // None for the rotor, whose points are never cut.
    static Limit vtolLimit(Vtol location);
    // The title of the box that reports a VTOL limit.
    static QString vtolLimitTitle() { return QStringLiteral("Not enough room"); }

    // The number of "o" in each row, row 0 first, for points already held to the limit; rows
    // left empty are not listed. A count of 0 or less fills nothing.
    static QList<int> groundRows(Ground location, int points);
    static QList<int> vtolRows(Vtol location, int points);
};
