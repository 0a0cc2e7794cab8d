/*
 * Reads both texts from macros that must expand to string literals, as QStringLiteral requires,
 * and joins them in a translatable line.
 */
#include "AppVersion.h"

#include "BuildInfo.h"

namespace {

QString orDash(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("\u2014") : value;
}

} // namespace

QString AppVersion::shortVersion()
{
    return QStringLiteral(ZELO_VERSION_TEXT);
}

QString AppVersion::build()
{
    return QStringLiteral(ZELO_BUILD_NUMBER_TEXT);
}

QString AppVersion::lineFor(const QString& shortVersion, const QString& build)
{
    return tr("Version %1 (%2)").arg(orDash(shortVersion), orDash(build));
}
