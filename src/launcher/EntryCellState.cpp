#include "EntryCellState.h"

#include "LaunchModel.h"
#include "LaunchScreen.h"
#include "LaunchSettings.h"

EntryCellState::EntryCellState(QObject* parent)
    : QObject(parent)
{
}

void EntryCellState::setScreen(LaunchScreen* screen)
{
    if (screen == m_screen)
        return;
    if (m_screen) {
        disconnect(m_screen, nullptr, this, nullptr);
        disconnect(m_screen->launchModel(), nullptr, this, nullptr);
        disconnect(m_screen->settings(), nullptr, this, nullptr);
    }
    m_screen = screen;
    if (screen) {
        const LaunchModel* model = screen->launchModel();
        for (const auto signal : {&LaunchModel::dragChanged, &LaunchModel::mergeTargetChanged,
                                  &LaunchModel::keyboardIndexChanged, &LaunchModel::selectedKeysChanged,
                                  &LaunchModel::runningChanged, &LaunchModel::isEditingChanged,
                                  &LaunchModel::optionHeldChanged})
            connect(model, signal, this, &EntryCellState::changed);
        connect(screen->settings(), &LaunchSettings::showRunningChanged, this, &EntryCellState::changed);
        connect(screen, &LaunchScreen::pressedIDChanged, this, &EntryCellState::changed);
    }
    emit screenChanged();
    emit changed();
}

bool EntryCellState::isDragged() const
{
    return m_screen && m_screen->launchModel()->isDragging() && m_screen->launchModel()->dragKey() == m_entryID;
}

bool EntryCellState::isMergeTarget() const
{
    return m_screen && m_screen->launchModel()->mergeTarget() == m_entryID;
}

bool EntryCellState::isKeyboardSelected() const
{
    return m_screen && m_folderID.isEmpty() && m_screen->launchModel()->keyboardIndex() == m_index;
}

bool EntryCellState::isMultiSelected() const
{
    return m_screen && m_screen->launchModel()->selectedKeys().contains(m_entryID);
}

bool EntryCellState::isRunning() const
{
    return m_screen && m_screen->settings()->showRunning() && isApp()
           && m_screen->launchModel()->isRunning(m_entryID, m_bundleID);
}

bool EntryCellState::isRemovable() const
{
    return jiggles() && isApp() && !m_screen->isSystemApp(m_entryID);
}

bool EntryCellState::isPressed() const
{
    return m_screen && !m_entryID.isEmpty() && m_screen->pressedID() == m_entryID;
}

bool EntryCellState::jiggles() const
{
    return m_screen && (m_screen->launchModel()->isEditing() || m_screen->launchModel()->optionHeld());
}

bool EntryCellState::isAnyDragInProgress() const
{
    return m_screen && m_screen->launchModel()->isDragging();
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
    if (m_screen && isRemovable())
        m_screen->removeTapped(m_entryID);
}
