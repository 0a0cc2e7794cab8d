/*
 * Turns each write into a task on a pool of one thread. The task owns its path, its bytes maker
 * and its callback, so it touches no member of the writer while it runs.
 */
#include "LayoutWriter.h"

#include "LayoutFile.h"

LayoutWriter::LayoutWriter(QString path)
    : m_path(std::move(path))
{
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::LowPriority);
}

LayoutWriter::~LayoutWriter()
{
    waitForDone();
}

void LayoutWriter::write(QByteArray bytes, std::function<void(bool written)> done)
{
    write([bytes = std::move(bytes)] { return bytes; }, std::move(done));
}

void LayoutWriter::write(std::function<QByteArray()> makeBytes, std::function<void(bool written)> done)
{
    // Read and cleared on the calling thread, so only the next write asked for after the flag is
    // set moves the old file aside.
    const bool moveAside = std::exchange(m_moveAsideFirst, false);
    m_pool.start([path = m_path, makeBytes = std::move(makeBytes), done = std::move(done), moveAside] {
        if (moveAside)
            LayoutFile::moveAside(path);
        const bool written = LayoutFile::write(path, makeBytes());
        if (done)
            done(written);
    });
}

void LayoutWriter::waitForDone()
{
    m_pool.waitForDone();
}
