/*
 * Keeps a set of flags for one cell in step with the screen, its launch model and its settings.
 * Changes to the cell's own properties and signals from those three objects both lead to the
 * refresh methods, which recompute flags from current state instead of adjusting them. Each result
 * passes through update(), the one place that stores a flag and emits its signal. Without a screen
 * all flags come out false, so the properties may be set in any order.
 */
#include "EntryCellState.h"

#include "LaunchModel.h"
#include "LaunchScreen.h"
#include "LaunchSettings.h"

EntryCellState::EntryCellState(QObject* parent)
    : QObject(parent)
{
    // What each of the cell's own properties feeds.
    connect(this, &EntryCellState::entryIDChanged, this, &EntryCellState::refreshAll);
    // The kind reaches the flags through isApp(), which only the running and removable values
    // consult.
    connect(this, &EntryCellState::kindChanged, this, [this] {
        refreshRunning();
        refreshJiggle();
    });
    connect(this, &EntryCellState::bundleIDChanged, this, &EntryCellState::refreshRunning);
    connect(this, &EntryCellState::indexChanged, this, &EntryCellState::refreshKeyboardSelection);
    connect(this, &EntryCellState::folderIDChanged, this, &EntryCellState::refreshKeyboardSelection);
}

void EntryCellState::setScreen(LaunchScreen* screen)
{
    if (screen == m_screen)
        return;
    // The pointer clears itself when the screen is destroyed, so this block runs only for a screen
    // that still exists. The model and the settings are separate senders and need their own
    // disconnects; otherwise the old screen's state would go on triggering refreshes here.
    if (m_screen) {
        disconnect(m_screen, nullptr, this, nullptr);
        disconnect(m_screen->launchModel(), nullptr, this, nullptr);
        disconnect(m_screen->settings(), nullptr, this, nullptr);
    }
    m_screen = screen;
    followScreen();
    emit screenChanged();
    // The new screen may already be dragging, editing or holding a selection, and connecting alone
    // brings no signal for state that is already there.
    refreshAll();
}

void EntryCellState::followScreen()
{
    if (!m_screen)
        return;
    const LaunchModel* state = m_screen->launchModel();
    connect(state, &LaunchModel::dragChanged, this, &EntryCellState::refreshDrag);
    connect(state, &LaunchModel::mergeTargetChanged, this, &EntryCellState::refreshMergeTarget);
    connect(state, &LaunchModel::keyboardIndexChanged, this, &EntryCellState::refreshKeyboardSelection);
    connect(state, &LaunchModel::selectedKeysChanged, this, &EntryCellState::refreshMultiSelection);
    connect(state, &LaunchModel::runningChanged, this, &EntryCellState::refreshRunning);
    connect(state, &LaunchModel::isEditingChanged, this, &EntryCellState::refreshJiggle);
    connect(state, &LaunchModel::optionHeldChanged, this, &EntryCellState::refreshJiggle);
    connect(m_screen->settings(), &LaunchSettings::showRunningChanged, this, &EntryCellState::refreshRunning);
    connect(m_screen, &LaunchScreen::pressedIDChanged, this, &EntryCellState::refreshPressed);
}

const LaunchModel* EntryCellState::model() const
{
    return m_screen ? m_screen->launchModel() : nullptr;
}

// Takes the flag and its signal as member pointers so that all flags share one compare, store and
// emit sequence. The value is stored before the signal goes out, because a binding reads the
// getter again while the signal is being delivered.
void EntryCellState::update(bool Shown::*value, bool now, void (EntryCellState::*changed)())
{
    if (m_shown.*value == now)
        return;
    m_shown.*value = now;
    emit(this->*changed)();
}

void EntryCellState::refreshAll()
{
    refreshDrag();
    refreshMergeTarget();
    refreshKeyboardSelection();
    refreshMultiSelection();
    refreshRunning();
    refreshJiggle();
    refreshPressed();
}

void EntryCellState::refreshDrag()
{
    const LaunchModel* state = model();
    const bool dragging = state && state->isDragging();
    update(&Shown::isAnyDragInProgress, dragging, &EntryCellState::isAnyDragInProgressChanged);
    // Requiring a drag in progress keeps a key that outlives its drag from marking the cell. This
    // flag is updated after the general one, so a handler of isAnyDragInProgressChanged() can
    // still read the previous isDragged().
    update(&Shown::isDragged, dragging && state->dragKey() == m_entryID, &EntryCellState::isDraggedChanged);
}

void EntryCellState::refreshMergeTarget()
{
    const LaunchModel* state = model();
    update(&Shown::isMergeTarget, state && state->mergeTarget() == m_entryID, &EntryCellState::isMergeTargetChanged);
}

void EntryCellState::refreshKeyboardSelection()
{
    const LaunchModel* state = model();
    // The keyboard index counts places in the grid, so a cell with a folder id is ruled out even
    // if its index happens to be equal.
    update(&Shown::isKeyboardSelected, state && m_folderID.isEmpty() && state->keyboardIndex() == m_index,
           &EntryCellState::isKeyboardSelectedChanged);
}

void EntryCellState::refreshMultiSelection()
{
    const LaunchModel* state = model();
    update(&Shown::isMultiSelected, state && state->selectedKeys().contains(m_entryID),
           &EntryCellState::isMultiSelectedChanged);
}

void EntryCellState::refreshRunning()
{
    const LaunchModel* state = model();
    update(&Shown::isRunning,
           state && m_screen->settings()->showRunning() && isApp() && state->isRunning(m_entryID, m_bundleID),
           &EntryCellState::isRunningChanged);
}

void EntryCellState::refreshJiggle()
{
    const LaunchModel* state = model();
    const bool jiggling = state && (state->isEditing() || state->optionHeld());
    // Both flags share the jiggling condition, so a cell leaving edit mode loses its removable
    // state in the same pass.
    update(&Shown::jiggles, jiggling, &EntryCellState::jigglesChanged);
    update(&Shown::isRemovable, jiggling && isApp() && !m_screen->isSystemApp(m_entryID),
           &EntryCellState::isRemovableChanged);
}

void EntryCellState::refreshPressed()
{
    // The check for an empty id keeps a cell that has no entry yet from matching a screen whose
    // pressed id is empty too.
    update(&Shown::isPressed, m_screen && !m_entryID.isEmpty() && m_screen->pressedID() == m_entryID,
           &EntryCellState::isPressedChanged);
}

void EntryCellState::tap(bool commandDown)
{
    if (m_screen)
        m_screen->tap(m_entryID, m_folderID, commandDown);
}

void EntryCellState::longPress()
{
    if (m_screen)
        m_screen->longPress();
}

void EntryCellState::removeTapped()
{
    // Tests the stored flag, so a removal goes through only while the cell jiggles and holds an
    // app that is not a system app.
    if (m_screen && isRemovable())
        m_screen->removeTapped(m_entryID);
}
