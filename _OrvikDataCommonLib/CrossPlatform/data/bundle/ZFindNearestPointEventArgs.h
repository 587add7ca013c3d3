#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>
#include <cstdint>

namespace ZData {
// The answer of a nearest-point search over a bundle: the row found (-1 none), the point's values
// and flags, and the data set they came from. Copied by value by whoever keeps the best answer.
// mPointX and mPointY are the found point as the search compared it (a histogram's bar may show
// its count in mY); receivers compare answers of several bundles through them. The x neighbours
// tell whether the bundle holds an x more than 1e-9 below or above the found one.
class ZFindNearestPointEventArgs : public ZEventArgs
{
public:
    int32_t mRow = -1;
    ZDataValue mX;
    ZDataValue mY;
    uint32_t mFlags = 0;
    QUuid mDataSetId;
    bool mFound = false;
    bool mRequestFlag = false;
    double mPointX = 0.0;
    double mPointY = 0.0;
    double mSpareValue1 = 0.0;
    double mSpareValue2 = 0.0;
    bool mHasLowerX = false;
    bool mHasHigherX = false;
};
} // namespace ZData
