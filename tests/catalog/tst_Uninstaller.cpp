#include "AppBundleFixture.h"
#include "AppRecordFixture.h"
#include "FakeWorkspace.h"
#include "FileTreeFixture.h"
#include "ManualScheduler.h"
#include "TempHome.h"
#include "Uninstaller.h"

#include <QDir>
#include <QTest>
#include <QThreadPool>

using namespace std::chrono_literals;

namespace {

QStringList pathsOf(const QList<Uninstaller::File>& files)
{
    QStringList paths;
    for (const Uninstaller::File& file : files)
        paths.append(file.url.toLocalFile());
    return paths;
}

QStringList titlesOf(const QList<Uninstaller::Category>& categories)
{
    QStringList titles;
    for (const Uninstaller::Category& category : categories)
        titles.append(category.title);
    return titles;
}

// Names stand for the planning folders: U the user Library, S the system
// Library, D the host's per-user cache folder, A the applications folder.
class Places {
public:
    explicit Places(const TempHome& home)
        : m_home(home)
    {
    }

    QString user() const { return m_home.paths().userLibrary; }
    QString system() const { return m_home.paths().systemLibrary(); }
    QString cache() const { return m_home.root() + QStringLiteral("/darwin/C"); }
    QString apps() const { return m_home.paths().userApplications(); }

    QString expand(const QString& short_) const
    {
        const QString rest = short_.mid(2);
        switch (short_.at(0).toLatin1()) {
        case 'U': return user() + QLatin1Char('/') + rest;
        case 'S': return system() + QLatin1Char('/') + rest;
        case 'D': return cache() + QLatin1Char('/') + rest;
        default: return apps() + QLatin1Char('/') + rest;
        }
    }

    QStringList expand(const QStringList& shorts) const
    {
        QStringList paths;
        for (const QString& short_ : shorts)
            paths.append(expand(short_));
        return paths;
    }

    Uninstaller::Locations locations() const
    {
        FakeWorkspace workspace;
        workspace.cacheDirectory = cache();
        return Uninstaller::Locations::of(m_home.paths(), workspace);
    }

private:
    const TempHome& m_home;
};

} // namespace

class TestUninstaller : public QObject {
    Q_OBJECT

private:
    TempHome m_home;
    Places m_places{m_home};
    QString m_outside;
    LaunchItem m_editor;
    LaunchItem m_sketchPad;
    LaunchItem m_calculator;
    Uninstaller::Plan m_plan;

    QList<Uninstaller::File> planned(const Uninstaller::Plan& plan, const QString& title)
    {
        for (const Uninstaller::Category& category : plan.categories) {
            if (category.title == title)
                return category.files;
        }
        return {};
    }

    Uninstaller::File plannedFile(const QString& short_)
    {
        const QString path = m_places.expand(short_);
        for (const Uninstaller::File& file : m_plan.allFiles()) {
            if (file.url.toLocalFile() == path)
                return file;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        const QString apps = m_places.apps();
        m_editor = appRecord(AppBundleFixture(QStringLiteral("Editor"), QStringLiteral("com.example.editor")).createIn(apps),
                             QStringLiteral("com.example.editor"));
        m_sketchPad = appRecord(AppBundleFixture(QStringLiteral("Sketch Pad")).createIn(apps));
        m_calculator = appRecord(AppBundleFixture(QStringLiteral("Calculator"), QStringLiteral("com.example.calculator"))
                                     .createIn(m_home.paths().systemRoot + QStringLiteral("/System/Applications")),
                                 QStringLiteral("com.example.calculator"));
        m_outside = m_home.root() + QStringLiteral("/elsewhere");
        FileTreeFixture(m_outside).file(QStringLiteral("big"), 5000);

        FileTreeFixture(m_places.user())
            .file(QStringLiteral("Application Support/Editor/a"), 100)
            .file(QStringLiteral("Application Support/Editor/sub/.hidden"), 20)
            .folder(QStringLiteral("Application Support/com.example.editor"))
            .folder(QStringLiteral("Application Support/Editorial"))
            .folder(QStringLiteral("Application Support/Calculator"))
            .file(QStringLiteral("Application Support/Sketch Pad/b"), 3)
            .folder(QStringLiteral("Caches/com.example.editor"))
            .link(QStringLiteral("Caches/Editor"), m_outside)
            .file(QStringLiteral("Caches/com.plausiblelabs.crashreporter.data/com.example.editor"))
            .file(QStringLiteral("Preferences/com.example.editor.plist"), 30)
            .file(QStringLiteral("Preferences/Sketch Pad.plist"))
            .file(QStringLiteral("Preferences/ByHost/com.example.editor.ABCD.plist"))
            .file(QStringLiteral("Preferences/ByHost/com.example.editorial.plist"))
            .folder(QStringLiteral("Containers/com.example.editor"))
            .folder(QStringLiteral("Group Containers/ABCDE12345.com.example.editor"))
            .folder(QStringLiteral("Group Containers/com.example.editor"))
            .folder(QStringLiteral("Group Containers/ABCDE12345.com.example.editorial"))
            .folder(QStringLiteral("Saved Application State/com.example.editor.savedState"))
            .folder(QStringLiteral("Logs/Editor"))
            .link(QStringLiteral("Logs/com.example.editor"), m_home.root() + QStringLiteral("/missing"))
            .file(QStringLiteral("Logs/DiagnosticReports/Editor_2025-01-01.ips"))
            .file(QStringLiteral("Logs/DiagnosticReports/Editor-2025.crash"))
            .file(QStringLiteral("Logs/DiagnosticReports/Editors_1.ips"))
            .file(QStringLiteral("Logs/DiagnosticReports/Sketch Pad_1.ips"))
            .folder(QStringLiteral("WebKit/com.example.editor"))
            .folder(QStringLiteral("HTTPStorages/com.example.editor"))
            .file(QStringLiteral("HTTPStorages/com.example.editor.binarycookies"))
            .file(QStringLiteral("Cookies/com.example.editor.binarycookies"))
            .file(QStringLiteral("LaunchAgents/com.example.editor.helper.plist"))
            .file(QStringLiteral("LaunchAgents/com.example.editorial.helper.plist"))
            .folder(QStringLiteral("Application Scripts/com.example.editor"));
        FileTreeFixture(m_places.system())
            .file(QStringLiteral("Application Support/Editor"), 5)
            .file(QStringLiteral("Preferences/com.example.editor.plist"))
            .file(QStringLiteral("LaunchDaemons/com.example.editor.plist"))
            .file(QStringLiteral("LaunchDaemons/com.example.editorhelper.plist"))
            .file(QStringLiteral("PrivilegedHelperTools/com.example.editor"));
        FileTreeFixture(m_places.cache()).file(QStringLiteral("com.example.editor"), 7);

        m_plan = Uninstaller::makePlan({m_editor, m_calculator, m_sketchPad}, m_places.locations());
    }

    void planFindsEachCategory_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("app") << "App" << QStringList{"A/Editor.app", "A/Sketch Pad.app"};
        QTest::newRow("support by name and id")
            << "Application Support"
            << QStringList{"U/Application Support/Editor", "U/Application Support/com.example.editor",
                           "S/Application Support/Editor", "U/Application Support/Sketch Pad"};
        QTest::newRow("caches")
            << "Caches"
            << QStringList{"D/com.example.editor", "U/Caches/Editor", "U/Caches/com.example.editor",
                           "U/Caches/com.plausiblelabs.crashreporter.data/com.example.editor"};
        QTest::newRow("preferences with ByHost")
            << "Preferences"
            << QStringList{"U/Preferences/ByHost/com.example.editor.ABCD.plist",
                           "U/Preferences/com.example.editor.plist", "S/Preferences/com.example.editor.plist"};
        QTest::newRow("containers and group containers by suffix")
            << "Containers"
            << QStringList{"U/Containers/com.example.editor", "U/Group Containers/ABCDE12345.com.example.editor",
                           "U/Group Containers/com.example.editor"};
        QTest::newRow("saved state") << "Saved State"
                                     << QStringList{"U/Saved Application State/com.example.editor.savedState"};
        QTest::newRow("logs and crash reports by name")
            << "Logs"
            << QStringList{"U/Logs/DiagnosticReports/Editor-2025.crash",
                           "U/Logs/DiagnosticReports/Editor_2025-01-01.ips", "U/Logs/Editor",
                           "U/Logs/DiagnosticReports/Sketch Pad_1.ips"};
        QTest::newRow("web data and cookies")
            << "Web Data"
            << QStringList{"U/Cookies/com.example.editor.binarycookies", "U/HTTPStorages/com.example.editor",
                           "U/HTTPStorages/com.example.editor.binarycookies", "U/WebKit/com.example.editor"};
        QTest::newRow("launch agents by id and id followed by a dot")
            << "Launch Agents and Helpers"
            << QStringList{"U/LaunchAgents/com.example.editor.helper.plist",
                           "S/LaunchDaemons/com.example.editor.plist", "S/PrivilegedHelperTools/com.example.editor"};
        QTest::newRow("scripts") << "Scripts" << QStringList{"U/Application Scripts/com.example.editor"};
    }

    void planFindsEachCategory()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        QCOMPARE(pathsOf(planned(m_plan, title)), m_places.expand(expected));
    }

    void planKeepsTheCategoryOrderAndAllApps()
    {
        QCOMPARE(titlesOf(m_plan.categories), Uninstaller::categoryOrder);
        QCOMPARE(m_plan.apps, QList<LaunchItem>({m_editor, m_calculator, m_sketchPad}));
        QCOMPARE(m_plan.removableApps, QList<LaunchItem>({m_editor, m_sketchPad}));
        QCOMPARE(m_plan.allFiles().size(), 29);
        QCOMPARE(m_plan.allFiles().first().url, m_editor.url);
        QCOMPARE(m_plan.allFiles().last().url, QUrl::fromLocalFile(m_places.expand("U/Application Scripts/com.example.editor")));
    }

    void planMeasuresEveryItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("bytes");

        QTest::newRow("folder sums what lies inside, hidden items too") << "U/Application Support/Editor" << qint64(120);
        QTest::newRow("empty folder") << "U/Application Support/com.example.editor" << qint64(0);
        QTest::newRow("file") << "U/Preferences/com.example.editor.plist" << qint64(30);
        QTest::newRow("link counts as itself") << "U/Caches/Editor" << qint64(m_outside.toLocal8Bit().size());
    }

    void planMeasuresEveryItem()
    {
        QFETCH(QString, item);
        QFETCH(qint64, bytes);
        const Uninstaller::File file = plannedFile(item);
        QVERIFY(!file.url.isEmpty());
        QCOMPARE(file.bytes, bytes);
    }

    void planForSystemAppsOnlyHasNoCategories()
    {
        const Uninstaller::Plan plan = Uninstaller::makePlan({m_calculator}, m_places.locations());
        QCOMPARE(plan.apps, QList<LaunchItem>({m_calculator}));
        QVERIFY(plan.removableApps.isEmpty());
        QVERIFY(plan.categories.isEmpty());
    }

    void systemAppsStayUnremovableUnderAnyPath_data()
    {
        QTest::addColumn<QString>("path");
        const QString root = m_home.paths().systemRoot;
        QTest::newRow("dot-dot") << root + QStringLiteral("/Applications/../System/Applications/Calculator.app");
        QTest::newRow("dot") << root + QStringLiteral("/System/./Applications/Calculator.app");
        QTest::newRow("link") << m_places.apps() + QStringLiteral("/Calculator Link.app");
    }

    void systemAppsStayUnremovableUnderAnyPath()
    {
        QFETCH(QString, path);
        QFile::link(m_calculator.url.toLocalFile(), m_places.apps() + QStringLiteral("/Calculator Link.app"));
        LaunchItem app = m_calculator;
        app.url = QUrl::fromLocalFile(path);
        const Uninstaller::Plan plan = Uninstaller::makePlan({app}, m_places.locations());
        QVERIFY(plan.removableApps.isEmpty());
        QVERIFY(plan.categories.isEmpty());
    }

    // Only an app bundle is ever planned for the Trash: a record whose path
    // climbs out of its bundle, or names anything but a folder with the
    // ".app" extension, plans nothing at all.
    void planMovesOnlyAppBundles_data()
    {
        QTest::addColumn<QString>("path");  // A/ the applications folder
        QTest::addColumn<QString>("bundle");  // the App entry; empty when refused

        QTest::newRow("the bundle") << "A/Editor.app" << "A/Editor.app";
        QTest::newRow("written with a dot") << "A/./Editor.app/." << "A/Editor.app";
        QTest::newRow("climbing out to the applications folder") << "A/Editor.app/.." << "";
        QTest::newRow("climbing out and into another bundle") << "A/Editor.app/../Sketch Pad.app" << "A/Sketch Pad.app";
        QTest::newRow("inside a bundle") << "A/Editor.app/Contents" << "";
        QTest::newRow("a file named as a bundle") << "A/Note.app" << "";
        QTest::newRow("a link named as a bundle, to a folder") << "A/Home.app" << "";
        QTest::newRow("a link to a bundle, moved as the link") << "A/Editor Link.app" << "A/Editor Link.app";
        QTest::newRow("missing") << "A/Gone.app" << "";
    }

    void planMovesOnlyAppBundles()
    {
        QFETCH(QString, path);
        QFETCH(QString, bundle);
        TempHome home;
        const Places places(home);
        AppBundleFixture(QStringLiteral("Editor"), QStringLiteral("com.example.editor")).createIn(places.apps());
        AppBundleFixture(QStringLiteral("Sketch Pad")).createIn(places.apps());
        FileTreeFixture(places.apps())
            .file(QStringLiteral("Note.app"), 10)
            .link(QStringLiteral("Home.app"), home.root())
            .link(QStringLiteral("Editor Link.app"), places.expand(QStringLiteral("A/Editor.app")));
        FileTreeFixture(places.user()).folder(QStringLiteral("Application Support/com.example.editor"));
        const LaunchItem app = appRecord(places.apps() + path.mid(1), QStringLiteral("com.example.editor"));

        const Uninstaller::Plan plan = Uninstaller::makePlan({app}, places.locations());
        QCOMPARE(plan.apps, QList<LaunchItem>{app});
        if (bundle.isEmpty()) {
            QVERIFY(plan.removableApps.isEmpty());
            QCOMPARE(plan.categories, QList<Uninstaller::Category>());
        } else {
            QCOMPARE(plan.removableApps, QList<LaunchItem>{app});
            QCOMPARE(pathsOf(planned(plan, QStringLiteral("App"))), QStringList{places.expand(bundle)});
        }
    }

    void planListsAnItemOnce()
    {
        TempHome home;
        const Places places(home);
        const QString id = QStringLiteral("com.example.same");
        const LaunchItem same = appRecord(AppBundleFixture(id, id).createIn(places.apps()), id);
        const LaunchItem first = appRecord(AppBundleFixture(QStringLiteral("Twin")).createIn(places.apps()));
        const LaunchItem second = appRecord(AppBundleFixture(QStringLiteral("Twin")).createIn(home.root() + QStringLiteral("/other")));
        FileTreeFixture(places.user()).folder(QStringLiteral("Application Support/") + id).folder(QStringLiteral("Application Support/Twin"));

        const Uninstaller::Plan plan = Uninstaller::makePlan({same, first, second}, places.locations());
        QCOMPARE(pathsOf(planned(plan, QStringLiteral("Application Support"))),
                 places.expand(QStringList{"U/Application Support/" + id, "U/Application Support/Twin"}));
    }

    void namesFromOutsideStayInTheirFolders_data()
    {
        QTest::addColumn<QString>("bundleName");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("expected");

        const QStringList onlyTheApp;
        QTest::newRow("id climbing out") << "Tool" << "../../Documents" << onlyTheApp;
        QTest::newRow("id is the parent") << "Tool" << ".." << onlyTheApp;
        QTest::newRow("id is the folder") << "Tool" << "." << onlyTheApp;
        QTest::newRow("id with a slash") << "Tool" << "com/example" << onlyTheApp;
        QTest::newRow("id with NUL") << "Tool" << QStringLiteral("com.example") + QChar(0) << onlyTheApp;
        QTest::newRow("bundle named parent") << ".." << "com.example.tool" << onlyTheApp;
        QTest::newRow("bundle without a name") << "" << "com.example.tool" << onlyTheApp;
        QTest::newRow("empty id is none") << "Tool" << "" << QStringList{"U/Application Support/Tool"};
        QTest::newRow("blank id is none") << "Tool" << "  " << QStringList{"U/Application Support/Tool"};
    }

    void namesFromOutsideStayInTheirFolders()
    {
        QFETCH(QString, bundleName);
        QFETCH(QString, id);
        QFETCH(QStringList, expected);

        TempHome home;
        const Places places(home);
        // What a careless join of these names would reach.
        FileTreeFixture(home.paths().home).file(QStringLiteral("Documents/letter"), 10);
        FileTreeFixture(places.user())
            .folder(QStringLiteral("Application Support/Tool"))
            .file(QStringLiteral("Preferences/.plist"))
            .file(QStringLiteral("Preferences/  .plist"))
            .file(QStringLiteral("Preferences/ByHost/..plist"))
            .file(QStringLiteral("Logs/DiagnosticReports/_1.ips"))
            .folder(QStringLiteral("Containers/x"))
            .folder(QStringLiteral("LaunchAgents/.hidden"));
        const QString bundle = places.apps() + QLatin1Char('/') + bundleName + QStringLiteral(".app");
        QDir().mkpath(bundle);

        const Uninstaller::Plan plan = Uninstaller::makePlan({appRecord(bundle, id)}, places.locations());
        QCOMPARE(pathsOf(planned(plan, QStringLiteral("App"))), QStringList{bundle});
        QStringList leftovers = pathsOf(plan.allFiles()).mid(1);
        QCOMPARE(leftovers, places.expand(expected));
    }

    void planRunsOnThePool()
    {
        FakeWorkspace workspace;
        workspace.cacheDirectory = m_places.cache();
        ManualScheduler scheduler;
        QThreadPool pool;
        std::optional<Uninstaller::Plan> result;
        Uninstaller(m_home.paths(), workspace, scheduler, &pool)
            .plan({m_editor, m_calculator, m_sketchPad}, this, [&](Uninstaller::Plan plan) { result = plan; });
        QTRY_VERIFY(result);
        QCOMPARE(*result, m_plan);
    }

    void runQuitsTheAppsThenTrashes()
    {
        const LaunchItem other = appRecord(m_places.expand("A/Other.app"), QStringLiteral("com.example.other"));
        const LaunchItem unnamed = appRecord(m_places.expand("A/Unnamed.app"));
        FakeWorkspace workspace;
        workspace.running = {{QStringLiteral("com.example.editor"), {11, 12}},
                             {QStringLiteral("com.example.other"), {21}},
                             {unnamed.url.toLocalFile(), {31}}};
        const QString stuck = m_places.expand("S/Application Support/Editor");
        workspace.unmovable = {stuck};
        ManualScheduler scheduler;
        QThreadPool pool;
        const QList<QUrl> urls{m_editor.url, QUrl::fromLocalFile(stuck), unnamed.url,
                               QUrl::fromLocalFile(m_places.expand("U/Caches/com.example.other"))};

        std::optional<Uninstaller::Outcome> outcome;
        Uninstaller(m_home.paths(), workspace, scheduler, &pool)
            .run(urls, {other, m_editor, unnamed}, this, [&](Uninstaller::Outcome result) { outcome = result; });
        // An app without a bundle id is found by its bundle.
        QCOMPARE(workspace.quitRequests, QList<qint64>({11, 12, 31}));

        scheduler.advance(599ms);
        QTest::qWait(50);
        QVERIFY(workspace.recycled().isEmpty());
        scheduler.advance(1ms);
        QTRY_VERIFY(outcome);
        QCOMPARE(workspace.recycled().size(), 4);
        QVERIFY(workspace.recycleThread() != QThread::currentThread());
        QCOMPARE(outcome->moved, QList<QUrl>({urls[0], urls[2], urls[3]}));
        QCOMPARE(outcome->notMoved, QList<QUrl>({urls[1]}));
    }

    void runTrashesEvenWhenTheCallerHasGone()
    {
        FakeWorkspace workspace;
        ManualScheduler scheduler;
        QThreadPool pool;
        bool reported = false;
        auto* caller = new QObject;
        Uninstaller(m_home.paths(), workspace, scheduler, &pool).run({m_editor.url}, {}, caller, [&](auto) { reported = true; });
        delete caller;
        scheduler.advance(600ms);
        QTRY_COMPARE(workspace.recycled(), QStringList{m_editor.url.toLocalFile()});
        pool.waitForDone();
        QTest::qWait(20);
        QVERIFY(!reported);
    }

    void uninstallMovesTheChosenItemsToTheTrash()
    {
        TempHome home;
        home.useForProcess();
        const Places places(home);
        const QString target = home.root() + QStringLiteral("/target");
        FileTreeFixture(target).file(QStringLiteral("keep"), 4);
        const LaunchItem app = appRecord(AppBundleFixture(QStringLiteral("Pad"), QStringLiteral("com.example.pad")).createIn(places.apps()),
                                         QStringLiteral("com.example.pad"));
        FileTreeFixture(places.user())
            .folder(QStringLiteral("Application Support/Pad"))
            .link(QStringLiteral("Caches/Pad"), target)
            .file(QStringLiteral("Preferences/com.example.pad.plist"));

        std::optional<Uninstaller::Plan> plan;
        const Uninstaller uninstaller(home.paths());
        uninstaller.plan({app}, this, [&](Uninstaller::Plan result) { plan = result; });
        QTRY_VERIFY(plan);
        QList<QUrl> chosen;
        for (const Uninstaller::File& file : plan->allFiles())
            chosen.append(file.url);
        const QUrl unticked = chosen.takeLast();
        QCOMPARE(unticked.toLocalFile(), places.expand("U/Preferences/com.example.pad.plist"));
        const QUrl gone = QUrl::fromLocalFile(places.expand("U/Logs/Pad"));
        chosen.append(gone);

        std::optional<Uninstaller::Outcome> outcome;
        uninstaller.run(chosen, plan->removableApps, this, [&](Uninstaller::Outcome result) { outcome = result; });
        QTRY_VERIFY_WITH_TIMEOUT(outcome, 5000);
        QCOMPARE(outcome->notMoved, QList<QUrl>{gone});
        QCOMPARE(outcome->moved, chosen.mid(0, 3));
        for (const QUrl& url : std::as_const(outcome->moved))
            QVERIFY(!QFileInfo(url.toLocalFile()).exists() && !QFileInfo(url.toLocalFile()).isSymLink());
        QVERIFY(QFileInfo::exists(unticked.toLocalFile()));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/keep")));
        const QDir trash(home.paths().applicationSupport + QStringLiteral("/Trash/files"));
        QCOMPARE(trash.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestUninstaller)
#include "tst_Uninstaller.moc"
