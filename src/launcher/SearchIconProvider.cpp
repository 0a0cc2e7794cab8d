/*
 * Builds icon URLs and answers them, so source() and requestImage() must agree on the id's format:
 * a kind, a slash, then the percent-encoded URL.
 */
#include "SearchIconProvider.h"

#include "IconLook.h"
#include "SmartSearch.h"

namespace {

const QString calculatorID = QStringLiteral("calculator");
// The order must match SearchShortcut::Kind, since positions are cast to and from it.
const QStringList kindNames{QStringLiteral("settings"), QStringLiteral("file"), QStringLiteral("web")};

} // namespace

SearchIconProvider::SearchIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QUrl SearchIconProvider::calculator()
{
    return QUrl(QStringLiteral("image://%1/%2").arg(name, calculatorID));
}

QUrl SearchIconProvider::source(const SearchShortcut& shortcut)
{
    const QString url = QString::fromLatin1(QUrl::toPercentEncoding(shortcut.url.toString()));
    // One arg() call fills all three places at once; chained calls would take the "%3A" of an
    // encoded colon for a placeholder.
    return QUrl(QStringLiteral("image://%1/%2/%3").arg(name, kindNames[int(shortcut.kind)], url));
}

QImage SearchIconProvider::requestImage(const QString& requestID, QSize* size, const QSize& requestedSize)
{
    const auto [id, look] = IconLook::splitRequest(requestID);
    QImage image;
    if (id == calculatorID) {
        image = SmartSearch::calculatorIcon();
    } else {
        const qsizetype slash = id.indexOf(u'/');
        const qsizetype kind = kindNames.indexOf(id.left(slash));
        // Without a slash, left(-1) returns the whole id, so a bare "file" would pass the kind
        // test alone.
        if (slash > 0 && kind >= 0) {
            const QUrl url(QUrl::fromPercentEncoding(id.mid(slash + 1).toLatin1()));
            image = SmartSearch::icon(SearchShortcut{SearchShortcut::Kind(kind), QString(), url});
        }
    }
    // Reports the size before scaling.
    if (size)
        *size = image.size();
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return IconLook::apply(image, look);
}
