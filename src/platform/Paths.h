#pragma once

#include <QString>
#include <QStringList>

// Every location the launcher reads or writes derives from one Paths value.
// Production uses standard(); tests build one around a temporary folder so
// nothing touches the real home.
struct Paths {
    QString home;                // the user's home folder
    QString applicationSupport;  // where "Zelo Launch/state.json" lives
    QString configFolder;        // the app's own user defaults
    QString userLibrary;         // the host's ~/Library (absent on a plain Linux home)
    QString systemRoot;          // prefix of "/Applications", "/System/Applications", "/Library"
    QString cacheFolder;         // the app's own cache, which may be deleted at any time

    static Paths standard();
    static Paths underRoot(const QString& root);

    QString systemLibrary() const { return systemRoot + QStringLiteral("/Library"); }
    QString userPreferences() const { return userLibrary + QStringLiteral("/Preferences"); }
    QString userApplications() const { return home + QStringLiteral("/Applications"); }
    QString iCloudDrive() const { return userLibrary + QStringLiteral("/Mobile Documents/com~apple~CloudDocs"); }
    QString userDefaultsFile() const { return configFolder + QStringLiteral("/com.zelo.launch.plist"); }
    // Rendered app icons kept between runs.
    QString iconCacheFolder() const { return cacheFolder.isEmpty() ? QString() : cacheFolder + QStringLiteral("/icons"); }
    // The installed apps the last scan found, which a start draws before its own scan lands.
    QString installedAppsFile() const
    {
        return cacheFolder.isEmpty() ? QString() : cacheFolder + QStringLiteral("/installed-apps");
    }
    // XDG autostart entries: what starts when the user logs in.
    QString autostartFolder() const { return configFolder + QStringLiteral("/autostart"); }
};
