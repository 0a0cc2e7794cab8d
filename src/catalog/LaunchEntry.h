#pragma once

#include "LaunchFolder.h"
#include "LaunchItem.h"
#include "SearchShortcut.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// One displayed element of the grid or the search list; never stored.
struct LaunchEntry {
    struct Folder {
        LaunchFolder folder;
        QList<LaunchItem> items;  // the visible apps, in folder order

        bool operator==(const Folder&) const = default;
    };

    std::variant<LaunchItem, Folder, SearchShortcut> value;

    static LaunchEntry app(LaunchItem item) { return LaunchEntry{std::move(item)}; }
    static LaunchEntry folder(LaunchFolder folder, QList<LaunchItem> items)
    {
        return LaunchEntry{Folder{std::move(folder), std::move(items)}};
    }
    static LaunchEntry shortcut(SearchShortcut shortcut) { return LaunchEntry{std::move(shortcut)}; }

    // nullptr when the entry is of another case.
    const LaunchItem* asApp() const { return std::get_if<LaunchItem>(&value); }
    const Folder* asFolder() const { return std::get_if<Folder>(&value); }
    const SearchShortcut* asShortcut() const { return std::get_if<SearchShortcut>(&value); }

    // Stable across redraws: app key, upper-case folder UUID, or
    // "shortcut:" and the URL.
    QString id() const;
    static QStringList ids(const QList<LaunchEntry>& entries);

    bool operator==(const LaunchEntry&) const = default;
};

size_t qHash(const LaunchEntry& entry, size_t seed = 0);
