#pragma once

#include "Debouncer.h"
#include "DisplayedEntries.h"
#include "FolderWatcher.h"
#include "LaunchEntry.h"
#include "LaunchItem.h"
#include "LaunchState.h"
#include "LayoutWriter.h"
#include "MostUsedFolder.h"
#include "Paths.h"
#include "SortMode.h"
#include "UsageTracker.h"

#include <QList>
#include <QObject>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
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
    void setEntries(QList<LaunchEntry> entries);
    std::optional<LaunchEntry> mostUsedFolder(const DisplayedEntries::Visibility& visibility) const;

    const Paths m_paths;
    Scheduler& m_scheduler;
    const Scan m_scan;

    InstalledApps m_installed;
    LaunchState m_state;
    QList<LaunchEntry> m_entries;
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
    QList<std::function<void()>> m_refreshWaiters;
    Debouncer m_rescanDebounce{m_scheduler, this, rescanDelay, [this] { refresh(); }};
    FolderWatcher m_folderWatcher{[this] { m_rescanDebounce.trigger(); }};
};
