#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>
#include <cstdint>

class ZDataSet;

namespace ZData {
// The data set of a bundle input was deleted; the input keeps its state for a recovery. A plain
// value.
class ZInputDataSetDeletedEventArgs : public ZEventArgs
{
public:
    ZInputDataSetDeletedEventArgs() = default;
    ZInputDataSetDeletedEventArgs(int32_t input, const QUuid& dataSetId, ZDataSet* dataSet, bool recoverable)
        : mInput(input)
        , mDataSetId(dataSetId)
        , mDataSet(dataSet)
        , mRecoverable(recoverable)
    {
    }

    int32_t mInput = -1;
    QUuid mDataSetId;
    ZDataSet* mDataSet = nullptr; // not owned
    bool mRecoverable = false;
};
} // namespace ZData
