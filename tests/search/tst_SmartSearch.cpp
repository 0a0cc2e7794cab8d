/*
 * Checks the answers, the web row and the settings rows that SmartSearch offers for a typed query.
 * The set-up points the home at a temporary folder, stores fresh currency rates there and fixes
 * the locale, so the results depend neither on the network nor on the user's own files. The tests
 * then call the static functions directly and share that state without changing it.
 */
#include "SmartSearch.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QUrlQuery>

class TestSmartSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The app's own defaults and rates live in this home, with rates
        // fetched just now so that nothing is requested.
        qputenv("HOME", m_home.paths().home.toUtf8());
        // Values inherited from the user's session could lead outside the temporary home. Without
        // them the XDG defaults apply, which lie below HOME.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        // Both rates are relative to the same base, so 100 USD become 100 / 1.0 * 0.8 = 80 EUR,
        // the figure expected in the currency row.
        const QVariantMap rates{{QStringLiteral("USD"), 1.0}, {QStringLiteral("EUR"), 0.8}};
        UserDefaults(m_home.paths().userDefaultsFile())
            .set(QStringLiteral("currencyRates"),
                 QVariantMap{{QStringLiteral("rates"), rates},
                             {QStringLiteral("fetched"), QDateTime::currentSecsSinceEpoch() * 1.0}});
        // The expected texts need a decimal point and the US placing of the currency sign. The
        // default locale is global to the process, so cleanupTestCase replaces it again.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void asksUnitsThenCurrenciesThenArithmetic_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("result");
        QTest::newRow("units") << QStringLiteral("5 km to mi") << QStringLiteral("3.1069 mi");
        QTest::newRow("currency") << QStringLiteral("100 usd to eur") << QStringLiteral("€80.00");
        QTest::newRow("arithmetic") << QStringLiteral("12*3") << QStringLiteral("36");
        QTest::newRow("none") << QStringLiteral("weather") << QString();
    }
    void asksUnitsThenCurrenciesThenArithmetic()
    {
        QFETCH(QString, query);
        QFETCH(QString, result);
        const auto answer = SmartSearch::answer(query);
        // A missing answer becomes a null string, which compares equal to the empty result of the
        // row without an answer.
        QCOMPARE(answer ? answer->result : QString(), result);
    }

    void answersCompareAllFourFields()
    {
        const SmartSearch::Answer plain{QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("c"), std::nullopt};
        SmartSearch::Answer noted = plain;
        noted.note = QStringLiteral("rate");
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(plain, (SmartSearch::Answer{QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("c"), {}}));
        // The two differ in the note alone, so the inequality shows that the note takes part in
        // the comparison.
        QVERIFY(plain != noted);
    }

    void offersTheWebRowForATrimmedQuery()
    {
        const auto row = SmartSearch::web(QStringLiteral("  weather "));
        QVERIFY(row);
        QCOMPARE(row->kind, SearchShortcut::Kind::web);
        QCOMPARE(row->title, QStringLiteral("Search the Web"));
        QCOMPARE(row->url.scheme(), QStringLiteral("https"));
        QCOMPARE(row->url.path(), QStringLiteral("/search"));
        // The blanks around the word are gone; kept, they would show up here as escapes such as
        // %20.
        QCOMPARE(row->url.query(QUrl::FullyEncoded), QStringLiteral("q=weather"));

        QCOMPARE(SmartSearch::web(QString()), std::nullopt);
        QCOMPARE(SmartSearch::web(QStringLiteral(" \t  ")), std::nullopt);
    }

    void keepsEveryCharacterOfTheWebQuery()
    {
        // Several of these characters have a meaning in a URL: a bare & would start another item,
        // # would start the fragment, and a bare % could be taken for an escape.
        const QString query = QStringLiteral("c++ & rock=roll #1 100% café?");
        const auto row = SmartSearch::web(u'\t' + query + u' ');
        QVERIFY(row);
        const QByteArray encoded = row->url.toEncoded();
        QCOMPARE(encoded.count('&'), 0);
        QCOMPARE(encoded.count('#'), 0);
        // The one equals sign left is the one between q and its value; that of rock=roll has to be
        // escaped.
        QCOMPARE(encoded.count('='), 1);
        const QUrlQuery items(row->url);
        QCOMPARE(items.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(items.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), query);
        // The form the launcher keys a row by and opens reads back the same.
        QCOMPARE(QUrlQuery(QUrl(row->url.toString())).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), query);
    }

    void matchesSettingsPanes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");

        QTest::newRow("one letter") << QStringLiteral("w") << QStringList();
        QTest::newRow("one letter and spaces") << QStringLiteral(" w \t") << QStringList();
        // Decomposed, this letter becomes two code units, an e and a combining accent, and must
        // still count as one letter.
        QTest::newRow("one accented letter") << QStringLiteral("é") << QStringList();
        QTest::newRow("title prefix") << QStringLiteral("wi") << QStringList{QStringLiteral("Wi-Fi")};
        // Neither Network nor Touch ID & Password has a title word starting with fi, so they are
        // found through keywords. The query is trimmed and its case ignored.
        QTest::newRow("word after a hyphen")
            << QStringLiteral("  FI")
            << QStringList{QStringLiteral("Wi-Fi"), QStringLiteral("Network"), QStringLiteral("Touch ID & Password")};
        // Focus matches by keyword and Displays by title, yet Focus comes first: a title match is
        // not moved ahead.
        QTest::newRow("title and keyword words, in table order")
            << QStringLiteral("dis")
            << QStringList{QStringLiteral("Focus"), QStringLiteral("Displays"), QStringLiteral("Storage")};
        QTest::newRow("whole keyword") << QStringLiteral("disk") << QStringList{QStringLiteral("Storage")};
        QTest::newRow("three through titles")
            << QStringLiteral("time")
            << QStringList{QStringLiteral("Screen Time"), QStringLiteral("Date & Time"),
                           QStringLiteral("Time Machine")};
        QTest::newRow("at most four") << QStringLiteral("sc")
                                      << QStringList{QStringLiteral("Screen Time"), QStringLiteral("Screen Saver"),
                                                     QStringLiteral("Lock Screen"), QStringLiteral("Mouse")};
        QTest::newRow("word of a title") << QStringLiteral("apple")
                                         << QStringList{QStringLiteral("Apple Intelligence & Siri")};
        // The whole phrase has to match from the start, so Screen Time, which shares the first
        // word, is left out.
        QTest::newRow("several words from the start")
            << QStringLiteral("screen s") << QStringList{QStringLiteral("Screen Saver")};
        QTest::newRow("several words not from the start") << QStringLiteral("not d") << QStringList();
        QTest::newRow("inside a word") << QStringLiteral("ound") << QStringList();
        // The title itself does not match, as notificac and notificat part at the ninth letter, so
        // a keyword is what matches.
        QTest::newRow("accents folded") << QStringLiteral("notificacoes")
                                        << QStringList{QStringLiteral("Notifications")};
        QTest::newRow("case folded") << QStringLiteral("WIFI") << QStringList{QStringLiteral("Wi-Fi")};
    }
    void matchesSettingsPanes()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        QStringList found;
        for (const SearchShortcut& row : SmartSearch::settings(query)) {
            QCOMPARE(row.kind, SearchShortcut::Kind::settings);
            found.append(row.title);
        }
        QCOMPARE(found, titles);
    }

    void linksEachPaneBySettingsDeepLink()
    {
        const QList<SearchShortcut> rows = SmartSearch::settings(QStringLiteral("wi-fi"));
        // The count is checked first because first() must not be called on an empty list.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().url.toString(),
                 QStringLiteral("x-apple.systempreferences:com.apple.wifi-settings-extension"));
    }

private:
    TempHome m_home;
};

QTEST_GUILESS_MAIN(TestSmartSearch)
#include "tst_SmartSearch.moc"
