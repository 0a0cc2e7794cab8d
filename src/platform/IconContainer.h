#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// An icon file in the host's container format (".icns"): a list of images
// of one icon at several sizes, each stored as PNG, as JPEG 2000 or in one
// of the older packed forms. The list is read without decoding any image,
// and only the image chosen is decoded.
class IconContainer {
public:
    struct Element {
        QByteArray type;  // four characters, such as "ic08"
        int pixels = 0;   // width and height
        qsizetype offset = 0;  // of the data, after the element's header
        qsizetype size = 0;
    };

    // None when the data is not an icon container. Elements that run past
    // the end of the data are left out.
    static std::optional<IconContainer> fromData(QByteArray data);

    // The images it holds, in file order; elements that are no image of
    // the icon (masks, table of contents, variants) are not listed.
    const QList<Element>& images() const { return m_images; }

    // The image closest to the wanted size (the smallest one that covers it,
    // else the largest), decoded alone: PNG and the older forms through Qt,
    // JPEG 2000 through OpenJPEG, which decodes a large image only as far
    // as the wanted size needs. An image that cannot be decoded gives way to
    // the next closest; null when none can be.
    QImage image(int wantedPixels) const;

    // The element's image at its own size, or as far as the wanted size
    // needs for JPEG 2000.
    QImage decode(const Element& element, int wantedPixels) const;

    // The elements in the order image() tries them.
    QList<Element> byCloseness(int wantedPixels) const;

private:
    QByteArrayView dataOf(const Element& element) const;
    // A container holding only the element (and its mask), for Qt's reader.
    QByteArray alone(const Element& element) const;

    QByteArray m_data;
    QList<Element> m_images;
    QList<Element> m_masks;
};
