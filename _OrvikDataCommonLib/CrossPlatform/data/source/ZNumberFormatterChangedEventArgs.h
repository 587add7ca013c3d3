#pragma once

#include "framework/core/events/ZEventArgs.h"
#include "framework/core/format/ZNumberFormatter.h"

namespace ZData {
// The number format of a data source changed; both formats are copies.
class ZNumberFormatterChangedEventArgs : public ZEventArgs
{
public:
    ZNumberFormatterChangedEventArgs(const ZNumberFormatter& oldFormat, const ZNumberFormatter& newFormat)
        : mOldFormat(oldFormat)
        , mNewFormat(newFormat)
    {
    }

    ZNumberFormatter mOldFormat;
    ZNumberFormatter mNewFormat;
};
} // namespace ZData
