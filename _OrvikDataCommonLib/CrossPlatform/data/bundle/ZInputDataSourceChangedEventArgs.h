#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
class IDataSource;

// A bundle input reads another data source, or none. A plain value; the sources are not owned.
class ZInputDataSourceChangedEventArgs : public ZEventArgs
{
public:
    ZInputDataSourceChangedEventArgs() = default;
    ZInputDataSourceChangedEventArgs(int32_t input, IDataSource* newSource, IDataSource* previousSource)
        : mInput(input)
        , mNewSource(newSource)
        , mPreviousSource(previousSource)
    {
    }

    int32_t mInput = -1;
    IDataSource* mNewSource = nullptr;
    IDataSource* mPreviousSource = nullptr;
};
} // namespace ZData
