#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
class IDataSource;

// A data source was registered with the repository.
class ZDataSourceEventArgs : public ZEventArgs
{
public:
    explicit ZDataSourceEventArgs(IDataSource* source)
        : mSource(source)
    {
    }

    IDataSource* mSource;
};
} // namespace ZData
