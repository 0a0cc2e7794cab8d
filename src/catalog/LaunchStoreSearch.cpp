// Typing in the launcher filters the apps.
#include "LaunchStore.h"

#include "AppSearch.h"

QList<LaunchItem> LaunchStore::search(const QString& query, bool includeHidden) const
{
    const QString foldedQuery = AppSearch::normalizedQuery(query);
    if (foldedQuery.isEmpty())
        return allApps();
    QList<LaunchItem> candidates = allApps();
    if (includeHidden)
        candidates += hiddenApps();
    return AppSearch::ranked(foldedQuery, candidates);
}
