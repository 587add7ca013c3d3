#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"

PendingDataSetEvent::PendingDataSetEvent(int32_t kind, std::unique_ptr<ZEventArgs> args)
    : mKind(kind)
    , mArgs(std::move(args))
{
}

QUuid PendingDataSetEvent::GetDataSetId() const
{
    switch (mKind) {
    case Added:
        return static_cast<ZData::ZDataSetAddedEventArgs*>(mArgs.get())->mDataSetID;
    case Deleted:
        return static_cast<ZData::ZDataSetDeletedEventArgs*>(mArgs.get())->mDataSetID;
    case Undeleted:
        return static_cast<ZData::ZDataSetUndeletedEventArgs*>(mArgs.get())->mDataSetID;
    default:
        return QUuid();
    }
}

ZData::IDataInfo* PendingDataSetEvent::GetDataSet() const
{
    switch (mKind) {
    case Added:
        return static_cast<ZData::ZDataSetAddedEventArgs*>(mArgs.get())->mDataSet;
    case Deleted:
        return static_cast<ZData::ZDataSetDeletedEventArgs*>(mArgs.get())->mDataSet;
    case Undeleted:
        return static_cast<ZData::ZDataSetUndeletedEventArgs*>(mArgs.get())->mDataSet;
    default:
        return nullptr;
    }
}
