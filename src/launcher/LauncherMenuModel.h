#pragma once

#include "MenuItem.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class LaunchModel;
class LaunchSettings;
class LaunchStore;

// The launcher's own menu, on the backdrop and behind the search field's
// button: builds its items from the model and the settings and carries out
// the item chosen. Nothing asks for confirmation.
class LauncherMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the launcher with the services it needs.")

public:
    struct Services {
        LaunchModel* model = nullptr;
        LaunchStore* store = nullptr;
        LaunchSettings* settings = nullptr;
        // The General tab of the settings, opening the launcher when hidden.
        std::function<void()> openSettings;
        // Closes the launcher without bringing back the app that was in front.
        std::function<void()> hideLauncher;
        std::function<void()> checkForUpdates;
        // Starts a new copy of the app and quits; false when the new copy
        // could not start, and the app stays running.
        std::function<bool()> restart;
        std::function<void()> quit;
    };

    explicit LauncherMenuModel(Services services, QObject* parent = nullptr);

    QList<MenuItem> items() const;
    // The items as QML draws them.
    Q_INVOKABLE QVariantList itemList() const { return MenuItem::toVariantList(items()); }
    Q_INVOKABLE void perform(const QString& command, const QString& argument);

private:
    void sort(const QString& mode, bool ascending);
    void arrange(const QString& how);
    void restart();
    void quit();

    Services m_services;
};
