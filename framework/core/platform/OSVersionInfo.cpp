/*
 * Answers questions about the system from three pieces of state kept for the process. The version
 * record is filled from uname and then copied out, and the version getters all go through
 * GetOSVersionInfo. The library probe remembers its first outcome, and the movie flag is set from
 * outside by RegisterMovieFrameSource.
 */
#include "framework/core/platform/OSVersionInfo.h"

#include <QDebug>
#include <QLibrary>
#include <QRegularExpression>

#include <sys/utsname.h>

namespace {
OSVersionInfo VersionRecord;

enum LibraryState { NotTested = 0, Absent = 1, Present = 2 };
int DeviceEnumState = NotTested;
// Set while the library that decodes movie files is loaded; constant-initialised, so its
// registration at load may come before or after this file's own initialisation.
bool MovieFrameSourceLinked = false;

bool ProbeLibraryOnce(int& state, const char* name, int majorVersion)
{
    // Failure is remembered as well as success, so a library installed later is not noticed until
    // the program restarts.
    if (state == NotTested) {
        QLibrary library(QString::fromLatin1(name), majorVersion);
        state = library.load() ? Present : Absent;
        // Only whether it loads matters, so the probe's own hold on the library is given up again.
        if (state == Present)
            library.unload();
        else
            qDebug() << "ProbeLibraryOnce :" << name << "not available:" << library.errorString();
    }
    return state == Present;
}
}

OSVersionInfo GetOSVersionInfo()
{
    // The major version doubles as the "filled" mark. While uname fails or the release cannot be
    // parsed it stays -1, and the next call tries again.
    if (VersionRecord.mMajorVersion == -1) {
        utsname names {};
        if (uname(&names) == 0) {
            const QString release = QString::fromLocal8Bit(names.release);
            // "6.1.0-18-amd64": major, minor, patch level, then the distribution's suffix.
            const QRegularExpressionMatch match
                = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?")).match(release);
            if (match.hasMatch()) {
                VersionRecord.mMajorVersion = match.captured(1).toInt();
                VersionRecord.mMinorVersion = match.captured(2).toInt();
                // The third number is optional: "6.1" captures nothing here, and toInt turns the
                // empty text into 0.
                VersionRecord.mBuildNumber = match.captured(3).toInt();
            } else {
                qWarning() << "GetOSVersionInfo : unreadable kernel release" << release;
            }
            VersionRecord.mSystemName = QString::fromLocal8Bit(names.sysname);
            VersionRecord.mServicePack = release;
        } else {
            qWarning() << "GetOSVersionInfo : uname failed";
        }
    }
    return VersionRecord;
}

QPair<int, int> GetWindowsVersion()
{
    const OSVersionInfo info = GetOSVersionInfo();
    return { info.mMajorVersion, info.mMinorVersion };
}

QPair<int, int> GetServicePackVersion()
{
    const OSVersionInfo info = GetOSVersionInfo();
    // Nothing here sets these two fields, so the pair keeps its defaults, (0, 0).
    return { info.mServicePackMajor, info.mServicePackMinor };
}

bool IsWindowsN()
{
    return false;
}

bool HasDirectShowDeviceEnum()
{
    return ProbeLibraryOnce(DeviceEnumState, "Qt5Multimedia", 5);
}

bool HasMediaFoundationPlayer()
{
    return MovieFrameSourceLinked;
}

void RegisterMovieFrameSource()
{
    MovieFrameSourceLinked = true;
}
