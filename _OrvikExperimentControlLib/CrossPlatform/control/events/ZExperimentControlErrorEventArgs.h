#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QString>

namespace ExperimentControls {
// A failure during an acquisition that goes on: a result code (13 for hardware errors), the hardware
// error code and a message.
class ZExperimentControlErrorEventArgs : public ZEventArgs
{
public:
    ZExperimentControlErrorEventArgs(int resultCode, int hardwareError, const QString& message)
        : ResultCode(resultCode)
        , HardwareError(hardwareError)
        , Message(message)
    {
    }

    int ResultCode;
    int HardwareError;
    QString Message;
};
} // namespace ExperimentControls
