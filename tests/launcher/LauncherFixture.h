/*
 * Lets a launcher test write its apps and folders as short text, look up entries by the same
 * tokens and read the resulting layout back as text to compare.
 */
#pragma once

#include "LaunchModel.h"
#include "LayoutText.h"
#include "StoreFixture.h"

// A store over a layout written as LayoutText, committed once so that its
// entries stand, and the launcher's model on the same manual clock.
struct LauncherFixture {
    // Stands before the model, which is built on its scheduler.
    StoreFixture fixture;
    LaunchModel model{fixture.scheduler()};

    LauncherFixture(const QString& installed, const QString& order, const QString& folders = {})
    {
        LaunchStore& store = fixture.arrange(LayoutText::apps(installed), LayoutText::state(order, folders));
        // Turned off before the commit, so the order committed is the one read without it.
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());
    }

    LaunchStore& store() { return fixture.store(); }
    ManualScheduler& scheduler() { return fixture.scheduler(); }

    LaunchEntry entry(const QString& token)
    {
        // A folder is known by its UUID in capitals without braces, an app by its key. The text
        // must match the entry's id exactly.
        const QString id = LayoutText::isFolderLabel(token)
            ? LayoutText::folderID(token).toString(QUuid::WithoutBraces).toUpper()
            : LayoutText::appKey(token);
        for (const LaunchEntry& entry : store().entries()) {
            if (entry.id() == id)
                return entry;
            // An app inside a folder is found too, and comes back as an entry of its own. A token
            // that matches nothing gives a default entry.
            if (const LaunchEntry::Folder* folder = entry.asFolder()) {
                for (const LaunchItem& item : folder->items) {
                    if (item.key() == id)
                        return LaunchEntry::app(item);
                }
            }
        }
        return {};
    }

    QString layout() { return LayoutText::describe(store().entries()); }
    QString folders() { return LayoutText::describeFolders(store().state()); }
};
