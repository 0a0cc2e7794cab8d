/*
 * Checks how an icon container is taken apart and which of its images is returned for a wanted
 * size. The fixture writes containers whose images are plain colours, so the colour at the centre
 * tells which element was decoded and the width tells at what resolution. Later tests feed in
 * damaged or foreign bytes, for which the answer is a smaller image, a null image or no container.
 * The last one goes the whole way from an app bundle on disk to its icon.
 */
#include "AppBundleFixture.h"
#include "AppIconSource.h"
#include "IconContainer.h"
#include "IconFileFixture.h"
#include "Jpeg2000Image.h"
#include "TempHome.h"

#include <QTest>

namespace {

QImage filled(int pixels, QColor color)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Reads the middle because some tests make the top left pixel transparent.
QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Ends the whole run if the bytes are refused: QVERIFY returns without a value, so it cannot be
// used in a function that returns one.
IconContainer containerOf(const IconFileFixture& file)
{
    const auto container = IconContainer::fromData(file.bytes());
    if (!container)
        qFatal("not an icon container");
    return *container;
}

} // namespace

class TestIconContainer : public QObject {
    Q_OBJECT

private slots:
    // The smallest image that covers the wanted size, else the largest;
    // each size has its own colour.
    void choosesTheImageClosestToTheWantedSize_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("exact size") << 128 << 128 << QColor(Qt::green);
        QTest::newRow("next larger") << 256 << 512 << QColor(Qt::blue);
        QTest::newRow("between two smaller ones") << 100 << 128 << QColor(Qt::green);
        QTest::newRow("larger than all: the largest") << 2048 << 1024 << QColor(Qt::yellow);
        QTest::newRow("smaller than all: the smallest") << 8 << 16 << QColor(Qt::red);
    }
    void choosesTheImageClosestToTheWantedSize()
    {
        QFETCH(int, wanted);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        // The images are stored out of size order, so the choice cannot rest on their position in
        // the file. The first element holds no image and is not counted: five elements, four
        // images.
        const IconContainer container = containerOf(IconFileFixture()
                                                        .element("TOC ", QByteArray(16, '\0'))
                                                        .png("ic10", filled(1024, Qt::yellow))
                                                        .png("icp4", filled(16, Qt::red))
                                                        .png("ic09", filled(512, Qt::blue))
                                                        .png("ic07", filled(128, Qt::green)));
        QCOMPARE(container.images().size(), 4);
        const QImage image = container.image(wanted);
        QCOMPARE(image.width(), pixels);
        QCOMPARE(centreOf(image), colour);
    }

    // A large JPEG 2000 image is decoded only down to the resolution that
    // still covers the wanted size, colours and transparency intact.
    void decodesJpeg2000AsFarAsNeeded()
    {
        // One transparent pixel in a corner shows whether the alpha channel survives.
        QImage picture = filled(512, Qt::blue);
        picture.setPixelColor(0, 0, Qt::transparent);
        const IconContainer container = containerOf(
            IconFileFixture().png("ic07", filled(128, Qt::green)).jpeg2000("ic09", picture));
        // The 128 px image does not cover 256, so the 512 px one is chosen and decoded at half its
        // size.
        const QImage image = container.image(256);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(centreOf(image), QColor(Qt::blue));
        QCOMPARE(container.image(512).size(), QSize(512, 512));
        // Checked at full size, where the single pixel still stands alone; at half size it would
        // be merged with its opaque neighbours.
        QCOMPARE(container.image(512).pixelColor(0, 0).alpha(), 0);
    }

    // What cannot be decoded gives way to the next closest image.
    void fallsBackFromAnUnreadableImage_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QByteArray jp2 = IconFileFixture::jpeg2000Data(filled(512, Qt::blue));
        QTest::newRow("truncated JPEG 2000") << jp2.left(jp2.size() / 3);
        QTest::newRow("JPEG 2000 header only") << jp2.left(60);
        // These 24 bytes are the PNG signature and the start of its header, up to a stated width
        // and height of 512. The size can be read, but no pixels follow. The length is passed
        // because the bytes contain NULs, at which a plain string would end.
        QTest::newRow("truncated PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\2\0\0\0\2\0", 24);
        QTest::newRow("unknown bytes") << QByteArray(300, 'x');
    }
    void fallsBackFromAnUnreadableImage()
    {
        QFETCH(QByteArray, damaged);
        // For a wanted size of 256 the damaged 512 px element comes first; green shows that the
        // 128 px image took its place.
        const IconContainer container =
            containerOf(IconFileFixture().png("ic07", filled(128, Qt::green)).element("ic09", damaged));
        QCOMPARE(centreOf(container.image(256)), QColor(Qt::green));
    }

    // The older packed form, with its separate mask, goes through Qt.
    void decodesThePackedFormWithItsMask()
    {
        QImage picture = filled(16, Qt::red);
        picture.setPixelColor(0, 0, Qt::transparent);
        // The only image is smaller than the wanted 256 and comes back at its own 16 px, not
        // scaled up.
        const QImage image = containerOf(IconFileFixture().packed16(picture)).image(256);
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(centreOf(image), QColor(Qt::red));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    // Lengths that lie end the list where they stop making sense; what is
    // not a container is none.
    void readsWhatADamagedContainerHolds()
    {
        QByteArray bytes = IconFileFixture().png("ic07", filled(128, Qt::green)).png("ic08", filled(256, Qt::blue)).bytes();
        // Cuts into the data of the last element, whose stated length now runs past the end. The
        // element before it is whole and stays usable.
        bytes.chop(40);
        const auto truncated = IconContainer::fromData(bytes);
        QVERIFY(truncated);
        QCOMPARE(truncated->images().size(), 1);
        QCOMPARE(centreOf(truncated->image(256)), QColor(Qt::green));

        QByteArray zeroLength = IconFileFixture().element("ic07", {}).bytes();
        // Skips the container's 8-byte header and the element's 4-byte type to overwrite the
        // element's length. A length of zero is less than the element's own header, and a reader
        // that moved on by it would stay in place.
        zeroLength.replace(8 + 4, 4, QByteArray(4, '\0'));
        // A container without a usable image is still a container: fromData() returns a value, and
        // image() then gives a null image.
        QVERIFY(IconContainer::fromData(zeroLength)->images().isEmpty());
        QVERIFY(IconContainer::fromData(zeroLength)->image(256).isNull());

        QVERIFY(!IconContainer::fromData(QByteArray("\x89PNG\r\n\x1A\n")));
        QVERIFY(!IconContainer::fromData({}));
    }

    void refusesJpeg2000OfAnotherKind()
    {
        // decode() reports bytes it cannot use as a null image.
        QVERIFY(Jpeg2000Image::decode(QByteArray("\xFF\x4F\xFF\x51garbage", 11)).isNull());
        QVERIFY(Jpeg2000Image::decode(QByteArray(64, '\0')).isNull());
    }

    // An app whose icon keeps its large sizes in JPEG 2000 shows one of
    // them, not its 128 px image blown up.
    void bundleIconUsesTheJpeg2000Sizes()
    {
        TempHome home;
        const QString bundle = AppBundleFixture(QStringLiteral("Old"), QStringLiteral("com.example.old"))
                                   .iconFile(QStringLiteral("AppIcon"))
                                   .createIn(home.root());
        // The folder has to exist before the icon file is written into it.
        TempHome::makeFolder(bundle + QStringLiteral("/Contents/Resources"));
        QVERIFY(IconFileFixture()
                    .png("ic07", filled(128, Qt::green))
                    .jpeg2000("ic08", filled(256, Qt::blue))
                    .jpeg2000("ic10", filled(1024, Qt::red))
                    .write(bundle + QStringLiteral("/Contents/Resources/AppIcon.icns")));
        const QImage icon = AppIconSource::system().icon(bundle);
        // The 256 px image is chosen although a larger one is there: green would mean the JPEG
        // 2000 images were passed over, red that the largest was taken.
        QCOMPARE(icon.size(), QSize(256, 256));
        QCOMPARE(centreOf(icon), QColor(Qt::blue));
    }
};

QTEST_GUILESS_MAIN(TestIconContainer)
#include "tst_IconContainer.moc"
