#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>
#include <cstdint>

// Where a running firmware upgrade stands: overall percent (-1 in the idle heartbeat), and at the end
// finished with failed. A handler sets cancel to ask for cancellation.
class OrvikFirmwareUpgradeStatusEventArgs : public ZEventArgs
{
public:
    QString mDeviceName;
    uint32_t mDeviceId = 0;
    int32_t mProgress = -1;
    bool mFinished = false;
    bool mFailed = false;
    bool mCancel = false;
    // Display name of the image being written; empty in heartbeat and result reports.
    QString mMessage;
    // Type of the image being written; 0 in heartbeat and result reports.
    uint32_t mFirmwareType = 0;
};
