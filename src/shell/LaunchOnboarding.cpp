/*
 * Shows the first-run onboarding in a window and records its completion, or walks the same pages
 * to write an image of each. show() builds a flow over m_model and hands it to the QML view; the
 * flow's hooks lead back here, where finish() closes the window and runs the follow-up actions.
 * snapshot() also begins with show(), after which snapshotStep() moves from page to page by
 * calling itself from a callback.
 */
#include "LaunchOnboarding.h"

#include "AccessibilityTrust.h"
#include "ActivationWiring.h"
#include "FirstFrameWatch.h"
#include "LaunchOnboardingFlow.h"
#include "MainThreadReply.h"
#include "OnboardingRecord.h"
#include "SceneSettle.h"
#include "SystemPinchGesture.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QThreadPool>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QUrl viewSource{QStringLiteral("qrc:/qt-project.org/imports/Zelo/Shell/LaunchOnboardingView.qml")};

// The first page gets time for its whole welcome sequence.
std::chrono::milliseconds snapshotWait(LaunchOnboardingModel::Step step)
{
    return step == LaunchOnboardingModel::Step::welcome ? 3200ms : 2400ms;
}

} // namespace

// m_model and m_window are initialised from m_services, so m_services has to be declared before
// them.
LaunchOnboarding::LaunchOnboarding(Services services, Actions actions, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_actions(std::move(actions))
    , m_model(m_services.trust.isTrusted(), SystemPinchGesture::isEnabled(m_services.paths))
    , m_window(m_services.scheduler)
{
}

LaunchOnboarding::~LaunchOnboarding() = default;

LaunchOnboardingFlow* LaunchOnboarding::makeFlow()
{
    // Some hooks capture this or a reference from m_services, so the flow must not outlive either.
    LaunchOnboardingFlow::Hooks hooks{
        [this] {
            if (m_actions.requestAccessibility)
                m_actions.requestAccessibility();
        },
        [this](bool openLauncher) { finish(openLauncher); },
        m_actions.openURL,
        [&trust = m_services.trust] { return trust.isTrusted(); },
        // The trackpad and Dock settings are files: read them off the GUI thread.
        [paths = m_services.paths](QObject* context, std::function<void(bool)> answer) {
            // The task owns its copies of the paths and the answer and touches no member, so it
            // does not depend on this object while it runs. The reply is made before the task
            // starts and carries back only the finished bool.
            QThreadPool::globalInstance()->start([paths, reply = MainThreadReply(context), answer = std::move(answer)] {
                const bool enabled = SystemPinchGesture::isEnabled(paths);
                reply.send([answer, enabled] { answer(enabled); });
            });
        },
        m_services.installedApps,
    };
    return new LaunchOnboardingFlow(m_model, m_services.settings, m_services.launcher, m_services.scheduler,
                                    std::move(hooks));
}

bool LaunchOnboarding::show()
{
    QQmlComponent component(&m_services.engine, viewSource);
    if (component.isError()) {
        qWarning().noquote() << "The onboarding view cannot be made:" << component.errorString();
        return false;
    }
    LaunchOnboardingFlow* flow = makeFlow();
    // The flow has no parent until present() succeeds, so the failure path deletes it by hand.
    if (!m_window.present(windowSize, component, {{QStringLiteral("flow"), QVariant::fromValue(flow)}})) {
        qWarning().noquote() << "The onboarding view cannot be made:" << component.errorString();
        delete flow;
        return false;
    }
    // The flow lives as long as its view: a window closed by the user takes
    // the view, and with it the polls and the launcher watch.
    flow->setParent(m_window.content());
    m_flow = flow;
    return true;
}

void LaunchOnboarding::finish(bool openLauncher)
{
    // Without a visible window nothing is recorded and no action runs.
    if (!m_window.isVisible())
        return;
    // Stored before the actions below run, so whatever they call already finds the onboarding
    // recorded as complete.
    OnboardingRecord::markComplete(m_services.defaults);
    m_services.defaults.set(ActivationWiring::askedForAccessibilityKey, true);
    m_window.dismiss();
    if (m_actions.applyActivation)
        m_actions.applyActivation();
    if (openLauncher && m_actions.showLauncher)
        m_actions.showLauncher();
}

void LaunchOnboarding::installedAppsChanged()
{
    if (m_flow)
        m_flow->installedAppsChanged();
}

std::optional<QString> LaunchOnboarding::snapshotFolder(const QString& value, QString* error)
{
    const auto fail = [error](const QString& reason) -> std::optional<QString> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // An empty value would resolve to the current directory below, so blank input is refused
    // first. A relative one is made absolute: "a/../shots" started from /tmp becomes /tmp/shots.
    if (value.trimmed().isEmpty())
        return fail(tr("%1 names no folder.").arg(snapshotVariable));
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(value));
    const QFileInfo existing(folder);
    if (existing.exists() && !existing.isDir())
        return fail(tr("\"%1\" is not a folder.").arg(folder));
    // Also succeeds for a folder that already exists, and makes missing parents. The write test
    // follows because it needs the folder to be there.
    if (!QDir().mkpath(folder))
        return fail(tr("The folder \"%1\" cannot be made.").arg(folder));
    if (!QFileInfo(folder).isWritable())
        return fail(tr("The folder \"%1\" cannot be written.").arg(folder));
    return folder;
}

void LaunchOnboarding::snapshot(const QString& folder, std::function<void(int exitCode)> done)
{
    if (!show())
        return done(1);
    // The pages' waits count from the window's first frame, as the welcome
    // page's sequence does; a window that draws nothing is waited for 5 s.
    auto* firstFrame = new FirstFrameWatch(this);
    // The signal connection and the timer each hold their own copy of begin, so the flag is shared
    // between them. Whichever fires second returns before it touches firstFrame, which may be
    // deleted by then.
    const auto begun = std::make_shared<bool>(false);
    const auto begin = [this, firstFrame, begun, folder, done = std::move(done)] {
        if (*begun)
            return;
        *begun = true;
        firstFrame->deleteLater();
        snapshotStep(0, folder, 0, done);
    };
    connect(firstFrame, &FirstFrameWatch::drawnChanged, this, begin);
    m_services.scheduler.schedule(5s, this, begin);
    // Set only after the signal is connected, so a change reported during this call is not missed.
    firstFrame->setWindow(m_window.window());
}

void LaunchOnboarding::snapshotStep(int index, const QString& folder, int failures, std::function<void(int)> done)
{
    const QList<LaunchOnboardingModel::Step> steps = LaunchOnboardingModel::allSteps();
    // One past the last page ends the walk: exit code 1 if any image is missing, otherwise 0.
    if (index == steps.size()) {
        if (failures > 0)
            qWarning().noquote() << tr("%n onboarding image(s) could not be written into \"%1\".", nullptr, failures)
                                        .arg(folder);
        return done(failures > 0 ? 1 : 0);
    }
    const LaunchOnboardingModel::Step step = steps.at(index);
    m_model.setStep(step);
    // The page is taken once its reveals have played out.
    QQuickItem* content = m_window.content();
    // The view may be gone by now, in which case the wait is given a null window.
    SceneSettle::await(content ? content->window() : nullptr, m_services.scheduler,
                       SceneSettle::Waits::atLeast(snapshotWait(step)),
                       [self = QPointer(this), index, step, folder, failures, done] {
                           // The wait may end after this object does; then the walk stops and done
                           // is not called.
                           if (!self)
                               return;
                           const QString file = QDir(folder).filePath(QStringLiteral("onboarding-%1.png").arg(int(step)));
                           // Success is judged by the file's existence, so an image left from an
                           // earlier run would hide a failed write.
                           QFile::remove(file);
                           self->m_window.snapshot(file);
                           // A failed page does not stop the walk: if one file is missing,
                           // failures reaches the end as 1 and the remaining pages are still
                           // taken.
                           self->snapshotStep(index + 1, folder, failures + (QFileInfo::exists(file) ? 0 : 1), done);
                       });
}
