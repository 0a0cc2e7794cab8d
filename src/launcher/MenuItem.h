#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One row of a menu as the C++ menu models build it; QML only draws it.
// A hidden item is simply not in the list.
struct MenuItem {
    enum class Kind { action, divider, section, submenu };

    Kind kind = Kind::action;
    QString title;
    QString command;   // what choosing the item does; empty for dividers, sections and submenus
    QString argument;  // the command's operand, where it has one
    bool enabled = true;
    bool checked = false;
    QString shortcut;  // a key sequence shown beside the title, in QKeySequence's portable form
    QList<MenuItem> children;

    static MenuItem action(const QString& title, const QString& command, const QString& argument = {});
    static MenuItem divider();
    static MenuItem section(const QString& title, QList<MenuItem> children);
    static MenuItem submenu(const QString& title, QList<MenuItem> children);

    MenuItem& disabledWhen(bool disabled);
    MenuItem& checkedWhen(bool on);
    MenuItem& withShortcut(const QString& keys);

    // {kind, title, command, argument, enabled, checked, shortcut, children} for QML.
    QVariantMap toVariant() const;
    static QVariantList toVariantList(const QList<MenuItem>& items);

    bool operator==(const MenuItem&) const = default;
};
