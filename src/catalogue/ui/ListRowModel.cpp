#include "catalogue/ui/ListRowModel.h"

ListRowModel::ListRowModel(ListOrder::Kind kind, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind),
      m_captions(kind == ListOrder::Kind::Selected ? selectedCaptions() : availableCaptions()) {}

Qt::Alignment ListRowModel::alignment(int column) const {
    return (ListOrder::isNumberColumn(m_kind, column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QString ListRowModel::cellText(const ListRow& row, int column) {
    return column == 0 ? row.name() : row.sub(column);
}

bool ListRowModel::setRows(const QList<ListRow>& rows) {
    // Equal lists that share their data compare in constant time: the usual case of a refresh
    // after an action that left this list alone. Equal rows in a new list are taken over without
    // a signal, so that the next refresh compares in constant time again.
    if (rows == m_rows) {
        m_rows = rows;
        return false;
    }

    // The rows the two lists share at the front and at the back tell whether one row came or
    // went (an addition, a deletion) or one row changed (a new location).
    const qsizetype oldCount = m_rows.size();
    const qsizetype newCount = rows.size();
    const qsizetype shorter = qMin(oldCount, newCount);
    qsizetype front = 0;
    while (front < shorter && m_rows.at(front) == rows.at(front))
        ++front;
    qsizetype back = 0;
    while (back < shorter - front && m_rows.at(oldCount - 1 - back) == rows.at(newCount - 1 - back))
        ++back;
    const int at = static_cast<int>(front);

    if (newCount == oldCount + 1 && front + back == oldCount) {
        beginInsertRows(QModelIndex(), at, at);
        m_rows = rows;
        endInsertRows();
    } else if (newCount == oldCount - 1 && front + back == newCount) {
        beginRemoveRows(QModelIndex(), at, at);
        m_rows = rows;
        endRemoveRows();
    } else if (newCount == oldCount && front + back == oldCount - 1) {
        m_rows = rows;
        Q_EMIT dataChanged(index(at, 0), index(at, columnCount() - 1));
    } else {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    return true;
}

int ListRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant ListRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(m_rows.at(index.row()), index.column());
    case Qt::ToolTipRole: {
        // A column narrower than its text cuts it: the whole text is always at hand.
        const QString text = cellText(m_rows.at(index.row()), index.column());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        return alignment(index.column()).toInt();
    default:
        return {};
    }
}

QVariant ListRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole) return alignment(section).toInt();
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions.at(section);
}
