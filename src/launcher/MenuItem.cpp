/*
 * Builds menu rows and converts them to the maps that QML reads. The static makers each start from
 * a default MenuItem and set what their kind needs, and the chained setters then adjust that same
 * item. MenuItem::toVariant and toVariantList call each other to carry nested submenus and
 * sections across.
 */
#include "MenuItem.h"

namespace {

QString kindName(MenuItem::Kind kind)
{
    // These names reach QML as the "kind" value. The return after the switch covers a value
    // outside the enum.
    switch (kind) {
    case MenuItem::Kind::action: return QStringLiteral("action");
    case MenuItem::Kind::divider: return QStringLiteral("divider");
    case MenuItem::Kind::section: return QStringLiteral("section");
    case MenuItem::Kind::submenu: return QStringLiteral("submenu");
    }
    return {};
}

} // namespace

MenuItem MenuItem::action(const QString& title, const QString& command, const QString& argument)
{
    MenuItem item;
    item.title = title;
    item.command = command;
    item.argument = argument;
    return item;
}

MenuItem MenuItem::divider()
{
    MenuItem item;
    item.kind = Kind::divider;
    return item;
}

MenuItem MenuItem::section(const QString& title, QList<MenuItem> children)
{
    MenuItem item;
    item.kind = Kind::section;
    item.title = title;
    item.children = std::move(children);
    return item;
}

MenuItem MenuItem::submenu(const QString& title, QList<MenuItem> children)
{
    MenuItem item;
    item.kind = Kind::submenu;
    item.title = title;
    item.children = std::move(children);
    return item;
}

// Returns the item itself, like the other setters, so calls can be chained. A chain begun on a
// temporary must be copied within the same statement, as the reference ends with it.
MenuItem& MenuItem::disabledWhen(bool disabled)
{
    enabled = !disabled;
    return *this;
}

MenuItem& MenuItem::checkedWhen(bool on)
{
    checked = on;
    return *this;
}

MenuItem& MenuItem::withShortcut(const QString& keys)
{
    shortcut = keys;
    return *this;
}

// Every kind gets all eight keys, so a divider has an empty title rather than none. The recursion
// ends at items whose children list is empty.
QVariantMap MenuItem::toVariant() const
{
    return {
        {QStringLiteral("kind"), kindName(kind)},
        {QStringLiteral("title"), title},
        {QStringLiteral("command"), command},
        {QStringLiteral("argument"), argument},
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("checked"), checked},
        {QStringLiteral("shortcut"), shortcut},
        {QStringLiteral("children"), toVariantList(children)},
    };
}

QVariantList MenuItem::toVariantList(const QList<MenuItem>& items)
{
    QVariantList list;
    for (const MenuItem& item : items)
        list.append(item.toVariant());
    return list;
}
