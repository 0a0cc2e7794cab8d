#pragma once

#include "SearchShortcut.h"

#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

// The icons of the search: "image://searchicon/calculator" beside every
// instant answer, and "image://searchicon/<kind>/<url>" for a settings
// pane, file or web row. Made on first use on the GUI thread, so images
// that use it load synchronously.
class SearchIconProvider : public QQuickImageProvider {
public:
    static inline const QString name = QStringLiteral("searchicon");

    SearchIconProvider();

    static QUrl calculator();
    static QUrl source(const SearchShortcut& shortcut);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
