// The launch history and the Most Used folder built from it.
#include "LaunchStore.h"

#include "DisplayedEntries.h"
#include "Scheduler.h"

void LaunchStore::recordLaunch(const QString& key)
{
    if (!m_installed.contains(key))
        return;
    m_usage.record(key, m_scheduler.now());
    if (m_showsMostUsed)
        rebuild();
}

std::optional<LaunchEntry> LaunchStore::mostUsedFolder(const DisplayedEntries::Visibility& visibility) const
{
    QList<LaunchItem> candidates;
    for (const LaunchItem& item : m_installed) {
        if (visibility.visible(item.key()))
            candidates.append(item);
    }
    const QDateTime now = m_scheduler.now();
    const auto score = [this, &now](const LaunchItem& item) { return m_usage.score(item, now); };
    return MostUsedFolder::make(candidates, score, m_state.renames);
}
