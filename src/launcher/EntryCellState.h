#pragma once

#include "LaunchScreen.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one cell of the launcher shows beyond its entry: whether it is
// dragged, marked as a drop target, keyboard-selected, in the
// multi-selection, running, removable, pressed, and whether it jiggles.
// Each QML cell makes one and binds to it; every value follows the
// launcher's state.
class EntryCellState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LaunchScreen* screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(QString entryID MEMBER m_entryID NOTIFY changed)
    // "app", "folder" or "shortcut".
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QString bundleID MEMBER m_bundleID NOTIFY changed)
    // The place in the whole shown list; -1 in the folder panel.
    Q_PROPERTY(int index MEMBER m_index NOTIFY changed)
    // The folder panel's folder for its cells; empty in the grid.
    Q_PROPERTY(QString folderID MEMBER m_folderID NOTIFY changed)

    Q_PROPERTY(bool isDragged READ isDragged NOTIFY changed)
    Q_PROPERTY(bool isMergeTarget READ isMergeTarget NOTIFY changed)
    Q_PROPERTY(bool isKeyboardSelected READ isKeyboardSelected NOTIFY changed)
    Q_PROPERTY(bool isMultiSelected READ isMultiSelected NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    Q_PROPERTY(bool isRemovable READ isRemovable NOTIFY changed)
    Q_PROPERTY(bool isPressed READ isPressed NOTIFY changed)
    // Edit mode or Option held: the icon swings and clicks do nothing.
    Q_PROPERTY(bool jiggles READ jiggles NOTIFY changed)
    Q_PROPERTY(bool isAnyDragInProgress READ isAnyDragInProgress NOTIFY changed)

public:
    explicit EntryCellState(QObject* parent = nullptr);

    LaunchScreen* screen() const { return m_screen; }
    void setScreen(LaunchScreen* screen);

    bool isDragged() const;
    bool isMergeTarget() const;
    bool isKeyboardSelected() const;
    bool isMultiSelected() const;
    bool isRunning() const;
    bool isRemovable() const;
    bool isPressed() const;
    bool jiggles() const;
    bool isAnyDragInProgress() const;

    // The cell's click, long press and delete badge.
    Q_INVOKABLE void tap(bool commandDown);
    Q_INVOKABLE void longPress();
    Q_INVOKABLE void removeTapped();

signals:
    void screenChanged();
    void changed();

private:
    bool isApp() const { return m_kind == QLatin1String("app"); }

    QPointer<LaunchScreen> m_screen;
    QString m_entryID;
    QString m_kind;
    QString m_bundleID;
    int m_index = -1;
    QString m_folderID;
};
