#include "DesktopSetting.h"

// GLib's headers name a struct member "signals", which Qt defines away.
#undef signals
#include <gio/gio.h>

namespace DesktopSetting {

std::optional<QString> text(const char* schemaID, const char* key)
{
    // g_settings_new() aborts the process for a schema it does not know, so
    // look the schema up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaID, TRUE);
    if (!schema)
        return std::nullopt;
    const bool hasKey = g_settings_schema_has_key(schema, key);
    g_settings_schema_unref(schema);
    if (!hasKey)
        return std::nullopt;

    GSettings* settings = g_settings_new(schemaID);
    gchar* value = g_settings_get_string(settings, key);
    const QString found = QString::fromUtf8(value);
    g_free(value);
    g_object_unref(settings);
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

} // namespace DesktopSetting
