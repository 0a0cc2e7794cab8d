/*
 * Runs the layout tools of a settings tab and answers its bindings. Each tool follows one pattern:
 * refuse to start without a store or while busy, mark the model busy, hand the slow work over, and
 * end in report(), which clears the flag and publishes the message. The store is held by a guarded
 * pointer and tested again after a wait, because it can be destroyed meanwhile. The shown state
 * shares one notifier, changed(), so whatever emits it makes QML read that state again.
 */
#include "AdvancedTabModel.h"

#include "FileChooser.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "LaunchpadImporter.h"
#include "LayoutBackupFile.h"
#include "LayoutSync.h"
#include "MainThreadReply.h"
#include "ModalPanel.h"
#include "RelativeDateText.h"
#include "SettingsObject.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

namespace {

const QString jsonFilter = QStringLiteral("JSON (*.json)");

} // namespace

QString AdvancedTabModel::lastSyncLine(bool syncOn, const QDateTime& lastSynced, const QDateTime& now)
{
    if (!syncOn || !lastSynced.isValid())
        return {};
    return tr("Last synced ") + RelativeDateText::describe(lastSynced, now);
}

AdvancedTabModel::AdvancedTabModel(QObject* parent)
    : QObject(parent)
    , m_chooser(&FileChooser::system())
{
    // The relative date ages while the tab is open.
    auto* timer = new QTimer(this);
    timer->setInterval(lastSyncRefreshMilliseconds);
    // Nothing stored changes on a tick; the signal makes QML ask for lastSyncText again, which is
    // worked out afresh against now().
    connect(timer, &QTimer::timeout, this, &AdvancedTabModel::changed);
    timer->start();
}

QObject* AdvancedTabModel::storeObject() const
{
    return m_store;
}

void AdvancedTabModel::setStoreObject(QObject* store)
{
    // An object of another type casts to null and so clears the store.
    m_store = qobject_cast<LaunchStore*>(store);
    emit changed();
}

QObject* AdvancedTabModel::settingsObject() const
{
    return m_settings;
}

void AdvancedTabModel::setSettingsObject(QObject* object)
{
    const bool changedSettings = SettingsObject::hold(*this, m_settings, object, [this](LaunchSettings& settings) {
        connect(&settings, &LaunchSettings::syncLayoutChanged, this, &AdvancedTabModel::changed);
    });
    if (changedSettings)
        emit changed();
}

QObject* AdvancedTabModel::syncObject() const
{
    return m_sync;
}

void AdvancedTabModel::setSyncObject(QObject* object)
{
    // Disconnecting first keeps a replaced sync object from refreshing this tab, and keeps the
    // same object set twice from being connected twice.
    if (m_sync)
        disconnect(m_sync, nullptr, this, nullptr);
    m_sync = qobject_cast<LayoutSync*>(object);
    if (m_sync)
        connect(m_sync, &LayoutSync::lastSyncedChanged, this, &AdvancedTabModel::changed);
    emit changed();
}

bool AdvancedTabModel::cloudDriveAvailable() const
{
    QString folder;
    // A sync object decides the folder even when its path is empty; the store's path is consulted
    // only without one.
    if (m_sync)
        folder = m_sync->iCloudDrive();
    else if (m_store)
        folder = m_store->paths().iCloudDrive();
    return !folder.isEmpty() && QFileInfo::exists(folder);
}

QString AdvancedTabModel::lastSyncText() const
{
    if (!m_sync || !m_settings)
        return {};
    return lastSyncLine(m_settings->syncLayout(), m_sync->lastSynced(), now());
}

void AdvancedTabModel::importLaunchpad()
{
    if (!m_store || m_busy)
        return;
    setBusy(true);
    // Copied before the worker starts, so the worker reads its own paths and not the store.
    const Paths paths = m_store->paths();
    MainThreadReply reply(this);
    QThreadPool::globalInstance()->start([this, paths, reply] {
        LaunchpadImporter::Result result = LaunchpadImporter::read(paths);
        reply.send([this, result = std::move(result)] { finishLaunchpadImport(result); });
    });
}

void AdvancedTabModel::finishLaunchpadImport(const LaunchpadImporter::Result& result)
{
    // A failed read ends here, before the store is touched, so the layout stays as it was.
    if (const auto* failure = std::get_if<LaunchpadImporter::Failure>(&result)) {
        report(LaunchpadImporter::description(*failure));
        return;
    }
    // Each top-level app and each folder counts once, however many apps this machine has.
    const QList<ImportedEntry>& entries = std::get<QList<ImportedEntry>>(result);
    if (m_store)
        m_store->applyImported(entries);
    report(tr("Imported %1 items.").arg(entries.size()));
}

void AdvancedTabModel::exportBackup()
{
    if (!m_store || m_busy)
        return;
    QString path;
    ModalPanel::run(m_controller, [&] { path = m_chooser->chooseFileToSave(LayoutBackupFile::defaultName, jsonFilter); });
    // An empty path means no file was chosen. The store is tested again because it can go away
    // while the panel is open.
    if (path.isEmpty() || !m_store)
        return;
    // Busy is set after the chooser closes, so a cancelled choice needs no report() to clear it.
    setBusy(true);
    LayoutBackupFile::write(path, m_store->exportLayout(), this, [this](std::optional<QString> error) {
        report(error ? *error : tr("Layout exported."));
    });
}

void AdvancedTabModel::importBackup()
{
    if (!m_store || m_busy)
        return;
    QString path;
    ModalPanel::run(m_controller, [&] { path = m_chooser->chooseFileToOpen(jsonFilter); });
    if (path.isEmpty())
        return;
    setBusy(true);
    LayoutBackupFile::read(path, this, [this](std::optional<QByteArray> data, const QString&) {
        // Unread data, a vanished store and a rejected layout all end in the same message; the
        // reader's own error text is ignored.
        const bool imported = data && m_store && m_store->importLayout(*data);
        report(imported ? tr("Layout imported.") : tr("That file isn't a Zelo Launch layout."));
    });
}

void AdvancedTabModel::report(const QString& message)
{
    // Set directly rather than through setBusy(), so that one changed() covers both flag and
    // message. finished() comes last, when its listeners can already read them.
    m_busy = false;
    m_message = message;
    emit changed();
    emit finished();
}

void AdvancedTabModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit changed();
}
