/*
 * Keeps a small set of page rows around the current page and reuses them as it moves.
 * PageListModel::update works out the range, passes rows from leaving pages to entering ones,
 * refreshes first indexes, fills or defers the entries, and sorts the rows last. Pages left
 * waiting are filled from the stored list by fillDeferred(). A row that is not shown keeps its old
 * number and entries, so lookups by number must skip it.
 */
#include "PageListModel.h"

#include "EntryListModel.h"

#include <algorithm>
#include <limits>

PageListModel::PageListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

// Defined here because the header only declares EntryListModel, and destroying the unique_ptr
// needs the full type.
PageListModel::~PageListModel() = default;

// Rounds up, so a partly filled last page counts: 71 entries at 35 per page give 105 / 35 = 3.
int PageListModel::pageCount(qsizetype entryCount, int perPage)
{
    if (entryCount <= 0 || perPage <= 0)
        return 0;
    return int((entryCount + perPage - 1) / perPage);
}

// Page 0 of 5 gives {0, 1}. Page 0 of an empty list gives {0, -1}, over which the caller's loop
// does not run.
std::pair<int, int> PageListModel::builtRange(int currentPage, int pageCount)
{
    return {std::max(currentPage - 1, 0), std::min(currentPage + 1, pageCount - 1)};
}

void PageListModel::update(const QList<LaunchEntry>& entries, int perPage, int currentPage, Fill fill)
{
    // A page size below 1 is raised to 1, so the divisions and first indexes below stay valid.
    perPage = std::max(perPage, 1);
    m_entries = entries;
    m_perPage = perPage;
    const auto [first, last] = builtRange(currentPage, pageCount(entries.size(), perPage));
    // Going from page 2 to 3 with pages 1, 2 and 3 shown, the range becomes 2 to 4. Only 4 enters,
    // and the row of page 1 is renumbered to it.
    QList<int> entering;
    for (int number = first; number <= last; ++number) {
        if (rowOf(number) < 0)
            entering.append(number);
    }
    // A page that leaves the range hands its row, and so its cells, to one
    // that enters it: turning a page rewrites cells rather than making them.
    for (int row = int(m_pages.size()) - 1; row >= 0; --row) {
        const Page& page = m_pages[size_t(row)];
        if (!page.shown || (page.number >= first && page.number <= last))
            continue;
        if (entering.isEmpty())
            setShown(row, false);
        else
            renumber(row, entering.takeFirst(), perPage);
    }
    // Pages still without a row take a kept one before a new row is made. The number is set before
    // the row is shown, so it does not appear under its old page.
    for (int number : std::as_const(entering)) {
        if (const int row = keptRow(); row >= 0) {
            renumber(row, number, perPage);
            setShown(row, true);
        } else {
            insertPage(number, number * perPage);
        }
    }
    bool currentChanged = false;
    for (int row = 0; row < int(m_pages.size()); ++row) {
        Page& page = m_pages[size_t(row)];
        if (!page.shown)
            continue;
        // A page that keeps its number still starts elsewhere when the page size changes.
        if (const int firstIndex = page.number * perPage; firstIndex != page.firstIndex) {
            page.firstIndex = firstIndex;
            emit dataChanged(index(row), index(row), {FirstIndexRole});
        }
        page.deferred = fill == Fill::currentFirst && page.number != currentPage;
        if (!page.deferred)
            currentChanged |= this->fill(page);
    }
    // Renumbering leaves rows out of page order, which builtPages() relies on.
    sortRows();
    // A current page that stays as it was brings no frame to wait for.
    if (!currentChanged)
        fillDeferred();
}

// The last page may come out shorter, as mid() stops at the end of the list.
bool PageListModel::fill(Page& page)
{
    page.deferred = false;
    return page.entries->setEntries(m_entries.mid(page.firstIndex, m_perPage));
}

bool PageListModel::fillDeferred()
{
    bool filled = false;
    for (Page& page : m_pages) {
        if (!page.deferred)
            continue;
        fill(page);
        filled = true;
    }
    return filled;
}

bool PageListModel::hasDeferred() const
{
    return std::any_of(m_pages.cbegin(), m_pages.cend(), [](const Page& page) { return page.deferred; });
}

int PageListModel::rowOf(int number) const
{
    for (size_t row = 0; row < m_pages.size(); ++row) {
        if (m_pages[row].shown && m_pages[row].number == number)
            return int(row);
    }
    return -1;
}

// Finds a row that is not shown and can be reused, or -1.
int PageListModel::keptRow() const
{
    for (size_t row = 0; row < m_pages.size(); ++row) {
        if (!m_pages[row].shown)
            return int(row);
    }
    return -1;
}

// Only the number and first index change here. The entry list holds the former page's entries
// until fill() replaces them, at once or deferred.
void PageListModel::renumber(int row, int number, int perPage)
{
    Page& page = m_pages[size_t(row)];
    page.number = number;
    page.firstIndex = number * perPage;
    emit dataChanged(index(row), index(row), {PageRole, FirstIndexRole});
}

// The deferred flag is cleared too, so fillDeferred() does not fill a page that has just been
// hidden.
void PageListModel::setShown(int row, bool shown)
{
    m_pages[size_t(row)].shown = shown;
    m_pages[size_t(row)].deferred = false;
    emit dataChanged(index(row), index(row), {ShownRole});
}

// The row goes before the first higher page number. The vector must change between the begin and
// end calls, so that views stay in step.
void PageListModel::insertPage(int number, int firstIndex)
{
    const auto at = std::find_if(m_pages.begin(), m_pages.end(),
                                 [number](const Page& page) { return page.number > number; });
    const int row = int(at - m_pages.begin());
    beginInsertRows({}, row, row);
    Page page;
    page.number = number;
    page.firstIndex = firstIndex;
    page.entries = std::make_unique<EntryListModel>();
    m_pages.insert(m_pages.begin() + row, std::move(page));
    endInsertRows();
}

// Shown rows in page order, then the kept ones, moved (never remade) into place.
void PageListModel::sortRows()
{
    // Kept rows rank as the largest int and so sink below the shown ones.
    const auto place = [this](int row) {
        const Page& page = m_pages[size_t(row)];
        return page.shown ? page.number : std::numeric_limits<int>::max();
    };
    // An insertion sort: rows 4, 2, 3 become 2, 4, 3 and then 2, 3, 4. The strict comparison
    // leaves equal kept rows alone, and unmoved rows are skipped because beginMoveRows() refuses a
    // move onto itself.
    for (int row = 1; row < int(m_pages.size()); ++row) {
        int to = row;
        while (to > 0 && place(to - 1) > place(row))
            --to;
        if (to == row)
            continue;
        beginMoveRows({}, row, row, {}, to);
        std::rotate(m_pages.begin() + to, m_pages.begin() + row, m_pages.begin() + row + 1);
        endMoveRows();
    }
}

QList<int> PageListModel::builtPages() const
{
    QList<int> numbers;
    for (const Page& page : m_pages) {
        if (page.shown)
            numbers.append(page.number);
    }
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
        // The page still owns the list. The pointer stays the same when the row is renumbered, so
        // no change is signalled for this role.
        return QVariant::fromValue(page.entries.get());
    case ShownRole:
        return page.shown;
    default:
        return {};
    }
}

QHash<int, QByteArray> PageListModel::roleNames() const
{
    return {{PageRole, "page"}, {FirstIndexRole, "firstIndex"}, {EntriesRole, "entries"}, {ShownRole, "shown"}};
}
