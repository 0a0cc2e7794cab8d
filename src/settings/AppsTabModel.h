#pragma once

#include "HiddenAppsModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FileChooser;
class LaunchStore;

// The Apps tab's face of the store: the scanned folders as rows, the hidden
// apps, and the source and hidden-app operations.
class AppsTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ storeObject WRITE setStoreObject NOTIFY sourcesChanged)
    // The launcher's window controller, told around the folder chooser.
    Q_PROPERTY(QObject* controller MEMBER m_controller)
    // Each { path, name, detail, removable }: the standard folders, then the added ones.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY sourcesChanged)
    Q_PROPERTY(HiddenAppsModel* hiddenApps READ hiddenApps CONSTANT)

public:
    explicit AppsTabModel(QObject* parent = nullptr);

    QObject* storeObject() const;
    void setStoreObject(QObject* store);
    QVariantList sources() const;
    HiddenAppsModel* hiddenApps() { return &m_hidden; }

    // The system's dialogs unless replaced.
    void setFileChooser(FileChooser& chooser) { m_chooser = &chooser; }

    Q_INVOKABLE void addFolder();
    Q_INVOKABLE void removeSource(const QString& path);
    Q_INVOKABLE void unhide(const QString& key);

signals:
    void sourcesChanged();

private:
    QPointer<LaunchStore> m_store;
    QPointer<QObject> m_controller;
    FileChooser* m_chooser;
    HiddenAppsModel m_hidden;
};
