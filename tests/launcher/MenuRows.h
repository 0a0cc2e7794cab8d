#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>

// The rows of a menu drawn in a window, as a test finds them.

// Whether the window drew another frame. A menu is open as soon as asked,
// but its rows take their places in the first frame that draws it.
inline bool nextFrameDrawn(QQuickWindow& window)
{
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.update();
    return swapped.wait(2000);
}

// The row of a menu that carries the title; null when there is none.
inline QQuickItem* menuRow(QObject* menu, const QString& title)
{
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
        if (row && row->property("text").toString() == title)
            return row;
    }
    return nullptr;
}

// Every row of a menu, dividers included, top to bottom.
inline QList<QQuickItem*> menuRows(QObject* menu)
{
    QList<QQuickItem*> rows;
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
        rows.append(row);
    }
    return rows;
}
