// The settings' stored values: a user-defaults file read by the settings model.
#include "FuzzSupport.h"
#include "LaunchSettings.h"
#include "LoginItemService.h"
#include "Paths.h"
#include "UserDefaults.h"

#include <QFile>
#include <QMetaProperty>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const Paths paths = Paths::underRoot(FuzzSupport::scratch().path());
    const QString file = FuzzSupport::scratch().filePath(QStringLiteral("defaults.plist"));
    QFile out(file);
    // Truncating keeps the tail of a longer earlier input out of this one, as the path is the same
    // for each call.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    out.write(FuzzSupport::bytes(data, size));
    // Closing flushes the bytes to disk before they are read back by path.
    out.close();
    UserDefaults defaults(file);
    const LaunchSettings settings(defaults, LoginItemService(paths, QStringLiteral("/bin/true")));
    const QMetaObject* meta = settings.metaObject();
    // Starting at propertyOffset skips the properties inherited from base classes, such as
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        meta->property(i).read(&settings);
    return 0;
}
