#pragma once

#include "LaunchpadImporter.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class FileChooser;
class LaunchSettings;
class LaunchStore;
class LayoutSync;

// The Advanced tab's layout tools: the Launchpad import, the layout backup's
// export and import (the file work on the thread pool), the message line that
// reports them, and the sync section's state. The message lasts as long as
// this object, which the tab makes afresh each time it is shown.
class AdvancedTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ storeObject WRITE setStoreObject NOTIFY changed)
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    // The application's layout sync; without it there is no last-sync line.
    Q_PROPERTY(QObject* sync READ syncObject WRITE setSyncObject NOTIFY changed)
    Q_PROPERTY(QObject* controller MEMBER m_controller)
    // Empty until an import or export has reported.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool cloudDriveAvailable READ cloudDriveAvailable NOTIFY changed)
    // Empty when no line is shown.
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY changed)

public:
    static constexpr int lastSyncRefreshMilliseconds = 30'000;

    // "Last synced " and the date relative to now; empty while sync is off or
    // nothing has been synced.
    static QString lastSyncLine(bool syncOn, const QDateTime& lastSynced, const QDateTime& now);

    explicit AdvancedTabModel(QObject* parent = nullptr);

    QObject* storeObject() const;
    void setStoreObject(QObject* store);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    QObject* syncObject() const;
    void setSyncObject(QObject* sync);
    QString message() const { return m_message; }
    bool isBusy() const { return m_busy; }
    bool cloudDriveAvailable() const;
    QString lastSyncText() const;

    void setFileChooser(FileChooser& chooser) { m_chooser = &chooser; }
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

    Q_INVOKABLE void importLaunchpad();
    Q_INVOKABLE void exportBackup();
    Q_INVOKABLE void importBackup();

signals:
    void changed();
    // An import or export has reported (its message is set).
    void finished();

private:
    void finishLaunchpadImport(const LaunchpadImporter::Result& result);
    void report(const QString& message);
    void setBusy(bool busy);

    QPointer<LaunchStore> m_store;
    QPointer<LaunchSettings> m_settings;
    QPointer<LayoutSync> m_sync;
    QPointer<QObject> m_controller;
    FileChooser* m_chooser;
    QString m_message;
    bool m_busy = false;
};
