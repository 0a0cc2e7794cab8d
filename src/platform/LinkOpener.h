#pragma once

#include <QUrl>

// Opens the links of search rows with the desktop: web pages and files.
// System Settings deep links open only on the host that has those panes;
// here they, like every other scheme, map to nothing and are ignored, so no
// link is ever handed to a shell or an unknown handler.
class LinkOpener {
public:
    static bool canOpen(const QUrl& url);
    // True when the link was handed to the desktop.
    static bool open(const QUrl& url);
};
