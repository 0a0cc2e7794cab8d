/*
 * Checks the arithmetic and wording behind the settings panel as plain functions: tab widths, what
 * a stepper shows and which way it may go, and the version line. A _data slot fills a table and
 * the slot of the same name runs once per row, fetching the cells by column name. No window is
 * involved, so a core application is enough.
 */
#include "AppVersion.h"
#include "PanelRules.h"

#include <QtTest>

class TestPanelRules : public QObject {
    Q_OBJECT

private slots:
    void tabWidth_data();
    void tabWidth();
    void stepper_data();
    void stepper();
    void versionLine_data();
    void versionLine();
};

void TestPanelRules::tabWidth_data()
{
    // QTest insists that a cell has its column's exact type, hence 480.0 instead of 480 here and
    // the qint64 casts in the stepper table.
    QTest::addColumn<qreal>("cardWidth");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<qreal>("width");
    QTest::newRow("one tab divides by one") << 480.0 << 1 << 76.0;
    QTest::newRow("no tab divides by one") << 480.0 << 0 << 76.0;
    QTest::newRow("four tabs on 560 reach the cap") << 560.0 << 4 << 76.0;
    // The rows follow (card − 40) / tabs − 4, held between 0 and 76: (300 − 40) / 4 − 4 = 61,
    // while 560 with four tabs gives 126 and is cut to 76.
    QTest::newRow("four tabs on 300") << 300.0 << 4 << 61.0;
    QTest::newRow("five tabs on 400") << 400.0 << 5 << 68.0;
    QTest::newRow("one tab on a card of 60") << 60.0 << 1 << 16.0;
    // (40 − 40) / 3 − 4 and (10 − 40) / 2 − 4 would be negative.
    QTest::newRow("narrow card clamps at zero") << 40.0 << 3 << 0.0;
    QTest::newRow("card narrower than its margins") << 10.0 << 2 << 0.0;
}

void TestPanelRules::tabWidth()
{
    QFETCH(qreal, cardWidth);
    QFETCH(int, tabs);
    QFETCH(qreal, width);
    QCOMPARE(PanelRules::tabWidth(cardWidth, tabs), width);
}

void TestPanelRules::stepper_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("lower");
    QTest::addColumn<qint64>("upper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("zero reads Auto") << qint64(0) << qint64(0) << qint64(12) << "Auto" << true << false;
    QTest::newRow("inside") << qint64(5) << qint64(0) << qint64(12) << "5" << true << true;
    QTest::newRow("at the upper bound") << qint64(12) << qint64(0) << qint64(12) << "12" << false << true;
    QTest::newRow("at the lower bound") << qint64(3) << qint64(3) << qint64(12) << "3" << true << false;
    QTest::newRow("one-value range") << qint64(4) << qint64(4) << qint64(4) << "4" << false << false;
    QTest::newRow("above: only down leads back") << qint64(20) << qint64(0) << qint64(12) << "20" << false << true;
    QTest::newRow("below: only up leads back") << qint64(-2) << qint64(0) << qint64(12) << "-2" << true << false;
    // The text depends on the value alone, so 0 reads Auto even where the range starts at 3; the
    // buttons still treat it as below the range.
    QTest::newRow("zero outside the range") << qint64(0) << qint64(3) << qint64(9) << "Auto" << true << false;
}

void TestPanelRules::stepper()
{
    QFETCH(qint64, value);
    QFETCH(qint64, lower);
    QFETCH(qint64, upper);
    QFETCH(QString, text);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QCOMPARE(PanelRules::stepperText(value), text);
    QCOMPARE(PanelRules::canStepUp(value, lower, upper), up);
    QCOMPARE(PanelRules::canStepDown(value, lower, upper), down);
}

void TestPanelRules::versionLine_data()
{
    QTest::addColumn<QString>("shortVersion");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("line");
    QTest::newRow("both") << "1.4" << "212" << "Version 1.4 (212)";
    // A part that is not there becomes a dash, and the brackets stay.
    QTest::newRow("no build") << "1.4" << "" << QString::fromUtf8("Version 1.4 (\u2014)");
    QTest::newRow("neither") << "" << "" << QString::fromUtf8("Version \u2014 (\u2014)");
}

void TestPanelRules::versionLine()
{
    QFETCH(QString, shortVersion);
    QFETCH(QString, build);
    QFETCH(QString, line);
    QCOMPARE(AppVersion::lineFor(shortVersion, build), line);
    // Independent of the row. The comparison stops before the build, so a new build number passes
    // but a new short version must be entered here.
    QVERIFY(AppVersion::line().startsWith(QStringLiteral("Version 0.1 (")));
}

QTEST_GUILESS_MAIN(TestPanelRules)
#include "tst_PanelRules.moc"
