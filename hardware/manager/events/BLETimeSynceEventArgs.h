#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// The time synchronisation of the Bluetooth LE interfaces has finished.
class BLETimeSynceEventArgs : public ZEventArgs
{
};
} // namespace Korvel
