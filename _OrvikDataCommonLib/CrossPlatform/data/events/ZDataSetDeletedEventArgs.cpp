/*
 * Fills the event and derives mDataSet by dynamic_cast, which needs the complete ZDataSet type and
 * yields null for a null dataInfo.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

namespace ZData {
ZDataSetDeletedEventArgs::ZDataSetDeletedEventArgs(const QUuid& id, IDataInfo* dataInfo, bool recoverable)
    : mDataSetID(id)
    , mDataInfo(dataInfo)
    , mDataSet(dynamic_cast<ZDataSet*>(dataInfo))
    , mRecoverable(recoverable)
{
}
} // namespace ZData
