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
// launcher's state and is announced only when it changes for this cell, so
// a keyboard step touches the two cells it moves between and no other.
class EntryCellState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LaunchScreen* screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(QString entryID MEMBER m_entryID NOTIFY entryIDChanged)
    // "app", "folder" or "shortcut".
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY kindChanged)
    Q_PROPERTY(QString bundleID MEMBER m_bundleID NOTIFY bundleIDChanged)
    // The place in the whole shown list; -1 in the folder panel.
    Q_PROPERTY(int index MEMBER m_index NOTIFY indexChanged)
    // The folder panel's folder for its cells; empty in the grid.
    Q_PROPERTY(QString folderID MEMBER m_folderID NOTIFY folderIDChanged)

    Q_PROPERTY(bool isDragged READ isDragged NOTIFY isDraggedChanged)
    Q_PROPERTY(bool isMergeTarget READ isMergeTarget NOTIFY isMergeTargetChanged)
    Q_PROPERTY(bool isKeyboardSelected READ isKeyboardSelected NOTIFY isKeyboardSelectedChanged)
    Q_PROPERTY(bool isMultiSelected READ isMultiSelected NOTIFY isMultiSelectedChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isRemovable READ isRemovable NOTIFY isRemovableChanged)
    Q_PROPERTY(bool isPressed READ isPressed NOTIFY isPressedChanged)
    // Edit mode or Option held: the icon swings and clicks do nothing.
    Q_PROPERTY(bool jiggles READ jiggles NOTIFY jigglesChanged)
    Q_PROPERTY(bool isAnyDragInProgress READ isAnyDragInProgress NOTIFY isAnyDragInProgressChanged)

public:
    explicit EntryCellState(QObject* parent = nullptr);

    LaunchScreen* screen() const { return m_screen; }
    void setScreen(LaunchScreen* screen);

    bool isDragged() const { return m_shown.isDragged; }
    bool isMergeTarget() const { return m_shown.isMergeTarget; }
    bool isKeyboardSelected() const { return m_shown.isKeyboardSelected; }
    bool isMultiSelected() const { return m_shown.isMultiSelected; }
    bool isRunning() const { return m_shown.isRunning; }
    bool isRemovable() const { return m_shown.isRemovable; }
    bool isPressed() const { return m_shown.isPressed; }
    bool jiggles() const { return m_shown.jiggles; }
    bool isAnyDragInProgress() const { return m_shown.isAnyDragInProgress; }

    // The cell's click, long press and delete badge.
    Q_INVOKABLE void tap(bool commandDown);
    Q_INVOKABLE void longPress();
    Q_INVOKABLE void removeTapped();

signals:
    void screenChanged();
    void entryIDChanged();
    void kindChanged();
    void bundleIDChanged();
    void indexChanged();
    void folderIDChanged();
    void isDraggedChanged();
    void isMergeTargetChanged();
    void isKeyboardSelectedChanged();
    void isMultiSelectedChanged();
    void isRunningChanged();
    void isRemovableChanged();
    void isPressedChanged();
    void jigglesChanged();
    void isAnyDragInProgressChanged();

private:
    struct Shown {
        bool isDragged = false;
        bool isMergeTarget = false;
        bool isKeyboardSelected = false;
        bool isMultiSelected = false;
        bool isRunning = false;
        bool isRemovable = false;
        bool isPressed = false;
        bool jiggles = false;
        bool isAnyDragInProgress = false;
    };

    bool isApp() const { return m_kind == QLatin1String("app"); }
    const LaunchModel* model() const;

    void followScreen();
    // Each works its values out afresh and announces those that changed.
    void refreshAll();
    void refreshDrag();
    void refreshMergeTarget();
    void refreshKeyboardSelection();
    void refreshMultiSelection();
    void refreshRunning();
    void refreshJiggle();
    void refreshPressed();
    void update(bool Shown::*value, bool now, void (EntryCellState::*changed)());

    QPointer<LaunchScreen> m_screen;
    QString m_entryID;
    QString m_kind;
    QString m_bundleID;
    int m_index = -1;
    QString m_folderID;
    Shown m_shown;
};
