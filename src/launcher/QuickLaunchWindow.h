#pragma once

#include "LaunchWindow.h"

#include <QQuickView>
#include <functional>

class LaunchContext;
class QQmlEngine;

// The launcher window: a frameless stay-on-top window over the screen, or
// an ordinary window, that shows LaunchView.qml fed with the context.
class QuickLaunchWindow final : public QQuickView, public LaunchWindow {
    Q_OBJECT
public:
    static constexpr QSize initialWindowSize{1100, 760};

    QuickLaunchWindow(QQmlEngine& engine, LaunchContext& context, PresentationStyle style);

    bool isVisible() const override { return QQuickView::isVisible(); }
    PresentationStyle style() const override { return m_style; }
    void place(const QRect& frame) override;
    void orderFront() override;
    void orderOut() override;

    std::function<void()> onCloseRequest;
    std::function<void()> onResignKey;

protected:
    bool event(QEvent* event) override;

private:
    PresentationStyle m_style;
    bool m_wasActive = false;
};
