/*
 * Shares the layout between machines through one file in iCloud Drive, whose payload carries a
 * device id and a modification time. update turns syncing on or off; while it is on, local changes
 * reach push through a debounce and a self-renewing timer calls pull. File work goes through
 * access to a one-thread pool, and its results return through MainThreadReply. The generation
 * counter discards reads that a local change or a stop has outdated, and the last synced time
 * decides whether a remote layout is newer.
 */
#include "LayoutSync.h"

#include "CloudDrive.h"
#include "LaunchStore.h"
#include "MainThreadReply.h"
#include "UserDefaults.h"
#include "UuidText.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>

Q_LOGGING_CATEGORY(lcSync, "com.zelo.launch.sync")

namespace {

// The id is created once and stored, so applyIfNewer can still recognise this machine's own
// payloads after a restart.
QString deviceID(UserDefaults& defaults)
{
    QString device = defaults.stringValue(LayoutSync::deviceKey);
    if (device.isEmpty()) {
        device = UuidText::format(QUuid::createUuid());
        defaults.set(LayoutSync::deviceKey, device);
    }
    return device;
}

QDateTime storedDate(const UserDefaults& defaults)
{
    const double seconds = defaults.doubleValue(LayoutSync::lastSyncedKey);
    // Stored as seconds, so 1.5 becomes 1500 ms; zero or less gives an invalid date, which
    // applyIfNewer treats as never synced.
    return seconds > 0 ? QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000), Qt::UTC) : QDateTime();
}

// The file holds whole seconds; keeping only those makes lastSynced equal to
// what was written.
QDateTime wholeSeconds(const QDateTime& date)
{
    return QDateTime::fromSecsSinceEpoch(date.toSecsSinceEpoch(), Qt::UTC);
}

} // namespace

LayoutSync::LayoutSync(LaunchStore& store, Switch syncLayout, Paths paths, UserDefaults& defaults,
                       Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_syncLayout(std::move(syncLayout))
    , m_paths(std::move(paths))
    , m_defaults(defaults)
    , m_scheduler(scheduler)
    , m_device(deviceID(defaults))
    , m_lastSynced(storedDate(defaults))
    , m_pushDebounce(scheduler, this, pushDelay, [this] {
        // The exchange empties the pending layout before the push, and nothing is pushed if a
        // remote layout has cleared it.
        if (std::optional<LaunchState> layout = std::exchange(m_pendingPush, std::nullopt))
            push(*std::move(layout));
    })
{
    // A single thread runs the file tasks one after another, so a read never overlaps a write from
    // this object.
    m_fileThread.setMaxThreadCount(1);
}

LayoutSync::~LayoutSync()
{
    // Blocks until the queued file work is done, including a write that was already handed over.
    m_fileThread.waitForDone();
}

QString LayoutSync::file(const Paths& paths)
{
    return paths.iCloudDrive() + QStringLiteral("/Zelo Launch/layout.json");
}

bool LayoutSync::isOn() const
{
    // An unset switch counts as off, and so does a missing iCloud Drive folder.
    return m_syncLayout && m_syncLayout() && QFileInfo::exists(iCloudDrive());
}

void LayoutSync::update()
{
    const bool on = isOn();
    m_store.setKeepsForeignApps(on);
    if (!on) {
        stop();
        return;
    }
    // The callback is held by the store, so the guarded pointer keeps it harmless if this object
    // goes first.
    m_store.onLocalChange = [self = QPointer(this)](const LaunchState& layout) {
        if (self)
            self->schedulePush(layout);
    };
    // Each schedulePull renews itself, so a second call while running would start a second chain
    // of pulls.
    if (!isRunning())
        schedulePull();
    readRemoteThen([this](const std::optional<Payload>& remote) {
        // Pushes only when no payload was read; one that is this device's own or not newer is left
        // in place.
        if (!applyIfNewer(remote) && !remote)
            push(m_store.state());
    });
}

void LayoutSync::stop()
{
    // A push still waiting finds sync off and writes nothing.
    if (m_pullTicket != 0)
        m_scheduler.cancel(m_pullTicket);
    m_pullTicket = 0;
    m_store.onLocalChange = nullptr;
    // A read still underway was asked for while sync ran.
    ++m_generation;
}

void LayoutSync::pull(std::function<void(bool applied)> done)
{
    if (!isOn()) {
        if (done)
            done(false);
        return;
    }
    // Remembered before the read and compared after it: if a local change raises 4 to 5 meanwhile,
    // the result is not applied and done receives false.
    const quint64 generation = m_generation;
    access<std::optional<Payload>>([path = file(m_paths)] { return readRemote(path); },
                                   [this, generation, done = std::move(done)](const std::optional<Payload>& remote) {
                                       // A layout changed here meanwhile wins over what was read.
                                       const bool applied = generation == m_generation && applyIfNewer(remote);
                                       if (done)
                                           done(applied);
                                   });
}

template <typename Result>
void LayoutSync::access(std::function<Result()> work, std::function<void(const Result&)> done)
{
    // Lowered only after done has run, so a push started from within done takes the count from 1
    // to 2 and settled waits for that push too.
    ++m_accessesUnderway;
    m_fileThread.start([this, reply = MainThreadReply(this), work = std::move(work), done = std::move(done)] {
        // The capture runs work here on the pool thread; only its result travels with the reply.
        reply.send([this, done, result = work()] {
            done(result);
            if (--m_accessesUnderway == 0)
                emit settled();
        });
    });
}

void LayoutSync::readRemoteThen(RemoteUse use)
{
    // Unlike in pull, an outdated read is dropped without calling use at all.
    const quint64 generation = m_generation;
    access<std::optional<Payload>>([path = file(m_paths)] { return readRemote(path); },
                                   [this, generation, use = std::move(use)](const std::optional<Payload>& remote) {
                                       if (generation == m_generation)
                                           use(remote);
                                   });
}

std::optional<LayoutSync::Payload> LayoutSync::readRemote(const QString& path)
{
    // A missing file counts as no payload for now, and a later pull can pick it up once it has
    // arrived.
    if (!QFileInfo::exists(path)) {
        CloudDrive::startDownloading(path);
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = CloudDrive::read(path, maximumFileSize);
    return bytes ? Payload::fromJsonBytes(*bytes) : std::nullopt;
}

bool LayoutSync::applyIfNewer(const std::optional<Payload>& remote)
{
    if (!remote || remote->device == m_device)
        return false;
    // An equal time counts as already seen: after syncing at second 100, a payload from 100 is
    // ignored and one from 101 is applied.
    if (m_lastSynced.isValid() && remote->modified <= m_lastSynced)
        return false;
    // A local layout still waiting to be pushed predates the one applied now;
    // pushing it would leave this machine showing a layout the others never get.
    m_pendingPush.reset();
    m_pushDebounce.cancel();
    m_store.applySynced(remote->state);
    // Records the payload's own time, not the local clock, so the next comparison is with the
    // layout just applied.
    setLastSynced(remote->modified);
    qCInfo(lcSync, "Applied the layout synced from another Mac");
    return true;
}

void LayoutSync::schedulePush(const LaunchState& layout)
{
    // A pull whose read started before this change would bring back an older layout.
    ++m_generation;
    // Only the newest layout is kept, so several edits before the debounce fires end in one push.
    m_pendingPush = layout;
    m_pushDebounce.trigger();
}

void LayoutSync::push(LaunchState layout)
{
    if (!isOn())
        return;
    // Clears the sources of this copy alone; the file goes out without them.
    layout.sources.clear();
    const Payload payload{wholeSeconds(m_scheduler.now()), m_device, std::move(layout)};
    access<bool>([path = file(m_paths), payload] { return CloudDrive::write(path, payload.toJsonBytes()); },
                 [this, modified = payload.modified](const bool& written) {
                     // A failed write leaves the last synced time as it was.
                     if (written)
                         setLastSynced(modified);
                 });
}

void LayoutSync::setLastSynced(const QDateTime& date)
{
    m_defaults.set(lastSyncedKey, double(date.toMSecsSinceEpoch()) / 1000.0);
    if (date == m_lastSynced)
        return;
    m_lastSynced = date;
    emit lastSyncedChanged();
}

void LayoutSync::schedulePull()
{
    m_pullTicket = m_scheduler.schedule(pullInterval, this, [this] {
        // Renewed first, so m_pullTicket already names the next round, which stop can cancel,
        // before the pull begins.
        schedulePull();
        pull();
    });
}
