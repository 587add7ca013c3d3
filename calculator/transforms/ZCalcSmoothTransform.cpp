#include "calculator/transforms/ZCalcSmoothTransform.h"

#include "calculator/evaluation/Evaluator.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcSmoothTransform::ZCalcSmoothTransform(qint32 functionId, int width)
    : ZCalcFunctionTransform(functionId)
    , mWidth(width)
{
    mWindow.SetCapacity(width | 1);
    mKernel.Configure(width | 1, ZCalcSmoothingKernel::SavitzkyGolayMode);
}

int ZCalcSmoothTransform::ProcessSeries(const quint8* angleMode, ASTNode* seriesArgument,
    ZCalcEvaluationContext* context, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (!angleMode || !seriesArgument || !context)
        return NoValue;
    const int rows = context->RowCount();
    if (mKernel.AdaptToRows(rows))
        mWindow.Clear();
    const int row = context->mRow;
    int before = 0;
    int after = 0;
    if (!mKernel.WindowBounds(row, rows, before, after)) {
        out = in;
        return PointProduced;
    }
    int first = row - before;
    int last = row + after;
    bool load = false;
    if (!mWindow.PrepareRange(first, last, load)) {
        mWindow.Clear();
        first = row - before;
        load = true;
    }
    if (load) {
        ZCalcEvaluationContext rowContext = *context;
        for (int r = first; r <= last; ++r) {
            // Each loaded row starts clean; a row whose evaluation failed has no value.
            rowContext.mRow = r;
            rowContext.mStatus = 0;
            ZDataValue value;
            RecEvaluate(angleMode, value, seriesArgument, &rowContext, false);
            if (rowContext.mStatus != 0 && rowContext.mStatus != 2)
                value = ZDataValue();
            mWindow.Append(r, value);
        }
    }
    out.x = in.x;
    out.y = mKernel.Apply(before, after, mWindow.GetValues());
    return PointProduced;
}

int ZCalcSmoothTransform::ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (row == 0)
        Reset();
    out = in;
    return PointProduced;
}
