#include "PageListModel.h"

#include "EntryListModel.h"

#include <algorithm>

PageListModel::PageListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

PageListModel::~PageListModel() = default;

int PageListModel::pageCount(qsizetype entryCount, int perPage)
{
    if (entryCount <= 0 || perPage <= 0)
        return 0;
    return int((entryCount + perPage - 1) / perPage);
}

std::pair<int, int> PageListModel::builtRange(int currentPage, int pageCount)
{
    return {std::max(currentPage - 1, 0), std::min(currentPage + 1, pageCount - 1)};
}

void PageListModel::update(const QList<LaunchEntry>& entries, int perPage, int currentPage)
{
    perPage = std::max(perPage, 1);
    const auto [first, last] = builtRange(currentPage, pageCount(entries.size(), perPage));
    removePagesOutside(first, last);
    for (int number = first; number <= last; ++number) {
        const auto at = std::find_if(m_pages.begin(), m_pages.end(),
                                     [number](const Page& page) { return page.number >= number; });
        const int row = int(at - m_pages.begin());
        const int firstIndex = number * perPage;
        const QList<LaunchEntry> pageEntries = entries.mid(firstIndex, perPage);
        if (at == m_pages.end() || at->number != number) {
            insertPage(row, number, firstIndex, pageEntries);
            continue;
        }
        Page& page = m_pages[size_t(row)];
        page.entries->setEntries(pageEntries);
        if (page.firstIndex != firstIndex) {
            page.firstIndex = firstIndex;
            emit dataChanged(index(row), index(row), {FirstIndexRole});
        }
    }
}

void PageListModel::removePagesOutside(int first, int last)
{
    for (int row = int(m_pages.size()) - 1; row >= 0; --row) {
        const int number = m_pages[size_t(row)].number;
        if (number >= first && number <= last)
            continue;
        beginRemoveRows({}, row, row);
        m_pages.erase(m_pages.begin() + row);
        endRemoveRows();
    }
}

void PageListModel::insertPage(int row, int number, int firstIndex, const QList<LaunchEntry>& entries)
{
    beginInsertRows({}, row, row);
    Page page;
    page.number = number;
    page.firstIndex = firstIndex;
    page.entries = std::make_unique<EntryListModel>();
    page.entries->setEntries(entries);
    m_pages.insert(m_pages.begin() + row, std::move(page));
    endInsertRows();
}

QList<int> PageListModel::builtPages() const
{
    QList<int> numbers;
    for (const Page& page : m_pages)
        numbers.append(page.number);
    return numbers;
}

int PageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_pages.size());
}

QVariant PageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_pages.size()))
        return {};
    const Page& page = m_pages[size_t(index.row())];
    switch (role) {
    case PageRole:
        return page.number;
    case FirstIndexRole:
        return page.firstIndex;
    case EntriesRole:
        return QVariant::fromValue(page.entries.get());
    default:
        return {};
    }
}

QHash<int, QByteArray> PageListModel::roleNames() const
{
    return {{PageRole, "page"}, {FirstIndexRole, "firstIndex"}, {EntriesRole, "entries"}};
}
