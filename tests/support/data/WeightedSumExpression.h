#pragma once
#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

// v = 2*[A] + [B], plus [K] when given, a single value handed in with each row: the formula of a
// calculation over two sensors, for what computes calculations. A row where A or B has no value gives
// none.
class WeightedSumExpression : public FixedCalculationExpression
{
public:
    WeightedSumExpression(const QUuid& a, const QUuid& b, const QUuid& k = QUuid())
        : FixedCalculationExpression([](double, double&) { return false; })
    {
        for (const QUuid& id : { a, b }) {
            ZCalcSymbolBinding binding;
            binding.sourceId = id;
            binding.column = mBindings.size();
            mBindings.append(binding);
        }
        if (!k.isNull()) {
            ZCalcSymbolBinding binding;
            binding.sourceId = k;
            binding.column = -2;
            mBindings.append(binding);
        }
    }

    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = mBindings; }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool, ZDataValue result[2]) override
    {
        ZDataValue a;
        ZDataValue b;
        if (reader->ReadColumnValue(0, index, a) != 0 || reader->ReadColumnValue(1, index, b) != 0
            || !a.IsUsable() || !b.IsUsable())
            return 1;
        double value = 2 * a.GetValue() + b.GetValue();
        if (constants && constants->size() > 2 && constants->at(2).IsUsable())
            value += constants->at(2).GetValue();
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(value);
        return 0;
    }

private:
    QList<ZCalcSymbolBinding> mBindings;
};
