/*
 * Builds the key from what the display reports about itself, or from the screen's name.
 */
#include "DisplayKey.h"

#include <QScreen>

namespace DisplayKey {

QString of(const QScreen& screen)
{
    return compose(screen.manufacturer(), screen.model(), screen.serialNumber(), screen.name());
}

QString compose(const QString& manufacturer, const QString& model, const QString& serialNumber, const QString& name)
{
    // One reported part is enough: "A", "" and "7" give "A||7".
    if (manufacturer.isEmpty() && model.isEmpty() && serialNumber.isEmpty())
        return name;
    return manufacturer + u'|' + model + u'|' + serialNumber;
}

} // namespace DisplayKey
