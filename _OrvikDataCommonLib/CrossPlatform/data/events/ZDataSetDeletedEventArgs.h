#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

class ZDataSet;

namespace ZData {
class IDataInfo;

// A data set goes, or a record that stands for a run or trial in place of one; recoverable when its
// owner keeps it so that the deletion can be undone. Not kept, it is destroyed once the handlers
// returned.
class ZDataSetDeletedEventArgs : public ZEventArgs
{
public:
    ZDataSetDeletedEventArgs(const QUuid& id, IDataInfo* dataInfo, bool recoverable);

    QUuid mDataSetID;
    // What goes: a data set or a record.
    IDataInfo* mDataInfo;
    // The same when it is a data set; null for a record.
    ZDataSet* mDataSet;
    bool mRecoverable;
};
} // namespace ZData
