#pragma once

#include "FoldedNames.h"
#include "LaunchItem.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

// The apps a search ranks, in candidate order, with their names in search
// form laid out one after the other in a single text, so that a keystroke
// reads them in order without a lookup or a copy per name. The items are
// held where they live: the candidates must not outlive them.
class SearchCandidates {
public:
    // The items under the folds of their names.
    static SearchCandidates of(const QList<const LaunchItem*>& items, const FoldedNames& names);

    void append(const LaunchItem& item, QStringView foldedName);
    void append(const SearchCandidates& others);

    qsizetype size() const { return qsizetype(m_items.size()); }
    const LaunchItem& item(qsizetype index) const { return *m_items[size_t(index)]; }
    QStringView foldedName(qsizetype index) const
    {
        const qsizetype start = m_starts[size_t(index)];
        return QStringView(m_names.constData() + start, m_starts[size_t(index) + 1] - start);
    }

private:
    std::vector<const LaunchItem*> m_items;
    QString m_names;                   // every folded name, in candidate order
    std::vector<qsizetype> m_starts{0};  // where each name begins, and where the last one ends
};
