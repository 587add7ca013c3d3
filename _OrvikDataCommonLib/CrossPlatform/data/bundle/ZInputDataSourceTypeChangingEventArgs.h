#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>
#include <cstdint>

namespace ZData {
class IDataSource;

// The data source of a bundle input is about to be replaced by one of another type. A plain value;
// the sources are not owned.
class ZInputDataSourceTypeChangingEventArgs : public ZEventArgs
{
public:
    ZInputDataSourceTypeChangingEventArgs() = default;
    ZInputDataSourceTypeChangingEventArgs(int32_t input, IDataSource* sourceBefore, IDataSource* newSource,
        const QUuid& dataSetIdAfter, const QUuid& dataSetIdBefore)
        : mInput(input)
        , mSourceBefore(sourceBefore)
        , mNewSource(newSource)
        , mDataSetIdAfter(dataSetIdAfter)
        , mDataSetIdBefore(dataSetIdBefore)
    {
    }

    int32_t mInput = -1;
    IDataSource* mSourceBefore = nullptr;
    IDataSource* mNewSource = nullptr;
    QUuid mDataSetIdAfter;
    QUuid mDataSetIdBefore;
};
} // namespace ZData
