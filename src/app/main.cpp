#include "LaunchAppDelegate.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Zelo Launch"));
    application.setOrganizationDomain(QStringLiteral("zelo.com"));
    application.setDesktopFileName(QStringLiteral("zelo-launch"));
    // A background app: hiding the launcher's last window does not end it.
    application.setQuitOnLastWindowClosed(false);

    LaunchAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    return application.exec();
}
