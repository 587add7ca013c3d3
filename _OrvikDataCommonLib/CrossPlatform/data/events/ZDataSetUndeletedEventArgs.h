#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace ZData {
class IDataInfo;

// A data set is back (or renamed, so that lists of data sets refresh).
class ZDataSetUndeletedEventArgs : public ZEventArgs
{
public:
    ZDataSetUndeletedEventArgs(const QUuid& id, IDataInfo* dataSet)
        : mDataSetID(id)
        , mDataSet(dataSet)
    {
    }

    QUuid mDataSetID;
    IDataInfo* mDataSet;
};
} // namespace ZData
