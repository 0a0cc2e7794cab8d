/*
 * Mirrors the store's hidden apps as a flat list for QML. Either store signal leads to reload(),
 * which fetches the list anew and resets the model only if something differs. Rows are served from
 * that kept copy, not from the store.
 */
#include "HiddenAppsModel.h"

#include "LaunchStore.h"

HiddenAppsModel::HiddenAppsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void HiddenAppsModel::setStore(LaunchStore* store)
{
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &LaunchStore::stateChanged, this, &HiddenAppsModel::reload);
        // Installed apps matter too, as the list can change without a change of the store's state.
        connect(m_store, &LaunchStore::installedChanged, this, &HiddenAppsModel::reload);
    }
    reload();
}

void HiddenAppsModel::reload()
{
    QList<LaunchItem> apps = m_store ? m_store->hiddenApps() : QList<LaunchItem>();
    if (apps == m_apps)
        return;
    // Compared before the move below, while the old list is still there.
    const bool countChanges = apps.size() != m_apps.size();
    beginResetModel();
    m_apps = std::move(apps);
    endResetModel();
    // Sent after the reset, so count() already gives the new size.
    if (countChanges)
        emit countChanged();
}

int HiddenAppsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows in a flat list have no children.
    return parent.isValid() ? 0 : int(m_apps.size());
}

QVariant HiddenAppsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_apps.size())
        return {};
    const LaunchItem& app = m_apps.at(index.row());
    switch (role) {
    case KeyRole:
        return app.key();
    case NameRole:
    case Qt::DisplayRole:
        return app.name;
    case IconRole: {
        // Built from parts so that characters such as "#" or "?" in a key stay in the path.
        QUrl url;
        url.setScheme(QStringLiteral("image"));
        url.setHost(QStringLiteral("appicon"));
        url.setPath(app.key());
        return url;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> HiddenAppsModel::roleNames() const
{
    return {{KeyRole, "key"}, {NameRole, "name"}, {IconRole, "icon"}};
}
