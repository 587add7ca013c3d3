#include "calculator/evaluation/ZCalcEvaluationContext.h"

qint32 ZCalcEvaluationContext::RowCount() const
{
    return mReader ? mReader->SeriesRowCount() : 0;
}
