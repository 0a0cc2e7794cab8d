#include "LaunchContext.h"

#include "LaunchWindowController.h"

LaunchContext::LaunchContext(LaunchWindowController& controller, LaunchActions& actions, QObject& settings,
                             QObject* parent)
    : QObject(parent)
    , m_controller(&controller)
    , m_actions(&actions)
    , m_settings(&settings)
{
}

LaunchModel* LaunchContext::model() const
{
    return m_controller->model();
}
