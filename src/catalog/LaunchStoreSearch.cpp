// Typing in the launcher filters the apps.
#include "LaunchStore.h"

#include "AppSearch.h"

QList<LaunchItem> LaunchStore::search(const QString& query, bool includeHidden) const
{
    const QString foldedQuery = AppSearch::normalizedQuery(query);
    if (foldedQuery.isEmpty())
        return allApps();
    // Ranked where they are held: copying every app on each keystroke
    // costs more than the ranking.
    QList<const LaunchItem*> candidates = DisplayedEntries::appsIn(m_entries, mostUsedID);
    const QList<LaunchItem> hidden = includeHidden ? hiddenApps() : QList<LaunchItem>();
    for (const LaunchItem& item : hidden)
        candidates.append(&item);
    return AppSearch::ranked(foldedQuery, candidates, m_foldedNames);
}
