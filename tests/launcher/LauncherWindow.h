#pragma once

#include "AppIconProvider.h"
#include "IconCache.h"
#include "LaunchScreenHost.h"
#include "LayoutSync.h"
#include "MenuRows.h"
#include "QmlLoadGuard.h"
#include "QuickLaunchWindow.h"
#include "ScreenHarness.h"
#include "WindowManager.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QThreadPool>

// The launcher as the application builds it: the controller's own window,
// drawing the screen host's view, with the host's key and scroll monitor
// watching it from each show; over a store of apps on the fixture's manual
// clock. Tests send it real key and mouse events.
namespace LauncherWindowHarness {

using namespace Qt::StringLiterals;

class NoWindowManager final : public WindowManager {
public:
    void applyHints(QWindow&, const Hints&) override {}
    std::optional<WindowId> activeWindowOfOtherApp() const override { return std::nullopt; }
    bool isOpen(WindowId) const override { return false; }
    void activate(WindowId) override {}
};

struct LauncherWindow {
    LauncherFixture layout;
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s)};
    ScreenHarness::OneScreen screens;
    FakeWorkspace workspace;
    LaunchActions actions{layout.store(), settings, workspace};
    IconCache icons;
    GuardedQmlEngine engine;
    NoWindowManager windowManager;
    LayoutSync sync{layout.store(), [] { return false; }, home.paths(), defaults, layout.scheduler()};
    std::unique_ptr<LaunchScreenHost> host;
    LaunchWindowController controller{settings, layout.scheduler(), screens, [this] {
                                          return std::make_unique<QuickLaunchWindow>(
                                              engine, host->context(), settings.style(), windowManager);
                                      }};

    // The apps App00, App01, ... after the entries of extraOrder.
    explicit LauncherWindow(int appCount, const QString& extraOrder = {}, const QString& folders = {})
        : layout(ScreenHarness::Screen::names(appCount) + u' ' + ScreenHarness::Screen::folderApps(folders),
                 extraOrder + u' ' + ScreenHarness::Screen::names(appCount), folders)
    {
        settings.setColumns(7);
        settings.setRows(5);
        controller.setStore(layout.store());
        engine.addImageProvider(AppIconProvider::name, new AppIconProvider(icons));
        host = std::make_unique<LaunchScreenHost>(LaunchScreenHost::Services{
            &controller, &actions, &layout.store(), &settings, &workspace, &layout.scheduler(),
            QThreadPool::globalInstance(), &engine, home.paths(), {}, {}, &sync});
    }

    ~LauncherWindow()
    {
        // As the application ends: the window, then what it draws from.
        controller.destroyWindow();
        host.reset();
    }

    // Shows the launcher and waits until its window has the keyboard and
    // its cells have sprung into their places.
    bool show()
    {
        controller.show();
        layout.scheduler().advance(std::chrono::seconds(1));
        return window() && QTest::qWaitForWindowExposed(window()) && QTest::qWaitForWindowActive(window())
            && QTest::qWaitFor([this] { return window()->rootObject()->property("presentation").toReal() == 1; });
    }

    QuickLaunchWindow* window() const { return dynamic_cast<QuickLaunchWindow*>(controller.window()); }
    LaunchModel& model() { return *controller.model(); }
    LaunchScreen& screen() { return host->screen(); }
    QString key(int i) const { return LayoutText::appKey(u"App%1"_s.arg(i, 2, 10, QChar(u'0'))); }

    template <typename T = QObject>
    T* find(const QString& name) const
    {
        return window()->rootObject()->findChild<T*>(name);
    }

    QPoint cellCentre(int i) const { return ScreenHarness::cellCentre(host->screen().metrics(), i); }
    QPoint centreOf(const QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(window(), button, {}, at); }
    void type(const QString& text)
    {
        for (const QChar letter : text)
            QTest::keyClick(window(), letter.toLatin1());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window(), key, modifiers); }
};

} // namespace LauncherWindowHarness

using LauncherWindowHarness::LauncherWindow;
