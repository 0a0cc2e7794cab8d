#pragma once

#include <QByteArray>
#include <QString>
#include <QThreadPool>
#include <functional>

// Writes a file of the store's (the layout, the installed apps kept for the
// next start) off the GUI thread, one write at a time in the order they were
// asked for, so an older version never lands after a newer one.
class LayoutWriter {
public:
    explicit LayoutWriter(QString path);
    ~LayoutWriter();

    LayoutWriter(const LayoutWriter&) = delete;
    LayoutWriter& operator=(const LayoutWriter&) = delete;

    // The file that is there now could not be read: the first write keeps it
    // aside before replacing it.
    void keepExistingFileAside() { m_moveAsideFirst = true; }

    // done runs on the writing thread, with whether the bytes landed.
    void write(QByteArray bytes, std::function<void(bool written)> done);
    // The same with bytes made on the writing thread, from values it owns.
    void write(std::function<QByteArray()> makeBytes, std::function<void(bool written)> done);

    // Blocks until every write asked for has finished.
    void waitForDone();

private:
    QString m_path;
    bool m_moveAsideFirst = false;
    QThreadPool m_pool;
};
