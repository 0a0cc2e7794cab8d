#pragma once

#include "EntryMenuItems.h"
#include "LaunchEntry.h"
#include "MenuItem.h"
#include "Paths.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class LaunchModel;
class LaunchStore;
class QThreadPool;
class Workspace;

// The context menu of a cell: builds its items from the entry and the
// launcher's state as they are when it opens, and carries out the item
// chosen, reading the state again at that moment. Nothing asks for
// confirmation; renaming and uninstalling open their dialog.
class EntryMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the launcher with the services it needs.")

public:
    struct Services {
        LaunchModel* model = nullptr;
        LaunchStore* store = nullptr;
        Workspace* workspace = nullptr;
        Paths paths;
        QThreadPool* pool = nullptr;
        QString systemAppsPrefix;
        // Closes the launcher without bringing back the app that was in front.
        std::function<void()> hideLauncher;
        std::function<void(const QUrl&)> openURL;
    };

    explicit EntryMenuModel(Services services, QObject* parent = nullptr);

    QList<MenuItem> items(const LaunchEntry& entry, const std::optional<QUuid>& folderID) const;
    void perform(const LaunchEntry& entry, const QString& command);

    // The same for a cell that names its entry by id ("shortcut:" and the
    // link for a search shortcut) and its folder by id (empty in the grid).
    Q_INVOKABLE QVariantList itemsFor(const QString& entryID, const QString& folderID) const;
    Q_INVOKABLE void performOn(const QString& entryID, const QString& command);
    // The entry an id names as the launcher shows it now, if any.
    std::optional<LaunchEntry> entry(const QString& entryID) const;

private:
    void performOnApp(const LaunchItem& app, const QString& command);
    void performOnSelection(const QString& command);
    void performOnFolder(const LaunchEntry::Folder& folder, const QString& command);
    void performOnShortcut(const SearchShortcut& shortcut, const QString& command);
    void addToDock(const QList<LaunchItem>& apps, const QString& toast);
    void closeLauncher();

    Services m_services;
};
