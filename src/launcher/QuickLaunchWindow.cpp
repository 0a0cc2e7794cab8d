#include "QuickLaunchWindow.h"

#include "FreedMemory.h"
#include "LaunchContext.h"
#include "LaunchScreen.h"
#include "LaunchWindowHints.h"
#include "WindowManager.h"

#include <QLoggingCategory>
#include <QQmlEngine>
#include <QScreen>
#include <QThreadPool>

#include <chrono>

Q_DECLARE_LOGGING_CATEGORY(lcWindow)

QuickLaunchWindow::QuickLaunchWindow(QQmlEngine& engine, LaunchContext& context, PresentationStyle style,
                                     WindowManager& windowManager)
    : QQuickView(&engine, nullptr)
    , m_style(style)
    , m_windowManager(windowManager)
    , m_releaseAfterFrames(Scheduler::system(), this, std::chrono::milliseconds(400), std::chrono::seconds(2),
                           [] { QThreadPool::globalInstance()->start(&FreedMemory::release); })
{
    setTitle(QStringLiteral("Zelo Launch"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(Qt::black);
    LaunchWindowHints::apply(*this, style == PresentationStyle::fullScreen);
    // The view is laid out at the size it shows at from the start: a full-screen
    // launcher made at no size builds its first page for a grid of a few
    // cells, then again for the screen.
    if (style == PresentationStyle::window)
        resize(initialWindowSize);
    else if (QScreen* own = screen())
        resize(own->geometry().size());
    setInitialProperties({{QStringLiteral("context"), QVariant::fromValue(&context)}});
    setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zelo/Launcher/LaunchView.qml")));
    if (status() == QQuickView::Error) {
        for (const QQmlError& error : errors())
            qCWarning(lcWindow) << error.toString();
    }
    releaseFreedMemoryAfterFrames();
    // Pages out of sight that a keystroke's results left waiting are filled
    // once the frame showing the current page is on screen: not while it is
    // drawn, which on a single core would hold it up.
    if (LaunchScreen* screen = context.screen())
        connect(this, &QQuickWindow::frameSwapped, screen, &LaunchScreen::fillDeferredPages, Qt::QueuedConnection);
    connect(this, &QWindow::activeChanged, this, [this] {
        if (isActive()) {
            m_wasActive = true;
        } else if (m_wasActive && onResignKey) {
            m_wasActive = false;
            onResignKey();
        }
    });
}

// Making the scene, drawing a page of new icons or a panel leaves freed
// memory with the allocator, several megabytes after a show: it goes back
// to the system after the frames that used it.
void QuickLaunchWindow::releaseFreedMemoryAfterFrames()
{
    // Frames are swapped on the render thread; the debouncer lives on this one.
    connect(this, &QQuickWindow::frameSwapped, this, [this] { m_releaseAfterFrames.trigger(); }, Qt::QueuedConnection);
}

void QuickLaunchWindow::place(const QRect& frame)
{
    if (m_style == PresentationStyle::fullScreen) {
        setGeometry(frame);
        return;
    }
    QRect centred(QPoint(), size());
    centred.moveCenter(frame.center());
    setPosition(centred.topLeft());
}

void QuickLaunchWindow::setShowsInTaskbar(bool shows)
{
    if (shows == m_showsInTaskbar)
        return;
    m_showsInTaskbar = shows;
    if (isVisible())
        applyHints();
}

void QuickLaunchWindow::applyHints()
{
    m_windowManager.applyHints(*this, LaunchWindowHints::forStyle(m_style == PresentationStyle::fullScreen,
                                                                  m_showsInTaskbar));
}

void QuickLaunchWindow::orderFront()
{
    // The window manager forgets a withdrawn window's hints: give them at each show.
    if (!isVisible())
        applyHints();
    show();
    raise();
    requestActivate();
}

void QuickLaunchWindow::orderOut()
{
    m_wasActive = false;
    QQuickView::hide();
}

bool QuickLaunchWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close && onCloseRequest) {
        // The window stays; the launcher hides as Escape hides it.
        event->ignore();
        onCloseRequest();
        return true;
    }
    return QQuickView::event(event);
}
