/*
 * Shows a QML item in a frameless window of fixed size and tracks that window in two stages:
 * m_window while presented, then m_leaving until it is deleted. present makes the new content
 * before it touches the old window, and dismiss lets go first and leaves the hiding to a scheduled
 * step. Hiding a window by any route removes its content through visibleChanged. The guarded
 * pointers turn null when a window is deleted, so stale entries can be skipped.
 */
#include "OnboardingWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

OnboardingWindow::OnboardingWindow(Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

OnboardingWindow::~OnboardingWindow()
{
    m_leaving.append(m_window);
    for (const QPointer<QQuickWindow>& window : std::as_const(m_leaving)) {
        if (window) {
            // Deleting a shown window can change its visibility, and the handler must not then
            // reach into a window being torn down.
            window->disconnect(this);
            delete window.data();
        }
    }
}

bool OnboardingWindow::present(QSize size, QQmlComponent& content, const QVariantMap& initialProperties)
{
    QObject* made = content.createWithInitialProperties(initialProperties);
    // A component can also make an object that is not visual. It is deleted here, and a window
    // already held stays as it was.
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        return false;
    }
    // Two onboarding windows must never run their loops side by side.
    if (m_window) {
        // Hiding sets off the content's removal. The window itself waits for the event loop, so
        // m_leaving keeps it for the destructor in case that comes first.
        m_window->hide();
        m_window->deleteLater();
        m_leaving.append(m_window);
    }

    auto* window = new QQuickWindow;
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setColor(Qt::black);
    window->setTitle(QGuiApplication::applicationDisplayName());
    window->resize(size);
    window->setMinimumSize(size);
    window->setMaximumSize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->setPosition(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    // The parent item places the content in the scene; the object parent makes the window its
    // owner.
    item->setParentItem(window->contentItem());
    item->setParent(window);
    item->setSize(size);
    // Set before show, so the first frame does not flash the content at full strength.
    item->setOpacity(0);
    stopContentWhenClosed(window);
    m_window = window;

    window->show();
    window->raise();
    window->requestActivate();
    fade(item, 0, 1, fadeInMilliseconds);
    return true;
}

// A window closed by the user takes its content with it, so no loop or poll
// keeps running behind a window nobody sees.
void OnboardingWindow::stopContentWhenClosed(QQuickWindow* window)
{
    connect(window, &QWindow::visibleChanged, this, [window](bool visible) {
        if (visible)
            return;
        const QList<QQuickItem*> children = window->contentItem()->childItems();
        for (QQuickItem* child : children)
            child->deleteLater();
    });
}

void OnboardingWindow::dismiss()
{
    if (!m_window)
        return;
    QQuickWindow* window = m_window;
    // Cleared before the fade, so isVisible turns false at once, a second dismiss does nothing,
    // and present can open another window meanwhile.
    m_window = nullptr;
    // Drops entries whose windows are already deleted, so the list does not grow with use.
    m_leaving.removeAll(nullptr);
    m_leaving.append(window);
    fade(contentOf(window), 1, 0, fadeOutMilliseconds);
    QPointer<OnboardingWindow> self(this);
    m_scheduler.schedule(std::chrono::milliseconds(fadeOutMilliseconds), window, [window, self] {
        window->hide();
        window->deleteLater();
        // onClose is read after the wait, so a handler set during the fade is the one that runs.
        if (self && self->onClose)
            self->onClose();
    });
}

void OnboardingWindow::snapshot(const QString& filePath) const
{
    if (!m_window)
        return;
    const QImage image = m_window->grabWindow();
    if (image.isNull())
        return;
    image.save(filePath, "PNG");
}

std::optional<QRect> OnboardingWindow::frame() const
{
    if (!m_window)
        return std::nullopt;
    return m_window->frameGeometry();
}

QQuickItem* OnboardingWindow::content() const
{
    return contentOf(m_window);
}

QQuickItem* OnboardingWindow::contentOf(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    const QList<QQuickItem*> children = window->contentItem()->childItems();
    return children.isEmpty() ? nullptr : children.first();
}

void OnboardingWindow::fade(QQuickItem* item, qreal from, qreal to, int milliseconds)
{
    if (!item)
        return;
    // The item owns the animation, which therefore cannot outlive it; otherwise it deletes itself
    // when it ends.
    auto* animation = new QPropertyAnimation(item, "opacity", item);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
