// Bundles hold whatever their makers (or a damaged disk) put there: nothing
// in place of a bundle, its Info.plist or its icon may stop the scan or the
// icons, or hide the other apps.

#include "AppBundleFixture.h"
#include "AppIconSource.h"
#include "AppScanner.h"
#include "AppUsageSource.h"
#include "SpecialFileFixture.h"
#include "TempHome.h"

#include <QColor>
#include <QImage>
#include <QTest>

using Kind = SpecialFileFixture::Kind;

namespace {

// The image is 256 pixels on each side, so the pixel at (128, 128) that the test reads lies in its
// middle.
QImage filled(QColor colour)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// What the worker collects for the test to compare. The identifier is optional, so that a bundle
// without one differs from a bundle with an empty one.
struct Found {
    QStringList keys;
    QHash<QString, std::optional<QString>> bundleIDs;
    QHash<QString, QImage> icons;
};

} // namespace

class TestHostileBundles : public QObject {
    Q_OBJECT

private slots:
    void specialFilesNeitherBlockNorHideOtherApps_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("place");
        // Each kind of special file is tried at each of the three places, and the row name joins
        // the two.
        for (const QString place : {"bundle", "Info.plist", "icon"}) {
            for (Kind kind : SpecialFileFixture::allKinds())
                QTest::addRow("%s as %s", qPrintable(SpecialFileFixture::nameOf(kind)), qPrintable(place)) << kind << place;
        }
    }

    void specialFilesNeitherBlockNorHideOtherApps()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, place);
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/Applications"));
        // The blue bundle is the one that must come through unharmed, whatever lies beside it.
        const QString normal = AppBundleFixture(QStringLiteral("Normal"), QStringLiteral("com.example.normal"))
                                   .icon(filled(Qt::blue))
                                   .createIn(root);
        QString hostile = root + QStringLiteral("/Hostile.app");
        if (place == QLatin1String("bundle")) {
            SpecialFileFixture::make(kind, hostile);
        } else {
            // The bundle is made whole first, and then one of its files gives way to the special
            // file, so anything missing later is due to that file alone. Its icon is red, to tell
            // it from the normal blue one and from the generic one.
            hostile = AppBundleFixture(QStringLiteral("Hostile"), QStringLiteral("com.example.hostile"))
                          .icon(filled(Qt::red))
                          .createIn(root);
            const QString file = place == QLatin1String("icon") ? QStringLiteral("/Contents/Resources/AppIcon.icns")
                                                                : QStringLiteral("/Contents/Info.plist");
            SpecialFileFixture::make(kind, hostile + file);
        }

        // Shared with the worker, which may be left behind blocked.
        auto found = std::make_shared<Found>();
        // The lambda holds its own copies of the pointer and the root. If the time runs out, the
        // test returns while the worker may still write, and a reference to a local would then
        // dangle. The icons are fetched in here too, since reading one can block as well as the
        // scan.
        const bool finished = SpecialFileFixture::finishesWithin([found, root] {
            for (const LaunchItem& item : AppScanner::scan({root}, AppUsageSource::system())) {
                found->keys.append(item.key());
                found->bundleIDs.insert(item.key(), item.bundleID);
                found->icons.insert(item.key(), AppIconSource::system().icon(item.key()));
            }
        });
        QVERIFY2(finished, "the scan or the icons were still busy");

        // Only a folder can be a bundle; one without a readable Info.plist has no identifier.
        const bool listed = place != QLatin1String("bundle") || kind == Kind::folder;
        QStringList expected{normal};
        // Hostile.app sorts before Normal.app, so putting it in front keeps the expected list in
        // the order the sort below gives.
        if (listed)
            expected.prepend(hostile);
        found->keys.sort();
        QCOMPARE(found->keys, expected);
        QCOMPARE(found->bundleIDs.value(normal), std::optional<QString>(QStringLiteral("com.example.normal")));
        QCOMPARE(found->icons.value(normal).pixelColor(128, 128), QColor(Qt::blue));
        if (listed) {
            // With only the icon replaced, Info.plist is intact and gives the identifier. In the
            // other two places there is none to read.
            const bool infoReadable = place == QLatin1String("icon");
            QCOMPARE(found->bundleIDs.value(hostile).has_value(), infoReadable);
            // The generic icon is due even when only Info.plist was replaced: the icon file is
            // still there, but nothing names it any more.
            QCOMPARE(found->icons.value(hostile), AppIconSource::genericIcon());
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileBundles)
#include "tst_HostileBundles.moc"
