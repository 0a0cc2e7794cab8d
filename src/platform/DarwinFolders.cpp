/*
 * On Apple systems the folder comes from confstr, whose result of 0 means failure; elsewhere the
 * answer is nullopt.
 */
#include "DarwinFolders.h"

#if defined(__APPLE__)
#include <array>
#include <unistd.h>
#endif

std::optional<QString> DarwinFolders::user()
{
#if defined(__APPLE__)
    std::array<char, 1024> buffer{};
    if (confstr(_CS_DARWIN_USER_DIR, buffer.data(), buffer.size()) < 1)
        return std::nullopt;
    return QString::fromUtf8(buffer.data());
#else
    return std::nullopt;
#endif
}
