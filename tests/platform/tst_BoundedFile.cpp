/*
 * Checks that a bounded read returns a regular file whole or refuses it with a reason, never
 * cutting it short. One table varies the size around the limit; the other, with rows from the
 * special file fixture, covers paths that must be refused without blocking.
 */
#include "BoundedFile.h"
#include "FileContents.h"
#include "SpecialFileFixture.h"

#include <QTemporaryDir>
#include <QTest>

using Kind = SpecialFileFixture::Kind;

class TestBoundedFile : public QObject {
    Q_OBJECT

private slots:
    void readsARegularFileUpToTheLimit_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("read");

        QTest::newRow("empty") << QByteArray() << qint64(10) << true;
        QTest::newRow("small") << QByteArray("<plist/>") << qint64(100) << true;
        QTest::newRow("exactly the limit") << QByteArray(100, 'x') << qint64(100) << true;
        // The limit is inclusive: 100 bytes pass at a limit of 100, while 101 give no bytes at all
        // and an error that names the limit.
        QTest::newRow("one byte over") << QByteArray(101, 'x') << qint64(100) << false;
        QTest::newRow("larger than one buffer") << QByteArray(100'000, 'y') << qint64(1'000'000) << true;
    }

    void readsARegularFileUpToTheLimit()
    {
        QFETCH(QByteArray, contents);
        QFETCH(qint64, limit);
        QFETCH(bool, read);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("file"));
        FileContents::write(path, contents);
        QString error;
        const std::optional<QByteArray> bytes = BoundedFile::read(path, limit, &error);
        QCOMPARE(bytes.has_value(), read);
        if (read)
            QCOMPARE(*bytes, contents);
        else
            QVERIFY(error.contains(QString::number(limit)));
    }

    // Each is refused with a reason, before it is opened: nothing here waits
    // for a writer or reads a gigabyte.
    void refusesAnythingButARegularFile_data()
    {
        SpecialFileFixture::addRows();
    }

    void refusesAnythingButARegularFile()
    {
        QFETCH(Kind, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("special"));
        SpecialFileFixture::make(kind, path);
        // The closure holds its own share of the result, so both values live as long as it does,
        // even if the test gives up waiting and returns first.
        auto outcome = std::make_shared<std::pair<std::optional<QByteArray>, QString>>();
        QVERIFY(SpecialFileFixture::finishesWithin([path, outcome] {
            outcome->first = BoundedFile::read(path, 1024 * 1024, &outcome->second);
        }));
        QVERIFY(!outcome->first);
        QVERIFY(!outcome->second.isEmpty());
        // The huge file is the one kind that counts as regular; it is refused for exceeding the
        // limit of 1 MiB, not for its type.
        QCOMPARE(BoundedFile::isRegular(path), kind == Kind::hugeFile);
    }
};

QTEST_GUILESS_MAIN(TestBoundedFile)
#include "tst_BoundedFile.moc"
