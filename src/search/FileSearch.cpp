/*
 * Runs one file query at a time for the latest text. search() restarts the wait, start() launches
 * the query with a watcher, and collect() ranks what it found; m_gathering points to the one
 * watcher whose result still counts. While a new query waits or runs, the old results stay up.
 */
#include "FileSearch.h"

#include "FileRanking.h"
#include "SearchText.h"

FileSearch::FileSearch(const FileQuery& query, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_query(query)
    , m_debounce(scheduler, this, debounceDelay, [this] { start(m_current); })
{
}

FileSearch::~FileSearch()
{
    stop();
}

void FileSearch::search(const QString& text)
{
    const QString trimmed = SearchText::trimmed(text);
    // A change in outer spaces alone neither restarts the wait nor drops the running query.
    if (trimmed == m_current)
        return;
    m_current = trimmed;
    m_debounce.cancel();
    stop();
    if (SearchText::characterCount(m_current) < minimumLength) {
        setResults({});
        return;
    }
    m_debounce.trigger();
}

void FileSearch::stop()
{
    if (!m_gathering)
        return;
    m_gathering->disconnect(this);
    m_gathering->future().cancel();
    // Not deleted at once, because collect() comes here from the watcher's own signal.
    m_gathering->deleteLater();
    m_gathering = nullptr;
}

void FileSearch::reset()
{
    m_debounce.cancel();
    stop();
    // Without this, searching for the same text again would count as no change.
    m_current.clear();
    setResults({});
}

void FileSearch::start(const QString& text)
{
    // Quotes, asterisks and backslashes mean something to a query, never to a name.
    QString needle = text;
    needle.remove(QLatin1Char('"')).remove(QLatin1Char('*')).remove(QLatin1Char('\\'));
    if (needle.isEmpty())
        return;
    auto* watcher = new QFutureWatcher<QList<FileQuery::Hit>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, needle] {
        if (watcher == m_gathering)
            collect(watcher->future(), needle);
    });
    m_gathering = watcher;
    // Set last, once the signal is connected and m_gathering is in place, so that a future already
    // finished is still collected.
    watcher->setFuture(m_query.find(needle));
}

void FileSearch::collect(const QFuture<QList<FileQuery::Hit>>& gathered, const QString& needle)
{
    const bool complete = !gathered.isCanceled() && gathered.resultCount() > 0;
    // Read before stop(), which cancels this future.
    const QList<FileQuery::Hit> hits = complete ? gathered.result() : QList<FileQuery::Hit>();
    stop();
    if (complete)
        setResults(FileRanking::rank(hits, m_query.homeFolder(), needle));
}

void FileSearch::setResults(const QList<SearchShortcut>& results)
{
    if (results == m_results)
        return;
    m_results = results;
    emit resultsChanged();
}
