#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A video sensor connected or disconnected; no fields.
class ZVideoSensorConnectionEventArgs : public ZEventArgs
{
};
} // namespace ExperimentControls
