#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>
#include <cstdint>

namespace ZData {
class IDataInfo;

// A bundle input reads another data set, or none. A plain value; the data sets are not owned.
class ZInputDataSetChangedEventArgs : public ZEventArgs
{
public:
    ZInputDataSetChangedEventArgs() = default;
    ZInputDataSetChangedEventArgs(
        int32_t input, const QUuid& dataSetId, IDataInfo* newDataSet, IDataInfo* previousDataSet)
        : mInput(input)
        , mDataSetId(dataSetId)
        , mNewDataSet(newDataSet)
        , mPreviousDataSet(previousDataSet)
    {
    }

    int32_t mInput = -1;
    // Of the new data set; null when there is none.
    QUuid mDataSetId;
    IDataInfo* mNewDataSet = nullptr;
    IDataInfo* mPreviousDataSet = nullptr;
};
} // namespace ZData
