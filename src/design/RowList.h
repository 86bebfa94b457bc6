#pragma once

#include "catalogue/ListRow.h"

#include <QList>
#include <QString>

// The rows of one of a design window's lists and the row selected in it. Sorting belongs to the
// list: by the text of one column, ascending, letter case ignored, rows that compare equal
// keeping their order ("10" sorts before "9"); the selected row stays selected wherever it
// moves.
class RowList {
public:
    const QList<ListRow>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const ListRow& at(int row) const { return m_rows.at(row); }

    // The selected row, -1 for none.
    int selectedIndex() const { return m_selected; }
    bool hasSelection() const { return m_selected >= 0; }
    // A row outside the list selects none.
    void select(int row) { m_selected = row >= 0 && row < size() ? row : -1; }

    // The first and the last row whose item text is name; -1 for none.
    int indexOf(const QString& name) const;
    int lastIndexOf(const QString& name) const;

    // Every row replaced; none is selected.
    void setRows(QList<ListRow> rows);
    void append(const ListRow& row) { m_rows.append(row); }
    void setSub(int row, int k, const QString& text) { m_rows[row].setSub(k, text); }
    void setSub(int row, int k, const NumValue& value) { m_rows[row].setSub(k, value); }
    // Removes the selected row; the row that moves into its place becomes the selected one, and
    // none when the last row went. Nothing happens when no row is selected.
    void removeSelected();
    void clear();

    // Column 0 sorts by the item text, column k by sub-item k.
    void sortBy(int column);

private:
    QList<ListRow> m_rows;
    int m_selected = -1;
};
