#pragma once

#include "FileSearch.h"
#include "LaunchContext.h"
#include "LaunchInputMonitor.h"
#include "LaunchOverlays.h"
#include "LaunchScreen.h"
#include "LaunchSearch.h"
#include "PageTrack.h"
#include "Paths.h"
#include "SwipeTracker.h"
#include "WallpaperLoader.h"

#include <functional>
#include <memory>

class LaunchActions;
class LaunchSettings;
class LaunchStore;
class LaunchWindowController;
class LayoutSync;
class QQmlEngine;
class QThreadPool;
class Scheduler;
class Workspace;

// Makes and wires what the launcher screen draws from, once: its search,
// page track, keys and scrolling, wallpaper, menus and cards, and the
// context the view is given. Registers the screen's image providers.
class LaunchScreenHost {
public:
    struct Services {
        LaunchWindowController* controller = nullptr;
        LaunchActions* actions = nullptr;
        LaunchStore* store = nullptr;
        LaunchSettings* settings = nullptr;
        Workspace* workspace = nullptr;
        Scheduler* scheduler = nullptr;
        QThreadPool* pool = nullptr;
        QQmlEngine* engine = nullptr;
        Paths paths;
        // The update wrapper's check; none in a development build.
        std::function<void()> checkForUpdates;
        // The system's alert sound, for a page key that cannot turn.
        std::function<void()> beep;
        // The application's layout sync, for the settings panel.
        LayoutSync* sync = nullptr;
    };

    explicit LaunchScreenHost(Services services);
    ~LaunchScreenHost();

    LaunchContext& context() { return *m_context; }
    LaunchScreen& screen() { return *m_screen; }
    LaunchInputMonitor& inputMonitor() { return *m_inputMonitor; }

private:
    void wireController();
    void loadWallpaper(const ScreenInfo& screen);

    Services m_services;
    std::unique_ptr<FileSearch> m_fileSearch;
    std::unique_ptr<LaunchSearch> m_search;
    std::unique_ptr<PageTrack> m_pageTrack;
    std::unique_ptr<SwipeTracker> m_swipe;
    std::unique_ptr<LaunchInputMonitor> m_inputMonitor;
    std::unique_ptr<WallpaperLoader> m_wallpaper;
    std::unique_ptr<LaunchOverlays> m_overlays;
    std::unique_ptr<LaunchScreen> m_screen;
    std::unique_ptr<LaunchContext> m_context;
};
