/*
 * Bridges QML to the engine's ReadyIconProvider, looking it up by name on each call.
 */
#include "ReadyIcons.h"

#include "ReadyIconProvider.h"

#include <QQmlEngine>

ReadyIcons::ReadyIcons(QQmlEngine* engine)
    : m_engine(engine)
{
}

ReadyIcons* ReadyIcons::create(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(scriptEngine);
    return new ReadyIcons(engine);
}

QString ReadyIcons::sourceFor(const QString& request) const
{
    // The cast yields null for a missing provider or one of another type, and the request then
    // passes through unchanged.
    auto* provider = m_engine ? dynamic_cast<ReadyIconProvider*>(m_engine->imageProvider(ReadyIconProvider::name))
                              : nullptr;
    return provider ? provider->sourceFor(request) : request;
}
