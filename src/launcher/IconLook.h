#pragma once

#include "IconStyle.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <utility>

// The icon looks applied to every app picture of the launcher: as they are,
// dark (darker, slightly desaturated) or tinted (grey multiplied by the tint).
// Placeholders never get a look.
namespace IconLook {

struct Look {
    IconStyle style = IconStyle::standard;
    QColor tint = Qt::white;

    bool operator==(const Look&) const = default;
};

// The look as an image request's query: "" for standard, else
// "look=dark" or "look=tinted&tint=RRGGBB".
QString query(const Look& look);
// The look a query names; standard for text that names none.
Look fromQuery(const QString& query);

// An image request's id split into what it names and the look after it
// ("<name>?look=dark"); standard when no look follows.
std::pair<QString, Look> splitRequest(const QString& requestID);

// The picture with the look applied; alpha is kept. Any thread.
QImage apply(const QImage& image, const Look& look);

} // namespace IconLook
