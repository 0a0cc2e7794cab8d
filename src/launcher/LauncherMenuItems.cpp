/*
 * Turns a snapshot of the launcher's state into the rows of its menu. LauncherMenuItems::build
 * lays the rows out in the order they appear, and sortSubmenu makes the entry of one sort mode.
 * Neither changes anything; the state they show comes in through Input. An action carries a
 * command string, and some an argument, which LauncherMenuModel::perform compares as literal text,
 * so both places must change together.
 */
#include "LauncherMenuItems.h"

#include <QCoreApplication>

namespace {

// The context "LauncherMenu" is the key translations are looked up under; with another one the
// titles fall back to the source text.
QString tr(const char* text)
{
    return QCoreApplication::translate("LauncherMenu", text);
}

} // namespace

QList<MenuItem> LauncherMenuItems::build(const Input& input)
{
    QList<MenuItem> displayModes;
    // The rows come from allCases(), so a new style gets one without a change here. The argument
    // is the toString() form, which perform() reads back with fromString().
    for (PresentationStyle style : presentationStyles.allCases()) {
        displayModes.append(MenuItem::action(presentationStyles.title(style), QStringLiteral("style"),
                                             presentationStyles.toString(style))
                                .checkedWhen(input.style == style));
    }
    QList<MenuItem> navigation;
    for (ScrollStyle scroll : scrollStyles.allCases()) {
        navigation.append(MenuItem::action(scrollStyles.title(scroll), QStringLiteral("scroll"), scrollStyles.toString(scroll))
                              .checkedWhen(input.scroll == scroll));
    }

    QList<MenuItem> items{
        MenuItem::action(tr("Settings…"), QStringLiteral("settings")).withShortcut(QStringLiteral("Ctrl+,")),
        MenuItem::action(input.isEditing ? tr("Done Editing") : tr("Edit Apps"), QStringLiteral("toggleEditing")),
        MenuItem::divider(),
        MenuItem::section(tr("Sort By"), {
            MenuItem::action(sortModes.title(SortMode::custom), QStringLiteral("sort"), sortModes.toString(SortMode::custom))
                .checkedWhen(input.sortMode == SortMode::custom),
            sortSubmenu(SortMode::name, input),
            sortSubmenu(SortMode::dateAdded, input),
            sortSubmenu(SortMode::lastOpened, input),
        }),
        MenuItem::divider(),
        MenuItem::submenu(tr("Display Mode"), displayModes),
        MenuItem::submenu(tr("Navigation"), navigation),
        MenuItem::divider(),
        MenuItem::submenu(tr("Rearrange Layout"), {
            MenuItem::action(tr("Default"), QStringLiteral("arrange"), QStringLiteral("default")),
            MenuItem::action(tr("By Name"), QStringLiteral("arrange"), QStringLiteral("name")),
            MenuItem::action(tr("By Category"), QStringLiteral("arrange"), QStringLiteral("category")),
        }),
    };
    // Without a selection the row is left out rather than disabled.
    if (input.hasSelection)
        items.append(MenuItem::action(tr("Deselect All"), QStringLiteral("deselectAll")));
    items.append(MenuItem::divider());
    items.append(MenuItem::action(tr("Check for Updates…"), QStringLiteral("checkForUpdates")));
    items.append(MenuItem::divider());
    items.append(MenuItem::action(tr("Restart"), QStringLiteral("restart")));
    items.append(MenuItem::action(tr("Quit"), QStringLiteral("quit")).withShortcut(QStringLiteral("Ctrl+Q")));
    return items;
}

// The submenu of a sort mode: its title carries the checkmark when the mode
// is chosen, and one of its two directions does.
MenuItem LauncherMenuItems::sortSubmenu(SortMode mode, const Input& input)
{
    // With sortMode name and sortAscending true, the name submenu and its Ascending row are
    // checked. The dateAdded submenu has chosen false, so neither of its directions is checked.
    const bool chosen = input.sortMode == mode;
    const QString raw = sortModes.toString(mode);
    return MenuItem::submenu(sortModes.title(mode), {
        MenuItem::action(tr("Ascending"), QStringLiteral("sortAscending"), raw).checkedWhen(chosen && input.sortAscending),
        MenuItem::action(tr("Descending"), QStringLiteral("sortDescending"), raw).checkedWhen(chosen && !input.sortAscending),
    }).checkedWhen(chosen);
}
