#pragma once

#include "LaunchModel.h"
#include "LaunchStore.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>


// The open folder's panel: the title being edited and the panel's grid size.
// The title typed is saved whenever the panel goes away (Return, a click
// beside it, Escape, a drag out of it, the launcher hiding, the app
// quitting), never lost; the Most Used folder's title cannot be edited.
// Once the folder closes (or dissolves) the panel keeps showing it as it
// last was, so that it leaves with its title and apps.
class FolderPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LaunchModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(LaunchStore* store READ store WRITE setStore NOTIFY storeChanged)
    // The open folder: the model's while the store finds it.
    Q_PROPERTY(QString folderID READ folderIDText NOTIFY folderChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY folderChanged)
    Q_PROPERTY(bool isReadOnly READ isReadOnly NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(QStringList appKeys READ appKeys NOTIFY folderChanged)
    // The folder's apps in order, each {key, name, bundleID, icon}: what its cells draw.
    Q_PROPERTY(QVariantList apps READ apps NOTIFY folderChanged)
    Q_PROPERTY(int columns READ columns NOTIFY folderChanged)
    Q_PROPERTY(int rows READ rows NOTIFY folderChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    static constexpr int minimumColumns = 3;
    static constexpr int maximumColumns = 6;
    static constexpr double rowSpacing = 24;
    static constexpr double heightShare = 0.55;

    explicit FolderPanel(QObject* parent = nullptr);
    ~FolderPanel() override;

    // As many columns as apps, at least 3 and at most 6.
    static int columns(int count);
    static int rows(int count);
    // The scrolling grid's height: every row, but no more than 0.55 of the
    // launcher's grid area.
    static double gridHeight(int count, double areaHeight, double icon, double labelHeight);
    // The same for QML, which cannot call a static function.
    Q_INVOKABLE double scrollHeight(int count, double areaHeight, double icon, double labelHeight) const
    {
        return gridHeight(count, areaHeight, icon, labelHeight);
    }

    LaunchModel* model() const { return m_model; }
    void setModel(LaunchModel* model);
    LaunchStore* store() const { return m_store; }
    void setStore(LaunchStore* store);

    // The model names a folder and the store still shows it.
    bool isOpen() const;
    QString folderIDText() const;
    bool isReadOnly() const;
    QString folderName() const;
    QStringList appKeys() const;
    QVariantList apps() const;
    int columns() const { return columns(int(appKeys().size())); }
    int rows() const { return rows(int(appKeys().size())); }

    QString name() const { return m_name; }
    void setName(const QString& name);

    // Saves a title that differs from the folder's; the store keeps the old
    // one for a title of only spaces.
    Q_INVOKABLE void commitName();
    // A click beside the panel: the title is saved, then the panel closes.
    Q_INVOKABLE void close();
    // Where the panel stands in the launcher's layout area, for the drag.
    Q_INVOKABLE void reportFrame(const QRectF& frame);

signals:
    void modelChanged();
    void storeChanged();
    void folderChanged();
    void nameChanged();

private:
    struct Contents {
        QString name;
        QList<LaunchItem> items;
        bool readOnly = false;
    };

    void follow();
    void load(const QUuid& id);
    void followStore();
    void takeShownContents();
    bool isMostUsed() const { return m_folderID == LaunchStore::mostUsedID; }

    QPointer<LaunchModel> m_model;
    QPointer<LaunchStore> m_store;
    QUuid m_folderID;
    // What the panel draws: the open folder, else the last one as it was.
    Contents m_shown;
    QString m_name;
};
