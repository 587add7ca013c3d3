#pragma once
#include "calculator/kernels/ZCalcSmoothingKernel.h"
#include "calculator/kernels/ZCalcValueWindow.h"
#include "calculator/transforms/ZCalcFunctionTransform.h"

// smooth(n, y): the Savitzky-Golay smoothed value of y over a window of n rows around the row, which
// evaluates the rows of its argument itself; a series shorter than the window passes unsmoothed. Each
// run has its own window. Threading as its base.
class ZCalcSmoothTransform : public ZCalcFunctionTransform
{
public:
    ZCalcSmoothTransform(qint32 functionId, int width);

    bool NeedsSeriesInstance(const QUuid&) const override { return true; }
    bool NeedsWholeSeries() const override { return true; }
    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcSmoothTransform(mFunctionId, mWidth);
    }
    int ProcessSeries(const quint8* angleMode, ASTNode* seriesArgument, ZCalcEvaluationContext* context,
        const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() { mWindow.Clear(); }

    const ZCalcSmoothingKernel& GetKernel() const { return mKernel; }

private:
    int mWidth;
    ZCalcValueWindow mWindow;
    ZCalcSmoothingKernel mKernel;
};
