#pragma once

#include "LaunchItem.h"

#include <QList>
#include <QString>

struct Paths;

// The Dock's list of apps: "persistent-apps" in its preference domain
// "com.apple.dock", a property-list file in the user's preferences.
class DockPreferences {
public:
    static QString domainFile(const Paths& paths);
    // The tile's URL text: the bundle's file URL, percent-encoded, with the
    // trailing "/" of a folder.
    static QString tileURL(const LaunchItem& app);

    // Appends a tile for each app the list lacks, in order, keeping every
    // other key and tile, and writes the domain back atomically (also when
    // nothing was added). Returns false, writing nothing, when the file
    // exists but cannot be read or its list is not a list. A missing file
    // is an empty domain. Safe to call from several threads at once.
    static bool addApps(const QString& domainFile, const QList<LaunchItem>& apps);
};
