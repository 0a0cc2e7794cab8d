#include "AppSearch.h"

#include "SearchText.h"

#include <vector>

QString AppSearch::normalizedQuery(QStringView query)
{
    return SearchText::fold(SearchText::trimmed(query));
}

std::optional<AppSearch::Rank> AppSearch::rank(QStringView foldedName, QStringView foldedQuery)
{
    if (foldedName.startsWith(foldedQuery))
        return NameBegins;
    if (SearchText::hasWordPrefix(foldedName, foldedQuery))
        return WordBegins;
    if (foldedName.contains(foldedQuery))
        return Contains;
    return std::nullopt;
}

QList<LaunchItem> AppSearch::ranked(QStringView foldedQuery, const QList<LaunchItem>& candidates,
                                    const FoldedNames& names)
{
    QList<const LaunchItem*> held;
    held.reserve(candidates.size());
    for (const LaunchItem& item : candidates)
        held.append(&item);
    return ranked(foldedQuery, held, names);
}

QList<LaunchItem> AppSearch::ranked(QStringView foldedQuery, const QList<const LaunchItem*>& candidates,
                                    const FoldedNames& names)
{
    std::vector<std::optional<Rank>> ranks;
    ranks.reserve(candidates.size());
    qsizetype matches = 0;
    for (const LaunchItem* item : candidates) {
        ranks.push_back(rank(names.of(item->name), foldedQuery));
        matches += ranks.back().has_value();
    }
    // One pass per rank keeps the candidate order within it, and copies each match once.
    QList<LaunchItem> found;
    found.reserve(matches);
    for (Rank wanted : {NameBegins, WordBegins, Contains}) {
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (ranks[i] == wanted)
                found.append(*candidates[i]);
        }
    }
    return found;
}
