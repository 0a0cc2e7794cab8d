/*
 * Keeps the layout, the installed apps and the displayed entries in step. An edit goes through
 * commit(), which stores the new order, calls rebuild() and schedules the save. Setting the state
 * or the installed apps alone leaves the entries as they were until the next rebuild().
 * m_layoutVersion counts such changes, and setEntries() notes the count it built for, so that
 * slots from an older rebuild can be recognised as stale.
 */
#include "LaunchStore.h"

#include "AppScanner.h"
#include "DisplayedEntries.h"
#include "FolderNaming.h"
#include "LayoutCommit.h"
#include "LayoutReconciliation.h"
#include "UuidText.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

LaunchStore::Scan scannerOver(const Paths& paths)
{
    // The paths are captured by value, as the scan runs off the GUI thread and must not reach into
    // the store.
    return [paths](const QStringList& extraRoots) { return AppScanner::scan(paths, extraRoots); };
}

} // namespace

LaunchStore::LaunchStore(Paths paths, UserDefaults& defaults, Scheduler& scheduler, QObject* parent)
    : LaunchStore(std::move(paths), defaults, scheduler, Options{}, parent)
{
}

// m_scan is built from m_paths, since paths has been moved from by then; m_paths must stay
// declared before it.
LaunchStore::LaunchStore(Paths paths, UserDefaults& defaults, Scheduler& scheduler, Options options,
                         QObject* parent)
    : QObject(parent)
    , m_paths(std::move(paths))
    , m_scheduler(scheduler)
    , m_scan(options.scan ? std::move(options.scan) : scannerOver(m_paths))
    , m_usage(defaults)
    , m_writer(stateURL(m_paths))
    , m_saveDebounce(scheduler, this, saveDelay, [this] { writePendingSave(); })
    , m_preferredLanguages(std::move(options.preferredLanguages))
{
    loadLayout(options.environment.value_or(QProcessEnvironment::systemEnvironment()));
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &LaunchStore::flushPendingSave);
}

LaunchStore::~LaunchStore()
{
    flushPendingSave();
}

bool LaunchStore::setInstalled(const QList<LaunchItem>& scanResult)
{
    InstalledApps keyed;
    for (const LaunchItem& item : scanResult) {
        if (!keyed.contains(item.key()))
            keyed.insert(item.key(), item);
    }
    if (keyed == m_installed)
        return false;
    m_installed = std::move(keyed);
    ++m_layoutVersion;
    m_foldedNames.update(m_installed);
    m_searchIndex = {};
    emit installedChanged();
    recomputeForeign();
    return true;
}

void LaunchStore::setState(const LaunchState& state)
{
    if (state == m_state)
        return;
    m_state = state;
    ++m_layoutVersion;
    m_searchIndex = {};
    emit stateChanged();
}

// Stores the keys and signals, no more: the display takes them into account from the next
// rebuild() on.
void LaunchStore::setCarried(const QStringList& keys)
{
    if (keys == m_carried)
        return;
    m_carried = keys;
    emit carriedChanged();
}

void LaunchStore::setShowsMostUsed(bool shows)
{
    if (shows == m_showsMostUsed)
        return;
    m_showsMostUsed = shows;
    emit showsMostUsedChanged();
    rebuild();
}

QList<LaunchItem> LaunchStore::allApps() const
{
    return DisplayedEntries::allApps(m_entries, mostUsedID);
}

std::optional<LaunchEntry::Folder> LaunchStore::folder(const QUuid& id) const
{
    return DisplayedEntries::folder(m_entries, id);
}

LaunchItem LaunchStore::displayed(const LaunchItem& item) const
{
    return DisplayedEntries::displayed(item, m_state.renames);
}

std::optional<LaunchState::Ref> LaunchStore::ref(const QString& id) const
{
    if (const auto folderID = UuidText::parse(id); folderID && m_state.folders.contains(*folderID))
        return LaunchState::Ref::folder(*folderID);
    if (m_installed.contains(id))
        return LaunchState::Ref::app(id);
    return std::nullopt;
}

QString LaunchStore::suggestedName(const QStringList& keys) const
{
    return FolderNaming::suggestedName(keys, m_installed);
}

QList<LaunchState::Ref> LaunchStore::currentOrder() const
{
    return LayoutReconciliation::currentOrder(m_state, m_installed, m_foreign);
}

void LaunchStore::commit(const QList<LaunchState::Ref>& order)
{
    // Foreign apps count as present, so a folder with one installed and one foreign app has two
    // present apps for the folder rules.
    const auto isPresent = [this](const QString& key) { return m_installed.contains(key) || m_foreign.contains(key); };
    // order may be m_state.order itself, as applySynced() passes it, so it must not be read again
    // once setState() has overwritten m_state.
    setState(LayoutCommit::apply(m_state, order, isPresent));
    rebuild();
    scheduleSave();
}

void LaunchStore::rebuild()
{
    const QSet<QString> carried(m_carried.cbegin(), m_carried.cend());
    const DisplayedEntries::Visibility visibility{m_installed, m_state.hidden, carried};
    const std::optional<LaunchEntry> leading = m_showsMostUsed ? mostUsedFolder(visibility) : std::nullopt;
    setEntries(DisplayedEntries::buildWithIDs(currentOrder(), m_state, visibility, leading));
}

void LaunchStore::setEntries(DisplayedEntries::Built built)
{
    // Kept even when the entries turn out equal: an unshown slot can move without any visible
    // change, and moving an entry needs the current slots.
    m_entryRefs = std::move(built.refs);
    m_unshownRefs = std::move(built.unshown);
    m_entriesLayoutVersion = m_layoutVersion;
    if (built.entries == m_entries)
        return;
    m_searchIndex = {};
    m_entries = std::move(built.entries);
    m_entryIDs = std::move(built.ids);
    emit entriesChanged();
}

void LaunchStore::detachFromFolders(const QString& key)
{
    // Edits a copy, so that setState() can compare it with m_state and stay silent when the key
    // was in no folder.
    LaunchState state = m_state;
    for (LaunchFolder& folder : state.folders)
        folder.apps.removeAll(key);
    setState(state);
}

void LaunchStore::add(const QStringList& keys, const QUuid& folderID)
{
    for (const QString& key : keys)
        detachFromFolders(key);
    if (!m_state.folders.contains(folderID))
        return;
    LaunchState state = m_state;
    LaunchFolder& folder = state.folders[folderID];
    for (const QString& key : keys) {
        // A key given twice joins once: adding b, b, c to a folder of a gives a, b, c.
        if (!folder.apps.contains(key))
            folder.apps.append(key);
    }
    setState(state);
    QList<LaunchState::Ref> order = currentOrder();
    // Drops the slots the apps held while loose, as they now live in the folder.
    order.removeIf([&keys](const LaunchState::Ref& ref) { return ref.isApp() && keys.contains(ref.appKey()); });
    commit(order);
}

void LaunchStore::setKeepsForeignApps(bool keeps)
{
    if (keeps == m_keepsForeignApps)
        return;
    m_keepsForeignApps = keeps;
    recomputeForeign();
}

void LaunchStore::recomputeForeign()
{
    m_foreign = m_keepsForeignApps ? LayoutReconciliation::foreignKeys(m_state, m_installed) : QSet<QString>();
    // Counts as a change even if the set stayed the same, so the slots of the last rebuild are
    // stale until the next one.
    ++m_layoutVersion;
}

void LaunchStore::applySynced(const LaunchState& remote)
{
    m_applyingSynced = true;
    const auto reportAgain = qScopeGuard([this] { m_applyingSynced = false; });
    LaunchState adopted = remote;
    adopted.sources = m_state.sources;
    setState(adopted);
    // Must run between the two: commit() asks m_foreign which apps are present, and that set has
    // to come from the adopted layout.
    recomputeForeign();
    commit(m_state.order);
}
