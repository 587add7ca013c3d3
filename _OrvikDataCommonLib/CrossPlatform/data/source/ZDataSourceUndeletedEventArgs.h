#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
class IDataSource;

// A data source deleted for undo came back.
class ZDataSourceUndeletedEventArgs : public ZEventArgs
{
public:
    explicit ZDataSourceUndeletedEventArgs(IDataSource* source)
        : mSource(source)
    {
    }

    IDataSource* mSource;
};
} // namespace ZData
