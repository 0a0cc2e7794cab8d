#pragma once

#include "UpdateFramework.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QJSEngine;
class QQmlEngine;
class Scheduler;

// The one point of contact with software updates. A release build holds an
// update framework and follows its can-check flag; a development build has
// none and never checks. Which one is fixed when the wrapper is made.
class ZeloUpdater : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY
                   checksAutomaticallyChanged)
    Q_PROPERTY(bool installsAutomatically READ installsAutomatically WRITE setInstallsAutomatically NOTIFY
                   installsAutomaticallyChanged)
    // Empty when there is no framework or no check yet.
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY canCheckChanged)

public:
    // framework is null in a development build.
    explicit ZeloUpdater(std::unique_ptr<UpdateFramework> framework, Scheduler& scheduler = defaultScheduler(),
                         QObject* parent = nullptr);
    ~ZeloUpdater() override;

    // The process's wrapper, made on first use from UpdateBuild::current().
    static ZeloUpdater& shared();
    static ZeloUpdater* create(QQmlEngine*, QJSEngine*);
    // Makes the framework of a release build; none is installed on this
    // platform, so a release build without one runs as a development build.
    static std::function<std::unique_ptr<UpdateFramework>()>& frameworkFactory();
    // Brings the application forward; replaceable for tests.
    static std::function<void()>& activateApplication();

    bool isAvailable() const { return m_framework != nullptr; }
    bool canCheck() const { return m_canCheck; }
    bool checksAutomatically() const;
    void setChecksAutomatically(bool on);
    bool installsAutomatically() const;
    void setInstallsAutomatically(bool on);
    std::optional<QDateTime> lastChecked() const;
    QString lastCheckedText() const;

    Q_INVOKABLE void checkForUpdates();
    // The updater starts when the wrapper is made.
    Q_INVOKABLE void start() {}

signals:
    void canCheckChanged();
    void checksAutomaticallyChanged();
    void installsAutomaticallyChanged();

private:
    static Scheduler& defaultScheduler();
    void setCanCheck(bool canCheck);
    void observeCanCheck();

    std::unique_ptr<UpdateFramework> m_framework;
    Scheduler& m_scheduler;
    bool m_canCheck = false;
};
