/*
 * Keeps the listed entries and the instant answer in step with the query, the store, the file
 * results and the settings. A query change resets the page and keyboard selection before it
 * rebuilds the list, and other changes rebuild the list alone. Both paths end in updateEntries(),
 * which recomputes everything from the current state.
 */
#include "LaunchSearch.h"

#include "FileSearch.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "ResultList.h"

#include <QScopedValueRollback>

LaunchSearch::LaunchSearch(LaunchModel& model, LaunchStore& store, LaunchSettings& settings, FileSearch& files,
                           QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_store(store)
    , m_settings(settings)
    , m_files(files)
{
    connect(&m_model, &LaunchModel::queryChanged, this, &LaunchSearch::queryChanged);
    connect(&m_store, &LaunchStore::entriesChanged, this, &LaunchSearch::refreshEntries);
    connect(&m_files, &FileSearch::resultsChanged, this, &LaunchSearch::refreshEntries);
    // The loop deduces one pointer type for the whole list, so a signal added here must have the
    // same signature as the others.
    for (const auto changed : {&LaunchSettings::sortModeChanged, &LaunchSettings::sortAscendingChanged,
                               &LaunchSettings::showHiddenInSearchChanged, &LaunchSettings::searchFilesChanged,
                               &LaunchSettings::webSearchChanged})
        connect(&m_settings, changed, this, &LaunchSearch::refreshEntries);
    m_preparing.setSingleShot(true);
    m_preparing.setInterval(1000);
    connect(&m_preparing, &QTimer::timeout, this,
            [this] { m_store.prepareSearch(m_settings.showHiddenInSearch()); });
    refreshEntries();
    refreshAnswer();
}

void LaunchSearch::queryChanged()
{
    {
        // The pages follow once the new list is there, not for the page turn before it.
        const QScopedValueRollback changing(m_changingQuery, true);
        m_model.setKeyboardIndex(std::nullopt);
        m_model.setPage(0);
        if (m_settings.searchFiles())
            m_files.search(m_model.query());
        else
            m_files.reset();
        updateEntries();
    }
    // Sent even when the list came out the same, and after the rollback has cleared
    // m_changingQuery, so listeners see the finished state.
    emit entriesChanged();
    refreshAnswer();
}

void LaunchSearch::refreshEntries()
{
    if (updateEntries())
        emit entriesChanged();
    // Each start begins the second anew: refreshes at 0 and 600 ms lead to one preparation at 1600
    // ms.
    m_preparing.start();
}

bool LaunchSearch::updateEntries()
{
    return m_results.setEntries(
        ResultList::entries(m_model.query(), m_model.isSearching(), m_store, m_settings, m_files.results()));
}

void LaunchSearch::refreshAnswer()
{
    std::optional<SmartSearch::Answer> answer = ResultList::answer(m_model.query(), m_model.isSearching());
    // An equal answer sends no signal, so bindings on it are not evaluated again.
    if (answer == m_answer)
        return;
    m_answer = std::move(answer);
    emit answerChanged();
}
