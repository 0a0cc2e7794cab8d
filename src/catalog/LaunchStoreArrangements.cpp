// The sorted views of the apps and the arrangements that rewrite the whole layout.
#include "LaunchStore.h"

#include "AppSort.h"
#include "DefaultLayout.h"
#include "FileMetadata.h"
#include "LayoutArrangement.h"

#include <QLocale>
#include <algorithm>

namespace {

// In key order, so that apps of equal names are arranged the same way every time.
QList<LaunchItem> unhiddenApps(const InstalledApps& installed, const QSet<QString>& hidden)
{
    QList<LaunchItem> apps;
    for (const LaunchItem& item : installed) {
        if (!hidden.contains(item.key()))
            apps.append(item);
    }
    std::sort(apps.begin(), apps.end(), [](const LaunchItem& a, const LaunchItem& b) { return a.key() < b.key(); });
    return apps;
}

void adopt(LaunchStore& store, const LayoutArrangement& arrangement)
{
    // The arrangement is stored first, because the foreign apps are worked out from the stored
    // layout and commit() then counts them as present.
    store.setState(arrangement.appliedTo(store.state()));
    store.recomputeForeign();
    store.commit(store.state().order);
}

} // namespace

QList<LaunchEntry> LaunchStore::presented(SortMode sort, bool ascending) const
{
    // Only the custom order can show folders; the other modes list the apps of allApps() loose and
    // leave the stored layout untouched.
    if (sort == SortMode::custom)
        return m_entries;
    QList<LaunchEntry> sorted;
    for (LaunchItem& item : AppSort::sorted(allApps(), sort, ascending))
        sorted.append(LaunchEntry::app(std::move(item)));
    return sorted;
}

void LaunchStore::arrangeByDefault()
{
    QList<LaunchItem> apps = unhiddenApps(m_installed, m_state.hidden);
    // Custom names are put in before arranging; arrangeByCategory() passes the apps under their
    // own names instead.
    for (LaunchItem& item : apps)
        item = displayed(item);
    const QStringList languages = m_preferredLanguages ? *m_preferredLanguages : QLocale::system().uiLanguages();
    // The Utilities name is read from the folder under the system root, so a root of /tmp/root
    // looks at /tmp/root/System/Applications/Utilities; the other two are looked up by language.
    const LayoutArrangement::DefaultFolderNames names{
        FileMetadata::displayName(m_paths.systemRoot + QStringLiteral("/System/Applications/Utilities")),
        DefaultLayout::localized(DefaultLayout::otherFolderNames(), QStringLiteral("Other"), languages),
        DefaultLayout::localized(DefaultLayout::gamesFolderNames(), QStringLiteral("Games"), languages),
    };
    adopt(*this, LayoutArrangement::byDefault(apps, names, m_paths.systemRoot));
}

void LaunchStore::resetLayout()
{
    // An empty arrangement still goes through adopt(), so the foreign apps and the save are
    // handled as for the others.
    adopt(*this, LayoutArrangement{});
}

void LaunchStore::arrangeByCategory()
{
    adopt(*this, LayoutArrangement::byCategory(unhiddenApps(m_installed, m_state.hidden)));
}
