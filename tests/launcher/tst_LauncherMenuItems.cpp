/*
 * Builds the launcher menu from different inputs and compares it with expected text.
 * LauncherMenuItems::build() returns a tree of items, and menuText() flattens it to one string per
 * top-level entry, with "-" for a separator, ">" before children and a tick on checked ones. The
 * tests address entries by position, so adding or moving a menu entry shifts the indexes used
 * here.
 */
#include "LauncherMenuItems.h"
#include "MenuText.h"

#include <QTest>

namespace {

using Input = LauncherMenuItems::Input;

// Leaves the remaining fields at their defaults, so the sort rows differ in nothing but mode and
// direction.
Input with(SortMode mode, bool ascending)
{
    Input input;
    input.sortMode = mode;
    input.sortAscending = ascending;
    return input;
}

} // namespace

// Qt Test can only store the type in a data column and fetch it back once it is a known metatype.
Q_DECLARE_METATYPE(LauncherMenuItems::Input)

class TestLauncherMenuItems : public QObject {
    Q_OBJECT

private slots:
    void wholeMenuWithoutSelection()
    {
        // An empty input means custom order, full screen and paged navigation, with neither
        // editing nor a selection. "Deselect All" is therefore absent from the list.
        QCOMPARE(menuText(LauncherMenuItems::build({})),
                 QStringList({"Settings…", "Edit Apps", "-",
                              "Sort By > ✓Custom | Name > Ascending | Descending | Date Added > Ascending | Descending"
                              " | Last Opened > Ascending | Descending",
                              "-", "Display Mode > ✓Full Screen | Window", "Navigation > ✓By Page | Scrolling", "-",
                              "Rearrange Layout > Default | By Name | By Category", "-", "Check for Updates…", "-",
                              "Restart", "Quit"}));
    }

    void selectionAndEditModeChangeTheirItems()
    {
        Input input;
        input.isEditing = true;
        input.hasSelection = true;
        input.style = PresentationStyle::window;
        input.scroll = ScrollStyle::vertical;
        const QStringList lines = menuText(LauncherMenuItems::build(input));
        QCOMPARE(lines.at(1), QStringLiteral("Done Editing"));
        // Takes entries 5 to 10. "Deselect All" joins the group of "Rearrange Layout", ahead of
        // the separator, so entries before it keep their positions.
        QCOMPARE(lines.mid(5, 6), QStringList({"Display Mode > Full Screen | ✓Window", "Navigation > By Page | ✓Scrolling",
                                               "-", "Rearrange Layout > Default | By Name | By Category",
                                               "Deselect All", "-"}));
    }

    void sortCheckmarks_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("sortSection");

        // Custom order has no direction: although ascending is false, no "Descending" gets a tick.
        QTest::newRow("custom, descending kept") << with(SortMode::custom, false)
            << "Sort By > ✓Custom | Name > Ascending | Descending | Date Added > Ascending | Descending"
               " | Last Opened > Ascending | Descending";
        // Both the mode and its direction are ticked, and the same directions under the other
        // modes stay plain.
        QTest::newRow("name ascending") << with(SortMode::name, true)
            << "Sort By > Custom | ✓Name > ✓Ascending | Descending | Date Added > Ascending | Descending"
               " | Last Opened > Ascending | Descending";
        QTest::newRow("date added descending") << with(SortMode::dateAdded, false)
            << "Sort By > Custom | Name > Ascending | Descending | ✓Date Added > Ascending | ✓Descending"
               " | Last Opened > Ascending | Descending";
        QTest::newRow("last opened ascending") << with(SortMode::lastOpened, true)
            << "Sort By > Custom | Name > Ascending | Descending | Date Added > Ascending | Descending"
               " | ✓Last Opened > ✓Ascending | Descending";
    }

    void sortCheckmarks()
    {
        QFETCH(Input, input);
        QFETCH(QString, sortSection);
        QCOMPARE(menuText(LauncherMenuItems::build(input)).at(3), sortSection);
    }

    void commandsCarryWhatTheyChoose()
    {
        const QList<MenuItem> items = LauncherMenuItems::build({});
        // Entry 3 is "Sort By", whose children start with Custom and Name, so index 2 is Date
        // Added. Its child 1 is "Descending".
        const MenuItem& dateAdded = items.at(3).children.at(2);
        // The command carries the direction and the argument carries the mode, so both parts are
        // needed to tell the choices apart.
        QCOMPARE(dateAdded.children.at(1).command, QStringLiteral("sortDescending"));
        QCOMPARE(dateAdded.children.at(1).argument, QStringLiteral("dateAdded"));
        QCOMPARE(items.at(5).children.at(1).argument, QStringLiteral("window"));
        QCOMPARE(items.at(6).children.at(1).argument, QStringLiteral("vertical"));
        QCOMPARE(items.first().shortcut, QStringLiteral("Ctrl+,"));
        QCOMPARE(items.last().shortcut, QStringLiteral("Ctrl+Q"));
        // Looks at the top level only, separators included; submenu items are not visited.
        for (const MenuItem& item : items)
            QVERIFY(item.enabled);
    }
};


QTEST_GUILESS_MAIN(TestLauncherMenuItems)
#include "tst_LauncherMenuItems.moc"
