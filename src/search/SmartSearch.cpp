/*
 * Routes a typed query to the producers of instant answers and builds the rows for web search and
 * System Settings. Each method stands alone and keeps no state; an empty optional or list means
 * there is nothing to show.
 */
#include "SmartSearch.h"

#include "Calculator.h"
#include "CurrencyConversion.h"
#include "SearchText.h"
#include "SettingsPane.h"
#include "UnitConversion.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr qsizetype maximumPaneRows = 4;
const QString settingsLinkScheme = QStringLiteral("x-apple.systempreferences:");

// Title and keywords go through the same folding and trimming as the needle, so both sides are
// compared in one form.
bool paneMatches(const SettingsPane& pane, const QString& needle)
{
    const auto matches = [&](const QString& candidate) {
        return SearchText::hasWordPrefix(SearchText::trimmed(SearchText::fold(candidate)), needle);
    };
    return matches(pane.title) || std::any_of(pane.keywords.begin(), pane.keywords.end(), matches);
}

} // namespace

std::optional<SmartSearch::Answer> SmartSearch::answer(const QString& query)
{
    if (auto units = UnitConversion::answer(query))
        return units;
    // Reached only when the query is no unit conversion, and the calculator only when it is no
    // currency conversion either.
    if (auto money = CurrencyConversion::answer(query))
        return money;
    return Calculator::answer(query);
}

std::optional<SearchShortcut> SmartSearch::web(const QString& query)
{
    const QString text = SearchText::trimmed(query);
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(QString::fromLatin1(webSearchPage));
    // Every reserved character is escaped, so "+", "&", "=", "#" and "%"
    // reach the search page as typed.
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(text)), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return SearchShortcut{SearchShortcut::Kind::web, QCoreApplication::translate("SmartSearch", "Search the Web"), url};
}

QList<SearchShortcut> SmartSearch::settings(const QString& query)
{
    const QString needle = SearchText::trimmed(SearchText::fold(query));
    // The count is taken after folding and trimming, so it measures the text that is really
    // matched.
    if (SearchText::characterCount(needle) < 2)
        return {};
    // The pointers refer to the static list behind SettingsPane::all(), so they stay valid.
    QList<const SettingsPane*> matching;
    for (const SettingsPane& pane : SettingsPane::all()) {
        // Stopping here keeps the earliest matches in table order.
        if (matching.size() == maximumPaneRows)
            break;
        if (paneMatches(pane, needle))
            matching.append(&pane);
    }
    QList<SearchShortcut> rows;
    for (const SettingsPane* pane : matching) {
        const QUrl url(settingsLinkScheme + pane->identifier, QUrl::StrictMode);
        if (url.isValid())
            rows.append(SearchShortcut{SearchShortcut::Kind::settings, pane->title, url});
    }
    return rows;
}
