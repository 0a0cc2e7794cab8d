/*
 * Turns the model's page and swipe offset into one animated position. Offset and width changes
 * make PageTrack jump to the new resting place, while page changes spring to it. PageTrack::settle
 * and turnTo change the model themselves, so they raise m_settling to mute the handlers and then
 * start their own animation.
 */
#include "PageTrack.h"

#include "LaunchModel.h"

#include <QScopedValueRollback>

PageTrack::PageTrack(LaunchModel& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    m_animator.setSpring(Spring::page());
    m_animator.jumpTo(restingPosition());
    connect(&m_animator, &SpringAnimator::valueChanged, this, &PageTrack::positionChanged);
    connect(&m_model, &LaunchModel::swipeOffsetChanged, this, [this] {
        if (!m_settling)
            follow();
    });
    connect(&m_model, &LaunchModel::pageWidthChanged, this, &PageTrack::follow);
    connect(&m_model, &LaunchModel::pageChanged, this, [this] {
        if (m_settling)
            return;
        m_animator.setSpring(Spring::page());
        animate(0);
    });
}

void PageTrack::settle(int page, double relativeVelocity)
{
    {
        // The guard ends with this block, before the animation starts. Without it, clearing the
        // offset would jump straight to the target and leave no distance to spring over.
        const QScopedValueRollback settling(m_settling, true);
        m_model.setPage(page);
        m_model.setSwipeOffset(0);
    }
    m_animator.setSpring(Spring::page());
    animate(relativeVelocity);
}

void PageTrack::turnTo(int page, double response, double dampingFraction)
{
    turnTo(page, Spring(response, dampingFraction));
}

void PageTrack::turnTo(int page, const Spring& spring)
{
    {
        // The swipe offset is not cleared here, so one still set counts in the target.
        const QScopedValueRollback settling(m_settling, true);
        m_model.setPage(page);
    }
    m_animator.setSpring(spring);
    animate(0);
}

double PageTrack::restingPosition() const
{
    // A width not yet known counts as 1 to avoid dividing by zero. Page 2 with an offset of 300 on
    // a width of 1200 rests at 1.75.
    const double width = m_model.pageWidth() > 0 ? m_model.pageWidth() : 1;
    return m_model.page() - m_model.swipeOffset() / width;
}

void PageTrack::follow()
{
    m_animator.jumpTo(restingPosition());
}

void PageTrack::animate(double relativeVelocity)
{
    // The start speed is given in distances per second.
    const double target = restingPosition();
    // From 1.5 to 2, a relative speed of 4 becomes 2 pages per second; the sign follows the
    // direction of the distance.
    m_animator.animateTo(target, relativeVelocity * (target - m_animator.value()));
}
