#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"

namespace ZData {
// A bundle input moved to the source that replaces its own; the value is the one handed to the
// replacement. A plain value.
class ZInputDataSourceReplacedEventArgs : public ZInputDataSourceChangedEventArgs
{
public:
    ZInputDataSourceReplacedEventArgs() = default;
    ZInputDataSourceReplacedEventArgs(
        int32_t input, IDataSource* newSource, IDataSource* previousSource, bool value)
        : ZInputDataSourceChangedEventArgs(input, newSource, previousSource)
        , mValue(value)
    {
    }

    bool mValue = false;
};
} // namespace ZData
