// Typing in the launcher filters the apps.
#include "LaunchStore.h"

#include "AppSearch.h"

QList<LaunchItem> LaunchStore::search(const QString& query, bool includeHidden) const
{
    const QString foldedQuery = AppSearch::normalizedQuery(query);
    // An empty query skips ranking and returns allApps, whatever includeHidden says.
    if (foldedQuery.isEmpty())
        return allApps();
    return AppSearch::ranked(foldedQuery, searchCandidates(includeHidden));
}

void LaunchStore::prepareSearch(bool includeHidden) const
{
    // Called only to fill the cache, so that the first search need not build it.
    searchCandidates(includeHidden);
}

const SearchCandidates& LaunchStore::searchCandidates(bool includeHidden) const
{
    // Both lists are built on first use and kept. The one with hidden apps starts as a copy of the
    // visible one, which is why that is built first in either case.
    SearchIndex& index = m_searchIndex;
    if (!index.visible)
        index.visible = SearchCandidates::of(DisplayedEntries::appsIn(m_entries, mostUsedID), m_foldedNames);
    if (!includeHidden)
        return *index.visible;
    if (!index.withHidden) {
        index.withHidden = *index.visible;
        index.withHidden->append(SearchCandidates::of(hiddenApps(), m_foldedNames));
    }
    return *index.withHidden;
}
