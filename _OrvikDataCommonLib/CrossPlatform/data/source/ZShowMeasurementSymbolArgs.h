#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The show-symbol switch of a data source changed.
class ZShowMeasurementSymbolArgs : public ZEventArgs
{
public:
    explicit ZShowMeasurementSymbolArgs(bool showSymbol)
        : mShowSymbol(showSymbol)
    {
    }

    bool mShowSymbol;
};
} // namespace ZData
