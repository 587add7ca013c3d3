#include "calculator/expressions/ZCalcBaseExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"

#include <limits>

namespace {

enum : int { NoAngleModeStatus = 4, IndexOutsideStatus = 5 };

bool GivesValue(int status)
{
    return status == 0 || status == 2;
}

ZDataValue ValueOrNaN(const ZDataValue& value)
{
    if (value.IsUnset())
        return ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
    return value;
}

} // namespace

ZCalcBaseExpression::~ZCalcBaseExpression() = default;

void ZCalcBaseExpression::EnsureAngleFlag(bool degrees)
{
    if (!mAngleFlag)
        mAngleFlag = std::make_unique<quint8>(degrees ? 1 : 0);
}

int ZCalcBaseExpression::EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
    const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2])
{
    if (!mAngleFlag)
        return NoAngleModeStatus;
    const bool inReader = reader && index >= 0 && index < reader->SeriesRowCount();
    const bool firstRow = index == 0 && rows && !rows->isEmpty();
    if (!inReader && !firstRow)
        return IndexOutsideStatus;
    ZCalcEvaluationResult evaluation;
    ::EvaluateAtIndex(mAngleFlag.get(), evaluation, mTree, runId, index,
        indexAsValue ? -1 : mIndependentColumn, &mBindings, reader, rows);
    if (GivesValue(evaluation.mStatus)) {
        result[0] = evaluation.mX;
        result[1] = evaluation.mY;
    }
    return evaluation.mStatus;
}

int ZCalcBaseExpression::EvaluateWithParameters(
    const ZDataValue& x, const std::vector<double>* parameters, ZDataValue& y)
{
    if (!mAngleFlag)
        return NoAngleModeStatus;
    ZCalcEvaluationResult evaluation;
    ::EvaluateWithParameters(mAngleFlag.get(), evaluation, mTree, x, parameters);
    if (GivesValue(evaluation.mStatus))
        y = ValueOrNaN(evaluation.mY);
    return evaluation.mStatus;
}

int ZCalcBaseExpression::EvaluateAtValue(const ZDataValue& x, ZDataValue& y)
{
    if (!mAngleFlag)
        return NoAngleModeStatus;
    ZCalcEvaluationResult evaluation;
    ::EvaluateAtValue(mAngleFlag.get(), evaluation, mTree, x);
    if (GivesValue(evaluation.mStatus))
        y = ValueOrNaN(evaluation.mY);
    return evaluation.mStatus;
}

void ZCalcBaseExpression::EvaluateWithSourceValue(double&)
{
}

bool ZCalcBaseExpression::GetBinding(int pos, ZCalcSymbolBinding& out) const
{
    if (pos < 0 || pos >= mBindings.size())
        return false;
    out = mBindings.at(pos);
    return true;
}

void ZCalcBaseExpression::SetIndependentInput(int pos, const QUuid& sourceId, int column)
{
    mIndependentColumn = column;
    if (pos >= mBindings.size()) {
        ZCalcSymbolBinding binding;
        binding.sourceId = sourceId;
        binding.column = column;
        binding.independent = true;
        mBindings.append(binding);
    }
}

void ZCalcBaseExpression::ClearIndependentInput(int pos, const QUuid& sourceId, int column)
{
    if (pos < 0 || pos >= mBindings.size() || column != mIndependentColumn
        || mBindings.at(pos).sourceId != sourceId)
        return;
    mIndependentColumn = -1;
    mBindings.removeAt(pos);
}

void ZCalcBaseExpression::ReplaceDataSetId(
    int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId)
{
    if (pos < 0 || pos >= mBindings.size())
        return;
    ZCalcSymbolBinding& binding = mBindings[pos];
    if (binding.sourceId == sourceId && binding.dataSetId == oldId)
        binding.dataSetId = newId;
}

bool ZCalcBaseExpression::SetColumns(const QVector<ZCalcSymbolBinding>& columns)
{
    const int count = std::min(columns.size(), mBindings.size());
    for (int i = 0; i < count; ++i)
        mBindings[i].column = columns.at(i).column;
    return columns.size() <= mBindings.size();
}

void ZCalcBaseExpression::CollectDataSetBindings(QVector<ZCalcSymbolBinding>& out) const
{
    for (const ZCalcSymbolBinding& binding : mBindings) {
        if (!binding.dataSetId.isNull())
            out.append(binding);
    }
}
