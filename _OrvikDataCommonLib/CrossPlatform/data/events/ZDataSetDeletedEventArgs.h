#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

class ZDataSet;

namespace ZData {
// A data set goes away; recoverable when its owner keeps it so that the deletion can be undone.
class ZDataSetDeletedEventArgs : public ZEventArgs
{
public:
    ZDataSetDeletedEventArgs(const QUuid& id, ZDataSet* dataSet, bool recoverable)
        : mDataSetID(id)
        , mDataSet(dataSet)
        , mRecoverable(recoverable)
    {
    }

    QUuid mDataSetID;
    ZDataSet* mDataSet;
    bool mRecoverable;
};
} // namespace ZData
