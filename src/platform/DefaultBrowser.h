#pragma once

#include <QImage>
#include <QString>
#include <optional>

// The application that opens web links, found by the freedesktop rules for
// default applications (mimeapps.list files, the handler of
// "x-scheme-handler/https", its desktop entry and that entry's icon).
class DefaultBrowser {
public:
    // The desktop entry file of the browser, when one is set and installed.
    static std::optional<QString> desktopEntry();
    // The browser's icon; GUI thread (icon themes are looked up there).
    static std::optional<QImage> icon();
};
