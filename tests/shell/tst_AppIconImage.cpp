/*
 * Renders the app icon at 1024 by 1024 and samples single pixels to check for a clear margin
 * around the mark; it also checks that an unknown or empty palette name gives the spectrum image.
 */
#include "AppIconImage.h"
#include "ZeloMark.h"

#include <QGuiApplication>
#include <QTest>

class TestAppIconImage : public QObject {
    Q_OBJECT

private slots:
    void theMarkSitsCentredInTheFrame()
    {
        const QImage icon = AppIconImage::render(u"graphite"_qs);
        QCOMPARE(icon.size(), QSize(1024, 1024));
        QCOMPARE(qAlpha(icon.pixel(50, 50)), 0);    // the margin
        QCOMPARE(qAlpha(icon.pixel(990, 512)), 0);
        QVERIFY(qAlpha(icon.pixel(512, 150)) > 0);  // the mark's body
    }

    void aTextThatNamesNoPaletteDrawsSpectrum()
    {
        const QImage spectrum = AppIconImage::render(u"spectrum"_qs);
        QCOMPARE(AppIconImage::render(u"Neon"_qs), spectrum);
        QCOMPARE(AppIconImage::render(QString()), spectrum);
        // Rules out that every name gives the same image.
        QVERIFY(AppIconImage::render(u"mono"_qs) != spectrum);
    }
};

QTEST_MAIN(TestAppIconImage)
#include "tst_AppIconImage.moc"
