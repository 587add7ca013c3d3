#pragma once
#include "calculator/kernels/ZCalcPointHistory.h"
#include "calculator/transforms/ZCalcFunctionBaseTransform.h"

// A series transform that needs the last points of a run, kept in a point history. Row 0 resets it and
// the rows must follow each other; a repeated or skipped row answers 7. Threading as its base.
class ZCalcFunctionTransformWHP : public ZCalcFunctionBaseTransform
{
public:
    ZCalcFunctionTransformWHP(qint32 functionId, quint32 historyCapacity);

    bool NeedsSeriesInstance(const QUuid&) const override { return true; }
    bool IsCumulative() const override { return false; }
    bool KeepsPointHistory() const override { return true; }
    bool DependsOnPrecedingPoints() const override { return true; }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int ProcessPointWithX(
        quint32 row, const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

    virtual int AccumulateWithX(const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
        = 0;
    virtual int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) = 0;
    virtual void Reset() = 0;

    const ZCalcPointHistory& GetHistory() const { return mHistory; }

protected:
    // Resets at row 0; false for a row out of sequence. Inline: it runs on every row.
    bool TakeRow(quint32 row)
    {
        if (row == 0)
            Reset();
        else if (row != mNextRow)
            return false;
        mNextRow = row + 1;
        return true;
    }

    ZCalcPointHistory mHistory;
    quint32 mNextRow = 0;
};
