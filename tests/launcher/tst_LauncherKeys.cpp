/*
 * Checks the launcher's keyboard rules as plain functions, with no window or event loop involved.
 * Page keys pass through two stages: PageKeys::target() turns a key and its modifiers into a
 * requested page, and PageKeys::turn() clamps that request and decides whether a turn happens at
 * all. escapeStep() picks the one level that Escape should undo, and OptionKey::heldAfter() works
 * out from a key event whether Alt is now down by itself. Apart from the Escape test, the cases
 * sit in data tables paired with a short test function.
 */
#include "EscapeStep.h"
#include "OptionKey.h"
#include "PageKeys.h"

#include <QTest>

Q_DECLARE_METATYPE(EscapeStep)
Q_DECLARE_METATYPE(OpenLevels)

class LauncherKeysTest : public QObject {
    Q_OBJECT

private slots:
    void pageKeys_data();
    void pageKeys();
    void turnsClampAndStopAtTheEnds_data();
    void turnsClampAndStopAtTheEnds();
    void escapeStepsBackOneLevelAtATime();
    void optionCountsOnlyAlone_data();
    void optionCountsOnlyAlone();
};

void LauncherKeysTest::pageKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("target");  // -100: not a page key

    // No case here can ask for this page, so it is free to mark "no target". pageKeys() compares
    // with the literal -100, so the two must change together.
    const int none = -100;
    // On page 2 of 5.
    QTest::newRow("Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers() << 0;
    // Pages count from 0, so the last of five is 4.
    QTest::newRow("End") << int(Qt::Key_End) << Qt::KeyboardModifiers() << 4;
    // One back from page 2. The paging keys and Command with an arrow all move relative to the
    // current page, while Home and End are absolute.
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << 3;
    // On macOS Qt reports the Command key as ControlModifier, which is why the row names differ
    // from the code.
    QTest::newRow("Command-Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
    QTest::newRow("Command-Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << 3;
    // Qt can set the keypad flag by itself, on macOS for the arrow keys for instance, so it must
    // be ignored when modifiers are compared.
    QTest::newRow("keypad flag does not matter") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    // Command has to be the only real modifier; adding Shift turns the combination into something
    // else.
    QTest::newRow("Command-Right with Shift passes")
        << int(Qt::Key_Right) << (Qt::ControlModifier | Qt::ShiftModifier) << none;
    QTest::newRow("plain Right passes: the screen's selection") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << none;
    QTest::newRow("Alt-Left passes") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << none;
    QTest::newRow("Shift-Page Down passes") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ShiftModifier) << none;
    // Command is accepted with the arrows alone. Home, End and the paging keys want no modifier.
    QTest::newRow("Command-Home passes") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << none;
    QTest::newRow("Return passes") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << none;
    QTest::newRow("a letter passes") << int(Qt::Key_A) << Qt::KeyboardModifiers() << none;
}

void LauncherKeysTest::pageKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, target);

    const auto found = PageKeys::target(key, modifiers, 2, 5);
    // An unhandled key must give an empty optional, so that the caller can tell it apart from a
    // request for page 0.
    if (target == -100)
        QVERIFY(!found);
    else
        QCOMPARE(found, std::optional(target));
}

void LauncherKeysTest::turnsClampAndStopAtTheEnds_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("landing");  // -1: beep, no turn

    // Five pages.
    QTest::newRow("Page Down on the last page beeps") << 5 << 4 << -1;
    // The request -1 clamps to 0, which is the page already shown, so there is nowhere to turn. In
    // the same way 5 clamps to 4 on the last page.
    QTest::newRow("Page Up on the first page beeps") << -1 << 0 << -1;
    QTest::newRow("Home on the first page beeps") << 0 << 0 << -1;
    QTest::newRow("End from the first page") << 4 << 0 << 4;
    // 9 clamps to 4, and since that differs from page 2 it counts as a turn. Only a clamped result
    // equal to the current page gives the beep.
    QTest::newRow("beyond the end clamps") << 9 << 2 << 4;
    QTest::newRow("before the start clamps") << -3 << 2 << 0;
}

void LauncherKeysTest::turnsClampAndStopAtTheEnds()
{
    QFETCH(int, requested);
    QFETCH(int, page);
    QFETCH(int, landing);

    const auto turn = PageKeys::turn(requested, page, 5);
    // The table can't hold an empty optional in an int column, so a negative landing stands for
    // one.
    QCOMPARE(turn, landing < 0 ? std::nullopt : std::optional(landing));
}

void LauncherKeysTest::escapeStepsBackOneLevelAtATime()
{
    // Everything open at once: each press undoes the innermost level.
    OpenLevels levels{true, true, true, true, true, true};
    const QList<EscapeStep> expected{EscapeStep::closeDialog,  EscapeStep::closeSettings,  EscapeStep::leaveEditing,
                                     EscapeStep::closeFolder,  EscapeStep::clearSelection, EscapeStep::clearSearch,
                                     EscapeStep::hide};
    QList<EscapeStep> steps;
    // Seven presses for six open levels: the last one finds nothing left to undo and hides the
    // launcher.
    for (int press = 0; press < expected.size(); ++press) {
        const EscapeStep step = escapeStep(levels);
        steps.append(step);
        // Plays the part of the launcher by clearing the flag that belongs to the step.
        // escapeStep() only reads the levels, so without this each press would return the same
        // answer.
        switch (step) {
        case EscapeStep::closeDialog: levels.dialog = false; break;
        case EscapeStep::closeSettings: levels.settingsTab = false; break;
        case EscapeStep::leaveEditing: levels.editing = false; break;
        case EscapeStep::closeFolder: levels.folder = false; break;
        case EscapeStep::clearSelection: levels.selection = false; break;
        case EscapeStep::clearSearch: levels.searching = false; break;
        // Nothing is left to clear, and this is the last press.
        case EscapeStep::hide: break;
        }
    }
    QCOMPARE(steps, expected);

    // A dialog over a search: the dialog, then the search, then the launcher.
    QCOMPARE(escapeStep({.dialog = true, .searching = true}), EscapeStep::closeDialog);
    QCOMPARE(escapeStep({.searching = true}), EscapeStep::clearSearch);
    QCOMPARE(escapeStep({}), EscapeStep::hide);
    // Edit mode with a folder open: edit mode first.
    QCOMPARE(escapeStep({.editing = true, .folder = true}), EscapeStep::leaveEditing);
}

void LauncherKeysTest::optionCountsOnlyAlone_data()
{
    // Stored as int to keep the column type simple; the test function casts it back to
    // QEvent::Type.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("held");

    // The window system's report of its own key leaves the flag out on
    // press and in on release.
    QTest::newRow("Alt pressed") << int(QEvent::KeyPress) << int(Qt::Key_Alt) << Qt::KeyboardModifiers() << true;
    // Counting the pressed key in again must not matter when the flag is already there.
    QTest::newRow("Alt pressed, flag already in") << int(QEvent::KeyPress) << int(Qt::Key_Alt)
                                                  << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    // The flags still contain Alt, but the released key has to be taken out, which leaves nothing
    // held.
    QTest::newRow("Alt released") << int(QEvent::KeyRelease) << int(Qt::Key_Alt)
                                  << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    // With the pressed key added, the set is Alt and Shift, so Alt isn't alone.
    QTest::newRow("Alt with Shift") << int(QEvent::KeyPress) << int(Qt::Key_Alt)
                                    << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    // Taking the released Shift out of Alt and Shift leaves Alt by itself, so releasing the other
    // key makes Option count again.
    QTest::newRow("Shift released, Alt stays") << int(QEvent::KeyRelease) << int(Qt::Key_Shift)
                                               << (Qt::AltModifier | Qt::ShiftModifier) << true;
    // Control is not in the flags yet, but it is the key being pressed, so the set becomes Alt and
    // Control.
    QTest::newRow("Ctrl pressed while Alt held") << int(QEvent::KeyPress) << int(Qt::Key_Control)
                                                 << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    // A letter is no modifier and leaves the set as reported: just Alt.
    QTest::newRow("a letter with Alt") << int(QEvent::KeyPress) << int(Qt::Key_A)
                                       << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("nothing") << int(QEvent::KeyPress) << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
}

void LauncherKeysTest::optionCountsOnlyAlone()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, held);

    QCOMPARE(OptionKey::heldAfter(QEvent::Type(type), key, modifiers), held);
}

// These tests need only a core application, so they can run without a display.
QTEST_GUILESS_MAIN(LauncherKeysTest)
#include "tst_LauncherKeys.moc"
