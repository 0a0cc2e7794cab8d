#include "LayoutBackupFile.h"

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "LayoutFile.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

// Runs work on the thread pool and hands its result to done on the context's
// thread; done never runs once the context is gone.
template <typename Work, typename Done>
void runOnPool(QObject* context, Work work, Done done)
{
    auto* watcher = new QFutureWatcher<std::invoke_result_t<Work>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

struct ReadResult {
    std::optional<QByteArray> data;
    QString error;
};

std::optional<QString> writeNow(const QString& path, const QByteArray& data)
{
    QString error;
    if (!AtomicFile::write(path, data, &error))
        return error;
    return std::nullopt;
}

ReadResult readNow(const QString& path)
{
    // Whatever was chosen: a FIFO or a device is refused, not waited on.
    QString error;
    std::optional<QByteArray> data = BoundedFile::read(path, LayoutFile::largestFile, &error);
    return {std::move(data), error};
}

} // namespace

void LayoutBackupFile::write(const QString& path, const QByteArray& data, QObject* context, Written done)
{
    runOnPool(context, [path, data] { return writeNow(path, data); }, std::move(done));
}

void LayoutBackupFile::read(const QString& path, QObject* context, Read done)
{
    runOnPool(
        context, [path] { return readNow(path); },
        [done = std::move(done)](const ReadResult& result) { done(result.data, result.error); });
}
