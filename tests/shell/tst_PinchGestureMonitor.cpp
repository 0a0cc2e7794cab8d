/*
 * Checks the detection of four-finger pinches and spreads, from raw contact records to gestures
 * delivered on the GUI thread, and the reading of the system's own pinch setting. One helper
 * builds the records and another plays a list of them into a recogniser, whose state carries over
 * from frame to frame. The monitor tests replace the hardware with a fake that stores the
 * callbacks, so a test can call them itself from a second thread. The setting test writes property
 * lists into a temporary home and compares the answer.
 */
#include "Paths.h"
#include "PinchGestureMonitor.h"
#include "PinchRecognizer.h"
#include "PropertyList.h"
#include "SystemPinchGesture.h"
#include "TempHome.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cmath>
#include <cstring>

using Gesture = PinchRecognizer::Gesture;
using Gestures = QList<Gesture>;

namespace {

// Contact records in the devices' layout: n fingers evenly on a circle of
// the given radius (the spread) around (0.5, 0.5).
QByteArray frame(int fingers, float radius)
{
    // The filler is deliberately not zero: a float read from outside the position fields comes out
    // at about 3.4e38 and spoils the spread. With no fingers the array is empty and the loop, with
    // its division, is skipped.
    QByteArray records(fingers * PinchRecognizer::recordSize, '\x7f');
    for (int i = 0; i < fingers; ++i) {
        // Four fingers at radius 0.2 land on (0.7, 0.5), (0.5, 0.7), (0.3, 0.5) and (0.5, 0.3).
        // Their mean is the centre, so each is 0.2 away from it.
        const double angle = 2 * M_PI * i / fingers;
        const float x = 0.5f + radius * float(std::cos(angle));
        const float y = 0.5f + radius * float(std::sin(angle));
        char* record = records.data() + i * PinchRecognizer::recordSize + PinchRecognizer::positionOffset;
        // Copied bytewise, because a position inside a record need not be aligned for a float.
        std::memcpy(record, &x, sizeof x);
        std::memcpy(record + sizeof x, &y, sizeof y);
    }
    return records;
}

struct Frame {
    int fingers;
    float spread;
};

// The recogniser belongs to the caller and keeps its state, so a test can split one sequence over
// several calls.
Gestures recognise(PinchRecognizer& recognizer, const QList<Frame>& frames)
{
    Gestures gestures;
    for (const Frame& f : frames) {
        const QByteArray records = frame(f.fingers, f.spread);
        if (const auto gesture = recognizer.frame(records.constData(), f.fingers))
            gestures.append(*gesture);
    }
    return gestures;
}

class FakeDevices final : public MultitouchDevices {
public:
    bool isAvailable() const override { return available; }
    QList<Device> devices() override { return list; }
    void registerCallback(Device device, FrameCallback callback) override { callbacks[device] = std::move(callback); }
    void start(Device device) override { started.append(device); }
    // Starting appends without checking, so a device started twice is listed twice and a size
    // check notices it. Stopping removes every entry of the device.
    void stop(Device device) override { started.removeAll(device); }

    bool available = true;
    QList<Device> list{1, 2};
    QHash<Device, FrameCallback> callbacks;
    QList<Device> started;
};

} // namespace

// Makes the list usable as a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Frame>)

class TestPinchGestureMonitor : public QObject {
    Q_OBJECT

private slots:
    void recogniser_data()
    {
        QTest::addColumn<QList<Frame>>("frames");
        QTest::addColumn<Gestures>("gestures");
        // The first frame sets the starting spread. 0.15 / 0.20 = 0.75 is not enough, 0.11 / 0.20
        // = 0.55 is below 0.6 and fires.
        QTest::newRow("pinch 0.20 to 0.11") << QList<Frame>{{4, 0.20f}, {4, 0.15f}, {4, 0.11f}} << Gestures{Gesture::pinch};
        QTest::newRow("one gesture per sequence")
            << QList<Frame>{{4, 0.20f}, {4, 0.11f}, {4, 0.05f}, {4, 0.40f}} << Gestures{Gesture::pinch};
        QTest::newRow("spread 0.10 to 0.16") << QList<Frame>{{4, 0.10f}, {4, 0.16f}} << Gestures{Gesture::spread};
        // The limits themselves do not fire: 0.1875 / 0.3125 is 0.6 here, and 0.1875 / 0.125 is
        // 1.5 in the next row.
        QTest::newRow("ratio 0.6 exactly") << QList<Frame>{{4, 0.3125f}, {4, 0.1875f}} << Gestures{};
        QTest::newRow("ratio 1.5 exactly") << QList<Frame>{{4, 0.125f}, {4, 0.1875f}} << Gestures{};
        QTest::newRow("three fingers") << QList<Frame>{{3, 0.20f}, {3, 0.05f}, {3, 0.40f}} << Gestures{};
        // The three-finger frame discards the start at 0.20, so 0.11 becomes the new one and 0.12
        // / 0.11 is about 1.09. Measured against 0.20, the 0.11 would have been a pinch.
        QTest::newRow("three fingers end a sequence")
            << QList<Frame>{{4, 0.20f}, {3, 0.05f}, {4, 0.11f}, {4, 0.12f}} << Gestures{};
        // Ratios of 0.1 and 30 pass both limits, yet nothing fires: a start as tight as 0.01 is
        // too small to measure from.
        QTest::newRow("bunched start") << QList<Frame>{{4, 0.01f}, {4, 0.001f}, {4, 0.30f}} << Gestures{};
        // Going from four fingers to five keeps the sequence and its start, so 0.11 is still
        // measured against 0.20.
        QTest::newRow("a fifth finger joins") << QList<Frame>{{4, 0.20f}, {5, 0.11f}} << Gestures{Gesture::pinch};
        QTest::newRow("lift and put back: new start")
            << QList<Frame>{{4, 0.20f}, {3, 0.20f}, {4, 0.11f}, {4, 0.10f}} << Gestures{};
        QTest::newRow("a new sequence fires again")
            << QList<Frame>{{4, 0.20f}, {4, 0.11f}, {0, 0}, {4, 0.10f}, {4, 0.16f}}
            << Gestures{Gesture::pinch, Gesture::spread};
    }

    void recogniser()
    {
        QFETCH(QList<Frame>, frames);
        QFETCH(Gestures, gestures);
        PinchRecognizer recognizer;
        QCOMPARE(recognise(recognizer, frames), gestures);
    }

    void aNullFrameEndsTheSequence()
    {
        PinchRecognizer recognizer;
        recognise(recognizer, {{4, 0.20f}});
        // A null pointer gives no gesture even with a count of 4, and it drops the start at 0.20.
        // The next 0.11 therefore begins afresh.
        QVERIFY(!recognizer.frame(nullptr, 4));
        QCOMPARE(recognise(recognizer, {{4, 0.11f}, {4, 0.10f}}), Gestures{});
    }

    void eachRecogniserKeepsItsOwnSequence()
    {
        PinchRecognizer first;
        PinchRecognizer second;
        recognise(first, {{4, 0.20f}});
        // If the two shared a start, 0.11 against 0.20 would fire a pinch here. Measured from its
        // own 0.10 it is only 1.1.
        QCOMPARE(recognise(second, {{4, 0.10f}, {4, 0.11f}}), Gestures{});
        QCOMPARE(recognise(first, {{4, 0.11f}}), Gestures{Gesture::pinch});
    }

    void gesturesFromTheDevicesThreadArriveOnTheGuiThread()
    {
        FakeDevices devices;
        PinchGestureMonitor monitor(devices);
        Gestures received;
        QList<QThread*> threads;
        monitor.onGesture = [&](Gesture gesture) {
            received.append(gesture);
            threads.append(QThread::currentThread());
        };
        monitor.setEnabled(true);
        QCOMPARE(devices.started, (QList<MultitouchDevices::Device>{1, 2}));

        QThread* deviceThread = QThread::create([&] {
            for (const Frame& f : QList<Frame>{{4, 0.20f}, {4, 0.11f}, {2, 0}, {4, 0.10f}, {4, 0.16f}}) {
                // The records live for one pass of the loop, so the callback must be done with the
                // bytes when it returns.
                const QByteArray records = frame(f.fingers, f.spread);
                devices.callbacks[1](records.constData(), f.fingers);
            }
        });
        deviceThread->start();
        // wait() blocks this thread without running its event loop, so queued gestures cannot
        // arrive before the check that none has.
        QVERIFY(deviceThread->wait(5000));
        delete deviceThread;
        QCOMPARE(received, Gestures{});  // not yet: queued to the GUI thread
        QTRY_COMPARE(received, (Gestures{Gesture::pinch, Gesture::spread}));
        QCOMPARE(threads, (QList<QThread*>{QThread::currentThread(), QThread::currentThread()}));
    }

    void startsOnceAndStops()
    {
        FakeDevices devices;
        PinchGestureMonitor monitor(devices);
        monitor.setEnabled(true);
        monitor.setEnabled(true);
        QCOMPARE(devices.started.size(), 2);
        monitor.setEnabled(false);
        QVERIFY(devices.started.isEmpty());
        QVERIFY(!monitor.isRunning());
    }

    void withoutDevicesItStaysOffAndDropsNothing()
    {
        FakeDevices devices;
        devices.available = false;
        PinchGestureMonitor monitor(devices);
        monitor.setEnabled(true);
        QVERIFY(!monitor.isRunning());
        // The wish to be enabled is kept apart from whether the monitor is really running.
        QVERIFY(monitor.isEnabled());

        PinchGestureMonitor system;
        system.setEnabled(true);
        QVERIFY(!system.isRunning());
    }

    void systemPinchSetting_data()
    {
        QTest::addColumn<QVariant>("trackpad");
        QTest::addColumn<QVariant>("bluetooth");
        QTest::addColumn<QVariant>("dock");
        QTest::addColumn<bool>("enabled");
        // An invalid variant means that the file is not written at all.
        const QVariant missing;
        QTest::newRow("absent") << missing << missing << missing << false;
        QTest::newRow("2, dock missing") << QVariant(qint64(2)) << missing << missing << true;
        QTest::newRow("2 in the bluetooth domain") << missing << QVariant(qint64(2)) << missing << true;
        QTest::newRow("0 then 2") << QVariant(qint64(0)) << QVariant(qint64(2)) << missing << true;
        QTest::newRow("2, dock off") << QVariant(qint64(2)) << missing << QVariant(false) << false;
        QTest::newRow("2, dock on") << QVariant(qint64(2)) << missing << QVariant(true) << true;
        // A dock value of the wrong type is ignored: the number 0 is not taken for false, and the
        // result is the same as with the key missing.
        QTest::newRow("2, dock not a Boolean") << QVariant(qint64(2)) << missing << QVariant(qint64(0)) << true;
        QTest::newRow("0 in both") << QVariant(qint64(0)) << QVariant(qint64(0)) << missing << false;
        QTest::newRow("a text 2") << QVariant(QStringLiteral("2")) << missing << missing << false;
    }

    void systemPinchSetting()
    {
        QFETCH(QVariant, trackpad);
        QFETCH(QVariant, bluetooth);
        QFETCH(QVariant, dock);
        QFETCH(bool, enabled);
        TempHome home;
        const Paths& paths = home.paths();
        QDir().mkpath(paths.userPreferences());
        const auto write = [&](const QString& domain, const QString& key, const QVariant& value) {
            // A failed QVERIFY marks the test as failed but returns only from this lambda.
            if (value.isValid())
                QVERIFY(PropertyList::writeFile(paths.userPreferences() + u'/' + domain + u".plist"_qs,
                                                QVariantMap{{key, value}}, PropertyList::Format::binary));
        };
        write(u"com.apple.AppleMultitouchTrackpad"_qs, u"TrackpadFourFingerPinchGesture"_qs, trackpad);
        write(u"com.apple.driver.AppleBluetoothMultitouch.trackpad"_qs, u"TrackpadFourFingerPinchGesture"_qs, bluetooth);
        write(u"com.apple.dock"_qs, u"showLaunchpadGestureEnabled"_qs, dock);
        QCOMPARE(SystemPinchGesture::isEnabled(paths), enabled);
    }
};

QTEST_GUILESS_MAIN(TestPinchGestureMonitor)
#include "tst_PinchGestureMonitor.moc"
