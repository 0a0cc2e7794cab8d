/*
 * Tests how the default browser is found from the desktop's settings files and how its icon is
 * read. Each test builds its own tree of mimeapps.list and .desktop files in a temporary home, and
 * the XDG variables point the lookup there. The search goes from the most specific list to the
 * system's and takes the first handler that is installed.
 */
#include "DefaultBrowser.h"
#include "TempHome.h"

#include <QFile>
#include <QImage>
#include <QTest>

class TestDefaultBrowser : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test and every data row. Replacing the old home removes its files, so
        // no row sees those of another.
        m_home.emplace();
        const QString root = m_home->root();
        // All four search paths are redirected, so that the settings of the machine running the
        // tests cannot leak in.
        qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + QStringLiteral("/etc")).toUtf8());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/share")).toUtf8());
        // A colon-separated list of desktop names. The second one, in lower case, selects
        // other-mimeapps.list.
        qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
    }

    void findsNothingWithoutDefaults()
    {
        // An installed browser that no list names is not a default.
        install(QStringLiteral("/data/applications/browser.desktop"), QStringLiteral("Icon=web\n"));
        QCOMPARE(DefaultBrowser::desktopEntry(), std::nullopt);
        QCOMPARE(DefaultBrowser::icon(), std::nullopt);
    }

    void followsTheDefaultsInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("browser");

        // Each entry packs a list's path and its handlers into one string, split at the equals
        // sign.
        const QString system = QStringLiteral("/share/applications/mimeapps.list=system.desktop");
        QTest::newRow("system list") << QStringList{system} << QStringLiteral("system.desktop");
        QTest::newRow("user before system") << QStringList{system, QStringLiteral("/config/mimeapps.list=user.desktop")}
                                            << QStringLiteral("user.desktop");
        QTest::newRow("current desktop first")
            << QStringList{QStringLiteral("/config/mimeapps.list=user.desktop"),
                           QStringLiteral("/config/other-mimeapps.list=desktop.desktop")}
            << QStringLiteral("desktop.desktop");
        // The first handler is not installed. The second does exist, one folder above
        // applications, but an id must not climb out of that folder, so the third wins.
        QTest::newRow("first installed handler")
            << QStringList{QStringLiteral("/config/mimeapps.list=missing.desktop;../escape.desktop;user.desktop;")}
            << QStringLiteral("user.desktop");
        QTest::newRow("handler not installed falls through")
            << QStringList{QStringLiteral("/config/mimeapps.list=missing.desktop"), system}
            << QStringLiteral("system.desktop");
    }
    void followsTheDefaultsInTheirOrder()
    {
        QFETCH(QStringList, lists);
        QFETCH(QString, browser);
        for (const char* id : {"system.desktop", "user.desktop", "desktop.desktop"})
            install(QStringLiteral("/share/applications/") + QLatin1String(id), QStringLiteral("Icon=web\n"));
        install(QStringLiteral("/share/escape.desktop"), QStringLiteral("Icon=web\n"));
        for (const QString& list : lists) {
            const qsizetype equals = list.indexOf(u'=');
            // The other.desktop lines are decoys: the right key in the wrong group, and another
            // type in the right group. The spaces around the last equals sign must be tolerated.
            install(list.first(equals),
                    QStringLiteral("[Added Associations]\nx-scheme-handler/https=other.desktop\n"
                                   "[Default Applications]\ntext/html=other.desktop\n"
                                   "x-scheme-handler/https = ") +
                        list.sliced(equals + 1) + u'\n');
        }
        const auto entry = DefaultBrowser::desktopEntry();
        QVERIFY(entry);
        // Only the file name is compared, since the folder differs from run to run.
        QCOMPARE(entry->section(u'/', -1), browser);
    }

    void readsTheIconOfTheBrowsersEntry()
    {
        // Width and height differ, so swapped or squared sizes would be noticed.
        QImage picture(64, 48, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString iconPath = m_home->root() + QStringLiteral("/browser.png");
        QVERIFY(picture.save(iconPath));
        install(QStringLiteral("/config/mimeapps.list"),
                QStringLiteral("[Default Applications]\nx-scheme-handler/https=browser.desktop\n"));
        // The action group comes first and has an icon of its own, so taking the first Icon line
        // in the file would fail.
        install(QStringLiteral("/data/applications/browser.desktop"),
                QStringLiteral("[Desktop Action new]\nIcon=other\n[Desktop Entry]\nName=Browser\nIcon=") + iconPath +
                    u'\n');
        const auto icon = DefaultBrowser::icon();
        QVERIFY(icon);
        QCOMPARE(icon->size(), picture.size());
        QCOMPARE(icon->pixelColor(10, 10), QColor(Qt::red));
    }

private:
    // Writes a file below the temporary home, creating its folder first. The relative path must
    // start with a slash.
    void install(const QString& relativePath, const QString& text)
    {
        const QString path = m_home->root() + relativePath;
        TempHome::makeFolder(path.section(u'/', 0, -2));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text.toUtf8());
    }

    // Optional so that init can build a fresh home for each test.
    std::optional<TempHome> m_home;
};

QTEST_MAIN(TestDefaultBrowser)
#include "tst_DefaultBrowser.moc"
