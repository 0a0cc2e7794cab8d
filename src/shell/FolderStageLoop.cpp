/*
 * Plays the folder demo as a timed list of steps that set the phase or the wiggle flag. What the
 * view draws follows from an icon's index and the phase alone, through static functions, so the
 * current phase, the one before it and the flag are all the state kept here. The setters signal
 * only a real change, and the view then reads the values again.
 */
#include "FolderStageLoop.h"

using namespace std::chrono_literals;

FolderStageLoop::FolderStageLoop(QObject* parent)
    : FolderStageLoop(Scheduler::system(), parent)
{
}

FolderStageLoop::FolderStageLoop(Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
{
    // Each time is the wait since the step before: lift comes at 1.4 s, hover at 1.8, folder at
    // 2.9 and jiggle at 5.1. The empty last step only holds the jiggle until 5.7 s, the end of the
    // cycle.
    setSteps({{0ms, [this] { setWiggle(true); }},
              {1400ms, [this] { setPhase(Phase::lift); }},
              {400ms, [this] { setPhase(Phase::hover); }},
              {1100ms, [this] { setPhase(Phase::folder); }},
              {2200ms, [this] { setPhase(Phase::jiggle); }},
              {600ms, [] {}}},
             true);
}

int FolderStageLoop::jiggleSign(int index)
{
    return index % 2 == 0 ? 1 : -1;
}

bool FolderStageLoop::rocks(int index, Phase phase)
{
    // The two icons of the folder stand level from lift until the jiggle returns; the others pause
    // only while the folder is shown.
    if (index == target || index == dragged)
        return phase == Phase::jiggle;
    return phase != Phase::folder;
}

qreal FolderStageLoop::iconScale(int index, Phase phase)
{
    if (index == target)
        return phase == Phase::hover ? 0.86 : 1;
    if (index == dragged) {
        switch (phase) {
        case Phase::jiggle:
            return 1;
        case Phase::lift:
            return 1.15;
        case Phase::hover:
        case Phase::folder:
            return 0.94;
        }
    }
    return 1;
}

qreal FolderStageLoop::iconOpacity(int index, Phase phase)
{
    return index == dragged && phase == Phase::folder ? 0 : 1;
}

qreal FolderStageLoop::shadowOpacity(int index, Phase phase)
{
    return index == dragged && phase != Phase::jiggle ? 0.35 : 0;
}

int FolderStageLoop::slot(int index, Phase phase)
{
    // Icon 5 sits at slot 1 during hover and folder, and is back at its own slot in jiggle.
    if (index == dragged && (phase == Phase::hover || phase == Phase::folder))
        return target;
    return index;
}

QPointF FolderStageLoop::slotCentre(int slot, int columns, qreal pitch)
{
    // Guards the divisions below against zero columns. With 3 columns and a pitch of 100, slot 5
    // is in column 2 of row 1, so its centre is (250, 150).
    if (columns <= 0)
        return {};
    return {(slot % columns + 0.5) * pitch, (slot / columns + 0.5) * pitch};
}

qreal FolderStageLoop::plateScale(Phase phase)
{
    return phase == Phase::hover || phase == Phase::folder ? 1.12 : 0.6;
}

qreal FolderStageLoop::plateOpacity(Phase phase)
{
    return phase == Phase::hover || phase == Phase::folder ? 1 : 0;
}

QList<int> FolderStageLoop::folderIcons(int count)
{
    // The count is compared with indices: 0 or 1 icons give an empty folder, 2 to 5 give icon 1
    // alone, and 6 or more give icons 1 and 5.
    if (count <= target)
        return {};
    if (count <= dragged)
        return {target};
    return {target, dragged};
}

FolderStageLoop::Transition FolderStageLoop::transition(Phase phase)
{
    switch (phase) {
    case Phase::lift:
        return {false, 0.3, 0.7, 0};
    case Phase::hover:
        return {false, 0.7, 0.85, 0};
    case Phase::folder:
        return {false, 0.45, 0.8, 0};
    case Phase::jiggle:
        break;
    }
    // Jiggle is the one phase that eases, over 0.4 s; its spring values are zero and unused.
    return {true, 0, 0, 0.4};
}

qreal FolderStageLoop::miniFolderOpacity(Phase phase)
{
    return phase == Phase::folder ? 1 : 0;
}

qreal FolderStageLoop::miniFolderScale(Phase phase)
{
    return phase == Phase::folder ? 1 : 1.6;
}

void FolderStageLoop::setPhase(Phase phase)
{
    // Without this return, repeating a phase would make the previous one equal to it, and the view
    // would lose what it blends from. Both fields are set before the one signal they share.
    if (m_phase == phase)
        return;
    m_previousPhase = m_phase;
    m_phase = phase;
    emit phaseChanged();
}

void FolderStageLoop::setWiggle(bool wiggle)
{
    if (m_wiggle == wiggle)
        return;
    m_wiggle = wiggle;
    emit wiggleChanged();
}
