#include "calculator/transforms/ZCalcFirstTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

bool ZCalcFirstTransform::GetRestartIndex(quint32 changedRow, int& restartRow) const
{
    if (changedRow != 0)
        return false;
    restartRow = 0;
    return true;
}

int ZCalcFirstTransform::ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (row == 0) {
        mHaveFirst = true;
        mFirst = in.y;
    }
    return Accumulate(in, out);
}

int ZCalcFirstTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    out.x = in.x;
    out.y = mFirst;
    return PointProduced;
}

void ZCalcFirstTransform::Reset()
{
    mHaveFirst = false;
    mFirst = ZDataValue();
}
