/*
 * Checks that a callback given to FirstFrameWatch runs once, when its window first draws or goes
 * away undrawn, and not at all once its context object has ended.
 */
#include "FirstFrameWatch.h"

#include <QQuickWindow>
#include <QTest>

#include <memory>

class TestFirstFrameWatch : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstFrame()
    {
        QQuickWindow window;
        QObject context;
        int runs = 0;
        FirstFrameWatch::whenDrawn(&window, &context, [&runs] { ++runs; });
        QTest::qWait(50);
        QCOMPARE(runs, 0); // not shown, nothing drawn
        window.resize(64, 64);
        window.show();
        QTRY_COMPARE(runs, 1);
        window.update();
        // Leaves time for a second frame, which would raise the count to 2 if the callback were
        // still connected.
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    void runsWhenTheWindowGoesUndrawn()
    {
        auto window = std::make_unique<QQuickWindow>();
        QObject context;
        int runs = 0;
        FirstFrameWatch::whenDrawn(window.get(), &context, [&runs] { ++runs; });
        window.reset();
        QCOMPARE(runs, 1);
        QTest::qWait(50);
        QCOMPARE(runs, 1);

        // With no window the callback runs before whenDrawn returns, so the count is 2 straight
        // away.
        FirstFrameWatch::whenDrawn(nullptr, &context, [&runs] { ++runs; });
        QCOMPARE(runs, 2);
    }

    void neverRunsAfterItsContextEnds()
    {
        QQuickWindow window;
        int runs = 0;
        {
            QObject context;
            FirstFrameWatch::whenDrawn(&window, &context, [&runs] { ++runs; });
        }
        // The context is already destroyed here, so the first frame must find nothing to run.
        window.resize(64, 64);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestFirstFrameWatch)
#include "tst_FirstFrameWatch.moc"
