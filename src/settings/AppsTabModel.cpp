/*
 * Presents the store's scanned folders as rows for QML and passes the user's edits back to the
 * store. The edits emit nothing here: the rows are rebuilt from the store's state when it signals
 * stateChanged. The hidden-apps model is given the same store, so both lists follow one source.
 */
#include "AppsTabModel.h"

#include "AppScanner.h"
#include "FileChooser.h"
#include "LaunchStore.h"
#include "ModalPanel.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// The name is the last part of the path, so "/Applications" is shown as "Applications".
QVariantMap sourceRow(const QString& path, const QString& detail, bool removable)
{
    return {{QStringLiteral("path"), path},
            {QStringLiteral("name"), QFileInfo(path).fileName()},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("removable"), removable}};
}

} // namespace

AppsTabModel::AppsTabModel(QObject* parent)
    : QObject(parent)
    , m_chooser(&FileChooser::system())
{
}

QObject* AppsTabModel::storeObject() const
{
    return m_store;
}

void AppsTabModel::setStoreObject(QObject* object)
{
    auto* store = qobject_cast<LaunchStore*>(object);
    // Returning early for the same store avoids a second connection, which would signal each
    // change twice.
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &LaunchStore::stateChanged, this, &AppsTabModel::sourcesChanged);
    m_hidden.setStore(store);
    emit sourcesChanged();
}

QVariantList AppsTabModel::sources() const
{
    if (!m_store)
        return {};
    QVariantList rows;
    // Standard roots come from the store's paths and are marked as not removable; the user's own
    // folders follow in stored order.
    for (const QString& root : AppScanner::standardRoots(m_store->paths()))
        rows.append(sourceRow(root, tr("Default location"), false));
    for (const QString& path : m_store->state().sources)
        rows.append(sourceRow(path, tr("Added by you"), true));
    return rows;
}

void AppsTabModel::addFolder()
{
    if (!m_store)
        return;
    QString chosen;
    ModalPanel::run(m_controller, [&] { chosen = m_chooser->chooseFolder(tr("Add Folder")); });
    // The store is tested again because it can be destroyed while the chooser is open.
    if (!chosen.isEmpty() && m_store)
        m_store->addSource(QUrl::fromLocalFile(chosen));
}

void AppsTabModel::removeSource(const QString& path)
{
    if (m_store)
        m_store->removeSource(path);
}

void AppsTabModel::unhide(const QString& key)
{
    if (m_store)
        m_store->unhide(key);
}
