#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The first-run flow's state: the page shown, and what the permissions page
// reports (the Accessibility trust and whether the system's own pinch is on).
class LaunchOnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(Step step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(bool accessibility READ accessibility WRITE setAccessibility NOTIFY accessibilityChanged)
    Q_PROPERTY(bool systemGesture READ systemGesture WRITE setSystemGesture NOTIFY systemGestureChanged)

public:
    // The raw value is the page index and names the snapshot images.
    enum class Step { welcome = 0, open = 1, organize = 2, setup = 3, permissions = 4, ready = 5 };
    Q_ENUM(Step)

    static QList<Step> allSteps();

    LaunchOnboardingModel(bool accessibility, bool systemGesture, QObject* parent = nullptr);

    Step step() const { return m_step; }
    void setStep(Step step);
    bool accessibility() const { return m_accessibility; }
    void setAccessibility(bool accessibility);
    bool systemGesture() const { return m_systemGesture; }
    void setSystemGesture(bool systemGesture);

    // One page forward; nothing on the last page.
    Q_INVOKABLE void advance();
    // One page back; nothing on the first page.
    Q_INVOKABLE void goBack();

signals:
    void stepChanged();
    void accessibilityChanged();
    void systemGestureChanged();

private:
    Step m_step = Step::welcome;
    bool m_accessibility;
    bool m_systemGesture;
};
