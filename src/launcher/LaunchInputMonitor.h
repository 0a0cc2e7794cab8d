#pragma once

#include "ScrollEvent.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

class LaunchModel;
class LaunchSettings;
class PageTrack;
class QKeyEvent;
class QWindow;
class SwipeTracker;

// The launcher window's own keys and scrolling, watched from a show until
// the next hide: Escape steps back one level at a time, the page keys and
// scroll input turn pages, and Option alone shows the delete badges.
// Arrows and Return pass on to the screen. While a popup over the screen (a
// menu) holds the focus, keys and scrolling are its own: Escape closes it
// alone. GUI thread.
class LaunchInputMonitor : public QObject {
    Q_OBJECT

public:
    // What the monitor asks of the window controller.
    struct Controller {
        std::function<bool()> isKeyWindow;
        std::function<bool()> isDragging;
        std::function<void(bool activatingPreviousApp)> hide;
        std::function<void()> beep;
    };

    LaunchInputMonitor(LaunchModel& model, LaunchSettings& settings, SwipeTracker& swipe, PageTrack& track,
                       Controller controller, QObject* parent = nullptr);

    // Starts watching the window; wheel notches of an earlier show are
    // forgotten.
    void install(QWindow* window);
    // Stops watching; Option no longer counts as held.
    void remove();
    bool isInstalled() const { return !m_window.isNull(); }

    // Each answers whether the event is swallowed.
    bool escape();
    bool pageKey(int key, Qt::KeyboardModifiers modifiers);
    bool handleScroll(const ScrollEvent& event);
    void modifiersChanged(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers);
    // Clamped to the pages; at the same page a beep instead.
    void turnPage(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool popupHasFocus() const;
    bool keyPressed(const QKeyEvent& event);
    void releaseOption();

    LaunchModel& m_model;
    LaunchSettings& m_settings;
    SwipeTracker& m_swipe;
    PageTrack& m_track;
    Controller m_controller;
    QPointer<QWindow> m_window;
};
