#include "FreedMemory.h"

#include <QColorSpace>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QtConcurrent>

#include <cstdlib>
#include <memory>

namespace {

// The flags of the mapping that holds the address, from the process's map.
QByteArray mappingFlags(const void* address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    // Read whole: the system's files report no size, so a QFile is at its end from the start.
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        // A mapping's line starts with its range; its fields' lines with a name and a colon.
        if (dash > 0 && space > dash && line[space - 1] != ':') {
            const quintptr from = line.left(dash).toULongLong(nullptr, 16);
            const quintptr to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8);
        }
    }
    return {};
}

bool largePagesOnRequest()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
}

} // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT

private slots:
    // The blocks a start makes next lie in a heap asked for in large pages.
    // First in this file: it sets the allocator for the rest of the process.
    void theStartsHeapIsOnLargePages()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("Only with the GNU C library's own allocator");
#endif
        if (!largePagesOnRequest())
            QSKIP("The system offers no large pages");
        FreedMemory::startHeapOnLargePages();
        // Larger than a large page, so that its end lies past the few
        // megabytes of the old heap that the growth starts in.
        constexpr size_t size = 3 << 20;
        const std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::malloc(size)), &std::free);
        QVERIFY(mappingFlags(block.get() + size - 1).split(' ').contains("hg"));
    }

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
