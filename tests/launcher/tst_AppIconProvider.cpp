/*
 * Checks how AppIconProvider answers a request for an app's icon: late, at once, scaled or with an
 * error. Each test gets a fresh icon source, thread pool and cache. The source blocks on a
 * semaphore until the test releases a permit, so a test decides when a render may end and must
 * release one before it waits for a finish. The result is then read back through the response's
 * texture factory.
 */
#include "AppIconProvider.h"
#include "AppIconSource.h"
#include "IconCache.h"

#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A red icon per app, handed out only when the test opens the gate; the
// bundle of an app named "Gone" is not there.
class GatedIcons final : public AppIconSource {
public:
    QImage icon(const QString& bundlePath) const override
    {
        // The gate starts without permits and each call uses one up, so one release lets one
        // render through. It is taken before the check for a missing bundle, so that case needs a
        // permit too.
        gate.acquire();
        if (bundlePath.endsWith(u"/Gone.app"))
            return {};
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    }
    mutable QSemaphore gate;
};

QImage imageOf(QQuickImageResponse* response)
{
    // The caller owns the factory that textureFactory() returns, so it is deleted here once the
    // image is out.
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return factory ? factory->image() : QImage();
}

} // namespace

class TestAppIconProvider : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sourceRoundTrip_data();
    void sourceRoundTrip();
    void answersWhenTheIconLands();
    void answersAtOnceWhenRendered();
    void scalesToTheRequestedSize();
    void answersAnErrorForAnAppThatIsGone();

private:
    std::shared_ptr<GatedIcons> m_icons;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<IconCache> m_cache;
};

void TestAppIconProvider::init()
{
    m_icons = std::make_shared<GatedIcons>();
    m_pool = std::make_unique<QThreadPool>();
    m_cache = std::make_unique<IconCache>(m_icons, m_pool.get());
}

void TestAppIconProvider::cleanup()
{
    // The order matters: a render still blocked at the gate, say after a failed check, would keep
    // waitForDone() from returning, so permits come first. The cache goes last, when no worker
    // runs, and before the next init() replaces the pool it was given as a raw pointer.
    m_icons->gate.release(100);
    m_pool->waitForDone();
    m_cache.reset();
}

void TestAppIconProvider::sourceRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << u"/Applications/Safari.app"_s;
    QTest::newRow("spaces and accents") << u"/Applications/Ünïcode Ärt 2.app"_s;
    // Left unencoded, the # would start a fragment and cut the path to /Apps/A, and the ? would
    // start a query.
    QTest::newRow("hash, percent and question mark") << u"/Apps/A#1 100% ?.app"_s;
}

void TestAppIconProvider::sourceRoundTrip()
{
    QFETCH(QString, path);
    const QUrl url = AppIconProvider::source(path);
    QCOMPARE(url.scheme(), u"image"_s);
    QCOMPARE(url.host(), AppIconProvider::name);
    // QML hands the provider what follows the host, as the URL prints it.
    QCOMPARE(AppIconProvider::appPath(url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1)), path);
}

void TestAppIconProvider::answersWhenTheIconLands()
{
    AppIconProvider provider(*m_cache);
    std::unique_ptr<QQuickImageResponse> response(
        provider.requestImageResponse(u"/Applications/Late.app"_s, QSize()));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    // Nothing until the icon is rendered.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);

    m_icons->gate.release();
    QTRY_COMPARE(finished.count(), 1);
    const QImage image = imageOf(response.get());
    QCOMPARE(image.size(), QSize(IconCache::renderedPixels, IconCache::renderedPixels));
    QCOMPARE(image, m_cache->images().value(QUrl::fromLocalFile(u"/Applications/Late.app"_s)));
}

void TestAppIconProvider::answersAtOnceWhenRendered()
{
    LaunchItem app;
    app.url = QUrl::fromLocalFile(u"/Applications/Ready.app"_s);
    // A single permit, which the render behind load() uses up. If the later request rendered
    // again, it would block at the empty gate and finished would not come.
    m_icons->gate.release();
    QSignalSpy added(m_cache.get(), &IconCache::imageAdded);
    m_cache->load({app});
    QTRY_COMPARE(added.count(), 1);

    AppIconProvider provider(*m_cache);
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(app.key(), QSize()));
    // The spy is attached only after the request returns, so even a ready icon has to be announced
    // later, from the event loop; a signal emitted inside requestImageResponse() would be missed
    // here.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!imageOf(response.get()).isNull());
}

void TestAppIconProvider::scalesToTheRequestedSize()
{
    m_icons->gate.release();
    AppIconProvider provider(*m_cache);
    std::unique_ptr<QQuickImageResponse> response(
        provider.requestImageResponse(u"/Applications/Small.app"_s, QSize(64, 64)));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(imageOf(response.get()).size(), QSize(64, 64));
}

// An error, which the view does not keep: should the app come back, its
// icon is asked for anew.
void TestAppIconProvider::answersAnErrorForAnAppThatIsGone()
{
    m_icons->gate.release();
    AppIconProvider provider(*m_cache);
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(u"/Applications/Gone.app"_s, QSize()));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!response->errorString().isEmpty());
    QVERIFY(imageOf(response.get()).isNull());
}

QTEST_MAIN(TestAppIconProvider)
#include "tst_AppIconProvider.moc"
