/*
 * Remembers the latest point and answers it for every row.
 */
#include "calculator/transforms/ZCalcFinalValueTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcFinalValueTransform::ProcessPoint(
    quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    // Row 0 starts a new series. After rows 0 to 2, asking for row 1 again still answers row 2's
    // point.
    if (row == 0 || row >= mNextRow) {
        mLastX = in.x;
        mLastY = in.y;
    }
    out.x = mLastX;
    out.y = mLastY;
    mNextRow = row + 1;
    return SingleValue;
}
