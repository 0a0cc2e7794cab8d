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
        , m_inFolders(LayoutReconciliation::keysInFolders(state))
    {
    }

    QList<LaunchState::Ref> build()
    {
        for (const LaunchState::Ref& ref : m_state.order) {
            if (ref.isFolder())
                placeFolder(ref.folderID());
            else
                placeApp(ref.appKey());
        }
        for (const LaunchFolder& folder : LayoutReconciliation::foldersInFixedOrder(m_state)) {
            if (!m_placedFolders.contains(folder.id))
                placeFolder(folder.id);
        }
        appendNewApps();
        return m_result;
    }

private:
    void placeFolder(const QUuid& id)
    {
        const auto folder = m_state.folders.constFind(id);
        if (folder == m_state.folders.cend())
            return;
        m_result.append(LaunchState::Ref::folder(id));
        m_placedFolders.insert(id);
        for (const QString& key : folder->apps)
            m_placed.insert(key);
    }

    void placeApp(const QString& key)
    {
        const bool present = m_installed.contains(key) || m_foreign.contains(key);
        if (!present || m_placed.contains(key) || m_inFolders.contains(key))
            return;
        m_result.append(LaunchState::Ref::app(key));
        m_placed.insert(key);
    }

    void appendNewApps()
    {
        QList<LaunchItem> newApps;
        for (const LaunchItem& item : m_installed) {
            if (!m_placed.contains(item.key()))
                newApps.append(item);
        }
        // Keys first, so that equal names come out the same way every time.
        std::sort(newApps.begin(), newApps.end(),
                  [](const LaunchItem& a, const LaunchItem& b) { return a.key() < b.key(); });
        NameOrder::sort(newApps, [](const LaunchItem& item) { return item.name; });
        for (const LaunchItem& item : newApps)
            m_result.append(LaunchState::Ref::app(item.key()));
    }

    const LaunchState& m_state;
    const InstalledApps& m_installed;
    const QSet<QString>& m_foreign;
    const QSet<QString> m_inFolders;
    QSet<QString> m_placed;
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
    QSet<QString> keys;
    for (const LaunchFolder& folder : state.folders) {
        for (const QString& key : folder.apps)
            keys.insert(key);
    }
    return keys;
}

QList<LaunchFolder> LayoutReconciliation::foldersInFixedOrder(const LaunchState& state)
{
    QList<LaunchFolder> folders = state.folders.values();
    std::sort(folders.begin(), folders.end(),
              [](const LaunchFolder& a, const LaunchFolder& b) { return a.id < b.id; });
    NameOrder::sort(folders, [](const LaunchFolder& folder) { return folder.name; });
    return folders;
}
