/*
 * Stores only a number and reports each change of it as one run of rows added or removed at the
 * end.
 */
#include "CountListModel.h"

#include <algorithm>

CountListModel::CountListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void CountListModel::setCount(int count)
{
    count = std::max(count, 0);
    if (count == m_count)
        return;
    // Row ranges include both ends: going from 3 to 5 inserts rows 3 and 4, and going back removes
    // them.
    if (count > m_count) {
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    emit countChanged();
}

int CountListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant CountListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_count || role != Qt::DisplayRole)
        return {};
    return index.row();
}
