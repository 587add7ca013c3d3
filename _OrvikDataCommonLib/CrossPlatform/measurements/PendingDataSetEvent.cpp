/*
 * Builds a held-back notice by copying the data set's id and face out of its argument object, so
 * that callers can ask for them without knowing the argument type.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"

PendingDataSetEvent::PendingDataSetEvent(int32_t kind, std::unique_ptr<ZEventArgs> args)
    : mKind(kind)
    , mArgs(std::move(args))
{
    // The kind alone decides the cast, so it must match the real type of the arguments; they are
    // read through mArgs because args was moved from.
    switch (mKind) {
    case Added: {
        const auto* added = static_cast<ZData::ZDataSetAddedEventArgs*>(mArgs.get());
        mDataSetId = added->mDataSetID;
        mDataSet = added->mDataSet;
        break;
    }
    case Deleted: {
        const auto* deleted = static_cast<ZData::ZDataSetDeletedEventArgs*>(mArgs.get());
        mDataSetId = deleted->mDataSetID;
        mDataSet = deleted->mDataInfo;
        break;
    }
    case Undeleted: {
        const auto* undeleted = static_cast<ZData::ZDataSetUndeletedEventArgs*>(mArgs.get());
        mDataSetId = undeleted->mDataSetID;
        mDataSet = undeleted->mDataSet;
        break;
    }
    // Actions keep the null id and null face.
    default:
        break;
    }
}
