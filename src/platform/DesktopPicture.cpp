#include "DesktopPicture.h"

#include <QUrl>

// GLib's headers name a struct member "signals", which Qt defines away.
#undef signals
#include <gio/gio.h>

namespace DesktopPicture {

namespace {

constexpr const char* backgroundSchema = "org.gnome.desktop.background";
constexpr const char* pictureKey = "picture-uri";

std::optional<QString> overridePath()
{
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
    // g_settings_new() aborts the process for a schema it does not know, so
    // look the schema up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, backgroundSchema, TRUE);
    if (!schema)
        return std::nullopt;
    const bool hasKey = g_settings_schema_has_key(schema, pictureKey);
    g_settings_schema_unref(schema);
    if (!hasKey)
        return std::nullopt;

    GSettings* settings = g_settings_new(backgroundSchema);
    gchar* value = g_settings_get_string(settings, pictureKey);
    const QString uri = QString::fromUtf8(value);
    g_free(value);
    g_object_unref(settings);
    if (uri.isEmpty())
        return std::nullopt;
    return uri;
}

} // namespace DesktopPicture
