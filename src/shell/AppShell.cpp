/*
 * Joins the settings, the triggers, the menus and the launcher. The status item and the shortcut
 * filter both end in handle(), so a command acts the same whichever way it came. Constructing the
 * shell applies nothing yet: the install and apply methods set the callbacks, switch the triggers
 * and start filtering keys. Only the drawing of the icon leaves the GUI thread, and its result
 * comes back through a reply.
 */
#include "AppShell.h"

#include "AppIconImage.h"
#include "GlyphSet.h"
#include "LaunchSettings.h"
#include "MainThreadReply.h"
#include "UtilityPriority.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QSystemTrayIcon>

namespace {

// The status item's picture: the grid glyph, drawn in the tray's text colour.
QIcon statusIcon()
{
    // One picture for each of several sizes, so that the tray has less scaling to do. The colour
    // is read now: an icon already made does not follow a later change of palette.
    QIcon icon;
    for (int side : {16, 22, 32, 44}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        GlyphSet::paint(painter, QStringLiteral("square.grid.3x3.fill"), QRectF(0, 0, side, side),
                        QGuiApplication::palette().color(QPalette::WindowText), 400);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// The routing is built from m_hooks, not from the parameter, which has been moved from by then;
// this relies on m_hooks being declared before m_activation. In the fallback factory, this-> is
// needed because the parameter hides the method of the same name.
AppShell::AppShell(LaunchSettings& settings, UserDefaults& defaults, ActivationWiring::Sources sources, Hooks hooks,
                   AppPresence::StatusItemFactory makeStatusItem, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_hooks(std::move(hooks))
    , m_activation(std::move(sources), TriggerRouting(m_hooks.launcher))
    , m_presence([] { return QSystemTrayIcon::isSystemTrayAvailable(); },
                 makeStatusItem ? std::move(makeStatusItem) : [this] { return this->makeStatusItem(); })
    , m_shortcuts([this](AppMenus::Command command) { handle(command); })
{
    // With one thread, drawings run one after another, and those still queued can be dropped by
    // clear().
    m_iconPool.setMaxThreadCount(1);
}

AppShell::~AppShell()
{
    // A drawing not begun is not waited for.
    m_iconPool.clear();
    // A drawing under way is finished here, while the shell it replies to still exists.
    m_iconPool.waitForDone();
}

std::unique_ptr<StatusItem> AppShell::makeStatusItem()
{
    return std::make_unique<StatusItem>(statusIcon(), [this](AppMenus::Command command) { handle(command); });
}

void AppShell::installSettingsCallbacks(std::function<void()> dropWindow)
{
    m_settings.onActivationChange = [this] { applyActivation(); };
    // A launcher on screen is hidden properly first (monitors removed, state
    // reset), so the next show in the new style starts clean.
    m_settings.onStyleChange = [this, dropWindow = std::move(dropWindow)] {
        if (m_hooks.launcher.isVisible && m_hooks.launcher.isVisible() && m_hooks.launcher.hide)
            m_hooks.launcher.hide(false);
        if (dropWindow)
            dropWindow();
    };
    // The callback does not say which setting changed, so both are applied.
    m_settings.onDockChange = [this] {
        applyDockPolicy();
        applyAppIcon();
    };
}

void AppShell::applyDockPolicy()
{
    m_presence.applyDockPolicy(m_settings.showInDock(), m_settings.showInMenuBar());
}

void AppShell::applyAppIcon()
{
    // Drawing the mark takes about half a second: it is drawn on the pool,
    // and only the newest request sets the icon.
    const quint64 request = ++m_appIconRequest;
    // The palette is read here, on the GUI thread, so the drawing never touches the settings. If
    // requests 1 and 2 follow closely, the reply to 1 finds the counter at 2 and is dropped; 2
    // sets the icon.
    m_iconPool.start([this, request, reply = MainThreadReply(this), palette = m_settings.appIcon()] {
        UtilityPriority::enter();
        const QImage image = AppIconImage::render(palette).scaled(
            AppIconImage::windowIconSide, AppIconImage::windowIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        reply.send([this, request, image] {
            if (request != m_appIconRequest || image.isNull())
                return;
            // The pixmap is made only here because QPixmap belongs to the GUI thread; the pool
            // hands over a QImage.
            QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
            emit appIconApplied();
        });
    });
}

void AppShell::installShortcuts()
{
    // A filter on the application object sees the events of all its windows.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(&m_shortcuts);
}

void AppShell::applyActivation()
{
    // Without the hook, onboarding counts as complete, so the permission may be asked for at once.
    const bool onboardingComplete = !m_hooks.onboardingComplete || m_hooks.onboardingComplete();
    m_activation.applyActivation(m_settings, m_defaults, onboardingComplete);
}

void AppShell::handle(AppMenus::Command command)
{
    using Command = AppMenus::Command;
    // Calling an empty std::function throws, so a command whose hook is not set does nothing.
    const auto run = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };
    switch (command) {
    case Command::toggleLauncher:
        toggleLauncher();
        break;
    case Command::openSettings:
        run(m_hooks.openSettings);
        break;
    case Command::showAbout:
        run(m_hooks.showAbout);
        break;
    case Command::checkForUpdates:
        // The launcher is hidden at once before the check starts, whether or not it is visible.
        if (m_hooks.launcher.hide)
            m_hooks.launcher.hide(false);
        run(m_hooks.checkForUpdates);
        break;
    case Command::hide:
        // Needs both hooks: without isVisible, the command does nothing.
        if (m_hooks.launcher.hide && m_hooks.launcher.isVisible && m_hooks.launcher.isVisible())
            m_hooks.launcher.hide(true);
        break;
    case Command::quit:
        run(m_hooks.quit);
        break;
    // Listed by name instead of under a default, so a compiler can warn when a new command is not
    // handled.
    case Command::separator:
    case Command::cut:
    case Command::copy:
    case Command::paste:
    case Command::selectAll:
        // The text fields handle their own editing keys.
        break;
    }
}
