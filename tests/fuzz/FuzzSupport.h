#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets: each is a libFuzzer entry point, built with
// clang and the sanitizers for fuzzing and with the normal compiler for
// replaying the stored inputs.
namespace FuzzSupport {

// A QCoreApplication for code that needs one, made on first use.
void ensureApplication();

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A folder for this process's files, removed when the process ends.
const QTemporaryDir& scratch();

} // namespace FuzzSupport
