#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>

// Where a running firmware upgrade stands. A negative progress has nothing to show yet; handlers set
// the cancel flag to stop the upgrade.
class OrvikFirmwareUpgradeStatusEventArgs : public ZEventArgs
{
public:
    // The device being upgraded: its name and interface type code.
    QString mDeviceName;
    int mInterfaceType = 0;
    int mProgress = -1;
    QString mStatus;
    bool mDone = false;
    bool mFailed = false;
    bool mCancel = false;
};
