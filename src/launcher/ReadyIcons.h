#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Lets a view take an app icon that is ready at once instead of from the
// pool: sourceFor() gives the URL to load, and a view loads it synchronously
// when it differs from the one asked for. Without the engine's
// ReadyIconProvider every icon comes from the pool.
class ReadyIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ReadyIcons(QQmlEngine* engine);
    static ReadyIcons* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QString sourceFor(const QString& request) const;

private:
    QPointer<QQmlEngine> m_engine;
};
