#pragma once

#include "reports/DesignComparison.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class QTableWidget;
class UserInterface;

// The comparison window: designs side by side, one column each, a row per figure, the cost and
// statistics, then the weapons and equipment. A row whose columns differ is bold, tinted and
// marked "*" in the first column; "&Differences only" hides the others. "&Open Design" (or a
// double-click in a design's column) opens that design in its design window.
class frmCompare : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        std::function<void()> open; // opens the design in its design window
    };

    // The columns in the order of the comparison's designs.
    // A failure of a column's button is reported through ui.
    frmCompare(const DesignComparison& comparison, const QList<Column>& columns, UserInterface& ui,
               QWidget* parent = nullptr);

    // The table's column of the nth design.
    static int tableColumn(int design) { return kFirstDesign + design; }

private:
    static constexpr int kFirstDesign = 2;

    void fill(const DesignComparison& comparison);
    void showDifferencesOnly(bool only);
    // Opens the design of a column of the table; other columns open nothing.
    void openColumn(int column);
    void fitToContents();

    QTableWidget* tblCompare = nullptr;
    QCheckBox* CBoxDiffOnly = nullptr;
    QPushButton* PButOpen = nullptr;
    QPushButton* PButClose = nullptr;
    QList<Column> m_columns;
    UserInterface& m_ui;
    // Per table row: -1 for a section's heading, else whether the row differs.
    QList<int> m_rowDiffers;
};
