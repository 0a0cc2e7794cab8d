/*
 * Tests when the desktop's icon theme replaces Qt's and how an icon is looked up by a list of
 * names. The choice is checked as a plain function of two settings; the lookup runs against a
 * small theme written to a temporary folder.
 */
#include "DesktopIconTheme.h"
#include "TempHome.h"

#include <QFile>
#include <QIcon>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDesktopIconTheme : public QObject {
    Q_OBJECT

private slots:
    void takesTheDesktopsThemeOnlyWhereQtHasNone_data()
    {
        QTest::addColumn<QString>("qtTheme");
        QTest::addColumn<std::optional<QString>>("desktopSetting");
        QTest::addColumn<std::optional<QString>>("chosen");

        // hicolor is the fallback that icon themes share, so having only that counts as having no
        // theme.
        QTest::newRow("no desktop session") << u"hicolor"_s << std::optional(u"Adwaita"_s) << std::optional(u"Adwaita"_s);
        QTest::newRow("no theme at all") << QString() << std::optional(u"Adwaita"_s) << std::optional(u"Adwaita"_s);
        QTest::newRow("nothing set anywhere") << u"hicolor"_s << std::optional<QString>() << std::optional<QString>();
        // An empty result means that Qt's theme is left as it is.
        QTest::newRow("the desktop's own Qt theme stays")
            << u"breeze"_s << std::optional(u"Adwaita"_s) << std::optional<QString>();
    }
    void takesTheDesktopsThemeOnlyWhereQtHasNone()
    {
        QFETCH(QString, qtTheme);
        QFETCH(std::optional<QString>, desktopSetting);
        QFETCH(std::optional<QString>, chosen);
        QCOMPARE(DesktopIconTheme::choose(qtTheme, desktopSetting), chosen);
    }

    void findsTheFirstNameTheThemeHas()
    {
        TempHome home;
        const QString theme = home.root() + u"/icons/Desk"_s;
        TempHome::makeFolder(theme + u"/48x48/apps"_s);
        QFile index(theme + u"/index.theme"_s);
        QVERIFY(index.open(QIODevice::WriteOnly));
        // The index must list the folder and describe its size, or Qt does not look for icons in
        // it.
        index.write("[Icon Theme]\nName=Desk\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        // Closing flushes the text to disk before Qt reads the theme.
        index.close();
        QImage green(48, 48, QImage::Format_ARGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(theme + u"/48x48/apps/accessories-calculator.png"_s));
        // Both settings hold for the whole process. The path is set first so that the name can be
        // found in it.
        QIcon::setThemeSearchPaths({home.root() + u"/icons"_s});
        QIcon::setThemeName(u"Desk"_s);

        // The theme lacks the first name, so the second must be tried.
        const auto found = DesktopIconTheme::icon({u"org.example.Calculator"_s, u"accessories-calculator"_s});
        QVERIFY(found);
        QCOMPARE(found->pixelColor(24, 24), QColor(Qt::green));
        QCOMPARE(DesktopIconTheme::icon({u"preferences-system"_s}), std::nullopt);
    }
};

QTEST_MAIN(TestDesktopIconTheme)
#include "tst_DesktopIconTheme.moc"
