/*
 * Checks that holders of the same key share one grab, and that key codes and modifiers translate
 * between the virtual and the X side. FakeKeyGrabber records grab calls and delivers strokes by
 * hand. A registration returned by add keeps its grab alive, and destroying it gives up that
 * share.
 */
#include "FakeKeyGrabber.h"
#include "SharedKeyGrabs.h"
#include "VirtualKeyCodes.h"

#include <QTest>

class TestSharedKeyGrabs : public QObject {
    Q_OBJECT

private slots:
    void holdsOneGrabPerKeyUntilTheLastHolderGoes()
    {
        FakeKeyGrabber grabber;
        SharedKeyGrabs grabs(grabber);
        auto first = grabs.add(65, 0x41, [](const KeyStroke&) {});
        auto second = grabs.add(65, 0x41, [](const KeyStroke&) {});
        auto other = grabs.add(65, 0x01, [](const KeyStroke&) {});
        QVERIFY(first && second && other);
        // Three registrations cover two different combinations, 65 with 0x41 and 65 with 0x01, so
        // the grabber is asked twice.
        QCOMPARE(grabber.grabCalls, 2);
        QCOMPARE(grabs.grabCount(), 2);

        first.reset();
        QVERIFY(grabber.isHeld(65, 0x41));
        QCOMPARE(grabber.ungrabCalls, 0);
        second.reset();
        QVERIFY(!grabber.isHeld(65, 0x41));
        QVERIFY(grabber.isHeld(65, 0x01));
        QCOMPARE(grabs.grabCount(), 1);
    }

    void aRefusedGrabHoldsNothing()
    {
        FakeKeyGrabber grabber;
        grabber.refused.insert(FakeKeyGrabber::key(70, 0));
        SharedKeyGrabs grabs(grabber);
        QVERIFY(!grabs.add(70, 0, [](const KeyStroke&) {}));
        QCOMPARE(grabs.grabCount(), 0);
        // Once the refusal is lifted the same key can be added, which shows that the failed
        // attempt left no entry behind that would block or skip a new grab.
        grabber.refused.clear();
        const auto registration = grabs.add(70, 0, [](const KeyStroke&) {});
        QVERIFY(registration);
        QCOMPARE(grabs.grabCount(), 1);
    }

    void strokesReachEveryHolderOfTheirKeyWhateverCapsLock()
    {
        FakeKeyGrabber grabber;
        SharedKeyGrabs grabs(grabber);
        int f4 = 0;
        int shiftF4 = 0;
        auto a = grabs.add(70, 0, [&](const KeyStroke&) { ++f4; });
        auto b = grabs.add(70, 0, [&](const KeyStroke&) { ++f4; });
        auto c = grabs.add(70, VirtualKeyCodes::xShift, [&](const KeyStroke&) { ++shiftF4; });
        grabber.deliver({70, 0, true, false});
        grabber.deliver({70, VirtualKeyCodes::xLock, true, false});
        // Two strokes reach two holders each, which makes 4. The second carries the lock bit,
        // which is ignored in matching, while shift still tells the two combinations apart.
        QCOMPARE(f4, 4);
        QCOMPARE(shiftF4, 0);
        grabber.deliver({70, VirtualKeyCodes::xShift | VirtualKeyCodes::xLock, true, false});
        QCOMPARE(shiftF4, 1);
    }

    void aHolderMayLetGoWhileItsStrokeIsDelivered()
    {
        FakeKeyGrabber grabber;
        SharedKeyGrabs grabs(grabber);
        std::unique_ptr<SharedKeyGrabs::Registration> registration;
        // The callback destroys the registration it belongs to while it is still running. Delivery
        // must therefore not rely on the entry, or on the stored callback, outliving the call.
        registration = grabs.add(70, 0, [&](const KeyStroke&) { registration.reset(); });
        grabber.deliver({70, 0, true, false});
        QVERIFY(!registration);
        QCOMPARE(grabs.grabCount(), 0);
    }

    void keyCodeTable_data()
    {
        QTest::addColumn<quint32>("virtualCode");
        QTest::addColumn<quint32>("xCode");
        // 0 is a real virtual code, so a key without a counterpart is reported by an empty
        // optional rather than by zero.
        QTest::newRow("A") << 0u << 38u;
        QTest::newRow("space") << 49u << 65u;
        QTest::newRow("F4") << 118u << 70u;
        QTest::newRow("F1") << 122u << 67u;
        QTest::newRow("return") << 36u << 36u;
        QTest::newRow("escape") << 53u << 9u;
        QTest::newRow("left arrow") << 123u << 113u;
        QTest::newRow("keypad 5") << 87u << 84u;
    }

    void keyCodeTable()
    {
        QFETCH(quint32, virtualCode);
        QFETCH(quint32, xCode);
        QCOMPARE(VirtualKeyCodes::xKeyCode(virtualCode), std::optional<quint32>(xCode));
        QCOMPARE(VirtualKeyCodes::virtualKeyCode(xCode), std::optional<quint32>(virtualCode));
    }

    void everyMappedKeyTranslatesBack()
    {
        QSet<quint32> xCodes;
        for (quint32 code = 0; code < 256; ++code) {
            if (const auto x = VirtualKeyCodes::xKeyCode(code)) {
                // Two virtual codes sharing an X code could not both translate back; the message
                // names the second one.
                QVERIFY2(!xCodes.contains(*x), qPrintable(QString::number(code)));
                xCodes.insert(*x);
                QCOMPARE(VirtualKeyCodes::virtualKeyCode(*x), std::optional<quint32>(code));
            }
        }
        QVERIFY(!VirtualKeyCodes::xKeyCode(177));
    }

    void modifiers()
    {
        using namespace VirtualKeyCodes;
        QCOMPARE(xModifiers(0x100 | 0x200), quint16(xMod4 | xShift));
        // The extra 0x1 adds nothing to the result.
        QCOMPARE(xModifiers(0x800 | 0x1000 | 0x1), quint16(xMod1 | xControl));
        QCOMPARE(eventFlags(xShift | xLock), flagShift | flagAlphaShift);
        QCOMPARE(eventFlags(xControl | xMod1 | xMod4), flagControl | flagOption | flagCommand);
        // A bit without a matching flag is dropped.
        QCOMPARE(eventFlags(0x10), quint64(0));
    }
};

QTEST_GUILESS_MAIN(TestSharedKeyGrabs)
#include "tst_SharedKeyGrabs.moc"
