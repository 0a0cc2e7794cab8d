/*
 * Checks a link against a short list of schemes first: an invalid URL or any other scheme makes
 * open() return false without a call to the desktop.
 */
#include "LinkOpener.h"

#include <QDesktopServices>
#include <QStringList>

bool LinkOpener::canOpen(const QUrl& url)
{
    static const QStringList schemes{
        QStringLiteral("https"),
        QStringLiteral("http"),
        QStringLiteral("file"),
#ifdef Q_OS_MACOS
        QStringLiteral("x-apple.systempreferences"),
#endif
    };
    return url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

bool LinkOpener::open(const QUrl& url)
{
    return canOpen(url) && QDesktopServices::openUrl(url);
}
