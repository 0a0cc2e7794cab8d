#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The version of this build, for the About page: the project version and the
// build number the build was configured with.
class AppVersion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString shortVersion READ shortVersion CONSTANT)
    Q_PROPERTY(QString build READ build CONSTANT)
    Q_PROPERTY(QString line READ line CONSTANT)

public:
    using QObject::QObject;

    static QString shortVersion();
    static QString build();
    // "Version 1.4 (212)"; a missing value reads as an em dash.
    static QString lineFor(const QString& shortVersion, const QString& build);
    static QString line() { return lineFor(shortVersion(), build()); }
};
