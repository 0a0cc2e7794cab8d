/*
 * Checks the arithmetic that places launcher icons on a page, from an area size and a set of
 * inputs to columns, rows, gaps, bands and slot centres. Tables of expected numbers cover common
 * sizes, and slotAt() is tested as the inverse of slotCenter(). Metrics built from LaunchSettings
 * must equal those built from plain inputs. The last table feeds in sizes, icons and counts that
 * are zero, negative, infinite or not a number, and requires finite results and slots that stay on
 * the page.
 */
#include "GridMetrics.h"
#include "LaunchSettings.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Allows whole input sets to be stored in test columns, so a row can carry any mix of icon, names
// and grid counts.
Q_DECLARE_METATYPE(GridMetrics::Inputs)

namespace {

// Leaves the column and row counts at their defaults, so GridMetrics picks them from the area and
// the icon.
GridMetrics::Inputs automatic(bool showNames, double icon = 128)
{
    GridMetrics::Inputs inputs;
    inputs.iconSize = icon;
    inputs.showNames = showNames;
    return inputs;
}

GridMetrics::Inputs displayGrid(qint64 columns, qint64 rows, double icon)
{
    GridMetrics::Inputs inputs;
    // These values are wrong on purpose for the rows that use them: if the global 3 x 3 or the
    // icon of 200 leaked through, the expected counts and gaps would not match.
    inputs.columns = 3;  // the global grid, which a display's own grid replaces
    inputs.rows = 3;
    inputs.iconSize = 200;
    inputs.displayGrid = DisplayGrid{columns, rows, icon};
    return inputs;
}

bool isFinite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Both reach the layout as a size, an icon or a point. Comparisons with a NaN are false, so a
// plain range check can let it through, which is why it gets rows of its own.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestGridMetrics : public QObject {
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void slotUnderPoint_data();
    void slotUnderPoint();
    void fromSettings();
    void equality();
    void boundedOnBadInput_data();
    void boundedOnBadInput();
};

void TestGridMetrics::geometry_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<GridMetrics::Inputs>("inputs");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("columnGap");
    QTest::addColumn<double>("rowSpacing");
    QTest::addColumn<double>("originX");
    QTest::addColumn<double>("topBand");
    QTest::addColumn<double>("bottomBand");
    QTest::addColumn<QSizeF>("pitch");
    QTest::addColumn<QPointF>("firstCentre");
    QTest::addColumn<QPointF>("lastCentre");

    // Worked through: with names a cell is 184 x 162 for an icon of 128. The bands leave 900 - 110
    // - 60 = 730, and three rows use 486, so two spacings share 244, 122 each. An even spread
    // would put centres 1080 / 6 = 180 apart, less than a cell, so the gap is held at 8 and the
    // pitch becomes 192. The seven cells and six gaps take 1336, leaving 52 on each side.
    QTest::newRow("1440x900 names") << QSizeF(1440, 900) << automatic(true) << 7 << 3 << 8.0 << 122.0 << 52.0
                                    << 110.0 << 60.0 << QSizeF(192, 284) << QPointF(144, 81)
                                    << QPointF(1296, 649);
    // Without names a cell is 140 high, so four rows fit: 730 - 560 = 170 over three spacings. The
    // first centre moves up from 81 to 70, half a cell, as y is counted from the top of the grid
    // and not of the area.
    QTest::newRow("1440x900 no names") << QSizeF(1440, 900) << automatic(false) << 7 << 4 << 8.0 << 170.0 / 3
                                       << 52.0 << 110.0 << 60.0 << QSizeF(192, 128 + 12 + 170.0 / 3)
                                       << QPointF(144, 70) << QPointF(1296, 660);
    // Here the bands grow with the height, 0.12 and 0.06 of 1080. Columns spread freely: the first
    // centre is at 1920 / 8 = 240 and the last at 1680, so the pitch is 1440 / 6 = 240 and the gap
    // 240 - 184 = 56.
    QTest::newRow("1920x1080 names") << QSizeF(1920, 1080) << automatic(true) << 7 << 4 << 56.0 << 79.2 << 148.0
                                     << 129.6 << 64.8 << QSizeF(240, 241.2) << QPointF(240, 81)
                                     << QPointF(1680, 804.6);
    QTest::newRow("1920x1080 no names") << QSizeF(1920, 1080) << automatic(false) << 7 << 5 << 56.0 << 46.4
                                        << 148.0 << 129.6 << 64.8 << QSizeF(240, 186.4) << QPointF(240, 70)
                                        << QPointF(1680, 815.6);
    QTest::newRow("1100x760 names") << QSizeF(1100, 760) << automatic(true) << 5 << 3 << 22.25 << 52.0 << 45.5
                                    << 110.0 << 60.0 << QSizeF(206.25, 214) << QPointF(137.5, 81)
                                    << QPointF(962.5, 509);
    QTest::newRow("1100x760 no names") << QSizeF(1100, 760) << automatic(false) << 5 << 3 << 22.25 << 85.0
                                       << 45.5 << 110.0 << 60.0 << QSizeF(206.25, 225) << QPointF(137.5, 70)
                                       << QPointF(962.5, 520);
    // A count of 0 means automatic, so only the rows are fixed. With an icon of 96 a cell is 130
    // high: five take 650 of 730, and four spacings of 20 share the rest.
    QTest::newRow("display grid: automatic columns, 5 rows")
        << QSizeF(1440, 900) << displayGrid(0, 5, 96) << 7 << 5 << 28.0 << 20.0 << 104.0 << 110.0 << 60.0
        << QSizeF(180, 150) << QPointF(180, 65) << QPointF(1260, 665);
    // Nine columns keep the same outer centres, 240 and 1680, and divide the 1440 between them by
    // eight, giving a pitch of 180.
    QTest::newRow("display grid: 9 x 4") << QSizeF(1920, 1080) << displayGrid(9, 4, 80) << 9 << 4 << 44.0
                                         << 143.2 << 172.0 << 129.6 << 64.8 << QSizeF(180, 257.2)
                                         << QPointF(240, 57) << QPointF(1680, 828.6);
}

void TestGridMetrics::geometry()
{
    QFETCH(QSizeF, size);
    QFETCH(GridMetrics::Inputs, inputs);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(double, columnGap);
    QFETCH(double, rowSpacing);
    QFETCH(double, originX);
    QFETCH(double, topBand);
    QFETCH(double, bottomBand);
    QFETCH(QSizeF, pitch);
    QFETCH(QPointF, firstCentre);
    QFETCH(QPointF, lastCentre);

    const GridMetrics metrics(size, inputs);

    QCOMPARE(metrics.columns(), columns);
    QCOMPARE(metrics.rows(), rows);
    // QCOMPARE allows a small relative error for doubles, so values such as 170.0 / 3 need not
    // match to the last bit.
    QCOMPARE(metrics.columnGap(), columnGap);
    QCOMPARE(metrics.rowSpacing(), rowSpacing);
    QCOMPARE(metrics.originX(), originX);
    QCOMPARE(metrics.topBand(), topBand);
    QCOMPARE(metrics.bottomBand(), bottomBand);
    QCOMPARE(metrics.pitch(), pitch);
    QCOMPARE(metrics.slotCenter(0), firstCentre);
    // Slots count along a row first, so the last one, 20 on a 7 x 3 page, is the bottom right
    // cell.
    QCOMPARE(metrics.slotCenter(metrics.perPage() - 1), lastCentre);
}

void TestGridMetrics::slotUnderPoint_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("slot");

    // 1440 x 900 with names: 7 x 3, origin 52, pitch 192 x 284, gap 8, row spacing 122.
    QTest::newRow("first cell centre") << QPointF(144, 81) << 0;
    // One pitch right and one down is column 1, row 1: slot 1 * 7 + 1 = 8.
    QTest::newRow("second column, second row") << QPointF(144 + 192, 81 + 284) << 8;
    // The second cell starts at 52 + 192 = 244 and the gap is 8, so from 240 on a point counts as
    // its own. At 239.5 it still belongs to the first cell.
    QTest::newRow("half a gap before a cell belongs to it") << QPointF(52 + 192 - 4, 10) << 1;
    QTest::newRow("just before that belongs to the cell before") << QPointF(52 + 192 - 4.5, 10) << 0;
    // Row 2 starts at 568 and takes half the spacing of 122 above it, so y = 507 is the first
    // point that gives slot 2 * 7 = 14.
    QTest::newRow("half a row spacing above row 2") << QPointF(144, 2 * 284 - 61) << 14;
    QTest::newRow("far left and above") << QPointF(-5000, -5000) << 0;
    QTest::newRow("far right, top row") << QPointF(99999, 0) << 6;
    QTest::newRow("far left, below") << QPointF(-1, 99999) << 14;
    QTest::newRow("far right and below") << QPointF(1e12, 1e12) << 20;
    // A coordinate that is not a number falls back to the first column or row, while an infinite
    // one is held to the nearest edge.
    QTest::newRow("not a number") << QPointF(notANumber, notANumber) << 0;
    QTest::newRow("infinitely far") << QPointF(inf, -inf) << 6;
}

void TestGridMetrics::slotUnderPoint()
{
    QFETCH(QPointF, point);
    QFETCH(int, slot);

    const GridMetrics metrics(QSizeF(1440, 900), automatic(true));
    QCOMPARE(metrics.slotAt(point), slot);
    // Every in-page slot's centre hits that slot.
    for (int i = 0; i < metrics.perPage(); ++i)
        QCOMPARE(metrics.slotAt(metrics.slotCenter(i)), i);
}

void TestGridMetrics::fromSettings()
{
    // The defaults file lives under a temporary home, so the first comparison sees untouched
    // settings and not those of the user running the test.
    TempHome home;
    UserDefaults defaults(home.paths().userDefaultsFile());
    LaunchSettings settings(defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s));
    const QSizeF size(1920, 1080);

    // Untouched settings must give the same layout as an icon of 128 with names and automatic
    // counts.
    QCOMPARE(GridMetrics(size, settings), GridMetrics(size, automatic(true)));

    settings.setColumns(6);
    settings.setRows(2);
    settings.setShowNames(false);
    QCOMPARE(GridMetrics(size, settings).columns(), 6);
    QCOMPARE(GridMetrics(size, settings).rows(), 2);

    // The active display's own grid supplies columns, rows and icon; names stay global.
    settings.setDisplayGrids({{u"DISPLAY-1"_s, DisplayGrid{0, 5, 96}}});
    // Storing a grid for a display is not enough: it applies once that display is the active one.
    settings.setActiveDisplay(u"DISPLAY-1"_s);
    const GridMetrics perDisplay(size, settings);
    QCOMPARE(perDisplay.columns(), GridMetrics::automaticColumns(1920, 96));
    QCOMPARE(perDisplay.rows(), 5);
    QCOMPARE(perDisplay.icon(), 96.0);
    // Names were switched off globally above and a display grid has no such field, so the global
    // choice still holds.
    QCOMPARE(perDisplay.showNames(), false);
}

void TestGridMetrics::equality()
{
    const QSizeF size(1440, 900);
    QCOMPARE(GridMetrics(size, automatic(true)), GridMetrics(size, automatic(true)));
    QVERIFY(GridMetrics(size, automatic(true)) != GridMetrics(size, automatic(false)));
    QVERIFY(GridMetrics(size, automatic(true)) != GridMetrics(QSizeF(1440, 901), automatic(true)));
}

void TestGridMetrics::boundedOnBadInput_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<GridMetrics::Inputs>("inputs");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    GridMetrics::Inputs huge = automatic(true);
    // Neither count fits an int. The low 32 bits of 1 << 40 are all zero, so cutting the value
    // down before limiting it would give 0 rows instead of the maximum.
    huge.columns = std::numeric_limits<qint64>::max();
    huge.rows = qint64(1) << 40;

    // Areas with no usable size still get the smallest automatic grid, 4 x 3, so a page always has
    // slots.
    QTest::newRow("empty area") << QSizeF(0, 0) << automatic(true) << 4 << 3;
    QTest::newRow("tiny area") << QSizeF(1, 1) << automatic(false) << 4 << 3;
    QTest::newRow("negative area") << QSizeF(-800, -600) << automatic(true) << 4 << 3;
    QTest::newRow("infinite area") << QSizeF(inf, inf) << automatic(true) << 7 << 5;
    QTest::newRow("area not a number") << QSizeF(notANumber, notANumber) << automatic(true) << 4 << 3;
    // An icon that is not finite gives the same 7 x 3 as the icon of 128 on this area.
    QTest::newRow("icon not a number") << QSizeF(1440, 900) << automatic(true, notANumber) << 7 << 3;
    QTest::newRow("icon infinite") << QSizeF(1440, 900) << automatic(true, inf) << 7 << 3;
    // A cell is 56 wider than its icon (184 for 128), so an icon of -56 used as it stands would
    // make the cell width zero and spoil any division by it.
    QTest::newRow("icon -56") << QSizeF(1440, 900) << automatic(true, -56) << 7 << 5;
    QTest::newRow("icon huge") << QSizeF(1440, 900) << automatic(true, 1e300) << 4 << 3;
    QTest::newRow("huge stored counts") << QSizeF(1440, 900) << huge << GridMetrics::maximumColumns
                                        << GridMetrics::maximumRows;
    QTest::newRow("huge display grid") << QSizeF(1440, 900) << displayGrid(1'000'000'000'000, 1'000'000, notANumber)
                                       << GridMetrics::maximumColumns << GridMetrics::maximumRows;
}

void TestGridMetrics::boundedOnBadInput()
{
    QFETCH(QSizeF, size);
    QFETCH(GridMetrics::Inputs, inputs);
    QFETCH(int, columns);
    QFETCH(int, rows);

    const GridMetrics metrics(size, inputs);
    QCOMPARE(metrics.columns(), columns);
    QCOMPARE(metrics.rows(), rows);
    // Without at least one slot, perPage() - 1 below would be -1 and no slot could satisfy the
    // range check.
    QVERIFY(metrics.perPage() >= 1);
    for (double value : {metrics.icon(), metrics.columnGap(), metrics.rowSpacing(), metrics.originX(),
                         metrics.topBand(), metrics.bottomBand(), metrics.pitch().width(), metrics.pitch().height()})
        QVERIFY2(std::isfinite(value), qPrintable(QString::number(value)));
    // The gaps keep their minimum of 8 and 10 even where the cells do not fit the area; the page
    // then overflows rather than letting cells overlap.
    QVERIFY(metrics.columnGap() >= 8);
    QVERIFY(metrics.rowSpacing() >= 10);
    QVERIFY(isFinite(metrics.slotCenter(metrics.perPage() - 1)));
    for (const QPointF& p : {QPointF(0, 0), QPointF(-inf, inf), QPointF(notANumber, 3), QPointF(1e300, -1e300)}) {
        const int slot = metrics.slotAt(p);
        QVERIFY(slot >= 0 && slot < metrics.perPage());
    }
}

QTEST_GUILESS_MAIN(TestGridMetrics)
#include "tst_GridMetrics.moc"
