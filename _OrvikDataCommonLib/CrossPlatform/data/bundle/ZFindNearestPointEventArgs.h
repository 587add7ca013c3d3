#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>
#include <cstdint>

namespace ZData {
// The answer of a nearest-point search over a bundle: the row found (-1 none), the point's values
// and flags, and the data set they came from. Copied by value by whoever keeps the best answer.
class ZFindNearestPointEventArgs : public ZEventArgs
{
public:
    int32_t mRow = -1;
    ZDataValue mX;
    ZDataValue mY;
    uint32_t mFlags = 0;
    QUuid mDataSetId;
};
} // namespace ZData
