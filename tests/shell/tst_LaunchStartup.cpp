// The application's start as a user sees it: the launcher shows at once, and
// the scan of the app folders (on a later start, the reading of the apps the
// last run found) runs while its window is made, so what is found by then is
// in the window's first frame, whatever comes first through the event loop.

#include "AppBundleFixture.h"
#include "FreedMemory.h"
#include "LaunchAppDelegate.h"
#include "LaunchWindowController.h"
#include "OnboardingRecord.h"
#include "Scheduler.h"
#include "ScreenSource.h"
#include "TempHome.h"
#include "UserDefaults.h"
#include "Workspace.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <optional>

Q_IMPORT_QML_PLUGIN(Zelo_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_SettingsPlugin)

using namespace Qt::StringLiterals;

namespace {

int shownItems(QQuickItem* item, const QString& name)
{
    int count = 0;
    for (QQuickItem* child : item->childItems()) {
        if (child->isVisible())
            count += (child->objectName() == name ? 1 : 0) + shownItems(child, name);
    }
    return count;
}

// The system's services over a home whose onboarding was done.
LaunchAppDelegate::Services servicesOfADoneOnboarding(const TempHome& home, UserDefaults& defaults)
{
    OnboardingRecord::markComplete(defaults);
    return {home.paths(), defaults, Scheduler::system(), Workspace::system(), ScreenSource::system(),
            QProcessEnvironment(), u"/usr/bin/zelo-launch"_s, {u"/usr/bin/zelo-launch"_s}};
}

} // namespace

class TestLaunchStartup : public QObject {
    Q_OBJECT

private slots:
    // Large blocks get mappings of their own, which keeps freed ones from
    // staying in the allocator's pools, but only once the first frame is
    // drawn: the graphics set-up before it makes many short-lived ones. First
    // in this file, as the setting holds for the rest of the process.
    void largeBlocksAreMappedApartOnceTheFirstFrameIsDrawn()
    {
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        LaunchAppDelegate delegate(servicesOfADoneOnboarding(home, defaults));
        delegate.applicationDidFinishLaunching();
        QVERIFY(!FreedMemory::largeBlocksMappedApart());
        QTRY_VERIFY_WITH_TIMEOUT(FreedMemory::largeBlocksMappedApart(), 20000);
    }

    void showsAtOnceAndTheScanDoneMeanwhileIsInTheFirstFrame()
    {
        TempHome home;
        const QString applications = TempHome::makeFolder(home.paths().userApplications());
        for (int i = 0; i < 12; ++i)
            AppBundleFixture(u"App %1"_s.arg(i), u"com.example.app%1"_s.arg(i)).createIn(applications);
        UserDefaults defaults(home.paths().userDefaultsFile());
        LaunchAppDelegate delegate(servicesOfADoneOnboarding(home, defaults));
        delegate.applicationDidFinishLaunching();

        // The scan of a dozen apps is done while the window is made: shown
        // at once, with the grid already in it, before any event is handled.
        QVERIFY(delegate.controller()->isLauncherVisible());
        auto* window = dynamic_cast<QQuickWindow*>(delegate.controller()->window());
        QVERIFY(window);
        QCOMPARE(shownItems(window->contentItem(), u"iconStack"_s), 12);

        QSignalSpy started(&delegate, &LaunchAppDelegate::startupFinished);
        int cellsInFirstFrame = -1;
        connect(window, &QQuickWindow::afterAnimating, this, [&] {
            if (cellsInFirstFrame < 0)
                cellsInFirstFrame = shownItems(window->contentItem(), u"iconStack"_s);
        });
        QTRY_VERIFY_WITH_TIMEOUT(cellsInFirstFrame >= 0, 20000);
        QCOMPARE(cellsInFirstFrame, 12);
        QTRY_COMPARE(started.size(), 1);
    }

    // A later start draws the apps the last run found in its first frame
    // and scans once that frame is drawn: an app removed in between shows
    // until then, and the scan takes it away.
    void aLaterStartDrawsTheLastRunsAppsAndScansAfterItsFirstFrame()
    {
        TempHome home;
        const QString applications = TempHome::makeFolder(home.paths().userApplications());
        QStringList bundles;
        for (int i = 0; i < 12; ++i)
            bundles.append(AppBundleFixture(u"App %1"_s.arg(i), u"com.example.app%1"_s.arg(i)).createIn(applications));
        UserDefaults defaults(home.paths().userDefaultsFile());
        {
            LaunchAppDelegate first(servicesOfADoneOnboarding(home, defaults));
            QSignalSpy started(&first, &LaunchAppDelegate::startupFinished);
            first.applicationDidFinishLaunching();
            QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 20000);
        }
        QVERIFY(QDir(bundles.takeLast()).removeRecursively());

        LaunchAppDelegate delegate(servicesOfADoneOnboarding(home, defaults));
        QSignalSpy started(&delegate, &LaunchAppDelegate::startupFinished);
        delegate.applicationDidFinishLaunching();
        auto* window = dynamic_cast<QQuickWindow*>(delegate.controller()->window());
        QVERIFY(window);
        int cellsInFirstFrame = -1;
        connect(window, &QQuickWindow::afterAnimating, this, [&] {
            if (cellsInFirstFrame < 0) {
                cellsInFirstFrame = shownItems(window->contentItem(), u"iconStack"_s);
                QCOMPARE(started.size(), 0);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(cellsInFirstFrame >= 0, 20000);
        QCOMPARE(cellsInFirstFrame, 12);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 20000);
        QTRY_COMPARE(shownItems(window->contentItem(), u"iconStack"_s), 11);
    }

    // The icons kept for apps that are gone are dropped after the first
    // frame, which does not wait for the tidying.
    void keptIconsOfGoneAppsGoOnceTheFirstFrameIsDrawn()
    {
        TempHome home;
        AppBundleFixture(u"App"_s, u"com.example.app"_s).createIn(TempHome::makeFolder(home.paths().userApplications()));
        const QString gone = TempHome::makeFolder(home.paths().iconCacheFolder()) + u'/' + QString(40, u'a') + u".icon"_s;
        QFile stray(gone);
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        UserDefaults defaults(home.paths().userDefaultsFile());
        LaunchAppDelegate delegate(servicesOfADoneOnboarding(home, defaults));
        delegate.applicationDidFinishLaunching();

        auto* window = dynamic_cast<QQuickWindow*>(delegate.controller()->window());
        QVERIFY(window);
        std::optional<bool> keptInTheFirstFrame;
        connect(window, &QQuickWindow::beforeRendering, this, [&] {
            if (!keptInTheFirstFrame)
                keptInTheFirstFrame = QFile::exists(gone);
        }, Qt::DirectConnection);
        QTRY_VERIFY_WITH_TIMEOUT(keptInTheFirstFrame.has_value(), 20000);
        QVERIFY(*keptInTheFirstFrame);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(gone), 20000);
    }
};

QTEST_MAIN(TestLaunchStartup)
#include "tst_LaunchStartup.moc"
