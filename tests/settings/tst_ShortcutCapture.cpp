/*
 * Checks how a key press becomes the stored shortcut, first as a plain decision and then through a
 * whole recording. The table test feeds X key codes, Qt keys and Qt modifiers to decide() and
 * compares the outcome, key code and modifier mask. The other tests drive a ShortcutCapture bound
 * to a settings object: keys count after start() or toggle(), and the result is read from the
 * settings, the button text and the message. PanelServices::shortcutRegistered is shared between
 * tests, so it is reset after each one.
 */
#include "PanelServices.h"
#include "SettingsFixture.h"
#include "ShortcutCapture.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ShortcutCapture::Outcome)

namespace {

// X key codes of the physical keys (evdev code + 8).
constexpr int xEscape = 9;
constexpr int xK = 45;
constexpr int xSpace = 65;
constexpr int xF5 = 71;
constexpr int xDigit1 = 10;
constexpr int xSlash = 61;
constexpr int xLeftShift = 50;
constexpr int xLeftSuper = 133;

struct RecorderFixture : SettingsFixture {
    ShortcutCapture capture;

    // The settings object belongs to the base class, so it is built before capture and destroyed
    // after it, and the pointer stays valid as long as capture lives.
    RecorderFixture() { capture.setSettingsObject(&settings); }
};

} // namespace

class TestShortcutCapture : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and data row. A test may leave a lambda here that
    // captures its own local fixture by reference, and that would dangle in the next test.
    void cleanup() { PanelServices::shortcutRegistered = {}; }
    void decidesEachKey_data();
    void decidesEachKey();
    void recordsOptionCommandK();
    void escapeKeepsTheOldShortcut();
    void plainLetterIsRefusedAndRecordingGoesOn();
    void refusedKeyHintEndsWithTheRecording_data();
    void refusedKeyHintEndsWithTheRecording();
    void clearingShowsRecordShortcut();
    void shortcutTheSystemRefusesIsNotKept();
};

void TestShortcutCapture::decidesEachKey_data()
{
    QTest::addColumn<int>("xKeyCode");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<ShortcutCapture::Outcome>("outcome");
    QTest::addColumn<quint32>("keyCode");
    QTest::addColumn<quint32>("masks");
    using O = ShortcutCapture::Outcome;
    // Kept as int, like the key casts below, because QtTest checks that a value's type matches its
    // column; an enum or flags value would not fit an int column.
    const int meta = Qt::MetaModifier, alt = Qt::AltModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // X code 45 becomes key code 40. The mask adds option 0x800 and command 0x100 to give 0x900;
    // the next row adds control 0x1000 and shift 0x200 to give 0x1200.
    QTest::newRow("option command K") << xK << int(Qt::Key_K) << (alt | meta) << O::recorded << 40u << 0x900u;
    QTest::newRow("control shift space") << xSpace << int(Qt::Key_Space) << (ctrl | shift) << O::recorded << 49u
                                         << 0x1200u;
    QTest::newRow("F5 alone") << xF5 << int(Qt::Key_F5) << 0 << O::recorded << 96u << 0u;
    // Escape cancels even with Meta held, and the next row shows that the Qt key is enough when
    // the X key code is 0.
    QTest::newRow("escape") << xEscape << int(Qt::Key_Escape) << meta << O::cancelled << 0u << 0u;
    QTest::newRow("escape without key code") << 0 << int(Qt::Key_Escape) << 0 << O::cancelled << 0u << 0u;
    QTest::newRow("plain letter") << xK << int(Qt::Key_K) << 0 << O::refused << 40u << 0u;
    // With Shift the Qt key is the typed symbol, here the exclamation mark, while X code 10 still
    // names the physical digit key and maps to 18. Shift alone does not make a typing key
    // acceptable.
    QTest::newRow("shift digit") << xDigit1 << int(Qt::Key_Exclam) << shift << O::refused << 18u << 0x200u;
    QTest::newRow("plain space") << xSpace << int(Qt::Key_Space) << 0 << O::refused << 49u << 0u;
    QTest::newRow("plain punctuation") << xSlash << int(Qt::Key_Slash) << 0 << O::refused << 44u << 0u;
    QTest::newRow("shift alone") << xLeftShift << int(Qt::Key_Shift) << shift << O::ignored << 0u << 0u;
    QTest::newRow("super alone") << xLeftSuper << int(Qt::Key_Super_L) << meta << O::ignored << 0u << 0u;
    QTest::newRow("key without counterpart") << 255 << int(Qt::Key_unknown) << meta << O::ignored << 0u << 0u;
}

void TestShortcutCapture::decidesEachKey()
{
    QFETCH(int, xKeyCode);
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(ShortcutCapture::Outcome, outcome);
    QFETCH(quint32, keyCode);
    QFETCH(quint32, masks);
    const ShortcutCapture::Decision decision =
        ShortcutCapture::decide(quint32(xKeyCode), qtKey, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(decision.outcome, outcome);
    // Cancelled and ignored rows carry zeros as fillers, so the shortcut is compared only where
    // decide() has a key to report.
    if (outcome == ShortcutCapture::Outcome::recorded || outcome == ShortcutCapture::Outcome::refused) {
        QCOMPARE(decision.shortcut.keyCode, keyCode);
        QCOMPARE(decision.shortcut.modifiers, masks);
    }
}

void TestShortcutCapture::recordsOptionCommandK()
{
    RecorderFixture fixture;
    int activationCallbacks = 0;
    fixture.settings.onActivationChange = [&] { ++activationCallbacks; };
    QVERIFY(!fixture.capture.keyPressed(xK, Qt::Key_K, Qt::AltModifier | Qt::MetaModifier));  // not recording

    fixture.capture.toggle();
    QVERIFY(fixture.capture.isRecording());
    QCOMPARE(fixture.capture.buttonText(), u"Type shortcut…"_s);
    QVERIFY(!fixture.capture.showsClear());
    QVERIFY(fixture.capture.keyPressed(xK, Qt::Key_K, Qt::AltModifier | Qt::MetaModifier));

    QVERIFY(!fixture.capture.isRecording());
    QCOMPARE(fixture.settings.shortcut(), std::optional(Shortcut{40, 0x900}));
    QCOMPARE(fixture.capture.buttonText(), u"⌥⌘K"_s);
    QVERIFY(fixture.capture.showsClear());
    // The callback was attached before the press made outside a recording, so a count of 1 also
    // shows that this press changed nothing.
    QCOMPARE(activationCallbacks, 1);
    QCOMPARE(Shortcut::fromJsonBytes(fixture.defaults.object(u"shortcut"_s).toByteArray()),
             std::optional(Shortcut{40, 0x900}));
}

void TestShortcutCapture::escapeKeepsTheOldShortcut()
{
    RecorderFixture fixture;
    fixture.capture.start();
    QVERIFY(fixture.capture.keyPressed(xEscape, Qt::Key_Escape, 0));  // swallowed
    QVERIFY(!fixture.capture.isRecording());
    QCOMPARE(fixture.settings.shortcut(), std::optional(LaunchSettings::defaultShortcut));
    QCOMPARE(fixture.capture.buttonText(), u"⇧⌘Space"_s);
}

void TestShortcutCapture::plainLetterIsRefusedAndRecordingGoesOn()
{
    RecorderFixture fixture;
    fixture.capture.start();
    // A refused key is still swallowed: keyPressed returns true, recording stays on, and the
    // message names the combination.
    QVERIFY(fixture.capture.keyPressed(xK, Qt::Key_K, Qt::ShiftModifier));
    QVERIFY(fixture.capture.isRecording());
    QVERIFY(fixture.capture.message().contains(u"⇧K"_s));
    QCOMPARE(fixture.settings.shortcut(), std::optional(LaunchSettings::defaultShortcut));

    QVERIFY(fixture.capture.keyPressed(xLeftSuper, Qt::Key_Super_L, Qt::MetaModifier));
    QVERIFY(fixture.capture.isRecording());
    QVERIFY(fixture.capture.keyPressed(xK, Qt::Key_K, Qt::ControlModifier));
    QCOMPARE(fixture.settings.shortcut(), std::optional(Shortcut{40, Shortcut::control}));
    QVERIFY(fixture.capture.message().isEmpty());
}

void TestShortcutCapture::refusedKeyHintEndsWithTheRecording_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("escape") << u"escape"_s;
    QTest::newRow("record button") << u"toggle"_s;
    QTest::newRow("recorder leaves") << u"stop"_s;
}

void TestShortcutCapture::refusedKeyHintEndsWithTheRecording()
{
    QFETCH(QString, ending);
    RecorderFixture fixture;
    fixture.capture.start();
    fixture.capture.keyPressed(xK, Qt::Key_K, 0);
    QVERIFY(!fixture.capture.message().isEmpty());
    if (ending == u"escape"_s)
        fixture.capture.keyPressed(xEscape, Qt::Key_Escape, 0);
    else if (ending == u"toggle"_s)
        fixture.capture.toggle();
    else
        fixture.capture.stop();
    QVERIFY(!fixture.capture.isRecording());
    QCOMPARE(fixture.capture.message(), QString());
}

void TestShortcutCapture::clearingShowsRecordShortcut()
{
    RecorderFixture fixture;
    // Clearing stores no shortcut at all, which differs from going back to the default.
    fixture.capture.clear();
    QCOMPARE(fixture.settings.shortcut(), std::nullopt);
    QCOMPARE(fixture.capture.buttonText(), u"Record Shortcut"_s);
    QVERIFY(!fixture.capture.showsClear());
}

void TestShortcutCapture::shortcutTheSystemRefusesIsNotKept()
{
    RecorderFixture fixture;
    // The system takes only the default shortcut.
    PanelServices::shortcutRegistered = [&] { return fixture.settings.shortcut() == LaunchSettings::defaultShortcut; };
    // The hook above looks at the stored shortcut, so it says no only while another one than the
    // default is stored. Finding the default afterwards means the old value was put back.
    fixture.capture.start();
    fixture.capture.keyPressed(xK, Qt::Key_K, Qt::AltModifier | Qt::MetaModifier);
    QCOMPARE(fixture.settings.shortcut(), std::optional(LaunchSettings::defaultShortcut));
    QCOMPARE(fixture.capture.buttonText(), u"⇧⌘Space"_s);
    QVERIFY(fixture.capture.message().contains(u"⌥⌘K couldn't be set"_s));
}

QTEST_GUILESS_MAIN(TestShortcutCapture)
#include "tst_ShortcutCapture.moc"
