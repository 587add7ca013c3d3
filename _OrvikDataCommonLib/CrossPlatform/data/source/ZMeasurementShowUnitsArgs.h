#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The show-units switch of a data source changed.
class ZMeasurementShowUnitsArgs : public ZEventArgs
{
public:
    explicit ZMeasurementShowUnitsArgs(bool showUnits)
        : mShowUnits(showUnits)
    {
    }

    bool mShowUnits;
};
} // namespace ZData
