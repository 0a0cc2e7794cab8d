#pragma once

#include "Debouncer.h"
#include "LaunchState.h"
#include "Paths.h"
#include "Scheduler.h"
#include "SyncPayload.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <optional>

class LaunchStore;
class UserDefaults;

// Keeps the layout the same on all of the user's machines through one file in
// iCloud Drive: pushes this machine's layout 2 s after each local change,
// pulls the file every 30 s (and when the launcher opens or sync starts), and
// applies a pulled layout only when another device wrote it and it is newer
// than the last layout this machine pushed or applied. GUI thread only; the
// file is read and written on a thread of its own, one access at a time in the
// order asked, and every decision is taken here when the outcome comes back.
class LayoutSync : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime lastSynced READ lastSynced NOTIFY lastSyncedChanged)

public:
    using Payload = SyncPayload;
    // The settings' sync switch, read afresh each time.
    using Switch = std::function<bool()>;

    static constexpr std::chrono::milliseconds pushDelay{2000};
    static constexpr std::chrono::milliseconds pullInterval{30000};
    // A larger synced file is not read; it counts as no file.
    static constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

    static inline const QString deviceKey = QStringLiteral("syncDevice");
    static inline const QString lastSyncedKey = QStringLiteral("syncLastSynced");

    // Makes this machine's device id the first time; starts nothing.
    LayoutSync(LaunchStore& store, Switch syncLayout, Paths paths, UserDefaults& defaults, Scheduler& scheduler,
               QObject* parent = nullptr);
    // Waits for the reads and writes already asked for, so a push lands.
    ~LayoutSync() override;

    // "Zelo Launch/layout.json" in the iCloud Drive folder.
    static QString file(const Paths& paths);
    QString iCloudDrive() const { return m_paths.iCloudDrive(); }

    // The switch is on and the iCloud Drive folder exists.
    bool isOn() const;
    // Starts or stops sync to follow isOn(); starting pulls, and pushes at once
    // when there is no usable file yet.
    void update();
    // Reads the file; a layout from another device is applied when the read
    // comes back, unless this machine's layout changed in the meantime. An
    // applied layout shows as a new lastSynced. done, when given, runs once
    // the pull is over (at once while sync is off), told whether it applied one.
    void pull(std::function<void(bool applied)> done = {});

    // When the last layout was pushed from or applied to this machine; invalid when never.
    QDateTime lastSynced() const { return m_lastSynced; }
    const QString& device() const { return m_device; }
    // The pull timer runs and local changes are pushed.
    bool isRunning() const { return m_pullTicket != 0; }
    // Every read and write asked for has finished and its outcome was handled.
    bool isSettled() const { return m_accessesUnderway == 0; }

signals:
    void lastSyncedChanged();
    // isSettled() became true.
    void settled();

private:
    using RemoteUse = std::function<void(const std::optional<Payload>&)>;

    static std::optional<Payload> readRemote(const QString& path);
    // Reads the file and hands the payload to use, unless the layout changed
    // here or sync stopped after the read was asked for.
    void readRemoteThen(RemoteUse use);
    // Runs work on the file thread after everything asked before it, then
    // done here with its result, unless this object is gone by then.
    template <typename Result>
    void access(std::function<Result()> work, std::function<void(const Result&)> done);
    bool applyIfNewer(const std::optional<Payload>& remote);
    void schedulePush(const LaunchState& layout);
    void push(LaunchState layout);
    void setLastSynced(const QDateTime& date);
    void schedulePull();
    void stop();

    LaunchStore& m_store;
    const Switch m_syncLayout;
    const Paths m_paths;
    UserDefaults& m_defaults;
    Scheduler& m_scheduler;
    QString m_device;
    QDateTime m_lastSynced;
    Scheduler::Ticket m_pullTicket = 0;
    std::optional<LaunchState> m_pendingPush;
    Debouncer m_pushDebounce;
    // Counts local changes and stops; a read asked for under an older count
    // is not used.
    quint64 m_generation = 0;
    int m_accessesUnderway = 0;
    QThreadPool m_fileThread;
};
