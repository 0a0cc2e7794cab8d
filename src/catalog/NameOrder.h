#pragma once

#include <QCollator>
#include <QList>
#include <QString>
#include <algorithm>
#include <vector>

// File-manager name order: the current locale's collation, case-insensitive,
// digit runs compared by value ("App 9" before "App 10"), in a stable sort.
class NameOrder {
public:
    static QCollator collator();

    static bool lessThan(const QString& a, const QString& b) { return collator().compare(a, b) < 0; }

    // Sorts items by the name nameOf gives them; equal names keep their order.
    template <typename T, typename NameOf>
    static void sort(QList<T>& items, NameOf nameOf)
    {
        const QCollator order = collator();
        std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            keys.emplace_back(order.sortKey(nameOf(items[i])), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        QList<T> sorted;
        sorted.reserve(items.size());
        for (const auto& key : keys)
            sorted.append(std::move(items[key.second]));
        items = std::move(sorted);
    }
};
