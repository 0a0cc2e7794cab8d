#include "AccessibilityTrust.h"
#include "AppShell.h"
#include "FakeKeyGrabber.h"
#include "LaunchSettings.h"
#include "LaunchpadKeyTap.h"
#include "ManualScheduler.h"
#include "PointerSource.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QTest>

using Command = AppMenus::Command;

namespace {

class StillPointer final : public PointerSource {
public:
    QPointF position() const override { return {500, 500}; }
    bool isButtonHeld() const override { return false; }
    QList<QRectF> screenFrames() const override { return {{0, 0, 1920, 1080}}; }
};

class NoTap final : public LaunchpadKeyTap {
public:
    bool install(Handler) override { return true; }
    void remove() override {}
    void enable() override {}
};

class Trusted final : public AccessibilityTrust {
public:
    bool isTrusted() const override { return true; }
    bool requestTrust() override { return true; }
};

class NoDevices final : public MultitouchDevices {
public:
    bool isAvailable() const override { return false; }
    QList<Device> devices() override { return {}; }
    void registerCallback(Device, FrameCallback) override {}
    void start(Device) override {}
    void stop(Device) override {}
};

struct App {
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_qs)};
    StillPointer pointer;
    NoTap tap;
    Trusted trust;
    NoDevices devices;
    FakeKeyGrabber grabber;
    SharedKeyGrabs grabs{grabber};
    ManualScheduler scheduler;
    bool visible = false;
    QStringList calls;
    int statusItems = 0;
    AppShell shell{settings, defaults, {pointer, tap, trust, {}, devices, grabs, scheduler}, hooks(),
                   [this] {
                       ++statusItems;
                       return std::make_unique<StatusItem>(QIcon(), [](Command) {});
                   }};

    AppShell::Hooks hooks()
    {
        return {{[this] { return visible; },
                 [this] {
                     calls.append(u"show"_qs);
                     visible = true;
                 },
                 [this](bool activatingPrevious) {
                     calls.append(activatingPrevious ? u"hide"_qs : u"hide quietly"_qs);
                     visible = false;
                 }},
                [this] { calls.append(u"settings"_qs); },
                [this] { calls.append(u"about"_qs); },
                [this] { calls.append(u"update check"_qs); },
                [this] { calls.append(u"quit"_qs); },
                [] { return true; }};
    }
};

} // namespace

class TestAppShell : public QObject {
    Q_OBJECT

private slots:
    void menuCommands()
    {
        App app;
        app.visible = true;
        for (Command command : {Command::checkForUpdates, Command::toggleLauncher, Command::toggleLauncher,
                                Command::openSettings, Command::showAbout, Command::quit})
            app.shell.handle(command);
        QCOMPARE(app.calls, (QStringList{u"hide quietly"_qs, u"update check"_qs, u"show"_qs, u"hide"_qs,
                                         u"settings"_qs, u"about"_qs, u"quit"_qs}));
    }

    void aSecondStartToggles()
    {
        App app;
        app.shell.reopen();
        app.shell.reopen();
        QCOMPARE(app.calls, (QStringList{u"show"_qs, u"hide"_qs}));
    }

    void aStyleChangeHidesTheLauncherBeforeTheWindowGoes()
    {
        App app;
        app.shell.installSettingsCallbacks([&] { app.calls.append(u"drop"_qs); });
        app.visible = true;
        app.settings.setStyle(PresentationStyle::window);
        QCOMPARE(app.calls, (QStringList{u"hide quietly"_qs, u"drop"_qs}));
        app.calls.clear();
        app.settings.setStyle(PresentationStyle::fullScreen);
        QCOMPARE(app.calls, QStringList{u"drop"_qs});
    }

    void dockSettingsApplyThePresenceAndTheIcon()
    {
        App app;
        app.shell.installSettingsCallbacks({});
        QApplication::setWindowIcon(QIcon());
        app.settings.setShowInDock(true);
        QVERIFY(app.shell.presence().showsInTaskbar());
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void activationSettingsReachTheHotKey()
    {
        App app;
        app.shell.installSettingsCallbacks({});
        app.settings.setShortcut(Shortcut{49, Shortcut::command});
        QVERIFY(app.grabber.isHeld(65, 0x40));
        app.grabber.deliver({65, 0x40, true, false});
        QCOMPARE(app.calls, QStringList{u"show"_qs});
    }
};

QTEST_MAIN(TestAppShell)
#include "tst_AppShell.moc"
