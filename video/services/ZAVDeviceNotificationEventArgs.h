#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>
#include <QtGlobal>

namespace OrvikVideo {

// A device change the system reported: on this platform an udev event of the video or sound
// subsystem. The handler that consumed it sets the handled flag, which the source gives back.
class ZAVDeviceNotificationEventArgs : public ZEventArgs
{
public:
    ZAVDeviceNotificationEventArgs() = default;
    ZAVDeviceNotificationEventArgs(const QString& action, const QString& subsystem, const QString& sysPath)
        : mAction(action)
        , mSubsystem(subsystem)
        , mSysPath(sysPath)
    {
    }

    // "add", "remove", "change" ...
    QString mAction;
    // "video4linux" or "sound".
    QString mSubsystem;
    QString mSysPath;
    qint32 mCode = -1;
    bool mHandled = false;
    // An arrival whose device has parts not listed yet (the sound server lists a camera's
    // microphone a while after its video node): worth another look.
    bool mPartsPending = false;
};

} // namespace OrvikVideo
