/*
 * Builds a tree of generated app bundles in a temporary home once, then times two ways of listing
 * it. Both benchmarks need only that tree, so either can run alone after initTestCase. FloorScan
 * goes from folder to consider for each name ending in .app, and its lists and its set of seen IDs
 * last for one walk over all roots. scanFloor first compares its result with the scanner's, so a
 * change to the order, the duplicate rule or a field of the scanner's records needs the same
 * change in FloorScan.
 */
#include "AppBundleFixture.h"
#include "AppScanner.h"
#include "GeneratedLibrary.h"
#include "TempHome.h"

#include <QSet>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

// One scan of the application folders holding 2,000 bundles, with the file
// cache warm: most bundles loose in /Applications, some in Utilities and in
// the user's own Applications folder, each with an Info.plist of the usual size.
// Beside it, its floor: the same walk with the system's own calls, one stat and
// one read per bundle, each Info.plist parsed by the same library and only the
// keys the record needs taken from its tree.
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
            // Of every 20 bundles one goes to Utilities and one to the user's folder: 100 in each,
            // which leaves 1,800 loose.
            const QString folder = i % 20 == 1 ? utilities : i % 20 == 2 ? userApplications : applications;
            bundle(i).createIn(folder);
        }
        // Stops the run if a bundle is lost, and reads the tree once before anything is timed.
        QCOMPARE(AppScanner::scan(m_home.paths(), {}).size(), bundleCount);
    }

    void scan()
    {
        QBENCHMARK {
            const QList<LaunchItem> found = AppScanner::scan(m_home.paths(), {});
            QCOMPARE(found.size(), bundleCount);
        }
    }

    void scanFloor()
    {
        // Compared outside the measured block, so the check adds nothing to the time of the floor.
        QCOMPARE(FloorScan::scan(AppScanner::standardRoots(m_home.paths())),
                 AppScanner::scan(m_home.paths(), {}));
        QBENCHMARK {
            const QList<LaunchItem> found = FloorScan::scan(AppScanner::standardRoots(m_home.paths()));
            QCOMPARE(found.size(), bundleCount);
        }
    }

private:
    class FloorScan {
    public:
        static QList<LaunchItem> scan(const QStringList& roots)
        {
            // One object serves all roots, so an ID found under an earlier root also hides its
            // duplicate under a later one.
            FloorScan walk;
            for (const QString& root : roots)
                walk.folder(QFile::encodeName(root), 0);
            return walk.m_identified + walk.m_unidentified;
        }

    private:
        // Entries in the order of their names, as the scanner walks them.
        void folder(const QByteArray& path, int depth)
        {
            // A root that does not exist or cannot be opened adds no apps and does not end the
            // walk.
            DIR* dir = ::opendir(path.constData());
            if (!dir)
                return;
            QList<std::pair<QString, bool>> entries;  // name, whether a folder
            while (const dirent* entry = ::readdir(dir)) {
                const QByteArrayView name(entry->d_name);
                // The type comes from the entry itself, which saves a stat per name. A symbolic
                // link does not count as a folder here, so the walk does not descend through it.
                if (name != "." && name != "..")
                    entries.append({QFile::decodeName(entry->d_name), entry->d_type == DT_DIR});
            }
            ::closedir(dir);
            // The order matters beyond the listing: of two bundles with the same ID, the one
            // walked first is kept.
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
            });
            for (const auto& [name, isFolder] : std::as_const(entries)) {
                const QByteArray child = path + '/' + QFile::encodeName(name);
                // A bundle is never searched for further bundles. Roots have depth 0, so folders
                // are read down to two levels below: with the root /Applications, A/B is read but
                // A/B/C is not.
                if (name.endsWith(QStringLiteral(".app")))
                    consider(child);
                else if (depth < 2 && isFolder)
                    folder(child, depth + 1);
            }
        }

        void consider(const QByteArray& path)
        {
            struct statx status {};
            // With no flags statx follows links, so a linked bundle counts as the folder it points
            // to. A plain file named like a bundle is dropped here.
            if (::statx(AT_FDCWD, path.constData(), 0, STATX_TYPE | STATX_BTIME, &status) != 0
                || !S_ISDIR(status.stx_mode))
                return;
            plist_t info = readInfo(path + "/Contents/Info.plist");
            // Only a boolean true leaves the app out; a value of another type is ignored. The
            // return comes before the ID is noted, so a background app does not hide a later one
            // with its ID.
            if (plist_t background = plist_dict_get_item(info, "LSBackgroundOnly");
                background && plist_get_node_type(background) == PLIST_BOOLEAN) {
                uint8_t value = 0;
                plist_get_bool_val(background, &value);
                if (value) {
                    plist_free(info);
                    return;
                }
            }
            const QString filePath = QFile::decodeName(path);
            LaunchItem item;
            item.url = QUrl::fromLocalFile(filePath);
            item.name = filePath.sliced(filePath.lastIndexOf(QLatin1Char('/')) + 1).remove(QStringLiteral(".app"));
            item.bundleID = text(info, "CFBundleIdentifier");
            item.category = AppScanner::categoryName(text(info, "LSApplicationCategoryType"));
            // A file system may not record the birth time, and the mask tells whether it was
            // filled in; if not, the field keeps its default. Seconds and nanoseconds become
            // milliseconds: 5 s and 250,000,000 ns give 5,250.
            if (status.stx_mask & STATX_BTIME)
                item.added = QDateTime::fromMSecsSinceEpoch(status.stx_btime.tv_sec * 1000 + status.stx_btime.tv_nsec / 1000000,
                                                            Qt::UTC);
            // The item holds its own copies of the strings by now, so the tree can go before the
            // item is stored.
            plist_free(info);
            // Apps without an ID cannot be compared, so all of them are kept, in a list of their
            // own that scan puts after the others.
            if (!item.bundleID)
                m_unidentified.append(item);
            else if (!m_seenIDs.contains(*item.bundleID)) {
                m_seenIDs.insert(*item.bundleID);
                m_identified.append(item);
            }
        }

        // The caller owns the returned tree and must free it. The result is null when the file
        // cannot be opened or is empty.
        static plist_t readInfo(const QByteArray& path)
        {
            const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (file < 0)
                return nullptr;
            char buffer[64 * 1024];
            // At most 65,536 bytes come back, so the cast to 32 bits below loses nothing.
            const ssize_t size = ::read(file, buffer, sizeof buffer);
            ::close(file);
            plist_t root = nullptr;
            if (size > 0)
                plist_from_memory(buffer, uint32_t(size), &root);
            return root;
        }

        static std::optional<QString> text(plist_t info, const char* key)
        {
            const plist_t node = plist_dict_get_item(info, key);
            if (!node || plist_get_node_type(node) != PLIST_STRING)
                return std::nullopt;
            uint64_t length = 0;
            // The pointer leads into the node and is valid only while the tree lives, hence the
            // copy into a QString.
            const char* value = plist_get_string_ptr(node, &length);
            return QString::fromUtf8(value, qsizetype(length));
        }

        QSet<QString> m_seenIDs;
        QList<LaunchItem> m_identified;
        QList<LaunchItem> m_unidentified;
    };

    // Each number gives its own ID, such as com.example.app7, so the duplicate rule drops none of
    // the bundles and the expected count holds.
    static AppBundleFixture bundle(int i)
    {
        // The file name carries the number, as two apps may share a display name.
        AppBundleFixture fixture(GeneratedLibrary::appName(i) + QStringLiteral(" %1").arg(i),
                                 QStringLiteral("com.example.app%1").arg(i));
        // FloorScan takes only the category from this chain; keys such as CFBundleVersion are
        // there for the parser to get through. Bundle 7 has version 2.7 and build 1007.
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
