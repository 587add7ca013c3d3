#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QUuid>
#include <QVector>

#include <vector>

// The record one evaluation of a tree runs against: the run and row computed, where the values of the
// data inputs come from, and the status and independent value x gathered on the way. Lives on the
// stack of an entry point; the pointers are not owned and must outlive the call. A copy shares them.
// Threading: private to its call; the tree, bindings and transforms it reaches take no locks, so one
// expression is evaluated by one thread at a time.
struct ZCalcEvaluationContext
{
    enum ReadResult : qint32 { ReadOk = 0, SlotBeyondValues = 5, NoColumn = 6, NoReader = 8 };

    qint32 mStatus = 0;
    ZDataValue mX;
    ZDataValue mY;
    QUuid mRunId;
    qint32 mRow = 0;
    const ZDataValue* mFallbackValue = nullptr;
    // The values of curve-fit parameters, by the parameter's index.
    const std::vector<double>* mParameters = nullptr;
    CalculationDataReader* mReader = nullptr;
    const QVector<ZDataValue>* mInputValues = nullptr;
    const QVector<ZCalcSymbolBinding>* mBindings = nullptr;

    // The value of an input slot at mRow; a ReadResult or the reader's own code. Inline: every data input
    // of every row reads through it.
    qint32 ReadSymbolValue(qint64 slot, ZDataValue& out) const
    {
        int column = -1;
        if (mBindings && slot >= 0 && slot < mBindings->size())
            column = (*mBindings)[static_cast<int>(slot)].column;
        if (column == -1)
            return NoColumn;
        if (column != -2) {
            if (!mReader || !mBindings)
                return NoReader;
            return mReader->ReadColumnValue(column, mRow, out);
        }
        if (!mInputValues || slot >= mInputValues->size())
            return SlotBeyondValues;
        out = (*mInputValues)[static_cast<int>(slot)];
        return ReadOk;
    }
    // The rows of the series being computed; 0 without a reader.
    qint32 RowCount() const;
};

// What an entry point hands back.
struct ZCalcEvaluationResult
{
    qint32 mStatus = 0;
    ZDataValue mX;
    ZDataValue mY;
};
