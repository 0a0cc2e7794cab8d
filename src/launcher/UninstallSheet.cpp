/*
 * Drives an uninstall through the phases planning, choosing, moving and closed. The constructor
 * requests the plan, planned() hands it to the choice object, and the view's edits pass through to
 * that object followed by choiceChanged(). confirm() copies what the removal needs and starts it;
 * its completion callback works on those copies, so it can finish after the sheet is gone. Both
 * the callback and close() clear the model's dialog only if it still equals the one remembered at
 * construction.
 */
#include "UninstallSheet.h"

#include "ByteCountText.h"
#include "LaunchModel.h"
#include "LaunchStore.h"
#include "Uninstaller.h"
#include "Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr int headerIcons = 4;

} // namespace

UninstallSheet::UninstallSheet(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (m_services.model && m_services.model->dialog()) {
        m_dialog = m_services.model->dialog();
        if (const auto* uninstall = m_dialog->asUninstall())
            m_apps = uninstall->apps;
    }
    // Without an uninstaller the sheet stays in planning, where canConfirm() is false.
    if (m_services.uninstaller)
        m_services.uninstaller->plan(m_apps, this, [this](Uninstaller::Plan plan) { planned(plan); });
}

QString UninstallSheet::title() const
{
    if (m_apps.size() == 1)
        return m_apps.first().name;
    return tr("%1 Apps").arg(m_apps.size());
}

QStringList UninstallSheet::iconKeys() const
{
    QStringList keys;
    // first() must not be asked for more than the list holds: six apps give four keys, two give
    // two.
    for (const LaunchItem& app : m_apps.first(std::min<qsizetype>(headerIcons, m_apps.size())))
        keys.append(app.key());
    return keys;
}

bool UninstallSheet::showsSystemWarning() const
{
    const auto& plan = m_choice.plan();
    // With three apps of which two are removable this is true; before the plan arrives it is
    // false.
    return plan && plan->removableApps.size() < plan->apps.size();
}

QString UninstallSheet::sizeText() const
{
    if (!m_choice.plan())
        return tr("Looking for related files…");
    return ByteCountText::format(m_choice.selectedBytes());
}

QVariantList UninstallSheet::categories() const
{
    QVariantList list;
    if (!m_choice.plan())
        return list;
    for (const Uninstaller::Category& category : m_choice.plan()->categories) {
        QVariantList files;
        for (const Uninstaller::File& file : category.files) {
            const QString path = file.url.toLocalFile();
            // A negative byte count is shown as zero.
            files.append(QVariantMap{
                {QStringLiteral("url"), file.url},
                {QStringLiteral("path"), path},
                {QStringLiteral("name"), QFileInfo(path).fileName()},
                {QStringLiteral("shownPath"), shownPath(path, m_services.home)},
                {QStringLiteral("sizeText"), ByteCountText::format(std::max<qint64>(file.bytes, 0))},
                {QStringLiteral("chosen"), m_choice.isFileChosen(file.url)},
            });
        }
        // The view must hand back title, which is the key for ticking and folding; shownTitle is
        // its translation and may differ by language.
        list.append(QVariantMap{
            {QStringLiteral("title"), category.title},
            {QStringLiteral("shownTitle"), tr(category.title.toUtf8().constData())},
            {QStringLiteral("chosen"), m_choice.isCategoryChosen(category.title)},
            {QStringLiteral("collapsed"), m_choice.isCollapsed(category.title)},
            {QStringLiteral("files"), files},
        });
    }
    return list;
}

void UninstallSheet::setAllChosen(bool chosen)
{
    // Ticks are open only while choosing: earlier there is no plan, and later the list of files to
    // move has been taken.
    if (m_phase != Phase::choosing)
        return;
    m_choice.setAllChosen(chosen);
    emit choiceChanged();
}

QString UninstallSheet::confirmTitle() const
{
    return isWorking() ? tr("Moving…") : tr("Move to Trash");
}

void UninstallSheet::setFileChosen(const QUrl& url, bool chosen)
{
    if (m_phase != Phase::choosing)
        return;
    m_choice.setFileChosen(url, chosen);
    emit choiceChanged();
}

void UninstallSheet::setCategoryChosen(const QString& title, bool chosen)
{
    if (m_phase != Phase::choosing)
        return;
    m_choice.setCategoryChosen(title, chosen);
    emit choiceChanged();
}

// Allowed in every phase, as folding changes only the view and not what is removed.
void UninstallSheet::toggleCollapsed(const QString& title)
{
    m_choice.toggleCollapsed(title);
    emit choiceChanged();
}

void UninstallSheet::reveal(const QUrl& url)
{
    // Calling an empty std::function would throw.
    if (m_services.hideLauncher)
        m_services.hideLauncher();
    if (m_services.workspace)
        m_services.workspace->revealInFileManager({url.toLocalFile()});
}

void UninstallSheet::confirm()
{
    // Once moving has begun canConfirm() is false, so a second click cannot start another removal.
    if (!canConfirm() || !m_services.uninstaller || !m_services.model)
        return;
    setPhase(Phase::moving);
    const QList<QUrl> urls = m_choice.chosenURLs();

    // The removal outlives the sheet: it reports through the model, which
    // lives as long as the launcher.
    QPointer<UninstallSheet> sheet(this);
    QPointer<LaunchModel> model(m_services.model);
    QPointer<LaunchStore> store(m_services.store);
    // Remembered by value to tell later whether the user has meanwhile opened another dialog or
    // changed the selection; the newer one is then left alone.
    const std::optional<LaunchDialog> dialog = m_dialog;
    const QSet<QString> selection = model->selectedKeys();
    // Passes the plan's removable apps rather than m_apps, which may include apps the plan
    // excludes. The callback calls only the static outcomeText() directly and reaches the sheet
    // through its QPointer.
    m_services.uninstaller->run(urls, m_choice.plan()->removableApps, model, [=](Uninstaller::Outcome outcome) {
        if (sheet)
            sheet->setPhase(Phase::closed);
        if (model->dialog() == dialog)
            model->setDialog(std::nullopt);
        if (model->selectedKeys() == selection)
            model->setSelectedKeys({});
        model->showToast(outcomeText(outcome.notMoved.size()));
        if (store)
            store->refresh();
    });
}

bool UninstallSheet::close()
{
    if (m_phase == Phase::moving)
        return false;
    // Leaving the planning phase is also what makes planned() drop a plan that arrives later.
    setPhase(Phase::closed);
    if (m_services.model && m_services.model->dialog() == m_dialog)
        m_services.model->setDialog(std::nullopt);
    return true;
}

QString UninstallSheet::outcomeText(qsizetype leftInPlace)
{
    if (leftInPlace == 0)
        return tr("Moved to the Trash");
    return tr("%1 items need administrator rights and were left in place.").arg(leftInPlace);
}

QString UninstallSheet::shownPath(const QString& path, const QString& home)
{
    // Replacing an empty string or a lone slash would scatter "~" through the whole path.
    if (home.isEmpty() || home == QLatin1String("/"))
        return path;
    QString shown = path;
    // cleanPath() drops a trailing slash, so with home "/home/user/" the path
    // "/home/user/.config/app" becomes "~/.config/app" and keeps its separator.
    return shown.replace(QDir::cleanPath(home), QStringLiteral("~"));
}

void UninstallSheet::planned(const Uninstaller::Plan& plan)
{
    // A sheet closed before its plan arrived discards it.
    if (m_phase != Phase::planning)
        return;
    // Stored before the phase changes, because showsSystemWarning is announced by phaseChanged()
    // and reads the plan.
    m_choice.setPlan(plan);
    setPhase(Phase::choosing);
    emit choiceChanged();
}

void UninstallSheet::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
    // canConfirm depends on the phase but is announced by choiceChanged(), so both signals are
    // needed.
    emit choiceChanged();
}
