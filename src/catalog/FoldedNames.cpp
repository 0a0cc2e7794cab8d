/*
 * Caches folded app names in a map that update() replaces whole and of() reads.
 */
#include "FoldedNames.h"

#include "SearchText.h"

void FoldedNames::update(const InstalledApps& apps)
{
    // Filled beside the old map, whose folds are reused; names not carried over vanish with it.
    QHash<QString, QString> folded;
    folded.reserve(apps.size());
    for (const LaunchItem& item : apps) {
        if (folded.contains(item.name))
            continue;
        const auto known = m_folded.constFind(item.name);
        folded.insert(item.name, known != m_folded.cend() ? *known : SearchText::fold(item.name));
    }
    m_folded = std::move(folded);
}

QString FoldedNames::of(const QString& name) const
{
    const auto known = m_folded.constFind(name);
    return known != m_folded.cend() ? *known : SearchText::fold(name);
}
