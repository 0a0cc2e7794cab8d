/*
 * Checks which picture SmartSearch gives a search row and that repeated requests share one
 * rendered image. The set-up builds a small desktop in a temporary home, with a default browser
 * and an icon theme, and points the environment there before the tests ask for icons. The source
 * pictures are flat colours, so one pixel in the middle tells which was used. Equal cache keys
 * show that two results share the same image data and are not two equal renderings.
 */
#include "AppBundleFixture.h"
#include "AppIconSource.h"
#include "IconCache.h"
#include "SmartSearch.h"
#include "TempHome.h"

#include <QFile>
#include <QIcon>
#include <QTest>

namespace {

SearchShortcut row(SearchShortcut::Kind kind, const QString& title, const QUrl& url)
{
    return SearchShortcut{kind, title, url};
}

// The title is what follows the last slash, so the path must not end in one: /x/notes.txt gives
// notes.txt, but /x/ would give an empty title.
SearchShortcut fileRow(const QString& path)
{
    return row(SearchShortcut::Kind::file, path.section(u'/', -1), QUrl::fromLocalFile(path));
}

QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestSearchIcons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A desktop whose default browser has a red icon.
        const QString root = m_home.root();
        // The variables are set before the first icon request, so that lookups find the files
        // below and not the desktop of whoever runs the tests.
        qputenv("HOME", m_home.paths().home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + QStringLiteral("/etc")).toUtf8());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/share")).toUtf8());
        const QString browserIcon = root + QStringLiteral("/browser.png");
        QVERIFY(filled(Qt::red).save(browserIcon));
        write(QStringLiteral("/config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/https=browser.desktop\n");
        // The icon is given as an absolute path, so the browser's picture does not depend on the
        // icon theme.
        write(QStringLiteral("/data/applications/browser.desktop"),
              "[Desktop Entry]\nName=Browser\nIcon=" + browserIcon.toUtf8() + '\n');
        // Its icon theme has a green calculator and no system settings.
        write(QStringLiteral("/share/icons/Desk/index.theme"),
              "[Icon Theme]\nName=Desk\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        const QString themeIcons = TempHome::makeFolder(root + QStringLiteral("/share/icons/Desk/48x48/apps"));
        QVERIFY(filled(Qt::green).save(themeIcons + QStringLiteral("/accessories-calculator.png")));
        // This replaces the list of search paths, so that installed themes cannot supply the icon
        // that Desk lacks.
        QIcon::setThemeSearchPaths({root + QStringLiteral("/share/icons")});
        QIcon::setThemeName(QStringLiteral("Desk"));
    }

    void rendersEachKindOnceAndSharesIt()
    {
        const QImage settings = SmartSearch::icon(row(SearchShortcut::Kind::settings, QStringLiteral("Sound"),
                                                      QUrl(QStringLiteral("x-apple.systempreferences:a"))));
        QCOMPARE(settings.size(), QSize(IconCache::renderedPixels, IconCache::renderedPixels));
        // This size is the pixel size divided by the device pixel ratio, so the line checks the
        // ratio stored in the image.
        QCOMPARE(settings.deviceIndependentSize(), QSizeF(IconCache::renderedPoints, IconCache::renderedPoints));
        // Neither a System Settings app nor a theme icon for it: the generic app icon stands in.
        QCOMPARE(settings, IconCache::render(AppIconSource::genericIcon()));
        // Title and URL both differ from the first row, so the shared image shows that settings
        // rows are cached by kind.
        const QImage otherPane = SmartSearch::icon(row(SearchShortcut::Kind::settings, QStringLiteral("Mouse"),
                                                       QUrl(QStringLiteral("x-apple.systempreferences:b"))));
        QCOMPARE(otherPane.cacheKey(), settings.cacheKey());

        // The row is dereferenced unchecked, which needs a query that is not blank: web() gives no
        // row for a blank one.
        const QImage web = SmartSearch::icon(*SmartSearch::web(QStringLiteral("weather")));
        QCOMPARE(centreOf(web), QColor(Qt::red));
        QCOMPARE(SmartSearch::icon(*SmartSearch::web(QStringLiteral("news"))).cacheKey(), web.cacheKey());

        // No Calculator app: the theme's calculator.
        const QImage calculator = SmartSearch::calculatorIcon();
        QCOMPARE(calculator.size(), settings.size());
        QCOMPARE(centreOf(calculator), QColor(Qt::green));
        QCOMPARE(SmartSearch::calculatorIcon().cacheKey(), calculator.cacheKey());
    }

    void looksUpEachFileOnce()
    {
        const QString bundle =
            AppBundleFixture(QStringLiteral("Editor")).icon(filled(Qt::blue)).createIn(m_home.root());
        const QString notes = m_home.root() + QStringLiteral("/notes.txt");
        write(QStringLiteral("/notes.txt"), "text");

        const QImage app = SmartSearch::icon(fileRow(bundle));
        QCOMPARE(centreOf(app), QColor(Qt::blue));
        // Same URL under another title: the title must play no part in finding the cached image.
        QCOMPARE(SmartSearch::icon(
                     row(SearchShortcut::Kind::file, QStringLiteral("other title"), QUrl::fromLocalFile(bundle)))
                     .cacheKey(),
                 app.cacheKey());

        const QImage text = SmartSearch::icon(fileRow(notes));
        QCOMPARE(text.size(), app.size());
        QVERIFY(text.cacheKey() != app.cacheKey());
        QCOMPARE(SmartSearch::icon(fileRow(notes)).cacheKey(), text.cacheKey());
        // The file was never created, and its row must still get a picture.
        QVERIFY(!SmartSearch::icon(fileRow(m_home.root() + QStringLiteral("/gone.pdf"))).isNull());
    }

private:
    static QImage filled(Qt::GlobalColor colour)
    {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    // The relative path starts with a slash, because it is appended to the root as it is. The file
    // is closed, and its text flushed, when the function returns.
    void write(const QString& relativePath, const QByteArray& text)
    {
        const QString path = m_home.root() + relativePath;
        TempHome::makeFolder(path.section(u'/', 0, -2));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    TempHome m_home;
};

// Icon themes need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestSearchIcons)
#include "tst_SearchIcons.moc"
