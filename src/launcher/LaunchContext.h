#pragma once

#include "LaunchActions.h"
#include "LaunchModel.h"
#include "LaunchScreen.h"
#include "LaunchWindowController.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class LayoutSync;

// What every launcher view is handed: the controller, its UI state, the
// store's and actions' layer (with the app icons), the settings and the
// layout sync.
class LaunchContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher's context is made by the application.")
    Q_PROPERTY(LaunchWindowController* controller READ controller CONSTANT)
    Q_PROPERTY(LaunchModel* model READ model CONSTANT)
    Q_PROPERTY(LaunchActions* actions READ actions CONSTANT)
    Q_PROPERTY(QObject* settings READ settings CONSTANT)
    Q_PROPERTY(LaunchScreen* screen READ screen CONSTANT)
    // The application's layout sync, for the settings' last-sync line; none in a bare view.
    Q_PROPERTY(QObject* sync READ syncObject CONSTANT)

public:
    LaunchContext(LaunchWindowController& controller, LaunchActions& actions, QObject& settings,
                  LaunchScreen* screen = nullptr, LayoutSync* sync = nullptr, QObject* parent = nullptr);

    LaunchWindowController* controller() const { return m_controller; }
    LaunchModel* model() const;
    LaunchActions* actions() const { return m_actions; }
    QObject* settings() const { return m_settings; }
    LaunchScreen* screen() const { return m_screen; }
    QObject* syncObject() const;

private:
    LaunchWindowController* m_controller;
    LaunchActions* m_actions;
    QObject* m_settings;
    LaunchScreen* m_screen;
    QPointer<LayoutSync> m_sync;
};
