#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataInfo;
class ITrialInfo;

// The single value of a run or trial record changed: the record's id, data group and number, and the
// record's faces (the trial face is null for a run record). The faces are not owned.
class ZDataSetSingletonValueChangedEventArgs : public ZEventArgs
{
public:
    ZDataSetSingletonValueChangedEventArgs(
        const QUuid& recordId, int32_t dataGroup, int32_t number, IDataInfo* dataInfo, ITrialInfo* trialInfo)
        : mRecordID(recordId)
        , mDataGroup(dataGroup)
        , mNumber(number)
        , mDataInfo(dataInfo)
        , mTrialInfo(trialInfo)
    {
    }

    QUuid mRecordID;
    int32_t mDataGroup;
    int32_t mNumber;
    IDataInfo* mDataInfo;
    ITrialInfo* mTrialInfo;
};
} // namespace ZData
