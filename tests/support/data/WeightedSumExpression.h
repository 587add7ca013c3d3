#pragma once
#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

// v = 2*[A] + [B], plus [K] when given, a single value handed in with each row: the formula of a
// calculation over two sensors, for what computes calculations. A row where A or B has no value gives
// none. Unplaced, A and B come without columns, as the calculator binds its references. Told where the
// times are, as the calculator is, a row's independent value is its time there, else its index.
class WeightedSumExpression : public FixedCalculationExpression
{
public:
    WeightedSumExpression(const QUuid& a, const QUuid& b, const QUuid& k = QUuid(), bool placed = true)
        : FixedCalculationExpression([](double, double&) { return false; })
    {
        for (const QUuid& id : { a, b }) {
            ZCalcSymbolBinding binding;
            binding.sourceId = id;
            binding.column = placed ? mBindings.size() : -1;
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
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override
    {
        for (int i = 0; i < bindings.size() && i < mBindings.size(); ++i)
            mBindings[i].column = bindings.at(i).column;
    }
    void SetIndependentInput(int, const QUuid&, int column) override { mTimeColumn = column; }
    void ClearIndependentInput(int, const QUuid&, int) override { mTimeColumn = -1; }
    int GetTimeColumn() const { return mTimeColumn; }

    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool indexAsValue, ZDataValue result[2]) override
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
        if (mTimeColumn >= 0 && !indexAsValue && reader->ReadColumnValue(mTimeColumn, index, result[0]) != 0)
            return 1;
        result[1] = ZDataValue::MakeSet(value);
        return 0;
    }

private:
    QList<ZCalcSymbolBinding> mBindings;
    int mTimeColumn = -1;
};
