#pragma once

#include "Debouncer.h"
#include "DisplayedEntries.h"
#include "FoldedNames.h"
#include "FolderWatcher.h"
#include "ImportedEntry.h"
#include "LaunchEntry.h"
#include "LaunchItem.h"
#include "LaunchState.h"
#include "LayoutWriter.h"
#include "MostUsedFolder.h"
#include "Paths.h"
#include "SearchCandidates.h"
#include "SortMode.h"
#include "UsageTracker.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <memory>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <chrono>
#include <functional>
#include <optional>

class Scheduler;
class UserDefaults;

// The one layout of the launcher and the only place where it changes. It holds
// the installed apps, the stored layout and the entries the grid shows; every
// edit ends in commit(), which applies the folder rules, rebuilds the entries
// and schedules the save. The reasoning lives in LayoutReconciliation,
// LayoutCommit, DisplayedEntries and MostUsedFolder; this object holds the
// state, notifies and saves. GUI thread only.
class LaunchStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(InstalledApps installed READ installed NOTIFY installedChanged)
    Q_PROPERTY(LaunchState state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QList<LaunchEntry> entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(QList<LaunchItem> allApps READ allApps NOTIFY entriesChanged)
    Q_PROPERTY(QStringList carried READ carried WRITE setCarried NOTIFY carriedChanged)
    Q_PROPERTY(bool showsMostUsed READ showsMostUsed WRITE setShowsMostUsed NOTIFY showsMostUsedChanged)

public:
    // The virtual Most Used folder; it is only ever displayed, never stored.
    static constexpr QUuid mostUsedID = MostUsedFolder::id;
    static constexpr std::chrono::milliseconds saveDelay{400};

    // Present (with any value, even empty) at start: the layout file is read
    // but never written.
    static inline const QString dragTestVariable = QStringLiteral("ZELO_LAUNCH_DRAGTEST");
    // Present at start: the layout file is neither read nor written and the
    // first scan arranges the default layout.
    static inline const QString demoVariable = QStringLiteral("ZELO_LAUNCH_DEMO");

    // The scan of the standard application folders plus the extra ones; runs
    // off the GUI thread, so it must not touch the store.
    using Scan = std::function<QList<LaunchItem>(const QStringList& extraRoots)>;

    struct Options {
        std::optional<QProcessEnvironment> environment;  // the process's own when none
        Scan scan;                                       // the app scanner over the store's paths when empty
        std::optional<QStringList> preferredLanguages;   // the system's preferred UI languages when none
    };

    // Loads the saved layout; scans nothing.
    LaunchStore(Paths paths, UserDefaults& defaults, Scheduler& scheduler, QObject* parent = nullptr);
    LaunchStore(Paths paths, UserDefaults& defaults, Scheduler& scheduler, Options options,
                QObject* parent = nullptr);
    // Writes a save still waiting in its delay.
    ~LaunchStore() override;

    // "Zelo Launch/state.json" in the user's Application Support folder.
    static QString stateURL(const Paths& paths);

    const Paths& paths() const { return m_paths; }
    Scheduler& scheduler() const { return m_scheduler; }
    const Scan& scan() const { return m_scan; }

    // --- observed state
    const InstalledApps& installed() const { return m_installed; }
    // Keys a scan result by app key (the first of two with one key wins).
    // When that changes the installed apps, stores them, recomputes the
    // foreign apps and returns true; the entries are not rebuilt here.
    bool setInstalled(const QList<LaunchItem>& scanResult);

    const LaunchState& state() const { return m_state; }
    // Stores the layout as given, without the folder rules; commit() applies them.
    void setState(const LaunchState& state);

    const QList<LaunchEntry>& entries() const { return m_entries; }

    // Apps carried along with a dragged one; they leave the display meanwhile.
    const QStringList& carried() const { return m_carried; }
    void setCarried(const QStringList& keys);

    bool showsMostUsed() const { return m_showsMostUsed; }
    void setShowsMostUsed(bool shows);

    // --- derived views
    QList<LaunchItem> allApps() const;
    std::optional<LaunchEntry::Folder> folder(const QUuid& id) const;
    LaunchItem displayed(const LaunchItem& item) const;
    // The slot behind a displayed entry's id: a stored folder or an installed app.
    std::optional<LaunchState::Ref> ref(const QString& id) const;
    QString suggestedName(const QStringList& keys) const;

    // --- reconciliation and commit
    QList<LaunchState::Ref> currentOrder() const;
    // The funnel of every edit: folder rules, order stored, entries rebuilt,
    // save scheduled.
    void commit(const QList<LaunchState::Ref>& order);
    void rebuild();
    // Takes the app out of every folder without committing.
    void detachFromFolders(const QString& key);
    // Moves the apps into an existing folder and commits.
    void add(const QStringList& keys, const QUuid& folderID);

    // --- editing the layout (LaunchStoreEditing.cpp). Each edit ends in one
    // commit or changes nothing; ids and keys that name nothing are ignored.
    // Moves a displayed entry to another slot of the grid; the index counts
    // the displayed entries, the Most Used folder among them.
    void move(const QString& id, int index);
    // Moves an app within a folder; the index counts the folder's stored apps.
    void move(const QString& key, int index, const QUuid& folderID);
    // Puts the app right after the folder it leaves.
    void removeFromFolder(const QString& key);
    // A dragged app dropped on a folder joins it; dropped on an app, the two
    // make a new folder where the target stood.
    void merge(const QString& draggedKey, const QString& targetID);
    // A folder of the installed apps among keys, where the anchor (else the
    // first of them) stood, named as given or after what the apps share.
    std::optional<QUuid> createFolder(const QStringList& keys, const std::optional<QString>& anchorKey = std::nullopt,
                                      const std::optional<QString>& name = std::nullopt);
    void ungroup(const QUuid& folderID);
    // A name of only spaces and tabs keeps the old one.
    void renameFolder(const QUuid& folderID, const QString& name);
    // An empty name, or the app's own, removes the custom name.
    void rename(const QString& key, const QString& name);
    // Makes a sorted list of entry ids the custom order as a drag starts in it.
    void adoptOrder(const QStringList& ids, const std::optional<QString>& liftedKey = std::nullopt);
    // A drag of several selected apps begins: the others ride along with the leader.
    void lift(const QStringList& keys, const QString& leaderKey);
    // That drag ends: the riders join the leader's folder or follow the leader.
    void land(const QString& leaderKey);

    // --- app search (LaunchStoreSearch.cpp)
    // The visible apps matching the query, best first (then the hidden ones
    // when asked); every visible app for an empty query.
    QList<LaunchItem> search(const QString& query, bool includeHidden) const;
    // Lays out what a search ranks before a query needs it, so that the
    // first key after a change does not wait for it.
    void prepareSearch(bool includeHidden) const;

    // --- sources, hidden apps, backup and import (LaunchStoreSources.cpp, LaunchStoreBackup.cpp)
    // An extra folder to scan; saved and rescanned unless already there.
    void addSource(const QUrl& folder);
    void removeSource(const QString& path);
    // The installed hidden apps under their custom names, in name order.
    QList<LaunchItem> hiddenApps() const;
    void hide(const QStringList& keys);
    void unhide(const QString& key);
    // The whole layout, extra folders included, as pretty-printed JSON.
    QByteArray exportLayout() const;
    // Replaces the layout with a backup and rescans; a document that is no
    // layout changes nothing and gives false with the reason in error.
    [[nodiscard]] bool importLayout(const QByteArray& data, QString* error = nullptr);
    // Rebuilds the order and the folders from an imported Launchpad layout.
    void applyImported(const QList<ImportedEntry>& entries);

    // --- launch history
    const UsageTracker& usage() const { return m_usage; }
    // Records a launch of an installed app now; others are ignored.
    void recordLaunch(const QString& key);

    // --- sync support
    bool keepsForeignApps() const { return m_keepsForeignApps; }
    // While set, apps the layout names that are not installed here stay in
    // the layout, invisible, and count for the folder rules.
    void setKeepsForeignApps(bool keeps);
    const QSet<QString>& foreign() const { return m_foreign; }
    void recomputeForeign();
    // Adopts another device's layout, keeping this one's extra folders, without
    // reporting it back through onLocalChange.
    void applySynced(const LaunchState& remote);
    // Told of every local change, with the layout minus its extra folders.
    std::function<void(const LaunchState&)> onLocalChange;

    // --- loading and saving
    bool persists() const { return m_persists; }
    bool needsDefaultLayout() const { return m_needsDefaultLayout; }
    void setNeedsDefaultLayout(bool needs) { m_needsDefaultLayout = needs; }
    // Reports the layout to onLocalChange and writes it 0.4 s after the last call.
    void scheduleSave();
    // Writes a save still waiting in its delay now and waits for every write.
    void flushPendingSave();

    // --- refresh, folder watching, sorted views and arrangements
    static constexpr std::chrono::milliseconds rescanDelay{1500};
    // Scans the application folders on the thread pool and applies the result
    // here. Of overlapping scans only the newest is applied; applied runs once
    // the store holds a scan at least as new as this one.
    void refresh(std::function<void()> applied = {});
    // Applies the newest scan now when its work on the pool is done but its
    // result has not come through the event loop yet, so that a window about
    // to show draws it in its first frame. False, doing nothing, otherwise.
    bool landFinishedScan();
    // Reads on the pool the installed apps that the last scan kept for the
    // current extra folders; they land as a scan does (through the event
    // loop, or by landFinishedScan()) but commit nothing and leave the
    // refresh waiters waiting, so that a start can draw its first page before
    // its own scan. A refresh started meanwhile wins. False, doing nothing,
    // when nothing is kept or the default layout is yet to be arranged.
    bool readKeptApps();
    // Watches the standard and extra application folders themselves (not
    // what lies deeper) and refreshes 1.5 s after the last change in one.
    void watchFolders();
    QStringList watchedFolders() const { return m_folderWatcher.folders(); }
    // The entries as arranged, or every visible app sorted, without folders.
    QList<LaunchEntry> presented(SortMode sort, bool ascending) const;
    // System apps, then Utilities, Other and Games folders, then the rest.
    void arrangeByDefault();
    // No folders; every app loose in name order.
    void resetLayout();
    // One folder per category of two or more apps, then the rest loose.
    void arrangeByCategory();

signals:
    void installedChanged();
    void stateChanged();
    void entriesChanged();
    void carriedChanged();
    void showsMostUsedChanged();
    // A layout write landed on disk.
    void layoutSaved();

private:
    void loadLayout(const QProcessEnvironment& environment);
    void writePendingSave();
    void setEntries(DisplayedEntries::Built built);
    // The order after the entry moved, from what the last rebuild left.
    std::optional<QList<LaunchState::Ref>> movedOrder(const QString& id, int index) const;
    std::optional<LaunchEntry> mostUsedFolder(const DisplayedEntries::Visibility& visibility) const;
    const SearchCandidates& searchCandidates(bool includeHidden) const;

    const Paths m_paths;
    Scheduler& m_scheduler;
    const Scan m_scan;

    InstalledApps m_installed;
    FoldedNames m_foldedNames;  // of the installed apps, for search
    LaunchState m_state;
    QList<LaunchEntry> m_entries;
    QStringList m_entryIDs;  // the id of each entry, made with it
    // What moving an entry needs, from the last rebuild, valid while the
    // layout, the installed apps and the foreign apps are what they were then.
    QList<std::optional<LaunchState::Ref>> m_entryRefs;
    QList<LaunchState::Ref> m_unshownRefs;
    quint64 m_layoutVersion = 0;  // counts changes of those three
    quint64 m_entriesLayoutVersion = ~quint64(0);
    // What a search ranks, laid out by the first search after the entries,
    // the layout or the installed apps change; dropped on each such change.
    struct SearchIndex {
        std::optional<SearchCandidates> visible;
        std::optional<SearchCandidates> withHidden;  // visible, then the hidden apps
    };
    mutable SearchIndex m_searchIndex;
    QStringList m_carried;
    bool m_showsMostUsed = true;

    UsageTracker m_usage;
    QSet<QString> m_foreign;
    bool m_keepsForeignApps = false;
    bool m_applyingSynced = false;
    bool m_needsDefaultLayout = false;
    bool m_persists = true;

    LayoutWriter m_writer;
    std::optional<LaunchState> m_pendingSave;
    Debouncer m_saveDebounce;

    std::optional<QStringList> m_preferredLanguages;
    quint64 m_scanGeneration = 0;
    struct ScanOutcome;
    // Finds the installed apps for the extra folders it is given, on the pool.
    using ScanWork = std::function<std::optional<QList<LaunchItem>>(const QStringList& extraRoots)>;
    void startScan(ScanWork work, bool kept);
    void landScan(ScanOutcome& outcome);
    void keepInstalledApps(const QList<LaunchItem>& found, const QStringList& extraRoots);
    LayoutWriter m_installedAppsWriter{m_paths.installedAppsFile()};
    std::shared_ptr<ScanOutcome> m_scanOutcome;
    QList<std::function<void()>> m_refreshWaiters;
    Debouncer m_rescanDebounce{m_scheduler, this, rescanDelay, [this] { refresh(); }};
    FolderWatcher m_folderWatcher{[this] { m_rescanDebounce.trigger(); }};
};
