#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUrl>

// A search result that is no app: a settings pane, a file, or the web search.
struct SearchShortcut {
    enum class Kind { settings, file, web };

    Kind kind = Kind::web;
    QString title;
    QUrl url;

    bool operator==(const SearchShortcut&) const = default;
};

inline size_t qHash(const SearchShortcut& shortcut, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(shortcut.kind), shortcut.title, shortcut.url);
}
