#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace OrvikVideo {

// A device about to be written to an experiment file. A handler clears mReplaceable to keep the
// saved device from being given to another device when the file is opened.
class ZAVDeviceSavingEventArgs : public ZEventArgs
{
public:
    ZAVDeviceSavingEventArgs(const QUuid& device, int kind)
        : mDeviceID(device)
        , mDeviceType(kind)
    {
    }

    QUuid mDeviceID;
    int mDeviceType = 0;
    bool mReplaceable = true;
};

} // namespace OrvikVideo
