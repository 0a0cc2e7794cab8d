/*
 * Runs AppShell with recording hooks and checks which of them a menu command, key press, second
 * start or settings change calls, and in what order. App owns the whole set; its hooks append a
 * word to calls, and show and hide also flip visible, which the shell reads back when it decides
 * on a toggle. Settings changes reach the shell once installSettingsCallbacks() has run, and menu
 * keys once installShortcuts() has run. The input sources stay silent apart from the grabber,
 * through which one test plays a hot key.
 */
#include "AccessibilityTrust.h"
#include "AppIconImage.h"
#include "AppShell.h"
#include "FakeKeyGrabber.h"
#include "LaunchSettings.h"
#include "LaunchpadKeyTap.h"
#include "ManualScheduler.h"
#include "PointerSource.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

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

// Reports the permission as granted, which goes with App passing an empty function for opening
// URLs.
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

// Must not be copied or moved, since the hooks and the status item maker hold this. The shell is
// declared last so that visible, calls and statusItems exist before it is built and outlive it.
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

    // A hide is logged as "hide" with activatingPrevious set and as "hide quietly" without it, so
    // the tests can tell which kind the shell asked for.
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
        // Starting visible makes the update check hide the launcher first, without
        // activatingPrevious. The two toggles then show and hide it, so six commands give seven
        // calls.
        app.visible = true;
        for (Command command : {Command::checkForUpdates, Command::toggleLauncher, Command::toggleLauncher,
                                Command::openSettings, Command::showAbout, Command::quit})
            app.shell.handle(command);
        QCOMPARE(app.calls, (QStringList{u"hide quietly"_qs, u"update check"_qs, u"show"_qs, u"hide"_qs,
                                         u"settings"_qs, u"about"_qs, u"quit"_qs}));
    }

    // The main menu's keys reach a window of the app as menu commands; the
    // Edit menu's keys and anything else go on to the window's items.
    void mainMenuKeysRunTheirCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("consumed");
        QTest::newRow("Ctrl+, settings") << int(Qt::Key_Comma) << int(Qt::ControlModifier)
                                         << QStringList{u"settings"_qs} << true;
        QTest::newRow("Ctrl+H hides") << int(Qt::Key_H) << int(Qt::ControlModifier) << QStringList{u"hide"_qs}
                                      << true;
        QTest::newRow("Ctrl+Q quits") << int(Qt::Key_Q) << int(Qt::ControlModifier) << QStringList{u"quit"_qs}
                                      << true;
        QTest::newRow("Ctrl+C left to the text") << int(Qt::Key_C) << int(Qt::ControlModifier) << QStringList{}
                                                 << false;
        QTest::newRow("plain Q is typing") << int(Qt::Key_Q) << int(Qt::NoModifier) << QStringList{} << false;
        // Modifiers must match exactly: the extra Shift keeps Ctrl+Q from quitting.
        QTest::newRow("Ctrl+Shift+Q is no command") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                                    << QStringList{} << false;
    }

    void mainMenuKeysRunTheirCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, calls);
        QFETCH(bool, consumed);
        App app;
        app.visible = true;
        app.shell.installShortcuts();
        QWindow window;

        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(&window, &press);
        // An auto-repeat of the same key. The expected calls hold a command once, so a key held
        // down must not run it again.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QCoreApplication::sendEvent(&window, &repeat);

        QCOMPARE(app.calls, calls);
        // A key event starts out accepted and QWindow's own handler ignores it, so false means the
        // press went through to the window.
        QCOMPARE(press.isAccepted(), consumed);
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
        // The hide must come while the window still exists, hence before the drop. The second
        // change finds the launcher already hidden, so it drops the window without another hide.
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
        // Clears any icon set earlier in the run, so the check below sees what this change
        // applied.
        QApplication::setWindowIcon(QIcon());
        QSignalSpy iconApplied(&app.shell, &AppShell::appIconApplied);
        app.settings.setShowInDock(true);
        QVERIFY(app.shell.presence().showsInTaskbar());
        // wait() counts only signals that arrive after it is called, so the icon has to be applied
        // later, from the event loop; a signal emitted inside setShowInDock() would make this time
        // out.
        QVERIFY(iconApplied.wait(10000));
        // At the size a desktop draws it, not the full image kept for the run.
        QCOMPARE(QApplication::windowIcon().availableSizes(),
                 QList<QSize>{QSize(AppIconImage::windowIconSide, AppIconImage::windowIconSide)});
    }

    void activationSettingsReachTheHotKey()
    {
        App app;
        app.shell.installSettingsCallbacks({});
        // Key code 49, Space, with command becomes X code 65 with mask 0x40, the Mod4 bit. Storing
        // the shortcut is enough for the grab to appear, with no separate apply step.
        app.settings.setShortcut(Shortcut{49, Shortcut::command});
        QVERIFY(app.grabber.isHeld(65, 0x40));
        app.grabber.deliver({65, 0x40, true, false});
        QCOMPARE(app.calls, QStringList{u"show"_qs});
    }
};

QTEST_MAIN(TestAppShell)
#include "tst_AppShell.moc"
