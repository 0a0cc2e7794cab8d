#pragma once

#include <QImage>
#include <QString>

// The icon the desktop shows for an app bundle, at its best size. Safe to
// call from any thread.
class AppIconSource {
public:
    virtual ~AppIconSource() = default;
    virtual QImage icon(const QString& bundlePath) const = 0;
    // The file whose change changes icon(): the icon file it reads, or the
    // bundle's Info.plist when it names none that exists. Empty when the
    // source cannot tell, and then its icons are not kept between runs.
    virtual QString iconFile(const QString& bundlePath) const
    {
        Q_UNUSED(bundlePath);
        return {};
    }

    // Reads the icon file that the bundle's Info.plist names, through Qt's
    // image plug-ins; a bundle without a readable one gets genericIcon(), and
    // a bundle that is not there (gone since it was found) a null image.
    static const AppIconSource& system();
    // The image of an app without an icon of its own.
    static QImage genericIcon();
};
