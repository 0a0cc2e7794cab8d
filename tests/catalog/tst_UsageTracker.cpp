/*
 * Checks a tracker that keeps each app's launch times in a defaults file and turns them into a
 * score. The recording, restart and score tests each build a UserDefaults over a file in their own
 * temporary home and hand it to a UsageTracker. The restart tests close that pair in an inner
 * scope and open a second one on the same file, so what they read has been through the disk. Times
 * are passed in, never taken from the clock, and are compared as seconds since the epoch.
 */
#include "PropertyList.h"
#include "TempHome.h"
#include "UsageTracker.h"
#include "UserDefaults.h"

#include <QTest>

namespace {

// Fixed and in UTC, so neither the day of the run nor the machine's time zone changes a result.
const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
const QString mail = QStringLiteral("/Applications/Mail.app");

// The key is a plain path, and the item's url is made from it. The score test stores its launches
// under the same path, which is how item and history meet.
LaunchItem item(const QString& key, QList<QDateTime> usedDates = {}, qint64 useCount = 0)
{
    LaunchItem app;
    app.url = QUrl::fromLocalFile(key);
    app.name = QStringLiteral("App");
    app.usedDates = std::move(usedDates);
    app.useCount = useCount;
    return app;
}

// The history holds seconds as doubles. Whole seconds of this size fit a double exactly, so the
// tests can compare times for equality.
double seconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

class TestUsageTracker : public QObject {
    Q_OBJECT

private slots:
    // Offsets in seconds from the first launch of one app.
    void recordKeepsAGapOfFiveMinutes_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("recorded");
        QTest::newRow("299 s apart") << QList<int>{0, 299} << 1;
        // The limit itself counts as far enough: 300 s is recorded, 299 s is not.
        QTest::newRow("300 s apart") << QList<int>{0, 300} << 2;
        QTest::newRow("clock set back") << QList<int>{0, -3600} << 2;
        // Traced: 0 is recorded, and -3600 too because it lies before it. -3500 is only 100 s
        // after -3600 and is dropped; -3300 is exactly 300 s after it and is recorded, which makes
        // three. Measured from 0 instead, -3500 would have counted as well.
        QTest::newRow("after a set-back clock, the gap counts from the newest") << QList<int>{0, -3600, -3500, -3300}
                                                                                << 3;
    }

    void recordKeepsAGapOfFiveMinutes()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, recorded);
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        UsageTracker usage(defaults);
        for (int offset : offsets)
            usage.record(mail, start.addSecs(offset));
        QCOMPARE(usage.history().value(mail).size(), recorded);
    }

    void keepsTheNewestFortyAndSurvivesARestart()
    {
        TempHome home;
        {
            UserDefaults defaults(home.paths().userDefaultsFile());
            UsageTracker usage(defaults);
            // The launches lie exactly 300 s apart, so the gap rule drops none of them. The 41st
            // pushes out the one at offset 0, which leaves offsets 300 to 12000.
            for (int i = 0; i < 41; ++i)
                usage.record(mail, start.addSecs(i * 300));
            const QList<double> times = usage.history().value(mail);
            QCOMPARE(times.size(), 40);
            QCOMPARE(times.first(), seconds(start.addSecs(300)));
            QCOMPARE(times.last(), seconds(start.addSecs(40 * 300)));
        }
        // The first defaults and tracker are destroyed by now, so these values can only come from
        // the file.
        UserDefaults reopened(home.paths().userDefaultsFile());
        const UsageTracker usage(reopened);
        QCOMPARE(usage.history().value(mail).size(), 40);
        QCOMPARE(usage.history().value(mail).last(), seconds(start.addSecs(40 * 300)));
    }

    // Thousands of apps with forty launches each are more values than a list
    // from outside may hold; every one of them is kept, and so are the
    // settings stored beside them.
    void aLargeHistorySurvivesALaunchAndARestart()
    {
        TempHome home;
        const QString file = home.paths().userDefaultsFile();
        const auto appKey = [](int app) { return QStringLiteral("/Applications/App %1.app").arg(app); };
        // Launches an hour apart, shifted by the app's number in seconds. No two apps share a
        // list, so a mix-up between them would show, and the shift stays below 3600, so it never
        // reaches the next launch.
        const auto timesOf = [](int app) {
            QList<double> times;
            for (int launch = 0; launch < UsageTracker::keptPerApp; ++launch)
                times.append(seconds(start.addDays(-30)) + launch * 3600 + app);
            return times;
        };
        QVariantMap stored;
        for (int app = 0; app < 3000; ++app) {
            const QList<double> times = timesOf(app);
            stored.insert(appKey(app), QVariantList(times.cbegin(), times.cend()));
        }
        // Written straight to disk rather than through a tracker, so that the first start already
        // meets 3000 times 40, or 120000, values.
        const QVariantMap domain{{UsageTracker::defaultsKey, stored}, {QStringLiteral("iconSize"), 80.0}};
        QVERIFY(PropertyList::writeFile(file, domain, PropertyList::Format::binary));
        {
            UserDefaults defaults(file);
            UsageTracker usage(defaults);
            QCOMPARE(usage.history().size(), 3000);
            // The history has to be stored again with one app more, as mail is not among the 3000.
            // A history cut short while reading would be lost for good at this point.
            usage.record(mail, start);
        }
        UserDefaults reopened(file);
        QCOMPARE(reopened.doubleValue(QStringLiteral("iconSize")), 80.0);
        const UsageTracker usage(reopened);
        QCOMPARE(usage.history().size(), 3001);
        QCOMPARE(usage.history().value(appKey(2999)), timesOf(2999));
        QCOMPARE(usage.history().value(mail), QList<double>{seconds(start)});
    }

    void malformedEntriesDropOnlyTheirApp()
    {
        // One bad value costs an app its whole list: Text.app is dropped although its first time
        // is good. Whole numbers are accepted beside doubles, while a bool is not taken for a
        // number and NaN is refused.
        const QVariantMap stored{
            {mail, QVariantList{1.5e9, qint64(1600000000)}},
            {"/Applications/Text.app", QVariantList{1.5e9, QStringLiteral("yesterday")}},
            {"/Applications/Bool.app", QVariantList{true}},
            {"/Applications/NaN.app", QVariantList{qQNaN()}},
            {"/Applications/Notes.app", QStringLiteral("not a list")},
        };
        const UsageTracker::History history = UsageTracker::historyFrom(stored);
        QCOMPARE(history, (UsageTracker::History{{mail, {1.5e9, 1.6e9}}}));
        QVERIFY(UsageTracker::historyFrom(QVariantList{1.0}).isEmpty());
        QVERIFY(UsageTracker::historyFrom(QVariant()).isEmpty());
    }

    void score_data()
    {
        // A use this old weighs half as much as one made at the moment of scoring.
        const QDateTime tenDaysAgo = start.addDays(-10);
        QTest::addColumn<QList<QDateTime>>("usedDates");
        QTest::addColumn<qint64>("useCount");
        QTest::addColumn<QList<int>>("launchesSecondsAgo");
        QTest::addColumn<double>("expected");
        QTest::newRow("one use ten days old") << QList{tenDaysAgo} << qint64(0) << QList<int>{} << 0.5;
        QTest::newRow("and nine uses counted") << QList{tenDaysAgo} << qint64(9) << QList<int>{} << 0.75;
        // The count only strengthens dated uses, as from 0.5 to 0.75 in the row above; alone it
        // adds nothing.
        QTest::newRow("a count without dates scores nothing") << QList<QDateTime>{} << qint64(50) << QList<int>{} << 0.0;
        QTest::newRow("a use in the future weighs as now") << QList{start.addDays(3)} << qint64(0) << QList<int>{} << 1.0;
        QTest::newRow("a negative count counts as none") << QList{start} << qint64(-7) << QList<int>{} << 1.0;
        QTest::newRow("a launch here weighs 0.6") << QList<QDateTime>{} << qint64(0) << QList<int>{0} << 0.6;
        QTest::newRow("a launch in the future weighs as now") << QList<QDateTime>{} << qint64(0) << QList<int>{-86400}
                                                              << 0.6;
        // The dated use gives 0.5. The launch is 864000 s, also ten days, old, so its 0.6 is
        // halved to 0.3, and the sum is 0.8.
        QTest::newRow("both parts add up") << QList{tenDaysAgo} << qint64(0) << QList<int>{864000} << 0.8;
    }

    void score()
    {
        QFETCH(QList<QDateTime>, usedDates);
        QFETCH(qint64, useCount);
        QFETCH(QList<int>, launchesSecondsAgo);
        QFETCH(double, expected);
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        QVariantList times;
        for (int ago : launchesSecondsAgo)
            times.append(seconds(start.addSecs(-ago)));
        // Stored before the tracker below is built on these defaults. Rows without launches store
        // an empty list for the app.
        defaults.set(UsageTracker::defaultsKey, QVariantMap{{mail, times}});

        const double score = UsageTracker(defaults).score(item(mail, usedDates, useCount), start);
        // The tolerance is absolute because one row expects 0.0, where the relative comparison of
        // QCOMPARE is of little use.
        QVERIFY2(qAbs(score - expected) < 1e-9, qPrintable(QString::number(score)));
    }
};

QTEST_GUILESS_MAIN(TestUsageTracker)
#include "tst_UsageTracker.moc"
