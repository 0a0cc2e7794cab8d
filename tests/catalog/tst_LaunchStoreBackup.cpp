/*
 * Takes a layout through export and import, feeds import bytes it must refuse, and writes and
 * reads a backup file on disk. Each test builds its own store fixture and commits the layout under
 * test first, so reconciled states are compared. Results that may arrive later, such as a rescan
 * or a file callback, are awaited by running the event loop.
 */
#include "LayoutBackupFile.h"
#include "LayoutText.h"
#include "StoreFixture.h"
#include "TempHome.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace LayoutText;

namespace {

// Puts something in each exported section (order, folder, hidden app, rename, source), so a round
// trip that loses one of them fails the state comparison.
LaunchState backedUpLayout()
{
    LaunchState layout = state("A f1 D", "f1=B,C", "D");
    layout.renames.insert(appKey("A"), QStringLiteral("Alpha"));
    layout.sources = QStringList{"/Volumes/Other Mac/Apps"};
    return layout;
}

// Expects a JSON object: other input parses to an empty one, and the result would then be the
// empty object that another row covers.
QByteArray withoutKey(const QByteArray& json, const QString& key)
{
    QJsonObject object = QJsonDocument::fromJson(json).object();
    object.remove(key);
    return QJsonDocument(object).toJson();
}

} // namespace

class TestLaunchStoreBackup : public QObject {
    Q_OBJECT

private slots:
    void exportThenImportGivesTheSameLayout()
    {
        StoreFixture source;
        source.arrange(apps("A B C D"), backedUpLayout()).commit(source.store().currentOrder());
        const QByteArray backup = source.store().exportLayout();

        // In the indented text a top-level key follows exactly four spaces; deeper lines have a
        // space where the quote would be. Splitting the trimmed line at quotes gives an empty part
        // first, so the key is part 1.
        const QList<QByteArray> lines = backup.split('\n');
        QVERIFY(lines.size() > 5);
        QStringList keysInFile;
        for (const QByteArray& line : lines) {
            if (line.startsWith("    \""))
                keysInFile.append(QString::fromUtf8(line.trimmed().split('"').value(1)));
        }
        QCOMPARE(keysInFile, (QStringList{"folders", "hidden", "order", "renames", "sources"}));

        StoreFixture target;
        target.setScanResult(apps("A B C D"));
        // Starts reversed and without folders, so the later equality can come from nothing but the
        // import.
        LaunchStore& store = target.arrange(apps("A B C D"), state("D C B A"));
        store.setNeedsDefaultLayout(false);
        int commits = 0;
        store.onLocalChange = [&commits](const LaunchState&) { ++commits; };
        QString error;
        QVERIFY(store.importLayout(backup, &error));
        QCOMPARE(store.state(), source.store().state());
        QCOMPARE(commits, 1);
        QTRY_COMPARE(target.scanCount(), 1);
        QCOMPARE(target.lastScanRoots(), QStringList{"/Volumes/Other Mac/Apps"});
    }

    void refusesWhatIsNotALayout_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray valid = StoreFixture().store().exportLayout();
        QTest::newRow("not JSON") << QByteArray("{ \"order\": [");
        QTest::newRow("a JSON array") << QByteArray("[]");
        QTest::newRow("an empty object") << QByteArray("{}");
        QTest::newRow("no hidden key") << withoutKey(valid, QStringLiteral("hidden"));
        // The ref names an app and a folder at once. The other keys are all present, so the ref
        // alone causes the refusal.
        QTest::newRow("a bad ref") << QByteArray(
            "{\"order\":[{\"app\":{\"_0\":\"/A.app\"},\"folder\":{\"_0\":\"x\"}}],"
            "\"folders\":[],\"renames\":{},\"hidden\":[],\"sources\":[]}");
    }
    void refusesWhatIsNotALayout()
    {
        QFETCH(QByteArray, data);
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("A B C D"), backedUpLayout());
        // Committed before the spy and the callback are attached, so that this change is not
        // counted below.
        store.commit(store.currentOrder());
        const LaunchState before = store.state();
        QSignalSpy changes(&store, &LaunchStore::stateChanged);
        int commits = 0;
        store.onLocalChange = [&commits](const LaunchState&) { ++commits; };

        QString error;
        QVERIFY(!store.importLayout(data, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(store.state(), before);
        QCOMPARE(changes.count() + commits, 0);
        // Gives a queued scan time to run; checking at once could pass before it was counted.
        QTest::qWait(20);
        QCOMPARE(fixture.scanCount(), 0);
    }

    void backupFileIsWrittenAndReadOffTheGuiThread()
    {
        TempHome home;
        QObject context;
        const QString path = home.paths().home + QStringLiteral("/") + LayoutBackupFile::defaultName;
        const QByteArray data = StoreFixture().store().exportLayout();

        // The outer optional tells whether the callback ran, the inner one carries its error.
        // Success is an outer value holding an empty inner one.
        std::optional<std::optional<QString>> written;
        LayoutBackupFile::write(path, data, &context, [&written](std::optional<QString> error) { written = error; });
        QTRY_VERIFY(written.has_value());
        QCOMPARE(*written, std::nullopt);

        std::optional<QByteArray> read;
        LayoutBackupFile::read(path, &context, [&read](std::optional<QByteArray> bytes, const QString&) { read = bytes; });
        QTRY_VERIFY(read.has_value());
        QCOMPARE(*read, data);

        QString readError;
        bool answered = false;
        LayoutBackupFile::read(path + QStringLiteral(".missing"), &context,
                               [&](std::optional<QByteArray> bytes, const QString& error) {
                                   // Stays false if bytes arrive, so an unexpected success ends in
                                   // a timeout.
                                   answered = !bytes.has_value();
                                   readError = error;
                               });
        QTRY_VERIFY(answered);
        QVERIFY(!readError.isEmpty());

        // An absent error is turned into an empty string, so the wait ends on success too and the
        // emptiness check below tells the two apart.
        std::optional<QString> writeError;
        // A file stands where the folder should be, so no write can land.
        LayoutBackupFile::write(path + QStringLiteral("/backup.json"), data, &context,
                                [&writeError](std::optional<QString> error) { writeError = error.value_or(QString()); });
        QTRY_VERIFY(writeError.has_value());
        QVERIFY(!writeError->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLaunchStoreBackup)
#include "tst_LaunchStoreBackup.moc"
