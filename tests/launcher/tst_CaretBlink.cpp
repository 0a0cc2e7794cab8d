#include "CaretBlink.h"
#include "ManualScheduler.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestCaretBlink : public QObject {
    Q_OBJECT

private slots:
    // Shown at once, off and on every half second, then shown for good.
    void blinksThenHoldsStill()
    {
        ManualScheduler clock;
        CaretBlink caret(clock, 1000ms);
        caret.setActive(true);
        QVERIFY(caret.isVisible());
        clock.advance(500ms);
        QVERIFY(!caret.isVisible());
        clock.advance(500ms);
        QVERIFY(caret.isVisible());
        clock.advance(CaretBlink::blinkingFor);
        QVERIFY(caret.isVisible());
        QCOMPARE(clock.pendingCount(), 0);
        QSignalSpy changes(&caret, &CaretBlink::visibleChanged);
        clock.advance(60s);
        QCOMPARE(changes.count(), 0);
    }

    // A key in the dark half of a blink shows the caret and blinks anew, for the full while.
    void aKeyShowsTheCaretAndBlinksAgain()
    {
        ManualScheduler clock;
        CaretBlink caret(clock, 1000ms);
        caret.setActive(true);
        clock.advance(9500ms);
        QVERIFY(!caret.isVisible());
        caret.restart();
        QVERIFY(caret.isVisible());
        clock.advance(500ms);
        QVERIFY(!caret.isVisible());
        clock.advance(CaretBlink::blinkingFor - 1000ms);
        QVERIFY(clock.pendingCount() > 0);
        clock.advance(1000ms);
        QVERIFY(caret.isVisible());
        QCOMPARE(clock.pendingCount(), 0);
    }

    void hiddenWhileInactive()
    {
        ManualScheduler clock;
        CaretBlink caret(clock, 1000ms);
        caret.restart();
        QVERIFY(!caret.isVisible());
        QCOMPARE(clock.pendingCount(), 0);
        caret.setActive(true);
        caret.setActive(false);
        QVERIFY(!caret.isVisible());
        QCOMPARE(clock.pendingCount(), 0);
    }

    // The desktop may ask for a caret that never blinks.
    void noFlashTimeNeverBlinks()
    {
        ManualScheduler clock;
        CaretBlink caret(clock, 0ms);
        caret.setActive(true);
        QVERIFY(caret.isVisible());
        QCOMPARE(clock.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCaretBlink)
#include "tst_CaretBlink.moc"
