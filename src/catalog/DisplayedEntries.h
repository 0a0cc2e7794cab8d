#pragma once

#include "LaunchEntry.h"
#include "LaunchItem.h"
#include "LaunchState.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// What the grid shows for a reconciled order: installed apps that are neither
// hidden nor carried in a drag, folders with at least one of them, custom
// names applied. However the layout came to be (a hand-edited file, a backup,
// another device), no two entries share an id and no app shows twice: the
// first occurrence wins.
class DisplayedEntries {
public:
    struct Visibility {
        const InstalledApps& installed;
        const QSet<QString>& hidden;
        const QSet<QString>& carried;

        // Whether the app is hidden or carried, installed or not.
        bool hides(const QString& key) const;
        // The installed item, or nullptr when the app is hidden, carried or gone.
        const LaunchItem* visible(const QString& key) const;
    };

    // The item under its custom name, if it has one.
    static LaunchItem displayed(const LaunchItem& item, const QHash<QString, QString>& renames);
    // The same for a caller that holds the item's key: key() decodes the URL
    // every time, which adds up over thousands of apps.
    static LaunchItem displayed(const LaunchItem& item, const QString& key, const QHash<QString, QString>& renames);

    // leading (the Most Used folder) goes first when given.
    static QList<LaunchEntry> build(const QList<LaunchState::Ref>& order, const LaunchState& state,
                                    const Visibility& visibility, const std::optional<LaunchEntry>& leading);
    // The same with the entries' ids, which the build has at hand (an app's
    // id would otherwise be decoded from its URL once more).
    // With them, the slot behind each entry's id as the layout names it
    // (none for the Most Used folder) and the order's slots that no entry
    // stands for, in order: together they give the order back after an
    // entry moves, without hashing every slot again.
    struct Built {
        QList<LaunchEntry> entries;
        QStringList ids;  // LaunchEntry::id() of each entry
        QList<std::optional<LaunchState::Ref>> refs;
        QList<LaunchState::Ref> unshown;
    };
    static Built buildWithIDs(const QList<LaunchState::Ref>& order, const LaunchState& state,
                              const Visibility& visibility, const std::optional<LaunchEntry>& leading);

    // Every visible app once, in display order; the items of the Most Used
    // folder are skipped, as they stand in their own places too.
    static QList<LaunchItem> allApps(const QList<LaunchEntry>& entries, const QUuid& mostUsedID);
    // The same apps where the entries hold them.
    static QList<const LaunchItem*> appsIn(const QList<LaunchEntry>& entries, const QUuid& mostUsedID);

    // The first displayed folder with that id.
    static std::optional<LaunchEntry::Folder> folder(const QList<LaunchEntry>& entries, const QUuid& id);
};
