#pragma once

#include "catalogue/ItemFilter.h"

#include <QWidget>

class FilterBox;
class QComboBox;

// The controls above the available list that narrow it: the name filter TxtFilter and the kind
// selector CmbKind. It holds the filter they make together and says when it changed.
class ItemFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit ItemFilterBar(QWidget* parent = nullptr);

    ItemFilter filter() const;
    FilterBox* textBox() const { return m_text; }
    QComboBox* kindBox() const { return m_kind; }

Q_SIGNALS:
    void filterChanged(const ItemFilter& filter);

private:
    FilterBox* m_text;
    QComboBox* m_kind;
};
