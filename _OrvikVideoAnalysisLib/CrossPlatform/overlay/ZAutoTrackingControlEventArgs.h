#pragma once
#include "framework/core/events/ZEventArgs.h"

// Raised by the automatic tracking dialog; carries nothing.
class ZAutoTrackingControlEventArgs : public ZEventArgs
{
};
