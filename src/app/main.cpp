#include "DesktopIconTheme.h"
#include "DragCoordinator.h"
#include "DragSelfTest.h"
#include "FreedMemory.h"
#include "LaunchAppDelegate.h"
#include "LaunchOnboarding.h"
#include "LaunchSnapshotter.h"
#include "LaunchStore.h"
#include "LaunchWindowController.h"
#include "QmlLoadWarnings.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <cstdio>

namespace {

void printLine(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// ZELO_LAUNCH_DRAGTEST: the drag self-test runs against the real objects,
// then the app quits.
void runDragSelfTest(LaunchAppDelegate& delegate, std::function<void()> done)
{
    LaunchWindowController* controller = delegate.controller();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!controller || !screen || !controller->drag())
        return done();
    DragSelfTest::run({delegate.store(), delegate.settings(), *controller->model(), *controller->drag(),
                       delegate.store().scheduler(), QSizeF(screen->size())},
                      printLine, std::move(done));
}

// ZELO_LAUNCH_SNAPSHOT: images of the launcher's scenes into the folder,
// then the app quits.
void runSnapshots(LaunchAppDelegate& delegate, const QString& folder, std::function<void()> done)
{
    LaunchWindowController* controller = delegate.controller();
    if (!controller)
        return done();
    LaunchSnapshotter::render({delegate.store(), delegate.icons(), delegate.settings(), delegate.defaults(),
                               *controller, delegate.store().scheduler()},
                              folder, std::move(done));
}

} // namespace

int main(int argc, char* argv[])
{
    FreedMemory::startHeapOnLargePages();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Zelo Launch"));
    application.setOrganizationDomain(QStringLiteral("zelo.com"));
    application.setDesktopFileName(QStringLiteral("zelo-launch"));
    // A background app: hiding the launcher's last window does not end it.
    application.setQuitOnLastWindowClosed(false);
    DesktopIconTheme::apply();

    // A snapshot folder that cannot be used is refused before anything starts.
    std::optional<QString> snapshotFolder;
    const QProcessEnvironment startEnvironment = QProcessEnvironment::systemEnvironment();
    if (!startEnvironment.contains(DragSelfTest::variable) && startEnvironment.contains(LaunchSnapshotter::variable)) {
        QString error;
        snapshotFolder = LaunchSnapshotter::outputFolder(startEnvironment.value(LaunchSnapshotter::variable), &error);
        if (!snapshotFolder) {
            std::fputs((error + QLatin1Char('\n')).toUtf8().constData(), stderr);
            return 2;
        }
    }

    // Snapshots are how views are judged by eye: a view that did not load as
    // written (a QML module missing on this machine, say) must not pass as a
    // picture of it.
    const bool snapshotRun = snapshotFolder || startEnvironment.contains(LaunchOnboarding::snapshotVariable);
    if (snapshotRun)
        QmlLoadWarnings::watch();

    // A second start is the Dock-icon click: the running copy toggles the
    // launcher and this one ends.
    SingleInstance instance;
    if (!instance.listen())
        return SingleInstance::send(SingleInstance::defaultSocketPath(), SingleInstance::reopenCommand) ? 0 : 1;

    // Logging out, Ctrl+C and a closed terminal quit as the Quit command does.
    const TerminationSignals quitOnSignals;
    LaunchAppDelegate delegate;
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate,
                     &LaunchAppDelegate::applicationShouldHandleReopen);
    if (startEnvironment.contains(DragSelfTest::variable)) {
        delegate.developmentRun = [&delegate](std::function<void()> done) { runDragSelfTest(delegate, std::move(done)); };
    } else if (snapshotFolder) {
        delegate.developmentRun = [&delegate, folder = *snapshotFolder](std::function<void()> done) {
            runSnapshots(delegate, folder, std::move(done));
        };
    }
    delegate.applicationDidFinishLaunching();
    const int status = application.exec();
    if (status == 0 && snapshotRun && QmlLoadWarnings::seen()) {
        std::fputs("zelo-launch: a view did not load as written (see the QML warnings above); "
                   "its snapshot does not show it as it should look.\n",
                   stderr);
        return 1;
    }
    return status;
}
