#pragma once

#include "SearchShortcut.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// Instant answers and the search rows that are no apps.
class SmartSearch {
public:
    // One instant answer: the query as understood, the answer, what a copy
    // puts on the clipboard, and an optional caption.
    struct Answer {
        QString question;
        QString result;
        QString copyValue;
        std::optional<QString> note;

        bool operator==(const Answer&) const = default;
    };

    // Where the web row sends a query: a search page reading it from "q".
    static constexpr const char* webSearchPage = "https://www.google.com/search";

    // The one instant answer for a query: units first, then currencies, then
    // arithmetic; a later producer is not asked once one has answered.
    static std::optional<Answer> answer(const QString& query);

    // The "Search the Web" row, or none for a blank query.
    static std::optional<SearchShortcut> web(const QString& query);

    // At most four System Settings panes whose title or keyword, or a word of
    // one, begins with the query; none for a query under two characters.
    static QList<SearchShortcut> settings(const QString& query);

    // The rendered icon of a row: System Settings (or the desktop icon
    // theme's system settings) for every pane, the default browser for the
    // web row, the desktop's icon of the file for a file row; the generic app
    // icon where the desktop has none. GUI thread; each is made once and kept
    // for the run.
    static QImage icon(const SearchShortcut& shortcut);
    // The icon beside every instant answer: Calculator, or the desktop icon
    // theme's calculator, or the generic app icon; GUI thread, made once.
    static QImage calculatorIcon();
};
