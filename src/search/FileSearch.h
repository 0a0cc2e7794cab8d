#pragma once

#include "Debouncer.h"
#include "FileQuery.h"
#include "SearchShortcut.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>

class Scheduler;

// The files of the search list: the launcher hands over every change of the
// query text, and 0.22 s after the last change a file query over the home
// folder runs; its best six items become the results.
class FileSearch : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<SearchShortcut> results READ results NOTIFY resultsChanged)

public:
    static constexpr std::chrono::milliseconds debounceDelay{220};
    static constexpr qsizetype minimumLength = 3;

    FileSearch(const FileQuery& query, Scheduler& scheduler, QObject* parent = nullptr);
    ~FileSearch() override;

    const QList<SearchShortcut>& results() const { return m_results; }

    void search(const QString& text);
    // Stops the query in flight; its results never arrive.
    void stop();
    // Back to the start: nothing pending, no text, no results.
    void reset();

signals:
    void resultsChanged();

private:
    void start(const QString& text);
    void collect(const QFuture<QList<FileQuery::Hit>>& gathered, const QString& needle);
    void setResults(const QList<SearchShortcut>& results);

    const FileQuery& m_query;
    Debouncer m_debounce;
    QPointer<QFutureWatcher<QList<FileQuery::Hit>>> m_gathering;
    QString m_current;
    QList<SearchShortcut> m_results;
};
