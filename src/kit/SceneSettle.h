#pragma once

#include "Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>

class QQuickWindow;

// Tells when a window's scene has settled after a change, for an image taken
// of it: the least wait has passed, a frame was drawn after the change, and
// the window has then drawn nothing for a quiet while, so every animation
// has ended and every late image has arrived. How long animations take in
// wall time depends on how fast frames are drawn, so a fixed wait alone
// catches slow machines mid-animation. A scene that never rests (an endless
// animation) is taken after the longest wait.
class SceneSettle : public QObject {
    Q_OBJECT

public:
    struct Waits {
        std::chrono::milliseconds least{0};
        std::chrono::milliseconds quiet{300};
        std::chrono::milliseconds most{8000};

        // The waits for an image: a scene that never rests is taken 3 s
        // after its least wait.
        static Waits atLeast(std::chrono::milliseconds least)
        {
            return {least, std::chrono::milliseconds(300), least + std::chrono::milliseconds(3000)};
        }
    };

    // Calls settled once, on the GUI thread. Without a window only the
    // least wait counts; a window that goes away meanwhile ends it by the
    // longest.
    static void await(QQuickWindow* window, Scheduler& scheduler, Waits waits, std::function<void()> settled);

    SceneSettle(Scheduler& scheduler, Waits waits, std::function<void()> settled, QObject* parent = nullptr);

    // A frame begins (its animations have advanced) and its image is shown.
    void frameStarted();
    void frameShown();

private:
    static constexpr std::chrono::milliseconds pollInterval{50};
    // A frame begun this long ago whose image never came counts as done.
    static constexpr std::chrono::milliseconds stalledFrame{2000};

    void poll();
    bool isSettled() const;
    std::chrono::milliseconds since(const QDateTime& moment) const;

    Scheduler& m_scheduler;
    Waits m_waits;
    std::function<void()> m_settled;
    QDateTime m_start;
    QDateTime m_lastStarted;
    QDateTime m_lastShown;
    bool m_drawing = false;
    bool m_drawnSinceStart = false;
};
