#pragma once

#include "EntryListModel.h"
#include "LaunchEntry.h"
#include "SmartSearch.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FileSearch;
class LaunchModel;
class LaunchSettings;
class LaunchStore;

// The search of the launcher screen: the entries it lists (the layout, or
// the results while a query is typed), the instant answer of the query and
// what a query change resets. Lives on the GUI thread.
class LaunchSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher's search is made by its window controller.")
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY answerChanged)
    Q_PROPERTY(QString question READ question NOTIFY answerChanged)
    Q_PROPERTY(QString result READ result NOTIFY answerChanged)
    Q_PROPERTY(QString note READ note NOTIFY answerChanged)
    // What the screen lists: the layout, or the results while searching.
    Q_PROPERTY(EntryListModel* results READ results CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    LaunchSearch(LaunchModel& model, LaunchStore& store, LaunchSettings& settings, FileSearch& files,
                 QObject* parent = nullptr);

    const QList<LaunchEntry>& entries() const { return m_results.entries(); }
    EntryListModel* results() { return &m_results; }
    int count() const { return m_results.count(); }
    const std::optional<SmartSearch::Answer>& answer() const { return m_answer; }

    // True while a query change is being applied: the list it shows follows
    // with entriesChanged().
    bool isChangingQuery() const { return m_changingQuery; }

    bool hasAnswer() const { return m_answer.has_value(); }
    QString question() const { return m_answer ? m_answer->question : QString(); }
    QString result() const { return m_answer ? m_answer->result : QString(); }
    QString note() const { return m_answer ? m_answer->note.value_or(QString()) : QString(); }

signals:
    void entriesChanged();
    void answerChanged();

private:
    void queryChanged();
    void refreshEntries();
    // The list for the query and settings now; true when it changed.
    bool updateEntries();
    void refreshAnswer();

    LaunchModel& m_model;
    LaunchStore& m_store;
    LaunchSettings& m_settings;
    FileSearch& m_files;
    EntryListModel m_results;
    std::optional<SmartSearch::Answer> m_answer;
    bool m_changingQuery = false;
    // Lays out the store's search once the list has stayed the same for a
    // second: not on every step of a drag, nor before the first frame.
    QTimer m_preparing;
};
