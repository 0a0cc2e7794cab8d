#pragma once

#include "FoldedNames.h"
#include "LaunchItem.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

// The apps a search ranks, in candidate order: copies of the apps side by
// side, and their names in search form laid out one after the other in a
// single text, so that a keystroke scans that text once and copies its
// matches from one place.
class SearchCandidates {
public:
    // The items under the folds of their names.
    static SearchCandidates of(const QList<const LaunchItem*>& items, const FoldedNames& names);
    static SearchCandidates of(const QList<LaunchItem>& items, const FoldedNames& names);

    void append(const LaunchItem& item, QStringView foldedName);
    void append(const SearchCandidates& others);

    qsizetype size() const { return qsizetype(m_items.size()); }
    const LaunchItem& item(qsizetype index) const { return m_items[size_t(index)]; }
    QStringView foldedName(qsizetype index) const
    {
        const qsizetype start = m_starts[size_t(index)];
        return QStringView(m_names.constData() + start, m_starts[size_t(index) + 1] - start);
    }

    // Calls found(index, at) for each candidate whose folded name holds the
    // non-empty folded query, in candidate order, with where the query's
    // first occurrence in that name begins.
    template <typename Found>
    void forEachHolding(QStringView foldedQuery, Found&& found) const;

private:
    void reserve(qsizetype count);

    std::vector<LaunchItem> m_items;
    QString m_names;                     // every folded name, in candidate order
    std::vector<qsizetype> m_starts{0};  // where each name begins, and where the last one ends
};

// One pass over all names: the query's first letter is looked for across the
// whole text at once, and an occurrence counts only where the whole query
// follows within the same name. After a match the scan skips to the next name.
template <typename Found>
void SearchCandidates::forEachHolding(QStringView foldedQuery, Found&& found) const
{
    const QStringView text(m_names);
    const QChar first = foldedQuery.front();
    qsizetype index = 0;
    for (qsizetype at = text.indexOf(first); at >= 0; at = text.indexOf(first, at)) {
        while (m_starts[size_t(index) + 1] <= at)
            ++index;
        const qsizetype end = m_starts[size_t(index) + 1];
        if (at + foldedQuery.size() <= end && text.sliced(at, foldedQuery.size()) == foldedQuery) {
            found(index, at - m_starts[size_t(index)]);
            at = end;
        } else {
            ++at;
        }
    }
}
