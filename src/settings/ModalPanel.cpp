/*
 * Runs the panel between two notifications looked up by name, so a null controller or one without
 * those methods still gets its panel.
 */
#include "ModalPanel.h"

#include <QMetaObject>

namespace {

void tell(QObject* controller, const char* method)
{
    if (controller && controller->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0)
        QMetaObject::invokeMethod(controller, method, Qt::DirectConnection);
}

} // namespace

namespace ModalPanel {

void run(QObject* controller, const std::function<void()>& panel)
{
    tell(controller, "beginModalPanel");
    panel();
    tell(controller, "endModalPanel");
}

} // namespace ModalPanel
