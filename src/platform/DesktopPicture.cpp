/*
 * Gathers the environment variable and the desktop's setting, then lets choose() decide between
 * them without reading either itself.
 */
#include "DesktopPicture.h"

#include "DesktopSetting.h"

#include <QUrl>

namespace DesktopPicture {

namespace {

constexpr const char* backgroundSchema = "org.gnome.desktop.background";
constexpr const char* pictureKey = "picture-uri";

std::optional<QString> overridePath()
{
    // A variable that is set but empty yields an empty string rather than nullopt, and choose()
    // relies on that difference.
    if (!qEnvironmentVariableIsSet(environmentVariable))
        return std::nullopt;
    return qEnvironmentVariable(environmentVariable);
}

} // namespace

std::optional<QString> path(const QScreen* /*screen*/)
{
    return choose(overridePath(), desktopUri());
}

std::optional<QString> choose(const std::optional<QString>& overridePath, const std::optional<QString>& desktopUri)
{
    if (overridePath)
        return overridePath;
    if (!desktopUri)
        return std::nullopt;
    const QUrl url(*desktopUri);
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        return std::nullopt;
    return url.toLocalFile();
}

std::optional<QString> desktopUri()
{
    return DesktopSetting::text(backgroundSchema, pictureKey);
}

} // namespace DesktopPicture
