/*
 * Formats each byte count for US English and for German and compares the exact text. The locales
 * are passed in explicitly, so the result does not hang on the machine's settings; between the two
 * columns only the decimal and grouping marks differ.
 */
#include "ByteCountText.h"

#include <QTest>

class TestByteCountText : public QObject {
    Q_OBJECT

private slots:
    void format_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");

        QTest::newRow("nothing") << qint64(0) << "Zero KB" << "Zero KB";
        QTest::newRow("one byte") << qint64(1) << "1 byte" << "1 byte";
        QTest::newRow("bytes") << qint64(999) << "999 bytes" << "999 bytes";
        QTest::newRow("kilobyte is a thousand") << qint64(1000) << "1 KB" << "1 KB";
        QTest::newRow("whole kilobytes, rounded") << qint64(1500) << "2 KB" << "2 KB";
        // 999,600 / 1000 is 999.6, which rounds to 1000 KB; the unit has to be chosen after
        // rounding to give 1 MB.
        QTest::newRow("rounding up crosses into the next unit") << qint64(999'600) << "1 MB" << "1 MB";
        QTest::newRow("one decimal for megabytes") << qint64(12'345'678) << "12.3 MB" << "12,3 MB";
        QTest::newRow("no trailing zero") << qint64(2'000'000) << "2 MB" << "2 MB";
        QTest::newRow("two decimals for gigabytes") << qint64(1'234'567'890) << "1.23 GB" << "1,23 GB";
        QTest::newRow("terabytes") << qint64(4'500'000'000'000) << "4.5 TB" << "4,5 TB";
        // The largest qint64 is about 9.22337 * 10^18, or 9,223.37 PB. Petabytes are the last unit
        // here, so the number grows past a thousand and takes a grouping mark.
        QTest::newRow("beyond 64-bit sizes of real disks") << std::numeric_limits<qint64>::max()
                                                           << "9,223.37 PB" << "9.223,37 PB";
    }

    void format()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(ByteCountText::format(bytes, QLocale(QLocale::English, QLocale::UnitedStates)), english);
        QCOMPARE(ByteCountText::format(bytes, QLocale(QLocale::German, QLocale::Germany)), german);
    }
};

QTEST_GUILESS_MAIN(TestByteCountText)
#include "tst_ByteCountText.moc"
