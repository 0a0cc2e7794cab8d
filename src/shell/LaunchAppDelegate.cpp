#include "LaunchAppDelegate.h"

#include "AccessibilityTrust.h"
#include "AppIconProvider.h"
#include "AppShell.h"
#include "FirstFrameWatch.h"
#include "FreedMemory.h"
#include "GridMetrics.h"
#include "IconCache.h"
#include "IconDiskCache.h"
#include "LaunchActions.h"
#include "LaunchModel.h"
#include "LaunchOnboarding.h"
#include "LaunchScreenHost.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "LaunchWindowController.h"
#include "LayoutSync.h"
#include "LinkOpener.h"
#include "LoginItemService.h"
#include "OnboardingRecord.h"
#include "PanelServices.h"
#include "QuickLaunchWindow.h"
#include "ReadyIconProvider.h"
#include "RunningAppsMonitor.h"
#include "Scheduler.h"
#include "SystemPinchGesture.h"
#include "ScreenSource.h"
#include "UserDefaults.h"
#include "WindowManager.h"
#include "Workspace.h"
#include "ZeloUpdater.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>

#include <algorithm>

namespace {

// The apps drawn on the first page of a saved layout, loose or in a folder's
// preview: what a start shows first, known before the scan has landed.
QList<LaunchItem> firstPageApps(const LaunchState& layout, int perPage)
{
    constexpr int folderPreviewApps = 9;
    QList<LaunchItem> apps;
    const auto add = [&apps](const QString& key) {
        LaunchItem item;
        item.url = QUrl::fromLocalFile(key);
        apps.append(item);
    };
    for (const LaunchState::Ref& ref : layout.order.mid(0, perPage)) {
        if (ref.isApp())
            add(ref.appKey());
        else if (const auto folder = layout.folders.constFind(ref.folderID()); folder != layout.folders.cend())
            std::for_each(folder->apps.cbegin(), folder->apps.cbegin() + qMin(folder->apps.size(), folderPreviewApps),
                          add);
    }
    return apps;
}

} // namespace

LaunchAppDelegate::LaunchAppDelegate(QObject* parent)
    : LaunchAppDelegate(Services{Paths::standard(), UserDefaults::standard(), Scheduler::system(),
                                 Workspace::system(), ScreenSource::system(), QProcessEnvironment::systemEnvironment(),
                                 QCoreApplication::applicationFilePath(), QCoreApplication::arguments()},
                        parent)
{
}

LaunchAppDelegate::LaunchAppDelegate(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    LaunchStore::Options options;
    options.environment = m_services.environment;
    m_store = std::make_unique<LaunchStore>(m_services.paths, m_services.defaults, m_services.scheduler, options);
    m_icons = std::make_unique<IconCache>();
    // Every pixel the sharpest screen draws, and no more.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_icons->setDevicePixelRatio(gui->devicePixelRatio());
    if (const QString folder = m_services.paths.iconCacheFolder(); !folder.isEmpty())
        m_icons->setDiskCache(std::make_shared<IconDiskCache>(folder));
    m_settings = std::make_unique<LaunchSettings>(m_services.defaults,
                                                  LoginItemService(m_services.paths, m_services.executable));

    // Every route asks the controller, made at start-up; before that a trigger does nothing.
    AppShell::Hooks hooks{
        {[this] { return m_controller && m_controller->isLauncherVisible(); },
         [this] {
             if (m_controller)
                 m_controller->show();
         },
         [this](bool activatingPrevious) {
             if (m_controller)
                 m_controller->hide(activatingPrevious);
         }},
        [this] {
            if (m_controller)
                m_controller->openSettings(LaunchSettingsTab::general);
        },
        [this] {
            if (m_controller)
                m_controller->openSettings(LaunchSettingsTab::about);
        },
        [] { ZeloUpdater::shared().checkForUpdates(); },
        [] { QCoreApplication::quit(); },
        [this] { return onboardingComplete(); },
    };
    m_shell = std::make_unique<AppShell>(*m_settings, m_services.defaults, ActivationWiring::systemSources(),
                                         std::move(hooks));
}

LaunchAppDelegate::~LaunchAppDelegate()
{
    // The views go before the objects they show; no trigger outlives them.
    // The launcher window draws from the screen host, which acts on the
    // controller's model: the window goes first, the controller last.
    m_shell.reset();
    m_onboarding.reset();
    if (m_controller)
        m_controller->destroyWindow();
    m_screen.reset();
    m_controller.reset();
    m_runningApps.reset();
    m_engine.reset();
    m_actions.reset();
    m_sync.reset();
}

LayoutSync& LaunchAppDelegate::sync()
{
    if (!m_sync) {
        m_sync = std::make_unique<LayoutSync>(*m_store, [settings = m_settings.get()] { return settings->syncLayout(); },
                                              m_services.paths, m_services.defaults, m_services.scheduler);
    }
    return *m_sync;
}

void LaunchAppDelegate::applicationShouldHandleReopen()
{
    m_shell->reopen();
}

void LaunchAppDelegate::toggleLauncher()
{
    m_shell->toggleLauncher();
}

void LaunchAppDelegate::applicationDidFinishLaunching()
{
    // A start that shows the launcher does this once its first frame is drawn.
    m_awaitingLauncherFirstFrame = showsLauncherAtStart();
    if (!m_awaitingLauncherFirstFrame)
        FreedMemory::mapLargeBlocksApart();
    m_shell->applyDockPolicy();
    // The scan (or, for a start that shows the launcher, the reading of the
    // apps the last run found) runs while the launcher's window is made
    // below, so that it usually lands before the window's first frame. The
    // launcher does not wait for it.
    runStartupTask();
    if (showsLauncherAtStart())
        loadFirstPageIcons();
    m_actions = std::make_unique<LaunchActions>(*m_store, *m_settings, m_services.workspace);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImageProvider(AppIconProvider::name, new AppIconProvider(*m_icons));
    m_engine->addImageProvider(ReadyIconProvider::name, new ReadyIconProvider(*m_icons));

    m_controller = std::make_unique<LaunchWindowController>(
        *m_settings, m_services.scheduler, m_services.screens, [this]() -> std::unique_ptr<LaunchWindow> {
            auto window = std::make_unique<QuickLaunchWindow>(*m_engine, m_screen->context(), m_settings->style(),
                                                              WindowManager::system());
            window->setShowsInTaskbar(m_shell->presence().showsInTaskbar());
            window->onCloseRequest = [this] { m_controller->windowCloseRequested(); };
            window->onResignKey = [this] { m_controller->windowResignedKey(); };
            return window;
        });
    m_controller->setStore(*m_store);
    m_controller->setWindowManager(WindowManager::system());
    // A restart is no start at login: the new copy shows the launcher.
    m_controller->arguments.removeAll(LoginItemService::loginArgument());
    // The Dock setting puts the window-style launcher in the taskbar.
    connect(&m_shell->presence(), &AppPresence::showsInTaskbarChanged, this, [this] {
        if (auto* window = dynamic_cast<QuickLaunchWindow*>(m_controller->window()))
            window->setShowsInTaskbar(m_shell->presence().showsInTaskbar());
    });
    m_runningApps = std::make_unique<RunningAppsMonitor>(m_services.workspace, m_services.scheduler,
                                                         QThreadPool::globalInstance());
    m_controller->trackRunningApps(*m_runningApps);
    m_runningApps->start();
    m_screen = std::make_unique<LaunchScreenHost>(LaunchScreenHost::Services{
        m_controller.get(), m_actions.get(), m_store.get(), m_settings.get(), &m_services.workspace,
        &m_services.scheduler, QThreadPool::globalInstance(), m_engine.get(), m_services.paths,
        [] { ZeloUpdater::shared().checkForUpdates(); },
        [] { QApplication::beep(); },
        &sync()});
    // A layout synced from another machine lands before the launcher shows.
    m_controller->beforeShow = [this](std::function<void()> continueShow) {
        sync().pull([continueShow = std::move(continueShow)](bool) { continueShow(); });
    };

    makeOnboarding();

    m_shell->installSettingsCallbacks([this] { m_controller->dropWindow(); });
    givePanelItsServices();
    if (!showsLauncherAtStart())
        m_shell->applyAppIcon();
    m_shell->applyActivation();
    m_shell->installShortcuts();

    m_settings->onSyncChange = [this] { sync().update(); };

    if (developmentRun) {
        m_store->refresh([this] { developmentRun([] { QCoreApplication::quit(); }); });
        return;
    }
    if (m_services.environment.contains(LaunchOnboarding::snapshotVariable)) {
        startOnboardingSnapshot();
        return;
    }
    // A first run shows the onboarding, also when started hidden or at
    // login; the launcher opens from it or from any trigger.
    if (!onboardingComplete()) {
        m_onboarding->show();
        return;
    }
    if (showsLauncherAtStart()) {
        // The window was made while the apps were found: what is found by now
        // goes into its first frame. The show does not wait for the rest.
        m_controller->prepareWindow();
        m_store->landFinishedScan();
        m_controller->show();
        finishStartAfterFirstFrame();
    }
}

// What a start that shows the launcher does once the launcher's first frame
// is on screen (or its window is gone): drawing the app's own icon, which
// takes about half a second of a core, and mapping large blocks apart, which
// before that frame costs the graphics set-up's many short-lived buffers a
// fresh mapping each (about 80 ms of the start on one core), and what was
// put off until then.
void LaunchAppDelegate::finishStartAfterFirstFrame()
{
    FirstFrameWatch::whenDrawn(dynamic_cast<QQuickWindow*>(m_controller->window()), this, [this] {
        FreedMemory::mapLargeBlocksApart();
        // Not while the delegate ends, which ends the shell before the window.
        if (!m_shell)
            return;
        m_shell->applyAppIcon();
        m_awaitingLauncherFirstFrame = false;
        for (const std::function<void()>& action : std::exchange(m_afterLauncherFirstFrame, {}))
            action();
    });
}

// Runs `action` once a start that shows the launcher has drawn its first
// frame; at once for any other start, or once that frame is drawn.
void LaunchAppDelegate::afterLauncherFirstFrame(std::function<void()> action)
{
    if (!m_awaitingLauncherFirstFrame)
        return action();
    m_afterLauncherFirstFrame.push_back(std::move(action));
}

bool LaunchAppDelegate::showsLauncherAtStart() const
{
    return !developmentRun && !m_services.environment.contains(LaunchOnboarding::snapshotVariable)
           && onboardingComplete() && !m_services.environment.contains(hiddenVariable) && !launchedAsLoginItem();
}

bool LaunchAppDelegate::launchedAsLoginItem() const
{
    return m_services.arguments.mid(1).contains(LoginItemService::loginArgument());
}

bool LaunchAppDelegate::onboardingComplete() const
{
    return OnboardingRecord::isComplete(m_services.defaults, m_services.environment);
}

void LaunchAppDelegate::makeOnboarding()
{
    LaunchOnboarding::Services services{*m_engine,
                                        *m_settings,
                                        *m_controller->model(),
                                        m_services.defaults,
                                        m_services.scheduler,
                                        AccessibilityTrust::system(),
                                        m_services.paths,
                                        [this] { return m_store->allApps(); }};
    LaunchOnboarding::Actions actions{
        [this] { m_shell->activation().launchpadKey().requestPermission(); },
        [this] { m_shell->applyActivation(); },
        [this] { m_controller->show(); },
        [](const QUrl& url) { LinkOpener::open(url); },
    };
    m_onboarding = std::make_unique<LaunchOnboarding>(std::move(services), std::move(actions));
    connect(m_store.get(), &LaunchStore::entriesChanged, m_onboarding.get(), &LaunchOnboarding::installedAppsChanged);
}

// ZELO_LAUNCH_ONBOARDING_SNAPSHOT: one image per onboarding page, then the
// app quits; a value that names no usable folder ends it with a message.
void LaunchAppDelegate::startOnboardingSnapshot()
{
    // Queued, so the exit lands in the running event loop.
    const auto exitWith = [](int code) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
                                  Qt::QueuedConnection);
    };
    QString error;
    const std::optional<QString> folder =
        LaunchOnboarding::snapshotFolder(m_services.environment.value(LaunchOnboarding::snapshotVariable), &error);
    if (!folder) {
        std::fputs(qPrintable(tr("zelo-launch: no onboarding snapshots written. %1").arg(error) + u'\n'), stderr);
        return exitWith(2);
    }
    m_onboarding->snapshot(*folder, exitWith);
}

// What the settings tabs reach outside the settings: the pinch warning, the
// key monitor's permission request and links.
void LaunchAppDelegate::givePanelItsServices()
{
    PanelServices::systemPinchEnabled = [paths = m_services.paths] { return SystemPinchGesture::isEnabled(paths); };
    PanelServices::requestKeyPermission = [this] { m_shell->activation().launchpadKey().requestPermission(); };
    PanelServices::openURL = [](const QUrl& url) { LinkOpener::open(url); };
}

// The icons kept from the last run come in while the window is made, so that
// its first frame can show them.
void LaunchAppDelegate::loadFirstPageIcons()
{
    const QList<ScreenInfo> screens = m_services.screens.screens();
    if (screens.isEmpty())
        return;
    const ScreenInfo& screen = screens.value(m_services.screens.primary().value_or(0), screens.first());
    const int perPage = GridMetrics(QSizeF(screen.frame.size()), *m_settings).perPage();
    m_icons->load(firstPageApps(m_store->state(), perPage));
}

void LaunchAppDelegate::runStartupTask()
{
    const auto scan = [this] { m_store->refresh([this] { whenStartupScanLanded(); }); };
    // A start that shows the launcher draws its first page from the apps the
    // last run found, and scans once that page is on screen: on a single core
    // the scan of thousands of apps would otherwise hold up that frame.
    if (showsLauncherAtStart() && m_store->readKeptApps())
        return afterLauncherFirstFrame(scan);
    scan();
}

void LaunchAppDelegate::whenStartupScanLanded()
{
    m_store->watchFolders();
    // Tidying the kept icons is no part of the first frame.
    afterLauncherFirstFrame([this] { m_icons->keepOnDiskOnly(m_store->installed().values()); });
    // Icons are rendered when a view first asks for them.
    m_controller->prepareWindow();
    sync().update();
    // Told from the event loop: the scan may land inside
    // applicationDidFinishLaunching().
    QMetaObject::invokeMethod(this, &LaunchAppDelegate::startupFinished, Qt::QueuedConnection);
}
