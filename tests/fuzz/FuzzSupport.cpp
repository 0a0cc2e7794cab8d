/*
 * Keeps the application object and the scratch folder in function-local statics, so repeated calls
 * in one process share one of each.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>

namespace FuzzSupport {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(application);
}

const QTemporaryDir& scratch()
{
    static const QTemporaryDir folder;
    return folder;
}

} // namespace FuzzSupport
