#pragma once

#include "Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQmlComponent;
class QQuickItem;
#include <QQuickWindow>

// Holds the one onboarding window: a frameless dark window that fades in
// when presented and fades out when dismissed, and can write a picture of its
// content.
class OnboardingWindow : public QObject {
    Q_OBJECT

public:
    static constexpr int fadeInMilliseconds = 500;
    static constexpr int fadeOutMilliseconds = 350;

    explicit OnboardingWindow(Scheduler& scheduler = Scheduler::system(), QObject* parent = nullptr);
    ~OnboardingWindow() override;

    // Opens a new window of size, centred, showing the component's object made
    // with the initial properties. A window already held is hidden first.
    // False when the component makes no item.
    bool present(QSize size, QQmlComponent& content, const QVariantMap& initialProperties = {});
    // Lets go of the window at once; it fades out and is hidden 0.35 s later,
    // then onClose runs. Nothing without a window. A window still
    // fading goes with this object.
    void dismiss();
    // Writes the window's content as PNG; every failure is silent.
    void snapshot(const QString& filePath) const;

    bool isVisible() const { return m_window != nullptr; }
    std::optional<QRect> frame() const;
    QQuickWindow* window() const { return m_window; }
    QQuickItem* content() const;

    std::function<void()> onClose;

private:
    static QQuickItem* contentOf(QQuickWindow* window);
    static void fade(QQuickItem* item, qreal from, qreal to, int milliseconds);
    void stopContentWhenClosed(QQuickWindow* window);

    Scheduler& m_scheduler;
    QPointer<QQuickWindow> m_window;
    // Windows let go of and not yet deleted.
    QList<QPointer<QQuickWindow>> m_leaving;
};
