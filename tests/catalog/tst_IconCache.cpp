/*
 * Tests the path of an app icon: from the bundle, through rendering on a thread pool, to the cache
 * and its disk copy. Most tests of the cache use a source whose threads wait at a semaphore, so
 * the test decides when an icon is finished and can look at the state in between. Results reach
 * the cache through the event loop, so the tests wait with QTRY macros or qWait. Other tests call
 * the renderer directly or read real bundles made in a temporary home.
 */
#include "AppBundleFixture.h"
#include "AppIconSource.h"
#include "AppRecordFixture.h"
#include "IconCache.h"
#include "IconDiskCache.h"
#include "TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Hands out a solid icon per app once the test lets it, and records who asked.
class GatedIcons final : public AppIconSource {
public:
    // The waiting count goes up before the semaphore, so a test can see that a thread has got here
    // while it is still held. The path is noted only after the gate opens; with several threads,
    // asked thus gives the order of passing, not of arrival. One permit lets one icon through,
    // whichever thread takes it.
    QImage icon(const QString& bundlePath) const override
    {
        waiting.ref();
        gate.acquire();
        waiting.deref();
        const QMutexLocker lock(&mutex);
        asked.append(bundlePath);
        threads.append(QThread::currentThread());
        return filled({64, 64}, Qt::green);
    }

    // The members are mutable because icon() is const, and worker threads write them while the
    // test runs.
    mutable QSemaphore gate;
    mutable QAtomicInt waiting;
    mutable QMutex mutex;
    mutable QStringList asked;
    mutable QList<QThread*> threads;
};

// The bundles' own icons, counting how many were drawn.
class CountedIcons final : public AppIconSource {
public:
    QImage icon(const QString& bundlePath) const override
    {
        rendered.ref();
        return AppIconSource::system().icon(bundlePath);
    }
    // Passed on to the real source, so the disk cache can see which file an icon depends on.
    QString iconFile(const QString& bundlePath) const override { return AppIconSource::system().iconFile(bundlePath); }

    mutable QAtomicInt rendered;
};

// The same index gives the same path in every call, so the first app of apps(2) is the app of
// apps(1).
QList<LaunchItem> apps(int count)
{
    QList<LaunchItem> items;
    for (int index = 0; index < count; ++index)
        items.append(appRecord(QStringLiteral("/Applications/App %1.app").arg(index)));
    return items;
}

QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestIconCache : public QObject {
    Q_OBJECT

private:
    // Shared with the caches under test, whose workers may still be inside icon().
    std::shared_ptr<GatedIcons> m_icons;
    std::unique_ptr<QThreadPool> m_pool;

    // A thread waits in the icon source.
    bool rendering() const { return m_icons->waiting.loadAcquire() > 0; }

private slots:
    // A fresh source and pool for each test, so that no permit, count or thread limit carries
    // over.
    void init()
    {
        m_icons = std::make_shared<GatedIcons>();
        m_pool = std::make_unique<QThreadPool>();
    }

    // This runs after a failed test too, when threads may still be held at the gate. The permits
    // have to come first: waitForDone would otherwise wait forever. A thousand is far more than
    // the 60 icons of the largest test.
    void cleanup()
    {
        m_icons->gate.release(1000);
        m_pool->waitForDone();
    }

    void iconsArriveInChunksOfTwentyFourInListOrder()
    {
        IconCache cache(m_icons, m_pool.get());
        QSignalSpy added(&cache, &IconCache::imageAdded);
        const QList<LaunchItem> items = apps(50);
        cache.load(items);

        for (int expected : {24, 48, 50}) {
            // The last icon of a chunk is held back to show that nothing is stored before it. For
            // 24, 23 permits leave the count at 0 and one more takes it to 24; for 50, the chunk
            // is 2 and one permit leaves it at 48. This works only while the next chunk does not
            // start early, as it would take permits meant for this one.
            const int chunk = expected - int(added.size());
            m_icons->gate.release(chunk - 1);
            // The wait runs the event loop, so icons announced too early would show in the next
            // check.
            QTest::qWait(50);
            QCOMPARE(added.size(), expected - chunk);
            m_icons->gate.release(1);
            QTRY_COMPARE(added.size(), expected);
        }
        // The signals have to follow the list, whatever thread rendered an icon.
        for (int index = 0; index < items.size(); ++index)
            QCOMPARE(added.at(index).first().toUrl(), items[index].url);
        QCOMPARE(cache.images().size(), 50);
        for (QThread* thread : std::as_const(m_icons->threads))
            QVERIFY(thread != QThread::currentThread());
    }

    // A view made before the event loop runs again shows an icon the pool
    // has rendered, though its chunk is not stored yet.
    void anIconRenderedButNotYetStoredIsReady()
    {
        IconCache cache(m_icons, m_pool.get());
        QSignalSpy added(&cache, &IconCache::imageAdded);
        const QList<LaunchItem> items = apps(2);
        cache.load(items);
        QVERIFY(!cache.readyImage(items[0].url));

        // The one permit has to go to the first app, so this also relies on a chunk being rendered
        // in list order.
        m_icons->gate.release(1);
        QTRY_VERIFY(cache.readyImage(items[0].url));
        QCOMPARE(cache.readyImage(items[0].url)->size(), QSize(256, 256));
        QVERIFY(!cache.readyImage(items[1].url));
        // The icon can be had through readyImage, but images() and the signal wait for the whole
        // chunk of two.
        QCOMPARE(added.size(), 0);
        QVERIFY(cache.images().isEmpty());

        m_icons->gate.release(1);
        QTRY_COMPARE(added.size(), 2);
        // Once stored, both ways give the same image.
        for (const LaunchItem& item : items)
            QCOMPARE(cache.readyImage(item.url), cache.images().value(item.url));
    }

    void eachAppIsRenderedOncePerRun()
    {
        IconCache cache(m_icons, m_pool.get());
        QSignalSpy added(&cache, &IconCache::imageAdded);
        const LaunchItem app = apps(1).first();
        // The first call finds nothing and asks for the icon; the second one and the doubled load
        // find it already asked for.
        QVERIFY(!cache.image(app));
        QVERIFY(!cache.image(app));
        cache.load({app, app});
        // There are permits to spare, so a second rendering of the same app would not be held back
        // and would appear in asked.
        m_icons->gate.release(1000);
        QTRY_COMPARE(added.size(), 1);

        const std::optional<QImage> image = cache.image(app);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(256, 256));
        // The first of these two apps is already there, so only the second is rendered and
        // announced.
        cache.load(apps(2));
        QTRY_COMPARE(added.size(), 2);
        // The workers write asked, so the pool has to be idle before the test reads it.
        m_pool->waitForDone();
        QCOMPARE(m_icons->asked, QStringList({app.url.toLocalFile(), apps(2).last().url.toLocalFile()}));
    }

    void renderDrawsTheGridIcon()
    {
        // Without a given ratio the image is made for 2, which is 256 pixels for 128 points.
        const QImage rendered = IconCache::render(filled({64, 64}, Qt::red));
        QCOMPARE(rendered.size(), QSize(256, 256));
        QCOMPARE(rendered.devicePixelRatio(), 2.0);
        QCOMPARE(rendered.deviceIndependentSize(), QSizeF(128, 128));
    }

    // A 128-point icon holds every pixel the screen draws, and no more.
    void iconsAreRenderedAtTheScreensPixelRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("pixels");
        QTest::newRow("1x") << 1.0 << 128;
        QTest::newRow("1.5x") << 1.5 << 192;
        QTest::newRow("2x") << 2.0 << 256;
    }

    void iconsAreRenderedAtTheScreensPixelRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, pixels);
        IconCache cache(m_icons, m_pool.get());
        // Set before the first ask, since the ratio decides the size an icon is rendered at: 128
        // points at 1.5 make 192 pixels.
        cache.setDevicePixelRatio(ratio);
        m_icons->gate.release(1);
        const LaunchItem app = apps(1).first();
        QVERIFY(!cache.image(app));
        QTRY_VERIFY(cache.image(app));
        QCOMPARE(cache.image(app)->size(), QSize(pixels, pixels));
        QCOMPARE(cache.image(app)->deviceIndependentSize(), QSizeF(128, 128));
    }

    // Painting borrows the threads of Qt's global pool: rendering icons on
    // them made the interface wait for every icon.
    void iconsAreNotRenderedOnTheGlobalPool()
    {
        // Without a pool from outside, the cache has to find threads of its own.
        IconCache cache(m_icons, nullptr);
        cache.load(apps(3));
        // The count below means something only while a thread is rendering; before that, the
        // global pool would be idle in any case.
        QTRY_VERIFY(rendering());
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        // The cache does not use m_pool here, so the wait in cleanup does not cover these three
        // icons.
        m_icons->gate.release(3);
    }

    // The icons asked for in one pass of the event loop are rendered
    // together in chunks; later asks go before the ones still waiting.
    void asksAreBatchedAndTheLatestGoFirst()
    {
        // With a single thread the order in asked is the order in which the cache hands out its
        // work.
        m_pool->setMaxThreadCount(1);
        IconCache cache(m_icons, m_pool.get());
        QSignalSpy added(&cache, &IconCache::imageAdded);
        const QList<LaunchItem> items = apps(60);
        cache.load(items.mid(0, 1));              // holds the one thread
        QTRY_VERIFY(rendering());
        for (const LaunchItem& item : items.mid(1, 29))
            QVERIFY(!cache.image(item));          // the second ask: 29 icons
        // Running the event loop ends the batch, so the next icons form an ask of their own.
        QTest::qWait(10);
        for (const LaunchItem& item : items.mid(30, 30))
            QVERIFY(!cache.image(item));          // the third ask: 30 icons
        QTest::qWait(10);
        m_icons->gate.release(1000);
        QTRY_COMPARE(added.size(), 60);
        QStringList expected{items[0].url.toLocalFile()};
        // The third ask goes first, but its 30 icons keep their own order although they fill more
        // than one chunk of 24. Putting each chunk in front of the last would give 54 to 59 before
        // 30 to 53.
        for (const LaunchItem& item : items.mid(30) + items.mid(1, 29))
            expected.append(item.url.toLocalFile());
        QCOMPARE(m_icons->asked, expected);
    }

    // Each landed icon calls back only those waiting for it.
    void waitersHearOnlyOfTheirIcon()
    {
        IconCache cache(m_icons, m_pool.get());
        const QList<LaunchItem> items = apps(3);
        QObject context;
        auto gone = std::make_unique<QObject>();
        QStringList heard;
        for (const LaunchItem& item : items) {
            cache.whenRendered(item, &context, [&heard, url = item.url](const QImage& image) {
                // A null image would change the text and so fail the comparison below.
                heard.append(url.fileName() + (image.isNull() ? u" null"_s : QString()));
            });
        }
        cache.whenRendered(items[0], gone.get(), [&heard](const QImage&) { heard.append(u"gone"_s); });
        // This object goes before its icon is there, so its callback must be dropped and not run.
        gone.reset();
        m_icons->gate.release(3);
        QTRY_COMPARE(heard.size(), 3);
        // Gives a fourth callback, if there were one, the time to arrive.
        QTest::qWait(20);
        QCOMPARE(heard, (QStringList{u"App 0.app"_s, u"App 1.app"_s, u"App 2.app"_s}));
        // Already there: at once.
        cache.whenRendered(items[1], &context, [&heard](const QImage&) { heard.append(u"again"_s); });
        // There is no wait in between, so the callback must have run inside whenRendered.
        QCOMPARE(heard.last(), u"again"_s);
    }

    void renderStretchesANonSquareImage()
    {
        // The image is pulled to the full square. With its proportions kept, 80 by 20 would become
        // 256 by 64 and leave the points near the top and bottom edges without red.
        const QImage rendered = IconCache::render(filled({80, 20}, Qt::red));
        for (const QPoint& point : {QPoint(1, 128), QPoint(254, 128), QPoint(128, 1), QPoint(128, 254)})
            QCOMPARE(rendered.pixelColor(point), QColor(Qt::red));
    }

    void renderCastsASoftShadowDownwards()
    {
        // An opaque block in the middle of a transparent image.
        QImage source = filled({256, 256}, Qt::transparent);
        // The block covers 96 to 159 both ways. The source is as large as the rendered icon, so
        // the same coordinates hold in both.
        for (int y = 96; y < 160; ++y) {
            for (int x = 96; x < 160; ++x)
                source.setPixelColor(x, y, Qt::white);
        }
        const QImage rendered = IconCache::render(source);
        // Both samples lie five pixels outside the block, at 164 below and 91 above, so a
        // difference between them comes from the shadow being moved down.
        const int below = rendered.pixelColor(128, 164).alpha();
        const int above = rendered.pixelColor(128, 91).alpha();
        QVERIFY2(below > above && above > 0, qPrintable(QStringLiteral("%1 / %2").arg(below).arg(above)));
        // The shadow stays faint: its alpha has to be under 76.5 of 255.
        QVERIFY(below < 0.3 * 255);
        QCOMPARE(rendered.pixelColor(128, 128), QColor(Qt::white));
        // A corner and a point about 60 pixels below the block are fully clear, so the shadow ends
        // well before the edge.
        QCOMPARE(rendered.pixelColor(4, 4).alpha(), 0);
        QCOMPARE(rendered.pixelColor(128, 220).alpha(), 0);
    }

    void bundleIcons_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("iconFile");
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<bool>("generic");
        // The file whose change changes the icon, inside Contents.
        QTest::addColumn<QString>("keyFile");

        QTest::newRow("icns named without extension") << "AppIcon.icns" << "AppIcon" << "" << false
                                                      << "Resources/AppIcon.icns";
        QTest::newRow("icns named with extension") << "AppIcon.icns" << "AppIcon.icns" << "" << false
                                                   << "Resources/AppIcon.icns";
        QTest::newRow("png named with extension") << "Icon.png" << "Icon.png" << "" << false << "Resources/Icon.png";
        QTest::newRow("named by icon name") << "Named.icns" << "" << "Named" << false << "Resources/Named.icns";
        // AppIcon.icns does lie in the bundle, but no other file stands in for the one that is
        // named. The icon then depends on Info.plist, where a new name would appear.
        QTest::newRow("named file is missing") << "AppIcon.icns" << "Other" << "" << true << "Info.plist";
        QTest::newRow("no name") << "AppIcon.icns" << "" << "" << true << "Info.plist";
        QTest::newRow("name leading out of the bundle") << "AppIcon.icns" << "../../../outside.png" << "" << true
                                                        << "Info.plist";
    }

    void bundleIcons()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, iconFile);
        QFETCH(QString, iconName);
        QFETCH(bool, generic);
        QFETCH(QString, keyFile);

        TempHome home;
        filled({32, 32}, Qt::red).save(home.root() + QStringLiteral("/outside.png"));
        AppBundleFixture fixture(QStringLiteral("Editor"), QStringLiteral("com.example.editor"));
        // The file is stored under fileName while Info.plist names iconFile, so the two can
        // differ.
        fixture.icon(filled({512, 512}, Qt::blue), fileName, iconFile);
        if (!iconName.isEmpty())
            fixture.set("CFBundleIconName", iconName);
        const QString bundle = fixture.createIn(home.root() + QStringLiteral("/Applications"));

        const QImage icon = AppIconSource::system().icon(bundle);
        if (generic) {
            QCOMPARE(icon, AppIconSource::genericIcon());
        } else {
            QCOMPARE(centreOf(icon), QColor(Qt::blue));
            // The source gives the icon at its own size; scaling is left to the renderer.
            QCOMPARE(icon.width(), 512);
        }
        QCOMPARE(AppIconSource::system().iconFile(bundle), bundle + QStringLiteral("/Contents/") + keyFile);
    }

    // A later run takes the icon kept on disk instead of rendering it again,
    // until the icon file changes.
    void renderedIconsAreKeptForTheNextRun()
    {
        TempHome home;
        AppBundleFixture fixture(QStringLiteral("Editor"), QStringLiteral("com.example.editor"));
        fixture.icon(filled({256, 256}, Qt::blue), QStringLiteral("AppIcon.png"), QStringLiteral("AppIcon.png"));
        const QString bundle = fixture.createIn(home.root() + QStringLiteral("/Applications"));
        const auto source = std::make_shared<CountedIcons>();
        const auto disk = std::make_shared<IconDiskCache>(home.root() + QStringLiteral("/cache"));
        const LaunchItem app = appRecord(bundle);
        // A new IconCache stands for a new start of the program: its memory is empty, and only the
        // disk cache and the counting source carry over. Ratio and disk cache are set before load,
        // which starts the work.
        const auto iconOfARun = [&]() -> QImage {
            IconCache cache(source, m_pool.get());
            cache.setDevicePixelRatio(1);
            cache.setDiskCache(disk);
            cache.load({app});
            // After five seconds without an icon the run gives a null image, which the comparisons
            // below do not accept.
            if (!QTest::qWaitFor([&] { return cache.images().contains(app.url); }, 5000))
                return {};
            const QImage image = cache.images().value(app.url);
            // Ends the work of this run before the next one looks at the disk.
            m_pool->waitForDone();
            return image;
        };

        const QImage first = iconOfARun();
        QCOMPARE(source->rendered.loadRelaxed(), 1);
        QCOMPARE(centreOf(first), QColor(Qt::blue));
        // The second run has to give the same pixels without drawing, so the count stays at 1.
        QCOMPARE(iconOfARun(), first);
        QCOMPARE(source->rendered.loadRelaxed(), 1);

        const QString iconFile = bundle + QStringLiteral("/Contents/Resources/AppIcon.png");
        QVERIFY(filled({256, 256}, Qt::red).save(iconFile));
        QFile touched(iconFile);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // The first file was written only moments ago, so the time is set five seconds ahead to
        // differ even where file times are coarse.
        touched.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5), QFileDevice::FileModificationTime);
        touched.close();
        QCOMPARE(centreOf(iconOfARun()), QColor(Qt::red));
        QCOMPARE(source->rendered.loadRelaxed(), 2);
    }

    void cacheRendersTheGenericIconForAnAppWithout()
    {
        TempHome home;
        const QString bundle = AppBundleFixture(QStringLiteral("Plain")).createIn(home.root());
        // The system source is not owned here, so the pointer gets a deleter that does nothing.
        IconCache cache(std::shared_ptr<const AppIconSource>(&AppIconSource::system(), [](auto*) {}), m_pool.get());
        const LaunchItem app = appRecord(bundle);
        QVERIFY(!cache.image(app));
        QTRY_VERIFY(cache.image(app));
        // A bundle that exists but has no icon gets the generic one, and this result is kept.
        QCOMPARE(*cache.image(app), IconCache::render(AppIconSource::genericIcon()));
    }

    // An app shown after its bundle went (a start draws the apps the last run
    // found) keeps no icon: put back, it shows its own.
    void anAppWhoseBundleWentGetsItsOwnIconWhenItComesBack()
    {
        TempHome home;
        AppBundleFixture fixture(QStringLiteral("Editor"), QStringLiteral("com.example.editor"));
        fixture.icon(filled({256, 256}, Qt::blue), QStringLiteral("AppIcon.png"), QStringLiteral("AppIcon.png"));
        const QString bundle = fixture.createIn(home.root() + QStringLiteral("/Applications"));
        const QString aside = home.root() + QStringLiteral("/Editor.app");
        // The bundle is moved aside before the cache asks for its icon, so the path leads nowhere
        // at first.
        QVERIFY(QDir().rename(bundle, aside));
        IconCache cache(std::shared_ptr<const AppIconSource>(&AppIconSource::system(), [](auto*) {}), m_pool.get());
        const LaunchItem app = appRecord(bundle);

        // The optional tells a callback that has not come yet from one that came with a null
        // image.
        std::optional<QImage> answered;
        cache.whenRendered(app, this, [&answered](const QImage& image) { answered = image; });
        QTRY_VERIFY(answered);
        QVERIFY(answered->isNull());
        // The null image is not stored as an answer; otherwise the ask below would never lead to a
        // new rendering.
        QVERIFY(!cache.readyImage(app.url));

        QVERIFY(QDir().rename(aside, bundle));
        // Nothing is there yet, but this call asks again, and now the bundle is back in its place.
        QVERIFY(!cache.image(app));
        QTRY_VERIFY(cache.image(app));
        QCOMPARE(centreOf(*cache.image(app)), QColor(Qt::blue));
    }
};

QTEST_GUILESS_MAIN(TestIconCache)
#include "tst_IconCache.moc"
