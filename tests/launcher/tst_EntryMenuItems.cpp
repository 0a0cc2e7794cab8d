/*
 * Checks which menu lines EntryMenuItems::build yields for apps, folders and search shortcuts, and
 * in which order. Each row of the table packs an entry with its surroundings (selection,
 * containing folder, displayed apps, system prefix, dock) into one Input, and the built menu is
 * turned into text lines for comparison. A separate test covers how selected keys are resolved to
 * displayed apps. Everything works on constant values, so no row depends on another.
 */
#include "AppRecordFixture.h"
#include "EntryMenuItems.h"
#include "LaunchStore.h"
#include "MenuText.h"

#include <QTest>

namespace {

// Clock and Chess below lie under this prefix and the other three apps do not; that split decides
// whether the Trash line is enabled.
const QString systemPrefix = QStringLiteral("/System/");
const LaunchItem editor = appRecord(QStringLiteral("/Applications/Editor.app"));
const LaunchItem notes = appRecord(QStringLiteral("/Applications/Notes.app"));
const LaunchItem mail = appRecord(QStringLiteral("/Applications/Mail.app"));
const LaunchItem clockApp = appRecord(QStringLiteral("/System/Applications/Clock.app"));
const LaunchItem chess = appRecord(QStringLiteral("/System/Applications/Chess.app"));
// This order is the display order that selectedApps must reproduce.
const QList<LaunchItem> displayed{editor, notes, mail, clockApp, chess};
const QUuid folderID = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));

// The defaults describe the plainest case: nothing selected, an entry outside a folder, and no
// dock reading the list.
EntryMenuItems::Input input(const LaunchEntry& entry, const QStringList& selected = {},
                            std::optional<QUuid> folder = std::nullopt, bool dock = false)
{
    return {entry, folder, QSet<QString>(selected.cbegin(), selected.cend()), displayed, systemPrefix, dock};
}

QStringList keys(const QList<LaunchItem>& apps)
{
    QStringList list;
    for (const LaunchItem& app : apps)
        list.append(app.key());
    return list;
}

} // namespace

// QTest stores table values in QVariant, so Input must be a known metatype for addColumn and
// QFETCH. The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(EntryMenuItems::Input)

class TestEntryMenuItems : public QObject {
    Q_OBJECT

private slots:
    void menus_data()
    {
        QTest::addColumn<EntryMenuItems::Input>("input");
        QTest::addColumn<QStringList>("expected");

        const QStringList appMenu{"Open", "Show in Finder", "-", "Rename…", "Hide", "-", "Move to Trash…", "Edit Apps"};
        QTest::newRow("app in the grid") << input(LaunchEntry::app(editor)) << appMenu;
        // Being in an ordinary folder adds "Remove from Folder" after "Hide". The next row shows
        // that the Most Used folder does not add it.
        QTest::newRow("app in a folder")
            << input(LaunchEntry::app(editor), {}, folderID)
            << QStringList{"Open", "Show in Finder", "-", "Rename…", "Hide", "Remove from Folder", "-",
                           "Move to Trash…", "Edit Apps"};
        QTest::newRow("app in the Most Used folder") << input(LaunchEntry::app(editor), {}, LaunchStore::mostUsedID) << appMenu;
        // The Trash line stays in place for a system app but is marked off, so the menu keeps its
        // shape.
        QTest::newRow("system app")
            << input(LaunchEntry::app(clockApp))
            << QStringList{"Open", "Show in Finder", "-", "Rename…", "Hide", "-", "Move to Trash…(off)", "Edit Apps"};
        QTest::newRow("app where a dock reads the list")
            << input(LaunchEntry::app(editor), {}, std::nullopt, true)
            << QStringList{"Open", "Show in Finder", "-", "Rename…", "Add to Dock", "Hide", "-", "Move to Trash…",
                           "Edit Apps"};
        // A selection holding just the clicked app still gives the single-app menu, and so does a
        // selection that leaves the clicked app out.
        QTest::newRow("only this app selected") << input(LaunchEntry::app(editor), {editor.key()}) << appMenu;
        QTest::newRow("others selected, not this one")
            << input(LaunchEntry::app(editor), {notes.key(), mail.key()}) << appMenu;

        const QStringList batchOfThree{"Open 3 Apps", "New Folder with 3 Apps", "Hide 3 Apps", "-",
                                       "Move 3 Apps to Trash…", "Deselect All"};
        // Clock is a system app, yet the Trash line stays enabled and counts all 3, because the
        // selection also holds apps outside the prefix.
        QTest::newRow("selection of three") << input(LaunchEntry::app(editor), {editor.key(), notes.key(), clockApp.key()})
                                            << batchOfThree;
        // Two keys are selected, which is enough for the batch menu, but the labels count
        // displayed apps, so the result is "Open 1 Apps". The choice of menu and the number shown
        // thus rest on different counts.
        QTest::newRow("selected keys that name no displayed app are not counted")
            << input(LaunchEntry::app(editor), {editor.key(), QStringLiteral("/Applications/Gone.app")})
            << QStringList{"Open 1 Apps", "New Folder with 1 Apps", "Hide 1 Apps", "-", "Move 1 Apps to Trash…",
                           "Deselect All"};
        // With no selected app outside the prefix, the batch Trash line is switched off, though
        // its count still reads 2.
        QTest::newRow("only system apps selected")
            << input(LaunchEntry::app(clockApp), {clockApp.key(), chess.key()})
            << QStringList{"Open 2 Apps", "New Folder with 2 Apps", "Hide 2 Apps", "-", "Move 2 Apps to Trash…(off)",
                           "Deselect All"};
        QTest::newRow("selection where a dock reads the list")
            << input(LaunchEntry::app(editor), {editor.key(), notes.key()}, std::nullopt, true)
            << QStringList{"Open 2 Apps", "New Folder with 2 Apps", "Add 2 Apps to Dock", "Hide 2 Apps", "-",
                           "Move 2 Apps to Trash…", "Deselect All"};

        const LaunchFolder folder{folderID, QStringLiteral("Work"), {editor.key(), notes.key()}};
        // Both apps of the folder are selected here to show that a folder entry keeps its own menu
        // and ignores the selection.
        QTest::newRow("folder") << input(LaunchEntry::folder(folder, {editor, notes}), {editor.key(), notes.key()})
                                << QStringList{"Open Folder", "Rename Folder…", "-", "Ungroup"};
        const LaunchFolder mostUsed{LaunchStore::mostUsedID, QStringLiteral("Most Used"), {editor.key()}};
        // The Most Used folder can only be opened; renaming and ungrouping are left out.
        QTest::newRow("Most Used folder") << input(LaunchEntry::folder(mostUsed, {editor})) << QStringList{"Open Folder"};

        using Kind = SearchShortcut::Kind;
        // Of the three shortcut kinds, only a file has something to show in the Finder; settings
        // and web links can just be opened.
        QTest::newRow("file shortcut")
            << input(LaunchEntry::shortcut({Kind::file, QStringLiteral("notes.txt"), QUrl::fromLocalFile("/home/u/notes.txt")}))
            << QStringList{"Open", "Show in Finder"};
        QTest::newRow("settings shortcut")
            << input(LaunchEntry::shortcut({Kind::settings, QStringLiteral("Displays"), QUrl("x-settings:displays")}))
            << QStringList{"Open"};
        QTest::newRow("web search shortcut")
            << input(LaunchEntry::shortcut({Kind::web, QStringLiteral("Search the web"), QUrl("https://example.com/?q=a")}))
            << QStringList{"Open"};
    }

    void menus()
    {
        QFETCH(EntryMenuItems::Input, input);
        QFETCH(QStringList, expected);
        QCOMPARE(menuText(EntryMenuItems::build(input)), expected);
    }

    void selectedAppsFollowTheDisplayOrder()
    {
        // A QSet has no order of its own, so the order of the result must come from displayed:
        // editor, mail, chess, although chess is named first here. The key of the missing app is
        // dropped.
        const QSet<QString> selected{chess.key(), editor.key(), QStringLiteral("/Applications/Gone.app"), mail.key()};
        QCOMPARE(keys(EntryMenuItems::selectedApps(displayed, selected)), keys({editor, mail, chess}));
    }
};


// No window is needed, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestEntryMenuItems)
#include "tst_EntryMenuItems.moc"
