/*
 * Filters the launcher window's events and turns keys and scrolling into changes of the model, the
 * page track or the window controller. Key events first update the Option state; after that
 * Escape, page keys and scroll input act, unless a popup holds the focus. Returning true swallows
 * an event, false lets it travel on to the window. Filtering runs from install until remove, which
 * also lets go of Option.
 */
#include "LaunchInputMonitor.h"

#include "EscapeStep.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "OptionKey.h"
#include "PageKeys.h"
#include "PageTrack.h"
#include "ScrollEventAdapter.h"
#include "SwipeTracker.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QWindow>

LaunchInputMonitor::LaunchInputMonitor(LaunchModel& model, LaunchSettings& settings, SwipeTracker& swipe,
                                       PageTrack& track, Controller controller, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_settings(settings)
    , m_swipe(swipe)
    , m_track(track)
    , m_controller(std::move(controller))
{
}

void LaunchInputMonitor::install(QWindow* window)
{
    // Installing the same window again changes nothing, so wheel and Option state survive. For
    // another window the old filter is taken off first; a null window just leaves the monitor
    // uninstalled.
    if (m_window == window)
        return;
    remove();
    m_window = window;
    m_swipe.resetWheel();
    if (window)
        window->installEventFilter(this);
}

void LaunchInputMonitor::remove()
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window.clear();
    releaseOption();
}

bool LaunchInputMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Runs before the popup test, so the Option state keeps up even while a menu takes the
        // keys.
        modifiersChanged(event->type(), static_cast<QKeyEvent*>(event)->key(),
                         static_cast<QKeyEvent*>(event)->modifiers());
        return !popupHasFocus() && keyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        modifiersChanged(event->type(), static_cast<QKeyEvent*>(event)->key(),
                         static_cast<QKeyEvent*>(event)->modifiers());
        return false;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Option let go elsewhere would otherwise stay held here.
        releaseOption();
        return false;
    case QEvent::Wheel:
    case QEvent::NativeGesture:
        if (popupHasFocus())
            return false;
        if (const auto scroll = ScrollEventAdapter::from(*event))
            return handleScroll(*scroll);
        return false;
    default:
        return false;
    }
}

bool LaunchInputMonitor::popupHasFocus() const
{
    // With no quick view, root item or focused item the answer is false. Focus on the content item
    // or the screen itself isn't a popup's either; only an item outside the screen's tree counts.
    const auto* view = qobject_cast<const QQuickView*>(m_window.data());
    const QQuickItem* screen = view ? view->rootObject() : nullptr;
    const QQuickItem* focus = view ? view->activeFocusItem() : nullptr;
    // Popups are drawn in the window's overlay, beside the screen's own items.
    return screen && focus && focus != view->contentItem() && focus != screen && !screen->isAncestorOf(focus);
}

bool LaunchInputMonitor::keyPressed(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape)
        return escape();
    return pageKey(event.key(), event.modifiers());
}

void LaunchInputMonitor::modifiersChanged(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    // Key events leave the held state alone while the setting is off or the settings are open.
    // releaseOption goes past this test, so a held state can still be cleared then.
    if (!m_settings.optionToUninstall() || m_model.settingsTab())
        return;
    m_model.setOptionHeld(OptionKey::heldAfter(type, key, modifiers));
}

void LaunchInputMonitor::releaseOption()
{
    m_model.setOptionHeld(false);
}

bool LaunchInputMonitor::escape()
{
    // Without key status the press is left to others; past this point it is swallowed whichever
    // step is taken.
    if (!m_controller.isKeyWindow())
        return false;
    // A snapshot of what is open, from which escapeStep picks a single step. With several levels
    // open, each press therefore undoes one, and the window hides only when that step is chosen.
    const OpenLevels levels{
        .dialog = m_model.dialog().has_value(),
        .settingsTab = m_model.settingsTab().has_value(),
        .editing = m_model.isEditing(),
        .folder = m_model.openFolder().has_value(),
        .selection = !m_model.selectedKeys().isEmpty(),
        .searching = m_model.isSearching(),
    };
    switch (escapeStep(levels)) {
    case EscapeStep::closeDialog:
        m_model.setDialog(std::nullopt);
        break;
    case EscapeStep::closeSettings:
        m_model.setSettingsTab(std::nullopt);
        break;
    case EscapeStep::leaveEditing:
        m_model.setEditing(false);
        break;
    case EscapeStep::closeFolder:
        m_model.setOpenFolder(std::nullopt);
        break;
    case EscapeStep::clearSelection:
        m_model.setSelectedKeys({});
        break;
    case EscapeStep::clearSearch:
        m_model.setQuery(QString());
        break;
    case EscapeStep::hide:
        m_controller.hide(true);
        break;
    }
    return true;
}

bool LaunchInputMonitor::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Page keys count only over the plain grid: a search, folder, dialog, settings tab or running
    // drag makes the key pass on. Editing and a selection don't stop paging.
    const bool paging = m_controller.isKeyWindow() && m_settings.scroll() == ScrollStyle::pages
        && !m_model.isSearching() && !m_model.openFolder() && !m_model.dialog() && !m_model.settingsTab()
        && !m_controller.isDragging();
    if (!paging)
        return false;
    // No target means the key isn't for paging and passes on. A page key that can't turn any
    // further still gets a target here, so it is swallowed and turnPage beeps.
    const auto target = PageKeys::target(key, modifiers, m_model.page(), m_model.pageCount());
    if (!target)
        return false;
    turnPage(*target);
    return true;
}

void LaunchInputMonitor::turnPage(int page)
{
    const auto target = PageKeys::turn(page, m_model.page(), m_model.pageCount());
    if (!target) {
        m_controller.beep();
        return;
    }
    // A key press brings no speed of its own, so the track settles from velocity 0.
    m_track.settle(*target, 0);
    // Moves an existing keyboard highlight to the first place of the new page: page 2 with 35 per
    // page gives index 70. Without a highlight none is created.
    if (m_model.keyboardIndex())
        m_model.setKeyboardIndex(*target * m_model.perPage());
}

bool LaunchInputMonitor::handleScroll(const ScrollEvent& event)
{
    // Scrolling needs at least two pages but, unlike the page keys, neither key status nor an
    // inactive search.
    const bool paging = m_settings.scroll() == ScrollStyle::pages && !m_model.openFolder() && !m_model.dialog()
        && !m_model.settingsTab() && !m_controller.isDragging() && m_model.pageCount() >= 2;
    if (!paging)
        return false;
    const auto result = m_swipe.handle(event, m_model.pageWidth(), m_model.page(), m_model.pageCount());
    if (const auto* follow = result.asFollow()) {
        m_model.setSwipeOffset(follow->offset);
        return true;
    }
    if (const auto* snap = result.asSnapTo()) {
        // The velocity is worked out from the page and offset as they stand before settle is
        // called, so both must be read here and not afterwards.
        m_track.settle(snap->page, SwipeTracker::settleVelocity(snap->velocity, snap->page, m_model.page(),
                                                                 m_model.pageWidth(), m_model.swipeOffset()));
        return true;
    }
    // Neither a follow nor a snap: the tracker decides whether the event goes on to the window or
    // ends here.
    return !result.passes();
}
