#include "FreedMemory.h"

#include <QColorSpace>
#include <QPainter>
#include <QTest>
#include <QtConcurrent>

class TestFreedMemory : public QObject {
    Q_OBJECT

private slots:
    // The copy in its own mapping draws as the original did, with the same
    // pixel ratio, colours and layout, and outlives the original.
    void keptApartIsTheSameImage_data()
    {
        QTest::addColumn<QImage>("image");
        QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter(&icon).fillRect(16, 16, 96, 64, QColor(200, 40, 40, 180));
        icon.setDevicePixelRatio(2);
        icon.setColorSpace(QColorSpace::SRgb);
        QTest::newRow("an icon at two pixels per point") << icon;
        // Rows padded past their pixels.
        QTest::newRow("an odd width in three bytes a pixel") << icon.convertToFormat(QImage::Format_RGB888).copy(0, 0, 67, 33);
        QTest::newRow("indexed colours") << icon.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("no pixels") << QImage();
    }

    void keptApartIsTheSameImage()
    {
        QFETCH(QImage, image);
        QImage original = image.copy();
        original.setDevicePixelRatio(image.devicePixelRatio());
        const QImage kept = FreedMemory::keptApart(original);
        original = QImage();
        QCOMPARE(kept, image);
        QCOMPARE(kept.format(), image.format());
        QCOMPARE(kept.bytesPerLine(), image.bytesPerLine());
        QCOMPARE(kept.devicePixelRatio(), image.devicePixelRatio());
        QCOMPARE(kept.colorSpace(), image.colorSpace());
        QCOMPARE(kept.colorTable(), image.colorTable());
    }

    // Icons are made on a pool and dropped on the GUI thread: the last copy
    // may go on any thread, and changing one copy leaves the others alone.
    void keptApartCopiesGoOnAnyThread()
    {
        QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::blue);
        QImage kept = QtConcurrent::run([icon] { return FreedMemory::keptApart(icon); }).result();
        QImage changed = kept;
        changed.setPixel(0, 0, qRgb(255, 0, 0));
        QCOMPARE(kept, icon);
        QtConcurrent::run([moved = std::move(kept)]() mutable { moved = QImage(); }).waitForFinished();
        QCOMPARE(changed.pixel(1, 1), icon.pixel(1, 1));
    }
};

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_FreedMemory.moc"
