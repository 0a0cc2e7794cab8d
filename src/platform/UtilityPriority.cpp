#include "UtilityPriority.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace UtilityPriority {

void enter()
{
#if defined(Q_OS_LINUX)
    // A nice value of 10 weighs about a tenth of the interface's threads;
    // unlike the idle class it still runs on a busy machine.
    thread_local bool entered = false;
    if (entered)
        return;
    entered = true;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

} // namespace UtilityPriority
