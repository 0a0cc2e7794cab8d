// The launch history and the Most Used folder built from it.
#include "LaunchStore.h"

#include "DisplayedEntries.h"
#include "Scheduler.h"

void LaunchStore::recordLaunch(const QString& key)
{
    if (!m_installed.contains(key))
        return;
    m_usage.record(key, m_scheduler.now());
    // A launch can change the scores, so the entries are rebuilt, but only while the folder is
    // shown.
    if (m_showsMostUsed)
        rebuild();
}

std::optional<LaunchEntry> LaunchStore::mostUsedFolder(const DisplayedEntries::Visibility& visibility) const
{
    QList<MostUsedFolder::Candidate> candidates;
    candidates.reserve(m_installed.size());
    for (auto it = m_installed.cbegin(); it != m_installed.cend(); ++it) {
        // The candidate points into m_installed, which must not change until the folder is made.
        if (!visibility.hides(it.key()))
            candidates.append({it.key(), &*it});
    }
    // One time for the whole pass, so that every app is scored as of the same moment.
    const QDateTime now = m_scheduler.now();
    const auto score = [this, &now](const MostUsedFolder::Candidate& candidate) {
        return m_usage.score(candidate.key, *candidate.item, now);
    };
    return MostUsedFolder::make(candidates, score, m_state.renames);
}
