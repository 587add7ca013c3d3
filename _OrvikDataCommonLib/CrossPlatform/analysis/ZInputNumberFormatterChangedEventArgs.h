#pragma once

#include "framework/core/events/ZEventArgs.h"
#include "framework/core/format/ZNumberFormatter.h"

namespace ZData {
// The number format of a bundle input changed: the input's index in its owner, both formats as
// copies, and whether the new one follows the data source.
class ZInputNumberFormatterChangedEventArgs : public ZEventArgs
{
public:
    ZInputNumberFormatterChangedEventArgs(
        int inputIndex, const ZNumberFormatter& oldFormat, const ZNumberFormatter& newFormat, bool isDefault)
        : mInputIndex(inputIndex)
        , mOldFormat(oldFormat)
        , mNewFormat(newFormat)
        , mIsDefault(isDefault)
    {
    }

    int mInputIndex;
    ZNumberFormatter mOldFormat;
    ZNumberFormatter mNewFormat;
    bool mIsDefault;
};
} // namespace ZData
