#pragma once

#include "OnboardingLoop.h"

#include <QtQml/qqmlregistration.h>

// The welcome page's one pass: the ring draws itself (1.3 s), the mark takes
// its place at 1.25 s, the text and button rise in at 1.75 s. Stopped early,
// it sets what is left at once, so the page always ends complete.
class WelcomeSequence : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal ring READ ring NOTIFY ringChanged)
    Q_PROPERTY(bool showMark READ showMark NOTIFY showMarkChanged)
    Q_PROPERTY(bool showText READ showText NOTIFY showTextChanged)

public:
    explicit WelcomeSequence(QObject* parent = nullptr);
    explicit WelcomeSequence(Scheduler& scheduler, QObject* parent = nullptr);

    qreal ring() const { return m_ring; }
    bool showMark() const { return m_showMark; }
    bool showText() const { return m_showText; }

signals:
    void ringChanged();
    void showMarkChanged();
    void showTextChanged();

private:
    qreal m_ring = 0;
    bool m_showMark = false;
    bool m_showText = false;
};
