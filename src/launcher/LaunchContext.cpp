/*
 * Holds pointers to the launcher's parts for its views without owning them; the model isn't stored
 * but asked of the controller on each read.
 */
#include "LaunchContext.h"

#include "LaunchWindowController.h"
#include "LayoutSync.h"

LaunchContext::LaunchContext(LaunchWindowController& controller, LaunchActions& actions, QObject& settings,
                             LaunchScreen* screen, LayoutSync* sync, QObject* parent)
    : QObject(parent)
    , m_controller(&controller)
    , m_actions(&actions)
    , m_settings(&settings)
    , m_screen(screen)
    , m_sync(sync)
{
}

LaunchModel* LaunchContext::model() const
{
    return m_controller->model();
}

QObject* LaunchContext::syncObject() const
{
    // Turns null once the sync is destroyed, as the member is a QPointer.
    return m_sync;
}
