#include "AppBundleFixture.h"
#include "FileContents.h"
#include "LaunchAppProcess.h"
#include "LaunchSnapshotter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// The built app in its snapshot mode, on a home of its own: the images of
// the launcher's scenes, the settings left as they were, bad folders refused.
namespace {

// Exchange rates fetched a moment ago, so the currency scene needs no network.
QVariantMap seededRates()
{
    const QVariantMap rates{{"USD", 1.0}, {"EUR", 0.92}, {"BRL", 5.4}, {"GBP", 0.79}, {"JPY", 151.2}};
    return {{"rates", rates},
            {"date", QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"))},
            {"fetched", double(QDateTime::currentSecsSinceEpoch())}};
}

// Whether the image holds more than one colour.
bool hasDetail(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// The share of the image below its top eighth (the search header) that
// stands out from the backdrop in its corner: how much of the grid is drawn.
double drawnShare(const QImage& image)
{
    const QColor backdrop = image.pixelColor(0, image.height() - 1);
    int drawn = 0;
    int all = 0;
    for (int y = image.height() / 8; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4, ++all) {
            const QColor colour = image.pixelColor(x, y);
            drawn += std::abs(colour.red() - backdrop.red()) + std::abs(colour.green() - backdrop.green())
                         + std::abs(colour.blue() - backdrop.blue())
                     > 48;
        }
    }
    return double(drawn) / all;
}

// Launches of five apps in the last hours: enough for the Most Used folder.
QVariantMap recentLaunches(const QString& applications)
{
    const double now = double(QDateTime::currentSecsSinceEpoch());
    QVariantMap history;
    for (const char* name : {"Atlas", "Books", "Chess", "Dict", "Echo"})
        history.insert(applications + u'/' + QString::fromLatin1(name) + QStringLiteral(".app"),
                       QVariantList{now - 7200, now - 3600, now - 600});
    return history;
}

struct SnapshotHome {
    LaunchAppProcess app;
    const TempHome& home = app.home();

    SnapshotHome()
    {
        const QString applications = TempHome::makeFolder(home.paths().userApplications());
        for (const char* name : {"Atlas", "Books", "Chess", "Dict", "Echo", "Fonts", "Globe", "Home", "Ink", "Jot"}) {
            AppBundleFixture(QString::fromLatin1(name), QStringLiteral("com.example.") + QString::fromLatin1(name).toLower())
                .createIn(applications);
        }
    }

    void setDefaults(const QVariantMap& values) { app.setDefaults(values); }

    // Runs the app with the variable set to value, in workingFolder; false
    // when it did not end by itself. Every scene waits until it has settled:
    // about 50 s under the sanitizers, twice that on a loaded machine.
    bool run(const QString& value, const QString& workingFolder, int* exitCode, QString* errors)
    {
        app.start({{LaunchSnapshotter::variable, value}}, workingFolder);
        QProcess& process = app.process();
        if (!process.waitForStarted() || !process.waitForFinished(180000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        *errors = QString::fromUtf8(process.readAllStandardError());
        return true;
    }
};

} // namespace

class TestLaunchSnapshotterApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(LaunchAppProcess::program()).isExecutable(), qPrintable(LaunchAppProcess::program()));
    }

    // Every scene's image, of the window's size and not one flat colour,
    // into folders made on the way, over an older image of the same name;
    // the stored settings come back byte for byte.
    void writesEverySceneAndKeepsTheSettings()
    {
        SnapshotHome app;
        // A user's settings: the sync's device id is made by the first start.
        app.setDefaults({{"currencyRates", seededRates()}, {"background", "color"}, {"showInMenuBar", false},
                         {"syncDevice", "187FCCED-89F7-4084-BB96-3F01B0C53DA4"},
                         {"launchHistory", recentLaunches(app.home.paths().userApplications())}});
        const QByteArray settingsBefore = FileContents::read(app.home.paths().userDefaultsFile());
        QTemporaryDir output;
        const QString folder = output.path() + QStringLiteral("/shots/today");
        QDir().mkpath(folder);
        QImage(4, 4, QImage::Format_RGB32).save(folder + QStringLiteral("/launcher.png"));

        int exitCode = -1;
        QString errors;
        QVERIFY(app.run(folder, output.path(), &exitCode, &errors));
        QCOMPARE(exitCode, 0);
        QCOMPARE(FileContents::read(app.home.paths().userDefaultsFile()), settingsBefore);

        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QStringList expected = LaunchSnapshotter::fileNames(true, true);
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), sorted);
        for (const QString& name : expected) {
            const QImage image(folder + u'/' + name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.size(), screen);
            QVERIFY2(hasDetail(image), qPrintable(name + QStringLiteral(" is one flat colour")));
        }
        // The launcher is taken once its cells have come in, as fully drawn
        // as in edit mode later.
        const double opened = drawnShare(QImage(folder + QStringLiteral("/launcher.png")));
        const double editing = drawnShare(QImage(folder + QStringLiteral("/launcher-edit.png")));
        QVERIFY2(opened > 0.8 * editing, qPrintable(QStringLiteral("%1 of %2").arg(opened).arg(editing)));

        // The gradient chosen while the launcher is up is drawn: the default
        // preset runs from deep blue at the top left to pink at the bottom right.
        const QImage gradient(folder + QStringLiteral("/theme-gradient-tinted.png"));
        const QColor topLeft = gradient.pixelColor(1, 1);
        const QColor bottomRight = gradient.pixelColor(gradient.width() - 2, gradient.height() - 2);
        QVERIFY2(topLeft.blue() > topLeft.red() + 40, qPrintable(topLeft.name()));
        QVERIFY2(bottomRight.red() > bottomRight.blue() + 40, qPrintable(bottomRight.name()));
    }

    // A folder value that names nothing usable is refused before the app
    // starts, and nothing lands in the working folder.
    void unusableFolderIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("  ");
        QTest::newRow("under a file") << QStringLiteral("%1/plain-file/shots");
    }

    void unusableFolderIsRefused()
    {
        QFETCH(QString, value);
        SnapshotHome app;
        QTemporaryDir working;
        FileContents::write(working.path() + QStringLiteral("/plain-file"), "not a folder");
        if (value.contains(u'%'))
            value = value.arg(working.path());

        int exitCode = -1;
        QString errors;
        QVERIFY(app.run(value, working.path(), &exitCode, &errors));

        QCOMPARE(exitCode, 2);
        QVERIFY2(errors.contains(QStringLiteral("snapshot")), qPrintable(errors));
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"plain-file"});
    }

    // The window style has no full-screen launcher to capture: nothing is written.
    void windowStyleWritesNothing()
    {
        SnapshotHome app;
        app.setDefaults({{"style", "window"}});
        QTemporaryDir output;

        int exitCode = -1;
        QString errors;
        QVERIFY(app.run(output.path(), output.path(), &exitCode, &errors));

        QCOMPARE(exitCode, 0);
        QVERIFY(QDir(output.path()).isEmpty());
    }
};

QTEST_MAIN(TestLaunchSnapshotterApp)
#include "tst_LaunchSnapshotterApp.moc"
