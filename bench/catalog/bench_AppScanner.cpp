#include "AppBundleFixture.h"
#include "AppScanner.h"
#include "GeneratedLibrary.h"
#include "TempHome.h"

#include <QTest>

// One scan of the application folders holding 2,000 bundles, with the file
// cache warm: most bundles loose in /Applications, some in Utilities and in
// the user's own Applications folder, each with an Info.plist of the usual size.
class BenchAppScanner : public QObject {
    Q_OBJECT

    static constexpr int bundleCount = 2000;

private slots:
    void initTestCase()
    {
        const QString applications = TempHome::makeFolder(m_home.paths().systemRoot + QStringLiteral("/Applications"));
        const QString utilities = TempHome::makeFolder(applications + QStringLiteral("/Utilities"));
        const QString userApplications = TempHome::makeFolder(m_home.paths().userApplications());
        for (int i = 0; i < bundleCount; ++i) {
            const QString folder = i % 20 == 1 ? utilities : i % 20 == 2 ? userApplications : applications;
            bundle(i).createIn(folder);
        }
        QCOMPARE(AppScanner::scan(m_home.paths(), {}).size(), bundleCount);
    }

    void scan()
    {
        QBENCHMARK {
            const QList<LaunchItem> found = AppScanner::scan(m_home.paths(), {});
            QCOMPARE(found.size(), bundleCount);
        }
    }

private:
    static AppBundleFixture bundle(int i)
    {
        // The file name carries the number, as two apps may share a display name.
        AppBundleFixture fixture(GeneratedLibrary::appName(i) + QStringLiteral(" %1").arg(i),
                                 QStringLiteral("com.example.app%1").arg(i));
        fixture.category(QStringLiteral("public.app-category.productivity"))
            .executable(QStringLiteral("App%1").arg(i))
            .iconFile(QStringLiteral("AppIcon"))
            .set("CFBundleName", GeneratedLibrary::appName(i))
            .set("CFBundlePackageType", QStringLiteral("APPL"))
            .set("CFBundleShortVersionString", QStringLiteral("2.%1").arg(i % 10))
            .set("CFBundleVersion", QString::number(1000 + i))
            .set("LSMinimumSystemVersion", QStringLiteral("12.0"))
            .set("NSHighResolutionCapable", true)
            .set("NSHumanReadableCopyright", QStringLiteral("Copyright © 2025 Example Ltd. All rights reserved."))
            .set("CFBundleSupportedPlatforms", QVariantList{QStringLiteral("MacOSX")});
        return fixture;
    }

    TempHome m_home;
};

QTEST_GUILESS_MAIN(BenchAppScanner)
#include "bench_AppScanner.moc"
