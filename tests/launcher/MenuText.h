#pragma once

#include "MenuItem.h"

#include <QStringList>

// A menu as one line per item, for comparing menus as tables: "-" for a
// divider, "(off)" after a disabled title, "✓" before a checked one, and a
// section's or submenu's children as "Title > child | child".
inline QString menuLine(const MenuItem& item)
{
    if (item.kind == MenuItem::Kind::divider)
        return QStringLiteral("-");
    QString line = (item.checked ? QStringLiteral("✓") : QString()) + item.title;
    if (!item.enabled)
        line += QStringLiteral("(off)");
    if (!item.children.isEmpty()) {
        QStringList children;
        for (const MenuItem& child : item.children)
            children.append(menuLine(child));
        line += QStringLiteral(" > ") + children.join(QStringLiteral(" | "));
    }
    return line;
}

inline QStringList menuText(const QList<MenuItem>& items)
{
    QStringList lines;
    for (const MenuItem& item : items)
        lines.append(menuLine(item));
    return lines;
}
