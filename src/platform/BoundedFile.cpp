#include "BoundedFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("BoundedFile", text);
}

void report(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Why a file of this kind is not read, or empty for a regular file.
QString refusal(const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return tr("It is a folder.");
    return tr("It is not a regular file.");
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

QString tooLarge(qint64 limit)
{
    return tr("It is larger than %1 bytes.").arg(limit);
}

// Reads until the end, or until one byte past the limit shows the file is
// larger than allowed (even one that grows while it is read).
std::optional<QByteArray> readAtMost(int fd, qint64 expected, qint64 limit, QString* error)
{
    QByteArray data;
    qsizetype size = 0;
    while (true) {
        if (size == data.size()) {
            // A byte more than the file's size, for the read that finds its end
            // (a file that says it is empty may still hold something).
            const qint64 next = size > 0 ? qint64(size) * 2 : expected > 0 ? expected + 1 : 16 * 1024;
            const qint64 wanted = qMin<qint64>(limit + 1, next);
            if (wanted <= size)
                break;
            data.resize(qsizetype(wanted));
        }
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            report(error, systemReason(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        size += got;
    }
    if (size > limit) {
        report(error, tooLarge(limit));
        return std::nullopt;
    }
    data.truncate(size);
    return data;
}

} // namespace

bool BoundedFile::isRegular(const QString& path, QString* error)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        report(error, systemReason(errno));
        return false;
    }
    const QString reason = refusal(status);
    report(error, reason);
    return reason.isEmpty();
}

std::optional<QByteArray> BoundedFile::read(const QString& path, qint64 limit, QString* error)
{
    // The kind is checked before opening: opening a FIFO waits for a writer,
    // and opening a device may act on it.
    if (!isRegular(path, error))
        return std::nullopt;
    // Non-blocking and checked again once open, for a file swapped meanwhile.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        report(error, systemReason(errno));
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        report(error, systemReason(errno));
        return std::nullopt;
    }
    if (const QString reason = refusal(status); !reason.isEmpty()) {
        report(error, reason);
        return std::nullopt;
    }
    if (status.st_size > limit) {
        report(error, tooLarge(limit));
        return std::nullopt;
    }
    return readAtMost(file.get(), status.st_size, limit, error);
}
