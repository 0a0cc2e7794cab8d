#pragma once

#include <QString>
#include <QStringList>
#include <variant>

// One top-level entry of an imported Launchpad page: an app by bundle id, or
// a folder with its name and its apps' bundle ids in folder order.
struct ImportedEntry {
    struct App {
        QString bundleID;
    };
    struct Folder {
        QString name;
        QStringList bundleIDs;
    };

    std::variant<App, Folder> value;

    static ImportedEntry app(const QString& bundleID) { return ImportedEntry{App{bundleID}}; }
    static ImportedEntry folder(const QString& name, const QStringList& bundleIDs)
    {
        return ImportedEntry{Folder{name, bundleIDs}};
    }

    // nullptr when the entry is of the other case.
    const App* asApp() const { return std::get_if<App>(&value); }
    const Folder* asFolder() const { return std::get_if<Folder>(&value); }
};
