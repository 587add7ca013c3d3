#include "calculator/transforms/ZCalcFunctionTransformWD.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

bool ZCalcFunctionTransformWD::GetRestartIndex(quint32 changedRow, int& restartRow) const
{
    if (mNextRow == 0 || changedRow >= mNextRow)
        return false;
    restartRow = 0;
    return true;
}

int ZCalcFunctionTransformWD::ProcessPoint(
    quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (row == 0)
        Reset();
    else if (row != mNextRow)
        return OutOfSequence;
    mNextRow = row + 1;
    return Accumulate(in, out);
}
