#pragma once

#include "LaunchActions.h"
#include "LaunchModel.h"
#include "LaunchScreen.h"
#include "LaunchWindowController.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What every launcher view is handed: the controller, its UI state, the
// store's and actions' layer (with the app icons) and the settings.
class LaunchContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher's context is made by the application.")
    Q_PROPERTY(LaunchWindowController* controller READ controller CONSTANT)
    Q_PROPERTY(LaunchModel* model READ model CONSTANT)
    Q_PROPERTY(LaunchActions* actions READ actions CONSTANT)
    Q_PROPERTY(QObject* settings READ settings CONSTANT)
    Q_PROPERTY(LaunchScreen* screen READ screen CONSTANT)

public:
    LaunchContext(LaunchWindowController& controller, LaunchActions& actions, QObject& settings,
                  LaunchScreen* screen = nullptr, QObject* parent = nullptr);

    LaunchWindowController* controller() const { return m_controller; }
    LaunchModel* model() const;
    LaunchActions* actions() const { return m_actions; }
    QObject* settings() const { return m_settings; }
    LaunchScreen* screen() const { return m_screen; }

private:
    LaunchWindowController* m_controller;
    LaunchActions* m_actions;
    QObject* m_settings;
    LaunchScreen* m_screen;
};
