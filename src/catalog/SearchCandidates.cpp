/*
 * Builds the candidate list by adding each app and its folded name in step, so that one index
 * serves the items and the name boundaries alike.
 */
#include "SearchCandidates.h"

SearchCandidates SearchCandidates::of(const QList<const LaunchItem*>& items, const FoldedNames& names)
{
    SearchCandidates candidates;
    candidates.reserve(items.size());
    for (const LaunchItem* item : items)
        candidates.append(*item, names.of(item->name));
    return candidates;
}

SearchCandidates SearchCandidates::of(const QList<LaunchItem>& items, const FoldedNames& names)
{
    SearchCandidates candidates;
    candidates.reserve(items.size());
    for (const LaunchItem& item : items)
        candidates.append(item, names.of(item.name));
    return candidates;
}

void SearchCandidates::reserve(qsizetype count)
{
    m_items.reserve(size_t(count));
    // One more than the items, for the leading 0 that m_starts is created with.
    m_starts.reserve(size_t(count) + 1);
    // Most names are short; the text grows past this guess at most a few times.
    m_names.reserve(count * 16);
}

void SearchCandidates::append(const LaunchItem& item, QStringView foldedName)
{
    m_items.push_back(item);
    m_names.append(foldedName);
    // The end of this name is also the start of the next: after "mail" and "notes" the starts are
    // 0, 4 and 9.
    m_starts.push_back(m_names.size());
}

void SearchCandidates::append(const SearchCandidates& others)
{
    reserve(size() + others.size());
    for (qsizetype index = 0; index < others.size(); ++index)
        append(others.item(index), others.foldedName(index));
}
