/*
 * Wraps the clock, the debug log, the build's version text and the process limits in free
 * functions that keep no state between calls. Time comes from ZTimeSource for both reading and
 * sleeping, so the two follow the same clock.
 */
#include "framework/core/platform/PlatformUtilities.h"

#include "framework/core/platform/VersionNumber.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>

quint32 TickCount()
{
    // Nanoseconds become milliseconds, then the upper bits are dropped. Unsigned subtraction of
    // two ticks still gives the right interval across one wrap.
    return static_cast<quint32>(static_cast<quint64>(ZTimeSource::NowNs() / 1000000));
}

void SleepMs(quint32 milliseconds)
{
    ZTimeSource::SleepMs(milliseconds);
}

void HexDump(const void* buffer, std::size_t length)
{
    if (!buffer || length == 0)
        return;
    static const char Digits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Twenty bytes give two lines, 0000 and 0010; the second has four filled fields and twelve
    // blank ones, which keeps the character column aligned.
    for (std::size_t offset = 0; offset < length; offset += 16) {
        // 16 fields of three characters, then 16 characters.
        char line[16 * 3 + 16 + 1];
        for (std::size_t i = 0; i < 16; ++i) {
            char* field = line + 3 * i;
            char* shown = line + 16 * 3 + i;
            if (offset + i < length) {
                const unsigned char byte = bytes[offset + i];
                field[0] = Digits[byte >> 4];
                field[1] = Digits[byte & 0x0f];
                field[2] = ' ';
                *shown = (byte >= 32 && byte <= 126) ? char(byte) : '.';
            } else {
                field[0] = field[1] = field[2] = ' ';
                *shown = ' ';
            }
        }
        // The terminator is needed because the line is printed with %s.
        line[sizeof(line) - 1] = '\0';
        qDebug("%04llx: %s", static_cast<unsigned long long>(offset), line);
    }
}

QString GetExecutableFileVersion()
{
#ifdef VELMARIN_VERSION_TEXT
    return QStringLiteral(VELMARIN_VERSION_TEXT);
#else
    qWarning() << "GetExecutableFileVersion : the build gave no version";
    return VersionNumber().ToString();
#endif
}

quint64 RaiseOpenFileLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        qWarning() << "RaiseOpenFileLimit : could not read the limit of open files:" << std::strerror(errno);
        return 0;
    }
    // The soft limit already equals the hard one, so there is nothing to raise.
    if (limit.rlim_cur == limit.rlim_max)
        return quint64(limit.rlim_cur);
    const rlim_t before = limit.rlim_cur;
    // Only the soft limit moves; a process may raise it up to the hard limit without special
    // rights.
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        qWarning() << "RaiseOpenFileLimit : the limit of open files stays at" << quint64(before) << ":"
                   << std::strerror(errno);
        // A refused change leaves the old limit in force, so that is what is returned.
        return quint64(before);
    }
    return quint64(limit.rlim_cur);
}
