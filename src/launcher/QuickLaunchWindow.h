#pragma once

#include "BurstDebouncer.h"
#include "LaunchWindow.h"

#include <QQuickView>
#include <functional>

class LaunchContext;
class QQmlEngine;
class WindowManager;

// The launcher window: a frameless stay-on-top window over the screen, or
// an ordinary window, that shows LaunchView.qml fed with the context.
class QuickLaunchWindow final : public QQuickView, public LaunchWindow {
    Q_OBJECT
public:
    static constexpr QSize initialWindowSize{1100, 760};

    QuickLaunchWindow(QQmlEngine& engine, LaunchContext& context, PresentationStyle style,
                      WindowManager& windowManager);

    bool isVisible() const override { return QQuickView::isVisible(); }
    PresentationStyle style() const override { return m_style; }
    void place(const QRect& frame) override;
    void orderFront() override;
    void orderOut() override;
    bool isKeyWindow() const override { return isActive(); }
    QWindow* qtWindow() override { return this; }

    // The window style's place in the taskbar follows the app's presence there.
    void setShowsInTaskbar(bool shows);

    std::function<void()> onCloseRequest;
    std::function<void()> onResignKey;

protected:
    bool event(QEvent* event) override;

private:
    void applyHints();
    void releaseFreedMemoryAfterFrames();

    PresentationStyle m_style;
    WindowManager& m_windowManager;
    bool m_showsInTaskbar = false;
    bool m_wasActive = false;
    // Frames end their burst when the screen holds still (a blinking caret
    // draws one every half second).
    BurstDebouncer m_releaseAfterFrames;
};
