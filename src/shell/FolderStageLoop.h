#pragma once

#include "OnboardingLoop.h"

#include <QList>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

// The "organize" page's folder demo: the icons jiggle, one is lifted, hovers
// over its neighbour, the two become a folder, and the grid jiggles again, in
// a 5.7 s cycle. Stopped, it is left jiggling with no folder.
//
// Icon 1 is the target and icon 5 the dragged one; the rules below say how
// each icon looks in each phase, so the view only draws them.
class FolderStageLoop : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    // The phase before the current one: the view blends from it.
    Q_PROPERTY(Phase previousPhase READ previousPhase NOTIFY phaseChanged)
    // How the view moves into the current phase: a spring of this response
    // and damping fraction, or, when eases is true, an ease-in-out of
    // easeSeconds.
    Q_PROPERTY(bool transitionEases READ transitionEases NOTIFY phaseChanged)
    Q_PROPERTY(qreal transitionResponse READ transitionResponse NOTIFY phaseChanged)
    Q_PROPERTY(qreal transitionDamping READ transitionDamping NOTIFY phaseChanged)
    Q_PROPERTY(qreal transitionSeconds READ transitionSeconds NOTIFY phaseChanged)
    Q_PROPERTY(bool wiggle READ wiggle NOTIFY wiggleChanged)
    // The two icons have become a folder.
    Q_PROPERTY(bool folded READ folded NOTIFY phaseChanged)
    Q_PROPERTY(qreal angle READ angle CONSTANT)
    Q_PROPERTY(int targetIndex READ targetIndex CONSTANT)
    Q_PROPERTY(int draggedIndex READ draggedIndex CONSTANT)
    Q_PROPERTY(int iconLimit READ iconLimit CONSTANT)

public:
    enum class Phase { jiggle, lift, hover, folder };
    Q_ENUM(Phase)

    struct Transition {
        bool eases;
        qreal response;  // of the spring, seconds
        qreal damping;   // fraction
        qreal seconds;   // of the ease

        bool operator==(const Transition&) const = default;
    };

    static constexpr int target = 1;
    static constexpr int dragged = 5;
    static constexpr int maximumIcons = 9;
    // Degrees either side of level.
    static constexpr qreal jiggleAngle = 2.2;

    explicit FolderStageLoop(QObject* parent = nullptr);
    explicit FolderStageLoop(Scheduler& scheduler, QObject* parent = nullptr);

    Phase phase() const { return m_phase; }
    Phase previousPhase() const { return m_previousPhase; }
    bool transitionEases() const { return transition(m_phase).eases; }
    qreal transitionResponse() const { return transition(m_phase).response; }
    qreal transitionDamping() const { return transition(m_phase).damping; }
    qreal transitionSeconds() const { return transition(m_phase).seconds; }

    // The motion into a phase.
    static Transition transition(Phase phase);
    bool wiggle() const { return m_wiggle; }
    bool folded() const { return m_phase == Phase::folder; }
    qreal angle() const { return jiggleAngle; }
    int targetIndex() const { return target; }
    int draggedIndex() const { return dragged; }
    int iconLimit() const { return maximumIcons; }

    // +1 or -1: neighbours tilt in opposite directions.
    Q_INVOKABLE static int jiggleSign(int index);
    // Whether the icon rocks (by its jiggle angle) rather than stands level.
    Q_INVOKABLE static bool rocks(int index, FolderStageLoop::Phase phase);
    Q_INVOKABLE static qreal iconScale(int index, FolderStageLoop::Phase phase);
    Q_INVOKABLE static qreal iconOpacity(int index, FolderStageLoop::Phase phase);
    Q_INVOKABLE static qreal shadowOpacity(int index, FolderStageLoop::Phase phase);
    // The slot whose centre the icon is placed at.
    Q_INVOKABLE static int slot(int index, FolderStageLoop::Phase phase);
    Q_INVOKABLE static QPointF slotCentre(int slot, int columns, qreal pitch);
    // The translucent folder plate behind the target.
    Q_INVOKABLE static qreal plateScale(FolderStageLoop::Phase phase);
    Q_INVOKABLE static qreal plateOpacity(FolderStageLoop::Phase phase);
    // The icons in the mini folder out of count icons: the target and the
    // dragged one, or the target alone when there is no dragged one.
    Q_INVOKABLE static QList<int> folderIcons(int count);
    // The mini folder over the target: shown in folder, else gone and grown.
    Q_INVOKABLE static qreal miniFolderOpacity(FolderStageLoop::Phase phase);
    Q_INVOKABLE static qreal miniFolderScale(FolderStageLoop::Phase phase);

signals:
    void phaseChanged();
    void wiggleChanged();

private:
    void setPhase(Phase phase);
    void setWiggle(bool wiggle);

    Phase m_phase = Phase::jiggle;
    Phase m_previousPhase = Phase::jiggle;
    bool m_wiggle = false;
};
