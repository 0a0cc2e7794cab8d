/*
 * Runs a FolderWatcher on real folders in a temporary home and counts its callbacks. The tests
 * change something on disk, then either let the event loop settle and expect a count of zero, or
 * poll until the count rises. How often one change is reported is left open; only zero or more
 * than zero matters. Setting the counter back to zero between steps makes the next poll wait for a
 * new callback.
 */
#include "FolderWatcher.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Append mode creates a missing file and adds a byte to an existing one, so the disk changes
// either way. A failed QVERIFY returns from this helper only, but still marks the test as failed.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("x");
}

// The kernel has queued a change by the time the call that made it returns;
// a few turns of the event loop deliver it.
void settle()
{
    QTest::qWait(100);
}

} // namespace

class TestFolderWatcher : public QObject {
    Q_OBJECT

private slots:
    void reportsChangesDirectlyInsideOnly()
    {
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/Applications"));
        const QString bundle = TempHome::makeFolder(root + QStringLiteral("/Old.app/Contents"));
        int changes = 0;
        FolderWatcher watcher([&] { ++changes; });
        watcher.watch({root});

        touch(bundle + QStringLiteral("/Info.plist"));
        TempHome::makeFolder(bundle + QStringLiteral("/Resources"));
        // The count is zero from the start, so a polling check would pass before an unwanted
        // callback could arrive; the wait has to come first.
        settle();
        QCOMPARE(changes, 0);

        TempHome::makeFolder(root + QStringLiteral("/New.app"));
        QTRY_VERIFY(changes > 0);
        changes = 0;
        QVERIFY(QDir(root).rename(QStringLiteral("New.app"), QStringLiteral("Renamed.app")));
        QTRY_VERIFY(changes > 0);
        changes = 0;
        QVERIFY(QDir(root + QStringLiteral("/Renamed.app")).removeRecursively());
        QTRY_VERIFY(changes > 0);
    }

    // Its parent's other entries don't count; the folder itself being
    // renamed, renamed back or removed does.
    void reportsTheFolderItselfRenamedOrRemoved()
    {
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/Apps"));
        int changes = 0;
        FolderWatcher watcher([&] { ++changes; });
        watcher.watch({root});

        touch(home.root() + QStringLiteral("/beside"));
        TempHome::makeFolder(home.root() + QStringLiteral("/Other"));
        settle();
        QCOMPARE(changes, 0);

        QVERIFY(QDir(home.root()).rename(QStringLiteral("Apps"), QStringLiteral("Apps 2")));
        QTRY_VERIFY(changes > 0);
        changes = 0;
        // Noticed only if the watcher still follows the path after the folder has left it.
        QVERIFY(QDir(home.root()).rename(QStringLiteral("Apps 2"), QStringLiteral("Apps")));
        QTRY_VERIFY(changes > 0);
        changes = 0;
        QVERIFY(QDir(root).removeRecursively());
        QTRY_VERIFY(changes > 0);
        // The list keeps the folder it was given, even now that nothing is at that path.
        QCOMPARE(watcher.folders(), QStringList{root});
    }

    void watchingAgainReplacesTheFolders()
    {
        TempHome home;
        const QString first = TempHome::makeFolder(home.root() + QStringLiteral("/first"));
        const QString second = TempHome::makeFolder(home.root() + QStringLiteral("/second"));
        const QString missing = home.root() + QStringLiteral("/missing");
        int changes = 0;
        FolderWatcher watcher([&] { ++changes; });

        // The missing folder and the repeated one are dropped: three paths go in, one comes out.
        watcher.watch({first, missing, first});
        QCOMPARE(watcher.folders(), QStringList{first});
        watcher.watch({second, missing});
        // Giving the same list twice must leave the watch working, which the touch in the second
        // folder checks below.
        watcher.watch({second, missing});
        QCOMPARE(watcher.folders(), QStringList{second});

        touch(first + QStringLiteral("/entry"));
        settle();
        QCOMPARE(changes, 0);
        touch(second + QStringLiteral("/entry"));
        QTRY_VERIFY(changes > 0);
    }
};

QTEST_GUILESS_MAIN(TestFolderWatcher)
#include "tst_FolderWatcher.moc"
