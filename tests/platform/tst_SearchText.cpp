/*
 * Checks the three text steps of a search: folding to a plain lower-case form, trimming, and
 * matching a prefix against the text or one of its words. The matching rows use text that is
 * already folded.
 */
#include "SearchText.h"

#include <QTest>

class TestSearchText : public QObject {
    Q_OBJECT

private slots:
    void foldsCaseAndAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accents and case") << QStringLiteral("Notificações") << QStringLiteral("notificacoes");
        QTest::newRow("upper case") << QStringLiteral("WIFI") << QStringLiteral("wifi");
        // Here the accent is a separate combining character after the e, and it must vanish just
        // as a precomposed one does.
        QTest::newRow("decomposed input") << QStringLiteral("Re\u0301gua") << QStringLiteral("regua");
        // Folding can lengthen a text: the six letters of "Straße" become seven, so positions in
        // the folded text need not fit the original.
        QTest::newRow("sharp s and ligatures, also in capitals")
            << QStringLiteral("Straße \u1E9E \uFB01le") << QStringLiteral("strasse ss file");
        QTest::newRow("outside the basic plane") << QStringLiteral("𝐀x\U0001F600") << QStringLiteral("𝐀x\U0001F600");
    }
    void foldsCaseAndAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(SearchText::fold(text), folded);
    }

    void trimsOnlySpacesAndTabs()
    {
        QCOMPARE(SearchText::trimmed(u" \t weather \t"), QStringLiteral("weather"));
        // The trailing space goes, but the line breaks stay, even at the ends.
        QCOMPARE(SearchText::trimmed(u"\nline\n "), QStringLiteral("\nline\n"));
        QCOMPARE(SearchText::trimmed(u" \t "), QString());
        // No-break and em spaces are trimmed as well.
        QCOMPARE(SearchText::trimmed(u"\u00A0mail\u2003"), QStringLiteral("mail"));
    }

    void matchesTheTextOrOneOfItsWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("matches");
        QTest::newRow("whole text") << QStringLiteral("screen saver") << QStringLiteral("screen s") << true;
        QTest::newRow("word after a space") << QStringLiteral("do not disturb") << QStringLiteral("dis") << true;
        QTest::newRow("word after a hyphen") << QStringLiteral("wi-fi") << QStringLiteral("fi") << true;
        QTest::newRow("inside a word") << QStringLiteral("sound") << QStringLiteral("ound") << false;
        // "not d" begins at a word, yet a prefix spanning several words counts only from the start
        // of the text, as "screen s" does above.
        QTest::newRow("several words not at the start")
            << QStringLiteral("do not disturb") << QStringLiteral("not d") << false;
        QTest::newRow("a hyphen never starts a word") << QStringLiteral("wi--fi") << QStringLiteral("-fi") << false;
        QTest::newRow("underscore and dot do not split") << QStringLiteral("snap_fix.fi") << QStringLiteral("fi") << false;
    }
    void matchesTheTextOrOneOfItsWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, matches);
        QCOMPARE(SearchText::hasWordPrefix(text, prefix), matches);
    }
};

QTEST_GUILESS_MAIN(TestSearchText)
#include "tst_SearchText.moc"
