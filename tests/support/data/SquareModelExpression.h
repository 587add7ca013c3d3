/*
 * Stands in for a model formula that squares its input and uses the input itself as x, so the
 * points lie on a parabola instead of over row numbers. The binding kept in the object names the
 * source and takes its column from SetColumns.
 */
#pragma once
#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"

// y = x*x over the one input it reads, a model range: a model formula, unless model is cleared.
class SquareModelExpression : public FixedCalculationExpression
{
public:
    explicit SquareModelExpression(const QUuid& input)
        : FixedCalculationExpression([](double, double&) { return false; })
    {
        mBinding.sourceId = input;
    }

    bool model = true;

    bool GetReferencedModelRangeFlags(bool& open, bool& infinite) override
    {
        // Both flags are written as false whatever the answer; only the return value follows the
        // model field.
        open = infinite = false;
        return model;
    }
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = { mBinding }; }
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override
    {
        // An empty list keeps the column set before.
        if (!bindings.isEmpty())
            mBinding.column = bindings.first().column;
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ZDataValue x;
        if (!reader || reader->ReadColumnValue(0, index, x) != 0 || !x.IsUsable())
            return 1;
        // An input of 3 gives the point (3, 9), whatever its row.
        result[0] = x;
        result[1] = ZDataValue::MakeSet(x.GetValue() * x.GetValue());
        return 0;
    }

private:
    ZCalcSymbolBinding mBinding;
};
