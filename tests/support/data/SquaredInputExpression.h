#pragma once
#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

// [input]^2 over one measurement, the formula a teacher types over a sensor: told where the times are
// (the master time's column), as the calculator is, a row's independent value is its time there, else
// its index. A row without a value gives none, and so does a zero input where skipZero is set (a
// formula that divides by its input, say).
class SquaredInputExpression : public FixedCalculationExpression
{
public:
    explicit SquaredInputExpression(const QUuid& input)
        : FixedCalculationExpression([](double, double&) { return false; })
    {
        mBinding.sourceId = input;
        mBinding.column = 0;
    }

    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = { mBinding }; }
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override
    {
        if (!bindings.isEmpty())
            mBinding.column = bindings.first().column;
    }
    void SetIndependentInput(int, const QUuid&, int column) override { mTimeColumn = column; }
    void ClearIndependentInput(int, const QUuid&, int) override { mTimeColumn = -1; }
    int GetTimeColumn() const { return mTimeColumn; }

    bool skipZero = false;

    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool indexAsValue, ZDataValue result[2]) override
    {
        ZDataValue x;
        if (reader->ReadColumnValue(mBinding.column, index, x) != 0 || !x.IsUsable()
            || (skipZero && x.GetValue() == 0.0))
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        if (mTimeColumn >= 0 && !indexAsValue && reader->ReadColumnValue(mTimeColumn, index, result[0]) != 0)
            return 1;
        result[1] = ZDataValue::MakeSet(x.GetValue() * x.GetValue());
        return 0;
    }

private:
    ZCalcSymbolBinding mBinding;
    int mTimeColumn = -1;
};
