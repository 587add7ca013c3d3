#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// A channel's sensor was set to none.
class SensorClearedEventArgs : public ZEventArgs
{
};
} // namespace Korvel
