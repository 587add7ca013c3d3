#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace OrvikVideo {

// A device of one kind that entered or left an enumerator's list, or was renamed.
class ZAVDeviceAddRemoveEventArgs : public ZEventArgs
{
public:
    ZAVDeviceAddRemoveEventArgs(const QUuid& device, int kind)
        : mDeviceID(device)
        , mDeviceType(kind)
    {
    }

    QUuid mDeviceID;
    int mDeviceType = 0;
};

} // namespace OrvikVideo
