#include "LaunchAppDelegate.h"

#include "AppIconProvider.h"
#include "AppShell.h"
#include "IconCache.h"
#include "LaunchActions.h"
#include "LaunchContext.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "LaunchWindowController.h"
#include "LayoutSync.h"
#include "LoginItemService.h"
#include "QuickLaunchWindow.h"
#include "Scheduler.h"
#include "ScreenSource.h"
#include "UserDefaults.h"
#include "WindowManager.h"
#include "Workspace.h"
#include "ZeloUpdater.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlEngine>

LaunchAppDelegate::LaunchAppDelegate(QObject* parent)
    : LaunchAppDelegate(Services{Paths::standard(), UserDefaults::standard(), Scheduler::system(),
                                 Workspace::system(), ScreenSource::system(), QProcessEnvironment::systemEnvironment(),
                                 QCoreApplication::applicationFilePath()},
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
        {},  // onboarding: none yet, so it counts as complete
    };
    m_shell = std::make_unique<AppShell>(*m_settings, m_services.defaults, ActivationWiring::systemSources(),
                                         std::move(hooks));
}

LaunchAppDelegate::~LaunchAppDelegate()
{
    // The views go before the objects they show; no trigger outlives them.
    m_shell.reset();
    m_controller.reset();
    m_context.reset();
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
    m_shell->applyDockPolicy();
    m_actions = std::make_unique<LaunchActions>(*m_store, *m_settings, m_services.workspace);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImageProvider(AppIconProvider::name, new AppIconProvider(*m_icons));

    m_controller = std::make_unique<LaunchWindowController>(
        *m_settings, m_services.scheduler, m_services.screens, [this]() -> std::unique_ptr<LaunchWindow> {
            auto window = std::make_unique<QuickLaunchWindow>(*m_engine, *m_context, m_settings->style(),
                                                              WindowManager::system());
            window->setShowsInTaskbar(m_shell->presence().showsInTaskbar());
            window->onCloseRequest = [this] { m_controller->windowCloseRequested(); };
            window->onResignKey = [this] { m_controller->windowResignedKey(); };
            return window;
        });
    m_controller->setStore(*m_store);
    m_controller->setWindowManager(WindowManager::system());
    // The Dock setting puts the window-style launcher in the taskbar.
    connect(&m_shell->presence(), &AppPresence::showsInTaskbarChanged, this, [this] {
        if (auto* window = dynamic_cast<QuickLaunchWindow*>(m_controller->window()))
            window->setShowsInTaskbar(m_shell->presence().showsInTaskbar());
    });
    m_context = std::make_unique<LaunchContext>(*m_controller, *m_actions, *m_settings);
    // A layout synced from another machine lands before the launcher shows.
    m_controller->beforeShow = [this](std::function<void()> continueShow) {
        sync().pull([continueShow = std::move(continueShow)](bool) { continueShow(); });
    };

    m_shell->installSettingsCallbacks([this] { m_controller->dropWindow(); });
    m_shell->applyAppIcon();
    m_shell->applyActivation();
    m_shell->installShortcuts();

    // The start-up task runs once this sequence has returned to the event loop.
    QMetaObject::invokeMethod(this, &LaunchAppDelegate::runStartupTask, Qt::QueuedConnection);
    m_settings->onSyncChange = [this] { sync().update(); };

    if (developmentRun) {
        m_store->refresh([this] { developmentRun([] { QCoreApplication::quit(); }); });
        return;
    }
    if (m_services.environment.contains(hiddenVariable))
        return;
    m_controller->show();
}

void LaunchAppDelegate::runStartupTask()
{
    m_store->refresh([this] {
        m_store->watchFolders();
        QList<LaunchItem> missing;
        for (const LaunchItem& app : m_store->allApps()) {
            if (!m_icons->images().contains(app.url))
                missing.append(app);
        }
        m_icons->load(missing);
        m_controller->prepareWindow();
        sync().update();
        emit startupFinished();
    });
}
