#pragma once

#include "LaunchItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class LaunchStore;

// The store's hidden apps, under their custom names in name order, as rows
// of key, name and icon (the app-icon image URL).
class HiddenAppsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Apps tab's model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, NameRole, IconRole };

    explicit HiddenAppsModel(QObject* parent = nullptr);

    void setStore(LaunchStore* store);
    int count() const { return int(m_apps.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void reload();

    QPointer<LaunchStore> m_store;
    QList<LaunchItem> m_apps;
};
