#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LaunchSettings;

// The setup page's hot-corner picker over the settings: a click on a corner
// chooses it, a second click on the chosen one switches the corner off.
class HotCornerChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding flow")
    // The HotCorner raw order: 0 none, 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    Q_PROPERTY(int corner READ corner NOTIFY cornerChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY cornerChanged)

public:
    explicit HotCornerChoice(LaunchSettings& settings, QObject* parent = nullptr);

    int corner() const;
    QString caption() const;

    Q_INVOKABLE void click(int corner);

signals:
    void cornerChanged();

private:
    LaunchSettings& m_settings;
};
