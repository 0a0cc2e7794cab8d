#pragma once

#include "FoldedNames.h"
#include "LaunchItem.h"
#include "SearchCandidates.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// Ranks apps against a typed query: names that begin with it first, then
// names with a word that begins with it, then names that merely contain it;
// case and accents do not count.
class AppSearch {
public:
    enum Rank { NameBegins = 0, WordBegins = 1, Contains = 2 };

    // The query as names are compared with it: spaces and tabs trimmed, folded.
    static QString normalizedQuery(QStringView query);

    // How a folded name matches a folded, non-empty query; none when it does not.
    static std::optional<Rank> rank(QStringView foldedName, QStringView foldedQuery);

    // The matching candidates, best rank first, each rank in candidate order.
    // Only the matches are copied.
    static QList<LaunchItem> ranked(QStringView foldedQuery, const SearchCandidates& candidates);
    // The same over items whose names are folded as names gives them.
    static QList<LaunchItem> ranked(QStringView foldedQuery, const QList<LaunchItem>& candidates,
                                    const FoldedNames& names = {});
};
