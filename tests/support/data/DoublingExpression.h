#pragma once

#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QList>
#include <QUuid>
#include <QVector>

// Twice the value of column 0, which reads one input measurement.
class DoublingExpression : public FixedCalculationExpression
{
public:
    explicit DoublingExpression(const QUuid& input)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mInput(input)
    {
    }

    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override
    {
        ZCalcSymbolBinding binding;
        binding.sourceId = mInput;
        binding.column = 0;
        bindings = { binding };
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ++rowEvaluations;
        ZDataValue value;
        // A missing reader or a failed read is status 3, while a readable row without a value is
        // status 1 below; both leave result untouched.
        if (!reader || reader->ReadColumnValue(0, index, value) != 0)
            return 3;
        // No value in the input row: no value in this one.
        if (!value.IsUsable())
            return 1;
        // The row number serves as x: an input of 2.5 at row 4 gives the point (4, 5.0).
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(2.0 * value.GetValue());
        return rowStatus;
    }

private:
    QUuid mInput;
};
