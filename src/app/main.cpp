#include "LaunchAppDelegate.h"
#include "SingleInstance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Zelo Launch"));
    application.setOrganizationDomain(QStringLiteral("zelo.com"));
    application.setDesktopFileName(QStringLiteral("zelo-launch"));
    // A background app: hiding the launcher's last window does not end it.
    application.setQuitOnLastWindowClosed(false);

    // A second start is the Dock-icon click: the running copy toggles the
    // launcher and this one ends.
    SingleInstance instance;
    if (!instance.listen())
        return SingleInstance::send(SingleInstance::defaultSocketPath(), SingleInstance::reopenCommand) ? 0 : 1;

    LaunchAppDelegate delegate;
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate,
                     &LaunchAppDelegate::applicationShouldHandleReopen);
    delegate.applicationDidFinishLaunching();
    return application.exec();
}
