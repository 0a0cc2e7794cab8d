/*
 * Relays the onboarding model's changes to the view and turns the view's actions into model steps
 * or hook calls. While active, a chain of single scheduled polls re-reads both permission states
 * and writes them to the model, whose change signals come back here and are passed on. Skipping,
 * asking for the launcher and the launcher appearing by another trigger all end in the same finish
 * hook. A hook left unset turns its action into nothing.
 */
#include "LaunchOnboardingFlow.h"

#include "AppIconProvider.h"
#include "BrandColors.h"
#include "HotCornerChoice.h"
#include "LaunchModel.h"
#include "SampleIcons.h"

#include <array>

namespace {

using Step = LaunchOnboardingModel::Step;

// Each page's three aurora colours, as places in the brand spectrum.
std::array<int, 3> accentIndices(Step step)
{
    switch (step) {
    case Step::welcome:
        return {2, 3, 1};
    case Step::open:
        return {1, 0, 2};
    case Step::organize:
        return {3, 4, 2};
    case Step::setup:
        return {0, 1, 0};
    case Step::permissions:
        return {5, 4, 3};
    case Step::ready:
        return {1, 3, 5};
    }
    // Reached only for a value outside the enum, which setStep does not rule out.
    return {0, 0, 0};
}

} // namespace

LaunchOnboardingFlow::LaunchOnboardingFlow(LaunchOnboardingModel& model, LaunchSettings& settings,
                                           LaunchModel& launcher, Scheduler& scheduler, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_settings(settings)
    , m_launcher(launcher)
    , m_scheduler(scheduler)
    , m_hooks(std::move(hooks))
    , m_hotCorner(new HotCornerChoice(settings, this))
{
    // The primary title depends on both the page and the trust, so both handlers announce it, even
    // when the text stays the same.
    connect(&m_model, &LaunchOnboardingModel::stepChanged, this, [this] {
        emit stepChanged();
        emit primaryTitleChanged();
    });
    connect(&m_model, &LaunchOnboardingModel::accessibilityChanged, this, [this] {
        emit accessibilityChanged();
        emit primaryTitleChanged();
    });
    connect(&m_model, &LaunchOnboardingModel::systemGestureChanged, this, &LaunchOnboardingFlow::systemGestureChanged);
    // Any trigger that opens the launcher meanwhile ends onboarding; the
    // launcher is already open, so it is not opened again.
    connect(&m_launcher, &LaunchModel::isPresentedChanged, this, [this] {
        // The signal also fires when the launcher closes; only opening ends onboarding.
        if (m_launcher.isPresented())
            finish(false);
    });
}

LaunchOnboardingFlow::~LaunchOnboardingFlow()
{
    // Ticket 0 stands for no pending poll.
    if (m_pollTicket)
        m_scheduler.cancel(m_pollTicket);
}

QVariantList LaunchOnboardingFlow::accent() const
{
    const QVariantList spectrum = BrandColors::spectrum();
    QVariantList colors;
    // The order of the indices is kept: the welcome page yields spectrum entries 2, 3, 1. An index
    // past the end would give an invalid QVariant, not a crash.
    for (int index : accentIndices(m_model.step()))
        colors.append(spectrum.value(index));
    return colors;
}

bool LaunchOnboardingFlow::showsFooter() const
{
    return m_model.step() != Step::welcome && m_model.step() != Step::ready;
}

bool LaunchOnboardingFlow::hasSkip() const
{
    return m_model.step() != Step::ready;
}

QString LaunchOnboardingFlow::primaryTitle() const
{
    if (m_model.step() == Step::permissions && !m_model.accessibility())
        return tr("Not Now");
    return tr("Continue");
}

QStringList LaunchOnboardingFlow::sampleIcons()
{
    // Unset means not picked yet, while an empty list is a cached pick that found nothing. Later
    // reads therefore don't ask for the apps again until installedAppsChanged() resets it.
    if (!m_sampleIcons) {
        QStringList sources;
        const QList<LaunchItem> apps = m_hooks.installedApps ? m_hooks.installedApps() : QList<LaunchItem>();
        for (const QString& path : SampleIcons::pick(apps))
            sources.append(AppIconProvider::source(path).toString());
        m_sampleIcons = sources;
    }
    return *m_sampleIcons;
}

void LaunchOnboardingFlow::installedAppsChanged()
{
    // Once the demos have icons they keep them, so a rescan does not reshuffle
    // a running demo.
    if (m_sampleIcons && !m_sampleIcons->isEmpty())
        return;
    m_sampleIcons.reset();
    if (!sampleIcons().isEmpty())
        emit sampleIconsChanged();
}

void LaunchOnboardingFlow::setActive(bool active)
{
    // Without this check a second setActive(true) would start another poll chain and overwrite the
    // first one's ticket, which could then no longer be cancelled.
    if (m_active == active)
        return;
    m_active = active;
    if (m_active) {
        poll();
    } else if (m_pollTicket) {
        m_scheduler.cancel(m_pollTicket);
        m_pollTicket = 0;
    }
    emit activeChanged();
}

void LaunchOnboardingFlow::poll()
{
    if (m_hooks.accessibilityTrust)
        m_model.setAccessibility(m_hooks.accessibilityTrust());
    if (m_hooks.readSystemGesture) {
        // The answer isn't tied to the poll ticket: one that arrives after setActive(false) still
        // updates the model.
        m_hooks.readSystemGesture(this, [this](bool enabled) { m_model.setSystemGesture(enabled); });
    }
    // The next poll is scheduled only from within this one, so cancelling the one ticket ends the
    // chain.
    m_pollTicket = m_scheduler.schedule(pollInterval, this, [this] {
        m_pollTicket = 0;
        poll();
    });
}

void LaunchOnboardingFlow::skip()
{
    if (hasSkip())
        finish(false);
}

void LaunchOnboardingFlow::openLauncher()
{
    finish(true);
}

void LaunchOnboardingFlow::requestAccessibility()
{
    if (m_hooks.requestAccessibility)
        m_hooks.requestAccessibility();
}

void LaunchOnboardingFlow::openTrackpadSettings()
{
    if (m_hooks.openURL)
        m_hooks.openURL(trackpadSettings);
}

void LaunchOnboardingFlow::finish(bool openLauncher)
{
    // Keeps no record of having run: a skip followed by the launcher opening calls the hook again
    // if this flow still exists, so the hook must accept repeats.
    if (m_hooks.finish)
        m_hooks.finish(openLauncher);
}
