/*
 * Builds the launcher screen's helpers from the services handed in and ties them to the window
 * controller. The constructor goes from the bottom up: file search, search, page track and swipe
 * tracker come first, then the input monitor, wallpaper loader, overlays, screen and context that
 * refer to them. Afterwards the controller drives it: a show installs the input monitor on the
 * window, the end of a hide removes it, and the loadWallpaper hook starts a load whose image
 * reaches the model through wallpaperReady.
 */
#include "LaunchScreenHost.h"

#include "DesktopPicture.h"
#include "FileQuery.h"
#include "LaunchSettings.h"
#include "LaunchWindowController.h"
#include "FileIconImageProvider.h"
#include "SearchIconProvider.h"
#include "WallpaperImageProvider.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

LaunchScreenHost::LaunchScreenHost(Services services)
    : m_services(std::move(services))
{
    // Controller, settings, scheduler, store, actions and engine are dereferenced in here without
    // a check, so they must be set before the host is made.
    LaunchWindowController& controller = *m_services.controller;
    LaunchModel& model = *controller.model();
    LaunchSettings& settings = *m_services.settings;

    m_fileSearch = std::make_unique<FileSearch>(FileQuery::system(), *m_services.scheduler);
    m_search = std::make_unique<LaunchSearch>(model, *m_services.store, settings, *m_fileSearch);
    m_pageTrack = std::make_unique<PageTrack>(model);
    m_swipe = std::make_unique<SwipeTracker>(*m_services.scheduler);
    // The callbacks hold the controller and model by reference and this host by pointer, so all
    // three must outlive the monitor's use of them.
    m_inputMonitor = std::make_unique<LaunchInputMonitor>(
        model, settings, *m_swipe, *m_pageTrack,
        LaunchInputMonitor::Controller{
            [&controller] {
                const LaunchWindow* window = controller.window();
                return window && window->isKeyWindow();
            },
            [&model] { return model.isDragging(); },
            [&controller](bool activatingPreviousApp) { controller.hide(activatingPreviousApp); },
            [this] {
                // The beep is optional, and calling an empty std::function would throw.
                if (m_services.beep)
                    m_services.beep();
            },
        });
    m_wallpaper = std::make_unique<WallpaperLoader>(m_services.pool);
    // With the model as context the connection ends when either the loader or the model goes.
    QObject::connect(m_wallpaper.get(), &WallpaperLoader::wallpaperReady, &model,
                     [&model](const QImage& image, bool) { model.setWallpaper(image); });

    LaunchOverlays::Services overlays;
    overlays.model = &model;
    overlays.store = m_services.store;
    overlays.settings = &settings;
    overlays.workspace = m_services.workspace;
    overlays.scheduler = m_services.scheduler;
    overlays.pool = m_services.pool;
    overlays.paths = m_services.paths;
    // False leaves the previously active window alone: the launcher goes away without handing the
    // keyboard back.
    overlays.hideLauncher = [&controller] { controller.hide(false); };
    overlays.openSettings = [&controller] { controller.openSettings(LaunchSettingsTab::general); };
    overlays.checkForUpdates = m_services.checkForUpdates;
    overlays.restart = [&controller] { return controller.restart(); };
    m_overlays = std::make_unique<LaunchOverlays>(std::move(overlays));

    LaunchScreen::Services screen;
    screen.controller = &controller;
    screen.actions = m_services.actions;
    screen.store = m_services.store;
    screen.settings = &settings;
    screen.search = m_search.get();
    screen.track = m_pageTrack.get();
    screen.overlays = m_overlays.get();
    screen.scheduler = m_services.scheduler;
    // A root of /tmp/root gives /tmp/root/System/; the closing slash keeps a sibling such as
    // /tmp/root/Systems from sharing the prefix.
    screen.systemAppsPrefix = m_services.paths.systemRoot + QStringLiteral("/System/");
    m_screen = std::make_unique<LaunchScreen>(std::move(screen));
    m_context = std::make_unique<LaunchContext>(controller, *m_services.actions, settings, m_screen.get(),
                                                m_services.sync);

    QQmlEngine& engine = *m_services.engine;
    // The engine takes ownership of the providers, so they are made with plain new and not kept
    // here.
    engine.addImageProvider(WallpaperImageProvider::name, new WallpaperImageProvider(model));
    engine.addImageProvider(SearchIconProvider::name, new SearchIconProvider);
    engine.addImageProvider(FileIconImageProvider::providerID, new FileIconImageProvider);
    wireController();
}

LaunchScreenHost::~LaunchScreenHost()
{
    // Runs before the members are destroyed, so the monitor lets go while the swipe tracker and
    // page track it refers to still exist.
    m_inputMonitor->remove();
}

void LaunchScreenHost::wireController()
{
    LaunchWindowController& controller = *m_services.controller;
    // Keys and scrolling are watched from a show to the next hide.
    QObject::connect(&controller, &LaunchWindowController::shown, m_inputMonitor.get(), [this, &controller] {
        // The window is looked up at each show, because a change of style drops the old one and
        // the next show builds another.
        if (LaunchWindow* window = controller.window())
            m_inputMonitor->install(window->qtWindow());
    });
    QObject::connect(&controller, &LaunchWindowController::hidden, m_inputMonitor.get(),
                     [this] { m_inputMonitor->remove(); });
    controller.loadWallpaper = [this](const ScreenInfo& screen) { loadWallpaper(screen); };
}

void LaunchScreenHost::loadWallpaper(const ScreenInfo& info)
{
    const QScreen* screen = nullptr;
    for (const QScreen* candidate : QGuiApplication::screens()) {
        // Screens are matched by geometry; when two share the same one, as mirrored screens can,
        // the later in the list wins. Without a match the pointer stays null and is passed on as
        // such.
        if (candidate->geometry() == info.frame)
            screen = candidate;
    }
    const std::optional<QString> path = DesktopPicture::path(screen);
    // Without a picture the launcher keeps the wallpaper it has.
    if (!path)
        return;
    // The blur is read at the time of the load, so a reload after blurChanged picks up the new
    // value.
    m_wallpaper->load(path, QSizeF(info.frame.size()), m_services.settings->blur());
}
