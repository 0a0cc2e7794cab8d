// Icon files from app bundles: the ".icns" container, each image it holds
// (PNG, JPEG 2000, the older packed forms), and any other image file a
// bundle names, read as the icons of the launcher read them.
#include "AppIconSource.h"
#include "FuzzSupport.h"
#include "IconContainer.h"

#include <QDir>
#include <QFile>

namespace {

// A bundle in the scratch folder whose Info.plist names Resources/AppIcon.icns.
QString bundleFolder()
{
    static const QString bundle = [] {
        const QString path = FuzzSupport::scratch().filePath(QStringLiteral("Icon.app"));
        QDir().mkpath(path + QStringLiteral("/Contents/Resources"));
        QFile info(path + QStringLiteral("/Contents/Info.plist"));
        if (info.open(QIODevice::WriteOnly))
            info.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>CFBundleIconFile</key><string>AppIcon</string></dict></plist>\n");
        return path;
    }();
    return bundle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QByteArray input = FuzzSupport::bytes(data, size);
    if (const auto container = IconContainer::fromData(input)) {
        for (const IconContainer::Element& element : container->images())
            container->decode(element, 256);
        container->image(16);
        container->image(512);
    }
    // The whole way from the bundle: the bounded read, the container, and
    // Qt's image plug-ins for anything else.
    const QString bundle = bundleFolder();
    QFile icon(bundle + QStringLiteral("/Contents/Resources/AppIcon.icns"));
    if (icon.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        icon.write(input);
        icon.close();
        AppIconSource::system().icon(bundle);
    }
    return 0;
}
