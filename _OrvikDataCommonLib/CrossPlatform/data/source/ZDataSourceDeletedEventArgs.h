#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
class IDataSource;

// A data source was deleted; mKeptForUndo tells whether the deletion can still be undone.
class ZDataSourceDeletedEventArgs : public ZEventArgs
{
public:
    ZDataSourceDeletedEventArgs(IDataSource* source, bool keptForUndo)
        : mSource(source)
        , mKeptForUndo(keptForUndo)
    {
    }

    IDataSource* mSource;
    bool mKeptForUndo;
};
} // namespace ZData
