#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A video sensor came, went or came back; no fields.
class ZVideoSensorEventArgs : public ZEventArgs
{
};
} // namespace ExperimentControls
