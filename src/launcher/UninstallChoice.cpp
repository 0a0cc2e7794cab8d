/*
 * Keeps the ticks as a set of file URLs beside the plan instead of marking the plan itself. Sums,
 * lists and category states are worked out on demand by walking the plan and looking each URL up
 * in the set. Without a plan these queries give zero, empty or false. Folded categories are
 * remembered by title, and a new plan leaves them as they are.
 */
#include "UninstallChoice.h"

#include <algorithm>

void UninstallChoice::setPlan(const Uninstaller::Plan& plan)
{
    m_plan = plan;
    m_selected.clear();
    for (const Uninstaller::File& file : plan.allFiles())
        m_selected.insert(file.url);
}

qint64 UninstallChoice::selectedBytes() const
{
    if (!m_plan)
        return 0;
    qint64 total = 0;
    for (const Uninstaller::File& file : m_plan->allFiles()) {
        if (m_selected.contains(file.url))
            total += file.bytes;
    }
    return total;
}

QList<QUrl> UninstallChoice::chosenURLs() const
{
    QList<QUrl> urls;
    if (!m_plan)
        return urls;
    // Walks the plan rather than the set, because QSet has no defined order.
    for (const Uninstaller::File& file : m_plan->allFiles()) {
        if (m_selected.contains(file.url))
            urls.append(file.url);
    }
    return urls;
}

void UninstallChoice::setFileChosen(const QUrl& url, bool chosen)
{
    if (chosen)
        m_selected.insert(url);
    else
        m_selected.remove(url);
}

bool UninstallChoice::isCategoryChosen(const QString& title) const
{
    const Uninstaller::Category* found = category(title);
    // A known category without files counts as chosen, since all_of is true for an empty range; an
    // unknown title does not.
    return found && std::all_of(found->files.cbegin(), found->files.cend(),
                                [&](const Uninstaller::File& file) { return m_selected.contains(file.url); });
}

void UninstallChoice::setCategoryChosen(const QString& title, bool chosen)
{
    if (const Uninstaller::Category* found = category(title)) {
        for (const Uninstaller::File& file : found->files)
            setFileChosen(file.url, chosen);
    }
}

bool UninstallChoice::isAllChosen() const
{
    if (!m_plan)
        return false;
    // Held in a local so that both iterators below belong to the same list.
    const QList<Uninstaller::File> files = m_plan->allFiles();
    return !files.isEmpty() && std::all_of(files.cbegin(), files.cend(), [&](const Uninstaller::File& file) {
        return m_selected.contains(file.url);
    });
}

void UninstallChoice::setAllChosen(bool chosen)
{
    m_selected.clear();
    if (chosen && m_plan) {
        for (const Uninstaller::File& file : m_plan->allFiles())
            m_selected.insert(file.url);
    }
}

void UninstallChoice::toggleCollapsed(const QString& title)
{
    // remove() reports whether the title was there, so one lookup decides between unfolding and
    // folding.
    if (!m_collapsed.remove(title))
        m_collapsed.insert(title);
}

// Returns the first category with this title. The pointer leads into m_plan and must not be kept
// across setPlan().
const Uninstaller::Category* UninstallChoice::category(const QString& title) const
{
    if (!m_plan)
        return nullptr;
    for (const Uninstaller::Category& category : m_plan->categories) {
        if (category.title == title)
            return &category;
    }
    return nullptr;
}
