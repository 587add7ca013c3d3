#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

#include <functional>

// A calculation expression for tests of what holds one: the value at x (or at a row, with the row
// number as x) is what the function gives, status 0; a function that answers false gives status 3.
// Every query answers "nothing" (false, empty); the category is that of a formula over runs unless a
// test gives another.
class FixedCalculationExpression : public ZCalculationSupport::ICalculationExpression
{
public:
    using Function = std::function<bool(double x, double& y)>;

    explicit FixedCalculationExpression(Function function)
        : mFunction(std::move(function))
    {
    }

    // Status of the last evaluation at a row, so a test can keep one point (2) instead of appending.
    int rowStatus = 0;
    int rowEvaluations = 0;
    // The data group the formula gives its measurement: 1 runs, 2 typed data, 10 fixed data sets.
    int category = 1;

    bool IsValid(bool) override { return true; }
    bool IsSimpleReference() override { return false; }
    bool GetConstantValue(bool&, ZDataValue&) override { return false; }
    bool GetModelRangeFlags(bool&, bool&) override { return false; }
    bool GetReferencedModelRangeFlags(bool&, bool&) override { return false; }
    bool DependsOnSymbols() override { return false; }
    bool HasTree() override { return true; }
    bool GetSmoothWidth(int&) override { return false; }
    bool HasDataSetSelectors() override { return false; }
    bool AllReferencesSelectDataSets() override { return false; }
    bool ReferencesSensorData() override { return false; }
    bool GetPointWindow(bool& wholeSeries, int& before, int& after) override
    {
        wholeSeries = false;
        before = after = 0;
        return false;
    }
    bool UsesSingleValueFunctions() override { return false; }
    bool GetSeriesFunctionFlags(bool&, bool&) override { return false; }
    bool GetRestartIndex(const QUuid&, int, int&) override { return false; }
    bool GetUsesTM() override { return false; }
    bool GetModelRange(bool&, double&, double&, double&, int&) override { return false; }
    bool GetNumberFormat(ZNumberFormatter&) override { return false; }
    QUuid GetDataSourceId() override { return QUuid(); }
    int GetCalculationCategory() override { return category; }
    bool HasReferenceFlags(int) override { return false; }
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings.clear(); }
    void CollectDependentExpressions(QList<ICalculationExpression*>&) override { }
    void SetIndependentInput(int, const QUuid&, int) override { }
    void ClearIndependentInput(int, const QUuid&, int) override { }
    void ReplaceDataSetId(int, const QUuid&, const QUuid&, const QUuid&) override { }
    void SetColumns(const QList<ZCalcSymbolBinding>&) override { }
    void SetDataSourceEditing(const QUuid&, bool) override { }
    void ChangeUnitCode(int, const QUuid&, int, int, int) override { }
    bool Recheck() override { return false; }
    int EvaluateAtValue(ZDataValue x, ZDataValue& y) override
    {
        double value = 0.0;
        if (!mFunction(x.GetValue(), value))
            return 3;
        y = ZDataValue::MakeSet(value);
        return 0;
    }
    int EvaluateWithParameters(ZDataValue x, const std::vector<double>*, ZDataValue& y) override
    {
        return EvaluateAtValue(x, y);
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader*, const QVector<ZDataValue>*, bool,
        ZDataValue result[2]) override
    {
        ++rowEvaluations;
        result[0] = ZDataValue::MakeSet(index);
        const int status = EvaluateAtValue(result[0], result[1]);
        return status == 0 ? rowStatus : status;
    }

private:
    Function mFunction;
};
