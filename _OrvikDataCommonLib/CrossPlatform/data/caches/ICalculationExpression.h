#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZExpressionChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZImmediateCalculationValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEvent.h"

#include <QList>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <vector>

class CalculationDataReader;
class ZNumberFormatter;
struct ZCalcSymbolBinding;

namespace ZCalculationSupport {
// A formula as the rest of the program holds it: the calculated sources evaluate through it and listen
// to its events, views and outputs query it. The calculator implements it. Called on the thread that
// owns the calculation (the main thread, or a calculation's own thread for the evaluations).
class ICalculationExpression
{
public:
    virtual ~ICalculationExpression() = default;

    // The flag does not change the answer.
    virtual bool IsValid(bool flag) = 0;
    virtual bool IsSimpleReference() = 0;
    virtual bool GetConstantValue(bool& usable, ZDataValue& value) = 0;
    virtual bool GetModelRangeFlags(bool& open, bool& infinite) = 0;
    virtual bool GetReferencedModelRangeFlags(bool& open, bool& infinite) = 0;
    virtual bool DependsOnSymbols() = 0;
    // Whether the value depends on data, so that it is listed with the calculations rather than the
    // plain values; only the calculator's own expressions can say yes.
    virtual bool IsDataDependent() { return false; }
    virtual bool HasTree() = 0;
    virtual bool GetSmoothWidth(int& width) = 0;
    virtual bool HasDataSetSelectors() = 0;
    virtual bool AllReferencesSelectDataSets() = 0;
    virtual bool ReferencesSensorData() = 0;
    virtual bool GetPointWindow(bool& wholeSeries, int& before, int& after) = 0;
    virtual bool UsesSingleValueFunctions() = 0;
    virtual bool GetSeriesFunctionFlags(bool& a, bool& b) = 0;
    virtual bool GetRestartIndex(const QUuid& runId, int row, int& fromRow) = 0;
    virtual bool GetUsesTM() = 0;
    virtual bool GetModelRange(bool& byStep, double& low, double& high, double& step, int& count) = 0;
    virtual bool GetNumberFormat(ZNumberFormatter& formatter) = 0;
    virtual QUuid GetDataSourceId() = 0;
    virtual int GetCalculationCategory() = 0;
    virtual bool HasReferenceFlags(int mask) = 0;
    virtual void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) = 0;
    virtual void CollectDependentExpressions(QList<ICalculationExpression*>& expressions) = 0;
    virtual void SetIndependentInput(int pos, const QUuid& sourceId, int column) = 0;
    virtual void ClearIndependentInput(int pos, const QUuid& sourceId, int column) = 0;
    virtual void ReplaceDataSetId(int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId) = 0;
    virtual void SetColumns(const QList<ZCalcSymbolBinding>& bindings) = 0;
    virtual void SetDataSourceEditing(const QUuid& sourceId, bool begin) = 0;
    virtual void ChangeUnitCode(int pos, const QUuid& sourceId, int currentUnit, int oldUnit, int newUnit)
        = 0;
    virtual bool Recheck() = 0;
    // Status 0 or 2: y holds the value (NaN when unset); any other status leaves it.
    virtual int EvaluateAtValue(ZDataValue x, ZDataValue& y) = 0;
    virtual int EvaluateWithParameters(ZDataValue x, const std::vector<double>* parameters, ZDataValue& y)
        = 0;
    // result[0] the independent value, result[1] the value, on status 0 or 2. rows: values handed in
    // directly (may be null).
    virtual int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2])
        = 0;

    ZEvent<ICalculationExpression&, ZExpressionChangedEventArgs&> ExpressionChanged;
    ZEvent<ICalculationExpression&, ZImmediateCalculationValueChangedEventArgs&> ImmediateValueChanged;
};
} // namespace ZCalculationSupport
