#pragma once
#include "calculator/transforms/ZCalcFunctionBaseTransform.h"

// A series transform that accumulates from the first row of a run: row 0 resets it and the rows must
// follow each other; a repeated or skipped row answers 7 and changes nothing. Threading as its base.
class ZCalcFunctionTransformWD : public ZCalcFunctionBaseTransform
{
public:
    using ZCalcFunctionBaseTransform::ZCalcFunctionBaseTransform;

    bool NeedsSeriesInstance(const QUuid&) const override { return true; }
    bool IsCumulative() const override { return true; }
    bool KeepsPointHistory() const override { return false; }
    bool DependsOnPrecedingPoints() const override { return false; }
    bool GetRestartIndex(quint32 changedRow, int& restartRow) const override;
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

    virtual int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) = 0;
    virtual void Reset() = 0;

protected:
    // The row expected next.
    quint32 mNextRow = 0;
};
