/*
 * Holds the current page and the two permission flags, and signals only real changes, so a poll
 * that writes the same values each second causes no updates. Both page moves go through setStep.
 */
#include "LaunchOnboardingModel.h"

QList<LaunchOnboardingModel::Step> LaunchOnboardingModel::allSteps()
{
    // Must stay in the order of the enum values, because advance() and goBack() count by raw
    // value.
    return {Step::welcome, Step::open, Step::organize, Step::setup, Step::permissions, Step::ready};
}

LaunchOnboardingModel::LaunchOnboardingModel(bool accessibility, bool systemGesture, QObject* parent)
    : QObject(parent)
    , m_accessibility(accessibility)
    , m_systemGesture(systemGesture)
{
}

void LaunchOnboardingModel::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
}

void LaunchOnboardingModel::setAccessibility(bool accessibility)
{
    if (m_accessibility == accessibility)
        return;
    m_accessibility = accessibility;
    emit accessibilityChanged();
}

void LaunchOnboardingModel::setSystemGesture(bool systemGesture)
{
    if (m_systemGesture == systemGesture)
        return;
    m_systemGesture = systemGesture;
    emit systemGestureChanged();
}

void LaunchOnboardingModel::advance()
{
    // The check keeps the cast inside the enum: permissions (4) becomes ready (5), and 5 stays.
    if (m_step != Step::ready)
        setStep(Step(int(m_step) + 1));
}

void LaunchOnboardingModel::goBack()
{
    if (m_step != Step::welcome)
        setStep(Step(int(m_step) - 1));
}
