/*
 * Tests the blurred wallpaper render and the loader that runs such renders on a thread pool and
 * caches them. The render tests write pictures into one shared temporary folder and compare sizes
 * and pixels with worked-out values. The loader tests pass a lambda in place of the render, hold
 * it back with semaphores where order matters, and count wallpaperReady signals with a spy. A
 * finished render reaches the loader through the event loop, so waiting for the pool is not
 * enough: the tests also spin the loop before they look at signals or the cache.
 */
#include "Wallpaper.h"
#include "WallpaperLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>

namespace {

// Black on the left half, white on the right.
QString writeHalves(const QString& folder, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The painter is a temporary, so it has finished with the image before the save below. Widths
    // should be even: with a width of 3 the white part would cover only column 1 and leave column
    // 2 black.
    QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() / 2, size.height()), Qt::white);
    const QString path = folder + QStringLiteral("/halves.png");
    image.save(path);
    return path;
}

// The checksum that PNG puts after each chunk, computed bit by bit with the low bit first. The
// register starts as all ones and is inverted at the end, as the format demands.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would flip the
        // upper 24 bits as well.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores numbers with the most significant byte first: 40000 is 0x9C40 and becomes 00 00 9C
// 40. The length is passed explicitly because the leading zero bytes would end a C string.
QByteArray bigEndian(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// A well-formed PNG whose header claims 40000 x 40000 pixels.
QByteArray hugePng()
{
    // Qt encodes a real one-pixel picture, and only its header is changed afterwards, so the file
    // stays tiny whatever size it claims.
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::gray);
    QByteArray png;
    {
        // The scope ends the buffer's hold on the array before the bytes are edited.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tiny.save(&buffer, "PNG");
    }
    // Signature (8), length (4), "IHDR" (4), width, height.
    QByteArray header = png.mid(12, 17);
    // Within these 17 bytes the type takes 0 to 3, the width 4 to 7 and the height 8 to 11.
    header.replace(4, 4, bigEndian(40000));
    header.replace(8, 4, bigEndian(40000));
    png.replace(12, 17, header);
    // The checksum covers the type and the data, bytes 12 to 28, so it sits at 29. Left stale, it
    // could get the file refused for damage and not for its size.
    png.replace(29, 4, bigEndian(crc32(header)));
    return png;
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder + u'/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// The colour tells the loader tests which render a signal carried.
QImage solid(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and
// supplies the rows for its namesake.
class WallpaperTest : public QObject {
    Q_OBJECT

private slots:
    void thumbnailIsHalfTheLongerSide_data();
    void thumbnailIsHalfTheLongerSide();
    void blursWithTheGivenSigmaAndLiftsColours();
    void badFilesGiveNothing_data();
    void badFilesGiveNothing();
    void cacheKeyUsesWholeNumbers();
    void cachedRenderShowsAtOnce();
    void outdatedRenderNeverLands();
    void failedRenderChangesNothing();
    void cacheStaysSmall();
    void oneRenderPerKeyInFlight();
    void newBlursWaitForTheRunningRenderOfTheirPicture();

private:
    // Shared by the test functions and removed with the object. File names must therefore not
    // clash, and nothing may write missing.jpg here.
    QTemporaryDir m_dir;
};

void WallpaperTest::thumbnailIsHalfTheLongerSide_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QSize>("thumbnail");

    // Half of the screen's longer side is 756, so the picture shrinks by 4 and 1964 becomes 491.
    QTest::newRow("retina picture on a laptop screen") << QSize(3024, 1964) << QSizeF(1512, 982) << QSize(756, 491);
    // The limit applies to the picture's own longer side: half of 1920 is 960, which 2000 shrinks
    // to, and 1000 follows to 480.
    QTest::newRow("portrait picture") << QSize(1000, 2000) << QSizeF(1920, 1080) << QSize(480, 960);
    // The screen's height is the longer side here, so the limit is again 960, now for the
    // picture's width.
    QTest::newRow("portrait screen") << QSize(4000, 3000) << QSizeF(1080, 1920) << QSize(960, 720);
    QTest::newRow("small picture is never enlarged") << QSize(640, 400) << QSizeF(1920, 1080) << QSize(640, 400);
}

void WallpaperTest::thumbnailIsHalfTheLongerSide()
{
    QFETCH(QSize, picture);
    QFETCH(QSizeF, screen);
    QFETCH(QSize, thumbnail);

    QCOMPARE(Wallpaper::thumbnailSize(picture, screen), thumbnail);
}

void WallpaperTest::blursWithTheGivenSigmaAndLiftsColours()
{
    const QString path = writeHalves(m_dir.path(), QSize(1600, 800));
    // The thumbnail is 800 wide, which puts the edge between black and white at x = 400. Sigma
    // counts in thumbnail pixels, as the samples at 400 + 38 and 400 - 38 rely on.
    const auto image = Wallpaper::blurred(path, QSizeF(1600, 800), 38);
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(800, 400));

    // After the lift, black reads 10 and white 255; one sigma into the
    // white side the blurred edge holds 84% white, lifted to 216.
    const auto grey = [&](int x, int y) { return qGreen(image->pixel(x, y)); };
    // Ten sigmas from the edge nothing of the other half is left, so only the lift shows. The
    // values agree with adding 0.02 and then scaling by 0.96 around 0.5: 0 becomes 0.039, or 10 of
    // 255.
    QVERIFY(qAbs(grey(0, 200) - 10) <= 1);
    QVERIFY(qAbs(grey(799, 200) - 255) <= 1);
    // On the edge the blur holds half white, 0.5, which lifts to 0.519, or about 132. The
    // tolerance is wider here because grey climbs by about 2.6 per pixel, so half a pixel of
    // offset already shows.
    QVERIFY(qAbs(grey(400, 200) - 133) <= 3);
    QVERIFY(qAbs(grey(400 + 38, 200) - 216) <= 3);
    QVERIFY(qAbs(grey(400 - 38, 200) - 50) <= 3);
    // Edges repeat outward: the corners are not darkened by the border.
    QVERIFY(qAbs(grey(799, 0) - 255) <= 1);
    // The picture varies only from left to right, so a row at the border must match one in the
    // middle.
    QCOMPARE(grey(600, 0), grey(600, 200));

    // Saturation 1.25, brightness 0.02 and contrast 0.96 on a flat colour.
    const QString pink = m_dir.path() + QStringLiteral("/pink.png");
    QImage flat(64, 64, QImage::Format_RGB32);
    flat.fill(QColor(200, 100, 100));
    flat.save(pink);
    // At 64 pixels the picture is below the limit of 960 and keeps its size, so (32, 32) exists.
    // Blurring a flat colour leaves it flat, which isolates the colour lift.
    const auto lifted = Wallpaper::blurred(pink, QSizeF(1920, 1080), 8);
    QVERIFY(lifted);
    const QColor colour = lifted->pixelColor(32, 32);
    // With luma weights of 0.2126, 0.7152 and 0.0722 the grey of this pink is 121.3. Saturation
    // moves red to 219.7 and green to 94.7; brightness adds 5.1, and contrast around 127.5 gives
    // 221 and 101.
    QVERIFY(qAbs(colour.red() - 221) <= 1);
    QVERIFY(qAbs(colour.green() - 101) <= 1);
    QVERIFY(qAbs(colour.blue() - 101) <= 1);
}

void WallpaperTest::badFilesGiveNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    // A null array marks the row whose file is never written. The empty file below uses
    // QByteArray(""), which is empty but not null.
    QTest::newRow("missing file") << QStringLiteral("missing.jpg") << QByteArray();
    // The bytes begin like a JPEG, so recognising the format by its start is not enough to pass.
    QTest::newRow("not a picture") << QStringLiteral("corrupt.jpg") << QByteArray("\xFF\xD8\xFF\xE0 nothing more", 17);
    QTest::newRow("empty file") << QStringLiteral("empty.png") << QByteArray("");
    // At four bytes a pixel, 40000 x 40000 would take 6.4 GB, so the refusal has to come from the
    // claimed size.
    QTest::newRow("too large to decode") << QStringLiteral("huge.png") << hugePng();
}

void WallpaperTest::badFilesGiveNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    const QString path = bytes.isNull() ? m_dir.path() + u'/' + name : writeFile(m_dir.path(), name, bytes);
    QVERIFY(!Wallpaper::blurred(path, QSizeF(1512, 982), 38));
}

void WallpaperTest::cacheKeyUsesWholeNumbers()
{
    QCOMPARE(Wallpaper::cacheKey(QStringLiteral("/p/w.jpg"), QSizeF(1512, 982), 38),
             QStringLiteral("/p/w.jpg|1512x982|38"));
    // Fractions are cut off, not rounded: rounding would turn 1512.7 into 1513 and 38.9 into 39,
    // and the two keys would differ.
    QCOMPARE(Wallpaper::cacheKey(QStringLiteral("/p/w.jpg"), QSizeF(1512.7, 982.2), 38.9),
             Wallpaper::cacheKey(QStringLiteral("/p/w.jpg"), QSizeF(1512, 982), 38.2));
    QVERIFY(Wallpaper::cacheKey(QStringLiteral("/p/w.jpg"), QSizeF(1512, 982), 38)
            != Wallpaper::cacheKey(QStringLiteral("/p/w.jpg"), QSizeF(1920, 1080), 38));
}

void WallpaperTest::cachedRenderShowsAtOnce()
{
    QThreadPool pool;
    // Atomic because the render counts on a pool thread while the test reads on its own.
    std::atomic<int> renders = 0;
    WallpaperLoader loader(&pool, [&](const QString&, const QSizeF&, double) {
        ++renders;
        return std::optional(solid(Qt::red));
    });
    QSignalSpy ready(&loader, &WallpaperLoader::wallpaperReady);

    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 38.9);
    // Even a quick render cannot signal from inside load, since its result waits for the event
    // loop, which QTRY_COMPARE then spins.
    QVERIFY(ready.isEmpty());
    QTRY_COMPARE(ready.size(), 1);
    // The second argument is true for a picture just rendered and false for one taken from the
    // cache.
    QCOMPARE(ready[0][1].toBool(), true);

    // A blur of 38.2 shares the render of 38.9.
    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 38.2);
    // No event loop has run since load, so a cached picture must be signalled before load returns.
    QCOMPARE(ready.size(), 2);
    QCOMPARE(ready[1][1].toBool(), false);
    QCOMPARE(ready[1][0].value<QImage>(), solid(Qt::red));
    QCOMPARE(renders.load(), 1);
}

void WallpaperTest::outdatedRenderNeverLands()
{
    QThreadPool pool;
    QSemaphore firstMayFinish;
    WallpaperLoader loader(&pool, [&](const QString& path, const QSizeF&, double) {
        if (path == QStringLiteral("/first.jpg")) {
            // Holds the first render until the second has been shown, which forces the results to
            // arrive out of order. Meanwhile the second needs a pool thread of its own.
            firstMayFinish.acquire();
            return std::optional(solid(Qt::red));
        }
        return std::optional(solid(Qt::blue));
    });
    QSignalSpy ready(&loader, &WallpaperLoader::wallpaperReady);

    loader.load(QStringLiteral("/first.jpg"), QSizeF(1512, 982), 38);
    loader.load(QStringLiteral("/second.jpg"), QSizeF(1920, 1080), 38);
    QTRY_COMPARE(ready.size(), 1);
    QCOMPARE(ready[0][0].value<QImage>(), solid(Qt::blue));

    firstMayFinish.release();
    pool.waitForDone();
    // The late render is still worth keeping: it enters the cache, though the signal count stays
    // at one.
    QTRY_VERIFY(loader.cached(Wallpaper::cacheKey(QStringLiteral("/first.jpg"), QSizeF(1512, 982), 38)));
    QCOMPARE(ready.size(), 1);

    // Without a picture nothing is shown, and what still runs stays out.
    loader.load(QStringLiteral("/third.jpg"), QSizeF(1512, 982), 38);
    // Asking for no picture makes the render of third.jpg outdated, just as asking for another
    // picture would.
    loader.load(std::nullopt, QSizeF(1512, 982), 38);
    pool.waitForDone();
    // Gives a result already posted the time to be delivered. Without it the count would be
    // checked before a wrong signal could arrive.
    QTest::qWait(20);
    QCOMPARE(ready.size(), 1);
}

void WallpaperTest::failedRenderChangesNothing()
{
    QThreadPool pool;
    std::atomic<int> renders = 0;
    WallpaperLoader loader(&pool, [&](const QString&, const QSizeF&, double) {
        ++renders;
        return std::optional<QImage>();
    });
    QSignalSpy ready(&loader, &WallpaperLoader::wallpaperReady);
    loader.load(QStringLiteral("/broken.jpg"), QSizeF(1512, 982), 38);
    pool.waitForDone();
    QTest::qWait(20);
    QVERIFY(ready.isEmpty());
    // A failure leaves no entry, so the next load of the same key renders again and does not
    // repeat the failure from the cache.
    QVERIFY(loader.cachedKeys().isEmpty());

    // A later show tries again: the file may have been mended.
    loader.load(QStringLiteral("/broken.jpg"), QSizeF(1512, 982), 38);
    pool.waitForDone();
    // The worker itself does the counting, so waiting for the pool is enough here.
    QCOMPARE(renders.load(), 2);
}

void WallpaperTest::cacheStaysSmall()
{
    QThreadPool pool;
    WallpaperLoader loader(&pool, [](const QString&, const QSizeF&, double sigma) {
        return std::optional(solid(QColor(int(sigma), 0, 0)));
    });
    QSignalSpy ready(&loader, &WallpaperLoader::wallpaperReady);
    // Six blurs make six keys. Each is waited for before the next load, so the order of insertion
    // is certain and none is outdated; sigma - 9 counts 1 to 6.
    for (int sigma = 10; sigma < 16; ++sigma) {
        loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), sigma);
        QTRY_COMPARE(ready.size(), sigma - 9);
    }
    QCOMPARE(loader.cachedKeys().size(), WallpaperLoader::cacheCapacity);
    // The oldest key is gone and the newest is kept, which needs a capacity below six.
    QVERIFY(!loader.cached(Wallpaper::cacheKey(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 10)));
    QVERIFY(loader.cached(Wallpaper::cacheKey(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 15)));
}

void WallpaperTest::oneRenderPerKeyInFlight()
{
    QThreadPool pool;
    QSemaphore mayFinish;
    std::atomic<int> renders = 0;
    WallpaperLoader loader(&pool, [&](const QString&, const QSizeF&, double) {
        ++renders;
        mayFinish.acquire();
        return std::optional(solid(Qt::green));
    });
    QSignalSpy ready(&loader, &WallpaperLoader::wallpaperReady);
    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 38);
    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 38);
    // One permit would do for the expected single render. The second lets an unwanted extra one
    // finish and be counted, where it would otherwise block waitForDone forever.
    mayFinish.release(2);
    pool.waitForDone();
    QTRY_COMPARE(ready.size(), 1);
    QCOMPARE(renders.load(), 1);
}

void WallpaperTest::newBlursWaitForTheRunningRenderOfTheirPicture()
{
    QThreadPool pool;
    QSemaphore mayFinish;
    // Guards the list, which is appended to on pool threads.
    QMutex lock;
    QList<double> rendered;
    WallpaperLoader loader(&pool, [&](const QString&, const QSizeF&, double sigma) {
        (void)mayFinish.tryAcquire(1, 5000);
        const QMutexLocker locked(&lock);
        rendered.append(sigma);
        return std::optional(solid(QColor(int(sigma), 0, 0)));
    });
    QSignalSpy ready(&loader, &WallpaperLoader::wallpaperReady);

    // A slider dragged through 10, 20 and 30 while the first render runs.
    for (double sigma : {10.0, 20.0, 30.0})
        loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), sigma);
    // Blurs 20 and 30 take no thread while 10 runs, because they are for the same picture.
    QCOMPARE(pool.activeThreadCount(), 1);
    // One permit for 10 and one for the blur that follows it.
    mayFinish.release(2);
    QTRY_COMPARE(ready.size(), 1);
    pool.waitForDone();
    // Only the latest waiting blur is kept: 30 replaced 20, and 10 was outdated when it finished,
    // which is why there is a single signal.
    QCOMPARE(rendered, (QList<double>{10, 30}));
    QCOMPARE(ready.last()[0].value<QImage>(), solid(QColor(30, 0, 0)));

    // Gone back to the blur that runs: nothing waits behind it.
    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 40);
    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 50);
    // Both permits are used up, so 40 is still held. Asking for it again drops the waiting 50 and
    // makes the running render the wanted one.
    loader.load(QStringLiteral("/w.jpg"), QSizeF(1512, 982), 40);
    mayFinish.release(1);
    QTRY_COMPARE(ready.size(), 2);
    pool.waitForDone();
    QTest::qWait(20);
    QCOMPARE(rendered, (QList<double>{10, 30, 40}));
    QCOMPARE(ready.last()[0].value<QImage>(), solid(QColor(40, 0, 0)));
}

QTEST_GUILESS_MAIN(WallpaperTest)
#include "tst_Wallpaper.moc"
