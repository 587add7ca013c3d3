#include "calculator/evaluation/ZCalcEvaluationContext.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

qint32 ZCalcEvaluationContext::ReadSymbolValue(qint64 slot, ZDataValue& out) const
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

qint32 ZCalcEvaluationContext::RowCount() const
{
    return mReader ? mReader->SeriesRowCount() : 0;
}
