/*
 * Keeps the backdrop item that glass surfaces share, without owning it, and tells whether the
 * process renders snapshots.
 */
#include "LaunchGlass.h"

LaunchGlass::LaunchGlass(QObject* parent)
    : QObject(parent)
{
}

void LaunchGlass::setBackdrop(QQuickItem* backdrop)
{
    if (backdrop == m_backdrop)
        return;
    m_backdrop = backdrop;
    emit backdropChanged();
}

bool LaunchGlass::offscreenRendering()
{
    // Evaluated on the first call; later changes to the environment have no effect.
    static const bool offscreen = qEnvironmentVariableIsSet("ZELO_LAUNCH_SNAPSHOT");
    return offscreen;
}
