/*
 * Builds each menu as a new list of plain items on every call: a command, an English title and a
 * key sequence. Nothing here runs a command; that is left to whoever shows the menu or matches its
 * keys. Titles are only marked for translation in the lists and looked up in text(), so a list
 * built earlier follows a change of language.
 */
#include "AppMenus.h"

#include <QCoreApplication>

namespace AppMenus {

namespace {

// Command is Control here, as the app's other shortcuts.
QKeySequence command(char key)
{
    // Qt's letter key codes are those of the capitals, so 'q' has to become 'Q' to give Key_Q; ','
    // has no capital and stays as it is.
    return QKeySequence(Qt::ControlModifier | Qt::Key(QChar::fromLatin1(key).toUpper().unicode()));
}

Item separator()
{
    return {Command::separator, "", {}};
}

} // namespace

QString Item::text() const
{
    // The context must be the one the titles are marked with, or the lookup finds nothing and
    // gives back the English text.
    return QCoreApplication::translate("AppMenus", title);
}

QList<Item> statusMenu()
{
    return {
        {Command::toggleLauncher, QT_TRANSLATE_NOOP("AppMenus", "Open Zelo Launch"), {}},
        {Command::openSettings, QT_TRANSLATE_NOOP("AppMenus", "Settings…"), command(',')},
        {Command::checkForUpdates, QT_TRANSLATE_NOOP("AppMenus", "Check for Updates…"), {}},
        separator(),
        {Command::quit, QT_TRANSLATE_NOOP("AppMenus", "Quit Zelo Launch"), command('q')},
    };
}

QList<Submenu> mainMenu()
{
    // The editing items carry keys too, but AppShortcuts::commandFor passes over them.
    return {
        {"",
         {
             {Command::showAbout, QT_TRANSLATE_NOOP("AppMenus", "About Zelo Launch"), {}},
             {Command::checkForUpdates, QT_TRANSLATE_NOOP("AppMenus", "Check for Updates…"), {}},
             separator(),
             {Command::openSettings, QT_TRANSLATE_NOOP("AppMenus", "Settings…"), command(',')},
             separator(),
             {Command::hide, QT_TRANSLATE_NOOP("AppMenus", "Hide Zelo Launch"), command('h')},
             {Command::quit, QT_TRANSLATE_NOOP("AppMenus", "Quit Zelo Launch"), command('q')},
         }},
        {QT_TRANSLATE_NOOP("AppMenus", "Edit"),
         {
             {Command::cut, QT_TRANSLATE_NOOP("AppMenus", "Cut"), command('x')},
             {Command::copy, QT_TRANSLATE_NOOP("AppMenus", "Copy"), command('c')},
             {Command::paste, QT_TRANSLATE_NOOP("AppMenus", "Paste"), command('v')},
             {Command::selectAll, QT_TRANSLATE_NOOP("AppMenus", "Select All"), command('a')},
         }},
    };
}

QList<Item> dockMenu()
{
    return {{Command::openSettings, QT_TRANSLATE_NOOP("AppMenus", "Settings…"), {}}};
}

} // namespace AppMenus
