/*
 * Finds out when a scene counts as settled by reporting frames by hand and moving a
 * ManualScheduler forward. The three durations given to SceneSettle are the least wait, the quiet
 * time after the last frame and the most it will wait; the callback marks the moment it is done.
 * The last test repeats this with a real window and the system scheduler, where time actually
 * passes.
 */
#include "ManualScheduler.h"
#include "QmlSnippetView.h"
#include "SceneSettle.h"

#include <QTest>

using namespace std::chrono_literals;

using std::chrono::milliseconds;

class TestSceneSettle : public QObject {
    Q_OBJECT

private slots:
    // (frames drawn every 40 ms until, least wait) -> (settled after); quiet
    // 300 ms, most 3 s.
    void waitsForTheLastFrameThenAQuietWhile_data()
    {
        QTest::addColumn<milliseconds>("framesUntil");
        QTest::addColumn<milliseconds>("least");
        QTest::addColumn<milliseconds>("settledAfter");

        // The single frame falls at 0 ms, so the quiet is over at 300 ms and the least wait
        // decides.
        QTest::newRow("a still scene waits the least") << 40ms << 600ms << 600ms;
        // The last frame falls at 1160 ms; 300 ms of quiet end at 1460 ms, and the next check is
        // at 1500 ms.
        QTest::newRow("an animation outlasting the least") << 1200ms << 600ms << 1500ms;
        QTest::newRow("an endless animation: the most") << 10000ms << 600ms << 3000ms;
        // Quiet is not counted before a first frame, so the least wait does not end this one.
        QTest::newRow("no frame ever drawn: the most") << 0ms << 600ms << 3000ms;
    }
    void waitsForTheLastFrameThenAQuietWhile()
    {
        QFETCH(milliseconds, framesUntil);
        QFETCH(milliseconds, least);
        QFETCH(milliseconds, settledAfter);

        ManualScheduler clock;
        const QDateTime start = clock.now();
        QDateTime settledAt;
        auto* settle = new SceneSettle(clock, {least, 300ms, 3000ms}, [&] { settledAt = clock.now(); });
        // The limit of 5 s lies beyond the most of 3 s, so a callback that never comes fails the
        // check below instead of hanging. The pointer is not used again once the callback has run.
        for (milliseconds t = 0ms; t < 5s && settledAt.isNull(); t += 10ms) {
            if (t < framesUntil && t.count() % 40 == 0) {
                settle->frameStarted();
                settle->frameShown();
            }
            clock.advance(10ms);
        }
        QVERIFY(!settledAt.isNull());
        // Checked every 50 ms.
        const qint64 after = start.msecsTo(settledAt);
        // The 60 ms of leeway cover one check period and one 10 ms step of the clock.
        QVERIFY2(after >= settledAfter.count() && after < settledAfter.count() + 60, qPrintable(QString::number(after)));
    }

    // A frame begun but not yet shown (a slow one) keeps the scene unsettled.
    void aFrameBeingDrawnIsNotQuiet()
    {
        ManualScheduler clock;
        bool settled = false;
        auto* settle = new SceneSettle(clock, {0ms, 300ms, 3000ms}, [&] { settled = true; });
        settle->frameStarted();
        settle->frameShown();
        clock.advance(100ms);
        settle->frameStarted();
        // Far more than 300 ms pass with the second frame open; its quiet starts when it is shown,
        // at 1100 ms, and is over before 1500 ms.
        clock.advance(1000ms);
        QVERIFY(!settled);
        settle->frameShown();
        clock.advance(400ms);
        QVERIFY(settled);
    }

    // One whose image never comes holds the scene back only so long.
    void aFrameThatNeverShowsCountsAsDoneAfterAWhile()
    {
        ManualScheduler clock;
        bool settled = false;
        auto* settle = new SceneSettle(clock, {0ms, 300ms, 8000ms}, [&] { settled = true; });
        settle->frameStarted();
        // The open frame is given up between 1900 and 2100 ms, well before the most of 8 s could
        // be the cause.
        clock.advance(1900ms);
        QVERIFY(!settled);
        clock.advance(200ms);
        QVERIFY(settled);
    }

    // On a real window: a slide that outlasts the least wait is taken at its end.
    void waitsForAWindowsAnimationToEnd()
    {
        QmlSnippetView view(R"(
import QtQuick
Rectangle {
    width: 200
    height: 100
    color: "black"
    Rectangle {
        objectName: "box"
        width: 20
        height: 20
        NumberAnimation on x { from: 0; to: 180; duration: 1200 }
    }
}
)");
        QVERIFY(view.showAndWait());
        // The box moves from 0 to 180, so a negative value means the callback has not run yet.
        qreal boxAtTheEnd = -1;
        SceneSettle::await(&view, Scheduler::system(), {200ms, 300ms, 8000ms},
                           [&] { boxAtTheEnd = view.item("box")->x(); });
        // Longer than the 8 s most, so even a scene that never goes quiet gets its callback in
        // time.
        QTRY_VERIFY_WITH_TIMEOUT(boxAtTheEnd >= 0, 10000);
        QCOMPARE(boxAtTheEnd, 180.0);
    }
};

QTEST_MAIN(TestSceneSettle)
#include "tst_SceneSettle.moc"
