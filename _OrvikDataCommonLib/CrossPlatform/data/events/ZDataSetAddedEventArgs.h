#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataInfo;

// A data set was put into a measurement: its id, data group and data-group number (a run number for
// runs), and its information face.
class ZDataSetAddedEventArgs : public ZEventArgs
{
public:
    ZDataSetAddedEventArgs(const QUuid& id, int32_t dataGroup, int32_t dataGroupNumber, IDataInfo* dataSet)
        : mDataSetID(id)
        , mDataGroup(dataGroup)
        , mDataGroupNumber(dataGroupNumber)
        , mDataSet(dataSet)
    {
    }

    QUuid mDataSetID;
    int32_t mDataGroup;
    int32_t mDataGroupNumber;
    IDataInfo* mDataSet;
};
} // namespace ZData
