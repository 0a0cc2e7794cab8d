#pragma once

#include "FakeWorkspace.h"
#include "FileSearch.h"
#include "LaunchActions.h"
#include "LaunchOverlays.h"
#include "LaunchScreen.h"
#include "LaunchSettings.h"
#include "LaunchWindowController.h"
#include "LauncherFixture.h"
#include "LoginItemService.h"
#include "ScreenSource.h"
#include "TempHome.h"

#include <QThreadPool>
#include <QtTest>

// The launcher screen over a real store, settings, search and controller,
// on the fixture's manual clock.
namespace ScreenHarness {

using namespace Qt::StringLiterals;

// Answers with a future that is already finished and empty, so a search never waits for a disk or
// a thread.
class NoFiles final : public FileQuery {
public:
    QFuture<QList<Hit>> find(const QString&) const override { return QtFuture::makeReadyFuture(QList<Hit>{}); }
    QString homeFolder() const override { return u"/home/someone"_s; }
};

// Remembers only whether it was ordered front or out, which is enough for the controller to ask
// about visibility. Placement is ignored.
class ShownWindow final : public LaunchWindow {
public:
    explicit ShownWindow(PresentationStyle style)
        : m_style(style)
    {
    }
    bool isVisible() const override { return m_visible; }
    PresentationStyle style() const override { return m_style; }
    void place(const QRect&) override {}
    void orderFront() override { m_visible = true; }
    void orderOut() override { m_visible = false; }

private:
    PresentationStyle m_style;
    bool m_visible = false;
};

// Both rectangles are the same, so no part of the screen is set aside. The primary index 0 refers
// to the one entry of the list.
class OneScreen final : public ScreenSource {
public:
    QList<ScreenInfo> screens() const override { return {{u"S"_s, u"S"_s, QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900)}}; }
    std::optional<int> primary() const override { return 0; }
    QPoint pointer() const override { return {10, 10}; }
};

// The screen over a real store, settings, search and controller, on the
// fixture's manual clock, shown full screen at 1440 x 900 (7 x 5 cells).
struct Screen {
    // The members are built in this order and destroyed in reverse. Many hold references to those
    // above them, so moving one can leave another with something not yet built.
    LauncherFixture layout;
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s)};
    OneScreen screens;
    // Called by the controller to make a window, so the style is read at that moment and not when
    // the harness is built.
    LaunchWindowController controller{settings, layout.scheduler(), screens,
                                      [this] { return std::make_unique<ShownWindow>(settings.style()); }};
    FakeWorkspace workspace;
    LaunchActions actions{layout.store(), settings, workspace};
    NoFiles query;
    FileSearch files{query, layout.scheduler()};
    LaunchSearch search{*controller.model(), layout.store(), settings, files};
    PageTrack track{*controller.model()};
    QList<QUrl> openedURLs;
    std::unique_ptr<LaunchOverlays> overlays;
    // Comes after the overlays because it keeps a plain pointer to them and has to go first.
    std::unique_ptr<LaunchScreen> screen;

    // The apps App00, App01, ... after the entries of extraOrder.
    explicit Screen(int appCount, const QString& extraOrder = {}, const QString& folders = {})
        : Screen(Layout{names(appCount) + u' ' + folderApps(folders), extraOrder + u' ' + names(appCount), folders})
    {
    }

    // Any apps installed, in the order given, as LayoutText writes them.
    struct Layout {
        // Apps named in folders must be listed here as well; the constructor that takes a count
        // adds them itself.
        QString installed;
        QString order;
        QString folders;
    };
    explicit Screen(const Layout& given)
        : layout(given.installed, given.order, given.folders)
    {
        // The grid is fixed before anything is shown, so tests can count on 35 cells to a page.
        settings.setColumns(7);
        settings.setRows(5);
        controller.setStore(layout.store());
        LaunchOverlays::Services parts;
        parts.model = &model();
        parts.store = &layout.store();
        parts.settings = &settings;
        parts.workspace = &workspace;
        parts.scheduler = &layout.scheduler();
        parts.pool = QThreadPool::globalInstance();
        parts.paths = home.paths();
        parts.hideLauncher = [this] { controller.hide(false); };
        overlays = std::make_unique<LaunchOverlays>(std::move(parts));
        LaunchScreen::Services services;
        services.overlays = overlays.get();
        services.controller = &controller;
        services.actions = &actions;
        services.store = &layout.store();
        services.settings = &settings;
        services.search = &search;
        services.track = &track;
        services.scheduler = &layout.scheduler();
        // Records the address in the order asked, and no browser opens.
        services.openURL = [this](const QUrl& url) { openedURLs.append(url); };
        screen = std::make_unique<LaunchScreen>(std::move(services));
        // The area is given before the first show, so the screen has its size when it appears.
        screen->setAreaSize({1440, 900});
        controller.show();
    }

    // Numbers are padded to two digits: 3 gives "App00 App01 App02", and 0 gives an empty string.
    static QString names(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(u"App%1"_s.arg(i, 2, 10, QChar(u'0')));
        return list.join(u' ');
    }
    // Keeps what follows the "=" of each folder: "f1=Chess,Tips;f2=Mail" gives "Chess Tips Mail".
    static QString folderApps(const QString& folders)
    {
        QStringList list;
        for (const QString& folder : LayoutText::words(folders, u';'))
            list.append(folder.section(u'=', 1).split(u','));
        return list.join(u' ');
    }

    LaunchModel& model() { return *controller.model(); }
    QString key(int i) const { return LayoutText::appKey(u"App%1"_s.arg(i, 2, 10, QChar(u'0'))); }
    void advance(std::chrono::milliseconds by) { layout.scheduler().advance(by); }
};

// The centre of list entry i on page 0, in a window showing the screen.
inline QPoint cellCentre(const GridMetrics& metrics, int i)
{
    // The slot's centre is measured below the top band, so the band is added to reach window
    // coordinates. Fractions are cut off, not rounded.
    const QPointF slot = metrics.slotCenter(i);
    return QPoint(int(slot.x()), int(slot.y() + metrics.topBand()));
}

} // namespace ScreenHarness

using ScreenHarness::Screen;
