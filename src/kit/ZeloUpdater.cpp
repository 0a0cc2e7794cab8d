/*
 * Passes update requests and settings on to a framework, if there is one, and keeps a copy of its
 * can-check flag for QML. The flag is read once at construction and then follows the framework's
 * callback, which queues each new value to this object's thread. Without a framework the getters
 * give false or nothing and the setters do nothing.
 */
#include "ZeloUpdater.h"

#include "RelativeDateText.h"
#include "Scheduler.h"
#include "UpdateBuild.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QWindow>

ZeloUpdater::ZeloUpdater(std::unique_ptr<UpdateFramework> framework, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_framework(std::move(framework))
    , m_scheduler(scheduler)
{
    if (!m_framework)
        return;
    setCanCheck(m_framework->canCheckForUpdates());
    observeCanCheck();
}

ZeloUpdater::~ZeloUpdater()
{
    // The framework is destroyed with the members after this body, so its callback goes first.
    if (m_framework)
        m_framework->canCheckChanged = nullptr;
}

Scheduler& ZeloUpdater::defaultScheduler()
{
    return Scheduler::system();
}

ZeloUpdater& ZeloUpdater::shared()
{
    // Made once and not deleted, so its destructor does not run at exit. It belongs to the thread
    // of the first call, which is where queued flag changes arrive.
    static ZeloUpdater* const instance = [] {
        std::unique_ptr<UpdateFramework> framework;
        // The factory is consulted only here, so it must be installed before the first call to
        // shared(); setting it later has no effect on this instance.
        if (UpdateBuild::isRelease(UpdateBuild::current()) && frameworkFactory())
            framework = frameworkFactory()();
        return new ZeloUpdater(std::move(framework));
    }();
    return *instance;
}

ZeloUpdater* ZeloUpdater::create(QQmlEngine*, QJSEngine*)
{
    ZeloUpdater* updater = &shared();
    // Without this the QML engine could take ownership and delete an object that shared() still
    // hands out.
    QJSEngine::setObjectOwnership(updater, QJSEngine::CppOwnership);
    return updater;
}

std::function<std::unique_ptr<UpdateFramework>()>& ZeloUpdater::frameworkFactory()
{
    static std::function<std::unique_ptr<UpdateFramework>()> factory;
    return factory;
}

std::function<void()>& ZeloUpdater::activateApplication()
{
    static std::function<void()> activate = [] {
        // Only the first visible window is raised; hidden ones stay as they are.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible()) {
                window->raise();
                window->requestActivate();
                return;
            }
        }
    };
    return activate;
}

// The framework may report from any thread; the flag is read there and
// stored on this object's thread, if the wrapper still exists.
void ZeloUpdater::observeCanCheck()
{
    QPointer<ZeloUpdater> self(this);
    UpdateFramework* framework = m_framework.get();
    m_framework->canCheckChanged = [self, framework] {
        const bool canCheck = framework->canCheckForUpdates();
        QMetaObject::invokeMethod(
            self.data(),
            [self, canCheck] {
                if (self)
                    self->setCanCheck(canCheck);
            },
            Qt::QueuedConnection);
    };
}

void ZeloUpdater::setCanCheck(bool canCheck)
{
    if (m_canCheck == canCheck)
        return;
    m_canCheck = canCheck;
    emit canCheckChanged();
}

bool ZeloUpdater::checksAutomatically() const
{
    return m_framework && m_framework->automaticallyChecksForUpdates();
}

void ZeloUpdater::setChecksAutomatically(bool on)
{
    if (!m_framework)
        return;
    m_framework->setAutomaticallyChecksForUpdates(on);
    // Emitted without comparing values: the framework holds the setting, and the getter reads back
    // whatever it kept.
    emit checksAutomaticallyChanged();
}

bool ZeloUpdater::installsAutomatically() const
{
    return m_framework && m_framework->automaticallyDownloadsUpdates();
}

void ZeloUpdater::setInstallsAutomatically(bool on)
{
    if (!m_framework)
        return;
    m_framework->setAutomaticallyDownloadsUpdates(on);
    emit installsAutomaticallyChanged();
}

std::optional<QDateTime> ZeloUpdater::lastChecked() const
{
    return m_framework ? m_framework->lastUpdateCheckDate() : std::nullopt;
}

QString ZeloUpdater::lastCheckedText() const
{
    const std::optional<QDateTime> date = lastChecked();
    if (!date)
        return {};
    // The text is relative to the moment it is read, and QML bindings read it again when
    // canCheckChanged is emitted.
    return tr("Last checked %1").arg(RelativeDateText::describe(*date, m_scheduler.now()));
}

void ZeloUpdater::checkForUpdates()
{
    // The application comes forward before the check starts, and does so even without a framework.
    // An empty function skips this step.
    if (activateApplication())
        activateApplication()();
    if (m_framework)
        m_framework->checkForUpdates();
}
