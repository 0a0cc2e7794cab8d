#pragma once

#include "EntryListModel.h"
#include "Paths.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class LaunchSettings;
class LaunchStore;
class Workspace;

// The layout store and the app actions as QML sees them: the entries the
// grid presents (custom order or sorted, as the settings say), every app in
// display order, and one invokable per operation. Keys are app paths, ids
// entry ids (an app's key or a folder's upper-case UUID). It also keeps the
// store's Most Used folder in step with its setting.
class LaunchActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher's actions are made by the application.")
    Q_PROPERTY(EntryListModel* presented READ presented CONSTANT)
    Q_PROPERTY(EntryListModel* allApps READ allApps CONSTANT)
    Q_PROPERTY(QString mostUsedID READ mostUsedID CONSTANT)
    // The layout store itself, for the settings tabs' faces.
    Q_PROPERTY(QObject* store READ storeObject CONSTANT)

public:
    LaunchActions(LaunchStore& store, LaunchSettings& settings, Workspace& workspace, QObject* parent = nullptr);

    EntryListModel* presented();
    EntryListModel* allApps();
    static QString mostUsedID();
    QObject* storeObject() const;

    // Opens the installed apps among the keys, in order.
    Q_INVOKABLE void open(const QStringList& keys);
    Q_INVOKABLE void recordLaunch(const QString& key);
    Q_INVOKABLE void showInFinder(const QStringList& keys);
    Q_INVOKABLE void addToDock(const QStringList& keys);

    Q_INVOKABLE void move(const QString& id, int index);
    Q_INVOKABLE void moveInFolder(const QString& key, int index, const QString& folderID);
    Q_INVOKABLE void merge(const QString& draggedKey, const QString& targetID);
    Q_INVOKABLE void removeFromFolder(const QString& key);
    // The new folder's id; empty when none was made.
    Q_INVOKABLE QString createFolder(const QStringList& keys, const QString& anchorKey = {},
                                     const QString& name = {});
    Q_INVOKABLE void ungroup(const QString& folderID);
    Q_INVOKABLE void renameFolder(const QString& folderID, const QString& name);
    Q_INVOKABLE void rename(const QString& key, const QString& name);
    Q_INVOKABLE void hide(const QStringList& keys);
    Q_INVOKABLE void arrangeByDefault();
    Q_INVOKABLE void resetLayout();
    Q_INVOKABLE void arrangeByCategory();

    // The apps matching a query, best first, as maps of key, name, bundleID, icon.
    Q_INVOKABLE QVariantList search(const QString& query) const;
    // A displayed folder: {id, name, apps}; empty when none has the id.
    Q_INVOKABLE QVariantMap folder(const QString& folderID) const;

    // The installed apps among the keys, in the given order.
    QList<LaunchItem> installedApps(const QStringList& keys) const;

private:
    void followStore();
    void updatePresented();
    void updateMostUsed();

    LaunchStore& m_store;
    LaunchSettings& m_settings;
    Workspace& m_workspace;
    EntryListModel m_presented;
    EntryListModel m_allApps;
    bool m_followsStore = false;
};
