#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

// A run for a calculation to make and compute once it stops batching its actions: a run that started
// (undeleted clear) or an input data set that came back (undeleted set).
class ZPendingCreateAndComputeDataSetAction : public ZEventArgs
{
public:
    ZPendingCreateAndComputeDataSetAction(const QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber,
        bool undeleted, bool reanalyse, bool live)
        : mDataSetId(dataSetId)
        , mDataGroup(dataGroup)
        , mDataGroupNumber(dataGroupNumber)
        , mUndeleted(undeleted ? 1 : 0)
        , mReanalyse(reanalyse ? 1 : 0)
        , mLive(live ? 1 : 0)
    {
    }

    QUuid mDataSetId;
    int32_t mDataGroup;
    int32_t mDataGroupNumber;
    uint8_t mUndeleted;
    // The undeleted data set's input now has exactly two data sets.
    uint8_t mReanalyse;
    // The new current data set is marked as collecting rather than as busy computing.
    uint8_t mLive;
};
