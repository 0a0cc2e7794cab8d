#include "GeneratedLibrary.h"
#include "StoreFixture.h"

#include <QProcess>
#include <QTest>

#include <cstdio>

#include <sys/resource.h>

// Set in the child that holds the store.
static const char* const appsVariable = "ZELO_BENCH_STORE_APPS";

// The peak resident memory of a process that holds a store of N apps: the
// installed apps, a layout of them with folders, the displayed entries and
// what a search lays out. Each size runs in a process of its own, as the
// peak of a process never falls; the row of no apps is the process itself.
class BenchStoreMemory : public QObject {
    Q_OBJECT

private slots:
    void peakResidentMemory_data()
    {
        QTest::addColumn<int>("count");
        for (int count : {0, 2000, 20000})
            QTest::addRow("%d apps", count) << count;
    }

    void peakResidentMemory()
    {
        QFETCH(int, count);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(appsVariable), QString::number(count));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        bool ok = false;
        const qint64 kilobytes = child.readAllStandardOutput().trimmed().toLongLong(&ok);
        QVERIFY2(ok, child.readAllStandardError().constData());
        QTest::setBenchmarkResult(qreal(kilobytes) * 1024, QTest::BytesAllocated);
    }
};

// Builds the store of the size asked for and prints the peak in KB.
static int holdStore(int count)
{
    {
        StoreFixture fixture;
        const QList<LaunchItem> apps = GeneratedLibrary::apps(count);
        LaunchStore& store = fixture.arrange(apps, GeneratedLibrary::layout(apps, count / 20));
        store.rebuild();
        store.search(QStringLiteral("m"), true);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    printf("%ld\n", usage.ru_maxrss);
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const QByteArray count = qgetenv(appsVariable); !count.isEmpty())
        return holdStore(count.toInt());
    BenchStoreMemory bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_StoreMemory.moc"
