/*
 * Times three ways of getting an app's icon from two bundles that differ only in name and in how
 * their icon file stores its images. initTestCase writes the bundles and keeps the encoded 256 px
 * image of each kind in memory. The benchmarks share their rows, one per bundle, so the results
 * can be compared row by row. The icon and floor benchmarks also check the width of the image they
 * get.
 */
#include "AppBundleFixture.h"
#include "AppIconSource.h"
#include "IconFileFixture.h"
#include "Jpeg2000Image.h"
#include "TempHome.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTest>

// The icon of one app, at the size the grid renders (256 px), from icon
// files of the sizes real apps carry: every size from 16 to 1024 px as PNG,
// or the large sizes (256 px and up) as JPEG 2000, as many older icons keep
// them. Beside it, its floor: decoding the one image needed, already in
// memory. For comparison, the way of Qt's icon reader: every size decoded.
class BenchAppIcon : public QObject {
    Q_OBJECT

    static constexpr int wantedPixels = 256;

private slots:
    void initTestCase()
    {
        IconFileFixture png;
        for (const auto& [type, pixels] : pngSizes())
            png.png(type, IconFileFixture::picture(pixels));
        m_neededPng = pngData(IconFileFixture::picture(wantedPixels));
        addBundle(QStringLiteral("PNG, 16 to 1024 px"), png);

        IconFileFixture jpeg2000;
        jpeg2000.packed16(IconFileFixture::picture(16));
        for (const auto& [type, pixels] : pngSizes()) {
            // The sizes below 256 px stay PNG in this file too, so the two files differ in kind
            // only from the wanted size up.
            if (pixels < wantedPixels)
                jpeg2000.png(type, IconFileFixture::picture(pixels));
        }
        m_neededJpeg2000 = IconFileFixture::jpeg2000Data(IconFileFixture::picture(wantedPixels), lossy);
        // The very bytes kept for the floor go into the file.
        jpeg2000.element("ic08", m_neededJpeg2000)
            .jpeg2000("ic09", IconFileFixture::picture(512), lossy)
            .jpeg2000("ic10", IconFileFixture::picture(1024), lossy);
        // iconFloor picks its decoder by looking for "PNG" in the bundle's path, so this name must
        // not contain it.
        addBundle(QStringLiteral("JPEG 2000 from 256 px"), jpeg2000);
    }

    void icon_data() { rows(); }
    void icon()
    {
        QFETCH(QString, bundle);
        QBENCHMARK {
            const QImage image = AppIconSource::system().icon(bundle);
            QCOMPARE(image.width(), wantedPixels);
        }
    }

    void iconFloor_data() { rows(); }
    void iconFloor()
    {
        QFETCH(QString, bundle);
        const bool isPng = bundle.contains(QStringLiteral("PNG"));
        QBENCHMARK {
            const QImage image = isPng ? QImage::fromData(m_neededPng, "PNG") : Jpeg2000Image::decode(m_neededJpeg2000);
            QCOMPARE(image.width(), wantedPixels);
        }
    }

    void everySizeDecoded_data() { rows(); }
    void everySizeDecoded()
    {
        QFETCH(QString, bundle);
        const QString file = bundle + QStringLiteral("/Contents/Resources/AppIcon.icns");
        QBENCHMARK {
            QImageReader reader(file);
            const int count = qMax(1, reader.imageCount());
            for (int index = 0; index < count; ++index) {
                // A new reader already stands at the first image, so only the later ones need a
                // jump.
                if (index > 0 && !reader.jumpToImage(index))
                    break;
                reader.read();
            }
        }
    }

private:
    static constexpr int lossy = 20;

    // Sizes such as 32 and 256 px appear twice under different types, so decoding every image
    // covers eleven of them, not one per size.
    static QList<QPair<const char*, int>> pngSizes()
    {
        return {{"icp4", 16}, {"ic11", 32}, {"icp5", 32}, {"ic12", 64}, {"icp6", 64},  {"ic07", 128},
                {"ic13", 256}, {"ic08", 256}, {"ic14", 512}, {"ic09", 512}, {"ic10", 1024}};
    }

    // Takes the PNG data back out of an icon file with a single element. The data follows 8 bytes
    // of file header and 8 bytes of element header, hence the 16; with a second element the result
    // would run on into it.
    static QByteArray pngData(const QImage& image)
    {
        return IconFileFixture().png("ic08", image).bytes().mid(16);
    }

    void addBundle(const QString& name, const IconFileFixture& icon)
    {
        const QString bundle = AppBundleFixture(name, QStringLiteral("com.example.icon"))
                                   .iconFile(QStringLiteral("AppIcon"))
                                   .createIn(m_home.root());
        TempHome::makeFolder(bundle + QStringLiteral("/Contents/Resources"));
        // A failed write leaves only this function, before the bundle is added, so the benchmarks
        // get no row for it.
        QVERIFY(icon.write(bundle + QStringLiteral("/Contents/Resources/AppIcon.icns")));
        m_bundles.append(bundle);
    }

    // Qt Test runs initTestCase before it asks for rows, so the list is filled by now. Each row is
    // named after its bundle, without the suffix.
    void rows()
    {
        QTest::addColumn<QString>("bundle");
        for (const QString& bundle : std::as_const(m_bundles))
            QTest::newRow(qPrintable(QFileInfo(bundle).completeBaseName())) << bundle;
    }

    TempHome m_home;
    QStringList m_bundles;
    QByteArray m_neededPng;
    QByteArray m_neededJpeg2000;
};

// QImage and QImageReader work without a GUI application, so this runs without a display.
QTEST_GUILESS_MAIN(BenchAppIcon)
#include "bench_AppIcon.moc"
