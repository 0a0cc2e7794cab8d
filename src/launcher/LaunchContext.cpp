#include "LaunchContext.h"

#include "LaunchWindowController.h"

LaunchContext::LaunchContext(LaunchWindowController& controller, LaunchActions& actions, QObject& settings,
                             LaunchScreen* screen, QObject* parent)
    : QObject(parent)
    , m_controller(&controller)
    , m_actions(&actions)
    , m_settings(&settings)
    , m_screen(screen)
{
}

LaunchModel* LaunchContext::model() const
{
    return m_controller->model();
}
