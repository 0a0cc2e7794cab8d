#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The brand's colours for QML: spectrum[0] to spectrum[6], as ZeloMark::spectrum.
class BrandColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList spectrum READ spectrum CONSTANT)

public:
    using QObject::QObject;

    static QVariantList spectrum();
};
