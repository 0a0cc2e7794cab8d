/*
 * Flattens the rows of the layout database into entries, page after page. The rows are first
 * grouped by parent and sorted, then a root is chosen, and Walk goes from the root to its pages
 * and on to the items on them. A folder is built the same way, with pages that hold its apps, so
 * one helper serves both levels. The depth is fixed, so parent ids that form a loop cannot keep
 * the walk going.
 */
#include "LaunchpadTree.h"

#include <algorithm>

namespace {

using Item = LaunchpadDatabase::Item;
using Children = QHash<qint64, QList<Item>>;

const QString rootPageUuid = QStringLiteral("ROOTPAGE");

// Each item's children by parent id, in ordering, ties in row order.
Children childrenByParent(const QList<Item>& items)
{
    Children children;
    for (const Item& item : items)
        children[item.parent].append(item);
    for (QList<Item>& siblings : children)
        std::stable_sort(siblings.begin(), siblings.end(),
                         [](const Item& a, const Item& b) { return a.ordering < b.ordering; });
    return children;
}

// The item marked as the root page, else the root item with the most
// children (the first of equals).
std::optional<Item> findRoot(const QList<Item>& items, const Children& children)
{
    const auto marked = std::find_if(items.cbegin(), items.cend(),
                                     [](const Item& item) { return item.uuid == rootPageUuid; });
    // The mark wins whatever the item's type or number of children.
    if (marked != items.cend())
        return *marked;
    std::optional<Item> best;
    for (const Item& item : items) {
        // The comparison is strict, so of two roots with three children each the first stays. A
        // lone root is taken even when it has no children.
        if (item.type == LaunchpadTree::root
            && (!best || children.value(item.id).size() > children.value(best->id).size()))
            best = item;
    }
    return best;
}

// Holds only a reference to the database, which must outlive it, but owns the grouped children.
class Walk {
public:
    explicit Walk(const LaunchpadDatabase& database)
        : m_database(database)
        , m_children(childrenByParent(database.items))
    {
    }

    const Children& children() const { return m_children; }

    QList<ImportedEntry> pagesOf(const Item& root) const
    {
        QList<ImportedEntry> entries;
        for (const Item& entry : pageChildren(root)) {
            // Items of other types are skipped, and so is an app whose bundle id is missing or
            // empty, as value() gives an empty string for both.
            if (entry.type == LaunchpadTree::folder)
                entries.append(ImportedEntry::folder(folderName(entry), folderApps(entry)));
            else if (entry.type == LaunchpadTree::app && !m_database.bundleIDs.value(entry.id).isEmpty())
                entries.append(ImportedEntry::app(m_database.bundleIDs.value(entry.id)));
        }
        return entries;
    }

private:
    // The children of the item's pages, page after page.
    QList<Item> pageChildren(const Item& item) const
    {
        QList<Item> result;
        for (const Item& page : m_children.value(item.id)) {
            // Children that are not pages are passed over. Pages holding A, B and then C give A,
            // B, C.
            if (page.type == LaunchpadTree::page)
                result.append(m_children.value(page.id));
        }
        return result;
    }

    QString folderName(const Item& folder) const
    {
        const auto title = m_database.titles.constFind(folder.id);
        // The fallback is for a folder with no title row; a title that is present but empty is
        // kept.
        return title != m_database.titles.cend() ? *title : QStringLiteral("Folder");
    }

    QStringList folderApps(const Item& folder) const
    {
        QStringList bundleIDs;
        for (const Item& member : pageChildren(folder)) {
            const auto bundleID = m_database.bundleIDs.constFind(member.id);
            // A folder inside a folder is left out, since only apps are taken.
            if (member.type == LaunchpadTree::app && bundleID != m_database.bundleIDs.cend())
                bundleIDs.append(*bundleID);
        }
        return bundleIDs;
    }

    const LaunchpadDatabase& m_database;
    const Children m_children;
};

} // namespace

std::optional<QList<ImportedEntry>> LaunchpadTree::entries(const LaunchpadDatabase& database)
{
    const Walk walk(database);
    const std::optional<Item> root = findRoot(database.items, walk.children());
    // Only a missing root counts as a failure; a root without pages gives an empty list.
    if (!root)
        return std::nullopt;
    return walk.pagesOf(*root);
}
