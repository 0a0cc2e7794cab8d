#include "LayoutReconciliation.h"

#include "NameOrder.h"

#include <algorithm>

namespace {

class OrderBuilder {
public:
    OrderBuilder(const LaunchState& state, const InstalledApps& installed, const QSet<QString>& foreign)
        : m_state(state)
        , m_installed(installed)
        , m_foreign(foreign)
    {
        m_placedInstalled.reserve(installed.size());
        m_result.reserve(state.order.size() + installed.size() / 8);
        // Every folder ends up placed, so its apps count as placed from the
        // start: a loose ref to one of them is left out, wherever it stands.
        for (const LaunchFolder& folder : state.folders) {
            for (const QString& key : folder.apps)
                markPlaced(key);
        }
    }

    QList<LaunchState::Ref> build()
    {
        for (const LaunchState::Ref& ref : m_state.order) {
            if (ref.isFolder())
                placeFolder(ref.folderID());
            else
                placeApp(ref.appKey());
        }
        // Only folders that exist are placed, so equal counts mean none was forgotten.
        if (m_placedFolders.size() < m_state.folders.size()) {
            for (const LaunchFolder& folder : LayoutReconciliation::foldersInFixedOrder(m_state)) {
                if (!m_placedFolders.contains(folder.id))
                    placeFolder(folder.id);
            }
        }
        if (m_placedInstalled.size() < m_installed.size())
            appendNewApps();
        return m_result;
    }

private:
    struct NewApp {
        QString key;
        QString name;
    };

    // True when the app was not placed before. An installed app is known by
    // its record, so that its key is hashed once rather than once more for
    // the placed set.
    bool markPlaced(const QString& key)
    {
        if (const auto item = m_installed.constFind(key); item != m_installed.cend())
            return insertNew(m_placedInstalled, &*item);
        return insertNew(m_placedElsewhere, key);
    }

    template <typename T>
    static bool insertNew(QSet<T>& set, const T& value)
    {
        const qsizetype before = set.size();
        set.insert(value);
        return set.size() > before;
    }

    void placeFolder(const QUuid& id)
    {
        if (!m_state.folders.contains(id))
            return;
        m_result.append(LaunchState::Ref::folder(id));
        m_placedFolders.insert(id);
    }

    void placeApp(const QString& key)
    {
        if (const auto item = m_installed.constFind(key); item != m_installed.cend()) {
            if (insertNew(m_placedInstalled, &*item))
                m_result.append(LaunchState::Ref::app(key));
        } else if (m_foreign.contains(key) && insertNew(m_placedElsewhere, key)) {
            m_result.append(LaunchState::Ref::app(key));
        }
    }

    void appendNewApps()
    {
        QList<NewApp> newApps;
        for (auto it = m_installed.cbegin(); it != m_installed.cend(); ++it) {
            if (!m_placedInstalled.contains(&*it))
                newApps.append({it.key(), it->name});
        }
        // Keys first, so that equal names come out the same way every time.
        std::sort(newApps.begin(), newApps.end(), [](const NewApp& a, const NewApp& b) { return a.key < b.key; });
        NameOrder::sort(newApps, [](const NewApp& app) { return app.name; });
        for (const NewApp& app : newApps)
            m_result.append(LaunchState::Ref::app(app.key));
    }

    const LaunchState& m_state;
    const InstalledApps& m_installed;
    const QSet<QString>& m_foreign;
    QSet<const LaunchItem*> m_placedInstalled;  // the records of the installed apps placed
    QSet<QString> m_placedElsewhere;            // the keys of the other apps placed
    QSet<QUuid> m_placedFolders;
    QList<LaunchState::Ref> m_result;
};

} // namespace

QList<LaunchState::Ref> LayoutReconciliation::currentOrder(const LaunchState& state, const InstalledApps& installed,
                                                           const QSet<QString>& foreign)
{
    return OrderBuilder(state, installed, foreign).build();
}

QSet<QString> LayoutReconciliation::foreignKeys(const LaunchState& state, const InstalledApps& installed)
{
    QSet<QString> named = keysInFolders(state);
    for (const LaunchState::Ref& ref : state.order) {
        if (ref.isApp())
            named.insert(ref.appKey());
    }
    named.removeIf([&installed](const QString& key) { return installed.contains(key); });
    return named;
}

QSet<QString> LayoutReconciliation::keysInFolders(const LaunchState& state)
{
    qsizetype count = 0;
    for (const LaunchFolder& folder : state.folders)
        count += folder.apps.size();
    QSet<QString> keys;
    keys.reserve(count);
    for (const LaunchFolder& folder : state.folders) {
        for (const QString& key : folder.apps)
            keys.insert(key);
    }
    return keys;
}

QList<LaunchFolder> LayoutReconciliation::foldersInFixedOrder(const LaunchState& state)
{
    return inFixedOrder(state.folders.values());
}

QList<LaunchFolder> LayoutReconciliation::inFixedOrder(QList<LaunchFolder> folders)
{
    std::sort(folders.begin(), folders.end(),
              [](const LaunchFolder& a, const LaunchFolder& b) { return a.id < b.id; });
    NameOrder::sort(folders, [](const LaunchFolder& folder) { return folder.name; });
    return folders;
}
