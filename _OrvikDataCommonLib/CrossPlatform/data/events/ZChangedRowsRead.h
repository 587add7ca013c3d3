#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

#include <cstdint>

namespace ZData {
// The independent values of changed rows as the first follower of a change read them from the data
// set that raised it, kept with the change so that the next followers take them instead of reading
// the same rows again. Good only for that data set, that request and while its write lock was not
// taken since the read began.
struct ZChangedRowsRead
{
    const void* mSource = nullptr;
    uint64_t mWriteTurns = 0;
    uint32_t mFirst = 0;
    uint32_t mRequested = 0;
    QVector<ZDataValue> mValues;
};
} // namespace ZData
