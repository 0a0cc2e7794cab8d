#include "LaunchStore.h"

#include "Paths.h"

QString LaunchStore::stateURL(const Paths& paths)
{
    return paths.applicationSupport + QStringLiteral("/Zelo Launch/state.json");
}
