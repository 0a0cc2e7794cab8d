#pragma once

#include "LaunchEntry.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class EntryListModel;

// The pages of the launcher that exist: the current one and its neighbours,
// each with its number, the list index of its first entry and its entries.
// A page that stays in range keeps its row and its entry list, which only
// changes where its entries did; a page that leaves the range hands its row
// to the one that comes into it, so turning a page makes no cells. A page
// that leaves with none coming in is not shown but keeps its row and cells
// for the next page that comes in (a turn away from the first or the last
// page, a longer list after a search): at most three rows are ever made.
// A new list may fill the current page first and its neighbours later, so
// that the frame showing a keystroke's results is not held up by pages out
// of sight.
class PageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The built pages follow the launcher screen.")

public:
    enum Role {
        PageRole = Qt::UserRole + 1,
        FirstIndexRole,
        EntriesRole,  // an EntryListModel
        ShownRole,    // false for a row kept for a page to come
    };

    // Which built pages an update fills with their entries.
    enum class Fill {
        all,
        // The current page only, when its entries changed; the others wait
        // for fillDeferred(). When the current page stays as it was, all.
        currentFirst,
    };

    explicit PageListModel(QObject* parent = nullptr);
    ~PageListModel() override;

    // The pages lo ... hi around the current page of the list cut into
    // pages of perPage entries; none when the current page lies past the end.
    void update(const QList<LaunchEntry>& entries, int perPage, int currentPage, Fill fill = Fill::all);
    // Fills the pages that an update left waiting; true when there were some.
    bool fillDeferred();
    bool hasDeferred() const;

    // The page numbers built (shown), in order.
    QList<int> builtPages() const;
    // The range of pages built around a page; empty (first > last) when none.
    static std::pair<int, int> builtRange(int currentPage, int pageCount);
    static int pageCount(qsizetype entryCount, int perPage);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Page {
        int number = 0;
        int firstIndex = 0;
        bool shown = true;
        // Its entries wait for fillDeferred().
        bool deferred = false;
        std::unique_ptr<EntryListModel> entries;
    };

    // True when the page's entries changed.
    bool fill(Page& page);

    int rowOf(int number) const;
    void renumber(int row, int number, int perPage);
    void setShown(int row, bool shown);
    int keptRow() const;
    void insertPage(int number, int firstIndex);
    void sortRows();

    std::vector<Page> m_pages;
    // The list and page size of the last update, for the deferred pages.
    QList<LaunchEntry> m_entries;
    int m_perPage = 1;
};
