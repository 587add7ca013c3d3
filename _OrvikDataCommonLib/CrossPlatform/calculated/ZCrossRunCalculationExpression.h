#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

#include <atomic>

class ZCrossRunMeasurement;
class ZDataSet;

// The formula-less expression of a cross-run measurement: its inputs are the source's data sets of
// the chosen runs, one pinned input each, and a row's value is their mean, or their sample standard
// deviation, in that row. The input list is made afresh from the owner's run list each time it is
// asked for, keeping the columns already placed. Rows evaluate on the calculation thread, which reads
// the bundle's columns until there are no more, the kind, the key column and the first run; everything
// else runs on the main thread.
class ZCrossRunCalculationExpression : public ZCalculationSupport::ICalculationExpression
{
public:
    explicit ZCrossRunCalculationExpression(ZCrossRunMeasurement* owner);

    // Mean and sample deviation of the values (the deviation by the update that keeps the spread of
    // values far from zero). A NaN makes both NaN. count > 0.
    static double MeanOf(const double* values, int count);
    static double DeviationOf(const double* values, int count);

    bool IsValid(bool) override { return true; }
    bool IsSimpleReference() override { return false; }
    bool GetConstantValue(bool&, ZDataValue&) override { return false; }
    bool GetModelRangeFlags(bool&, bool&) override { return false; }
    bool GetReferencedModelRangeFlags(bool&, bool&) override { return false; }
    bool DependsOnSymbols() override { return true; }
    bool HasTree() override { return true; }
    bool GetSmoothWidth(int&) override { return false; }
    bool HasDataSetSelectors() override { return true; }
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
    QUuid GetDataSourceId() override;
    int GetCalculationCategory() override;
    bool HasReferenceFlags(int) override { return false; }
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override;
    void CollectDependentExpressions(QList<ICalculationExpression*>&) override { }
    // The key column: its values become the rows' independent values.
    void SetIndependentInput(int, const QUuid&, int column) override { mKeyColumn = column; }
    void ClearIndependentInput(int, const QUuid&, int) override { }
    void ReplaceDataSetId(int, const QUuid&, const QUuid&, const QUuid&) override { }
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override;
    void SetDataSourceEditing(const QUuid&, bool) override { }
    void ChangeUnitCode(int, const QUuid&, int, int, int) override { }
    bool Recheck() override { return false; }
    int EvaluateAtValue(ZDataValue, ZDataValue& y) override;
    int EvaluateWithParameters(ZDataValue, const std::vector<double>*, ZDataValue& y) override;
    // Always 0: every row is appended, with an unset value where no run has one.
    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool indexAsValue, ZDataValue result[2]) override;

private:
    ZCrossRunMeasurement* mOwner;
    const bool mIsMean;
    QList<ZCalcSymbolBinding> mBindings;
    std::atomic<int> mKeyColumn { -1 };
    // The first chosen run, whose independent values the rows take without a key column.
    std::atomic<ZDataSet*> mFirstRun { nullptr };
};
