#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/expressions/ZCalcBaseExpression.h"
#include "calculator/tree/ZCalcNodeList.h"

#include <QString>

class ZCalcExpression;

// A hidden sub-expression of a formula: it computes the series argument of a series-function call
// nested in its owner's formula into a hidden, invisible data calculation, so that the outer function
// reads a ready series. Its tree is the call's Xform node, which belongs to the owner's tree. The owner
// makes and deletes it; deleting it removes its data source for good. Main thread only.
class ZCalcInternalExpression : public ZCalcBaseExpression,
                                public ZCalculationSupport::ICalculationExpression,
                                public ZCalcParserLib::ICalculationExpressionAccess
{
public:
    // Checks the node with already computed series accepted and tells its binding the flags found.
    ZCalcInternalExpression(ZCalcExpression* owner, ASTNode* node);
    ~ZCalcInternalExpression() override;

    // Makes the hidden source named after the owner and the function, binds the inputs and hands
    // itself to the source; without a source nothing more happens.
    void Initialize(const QString& ownerName, int kind, const ZCalcNodeList& inputs);
    // The owner's angle mode changed: followed, and announced as a settings change to its listeners.
    void ApplyAngleMode(bool degrees, bool valueMayChange, bool userAction);

    ZCalcExpression* GetOwner() const { return mOwner; }
    quint32 GetCheckFlags() const { return mCheckFlags; }
    quint32 GetReferenceFlags() const { return mReferenceFlags; }

    // ICalculationExpression.
    bool IsValid(bool flag) override;
    bool IsSimpleReference() override;
    bool GetConstantValue(bool& usable, ZDataValue& value) override;
    bool GetModelRangeFlags(bool& open, bool& infinite) override;
    bool GetReferencedModelRangeFlags(bool& open, bool& infinite) override;
    bool DependsOnSymbols() override { return false; }
    bool HasTree() override { return false; }
    bool GetSmoothWidth(int& width) override;
    bool HasDataSetSelectors() override;
    bool AllReferencesSelectDataSets() override;
    bool ReferencesSensorData() override;
    bool GetPointWindow(bool& wholeSeries, int& before, int& after) override;
    bool UsesSingleValueFunctions() override;
    bool GetSeriesFunctionFlags(bool& a, bool& b) override;
    bool GetRestartIndex(const QUuid& runId, int row, int& fromRow) override;
    bool GetUsesTM() override;
    bool GetModelRange(bool& byStep, double& low, double& high, double& step, int& count) override;
    bool GetNumberFormat(ZNumberFormatter& formatter) override;
    QUuid GetDataSourceId() override { return mDataSourceId; }
    int GetCalculationCategory() override;
    bool HasReferenceFlags(int mask) override;
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override;
    void CollectDependentExpressions(QList<ICalculationExpression*>&) override { }
    void SetIndependentInput(int pos, const QUuid& sourceId, int column) override;
    void ClearIndependentInput(int pos, const QUuid& sourceId, int column) override;
    void ReplaceDataSetId(int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId) override;
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override;
    void SetDataSourceEditing(const QUuid&, bool) override { }
    void ChangeUnitCode(int, const QUuid&, int, int, int) override { }
    // Repeats the check made at construction; the answer is always false.
    bool Recheck() override;
    using ZCalcBaseExpression::EvaluateAtValue;
    using ZCalcBaseExpression::EvaluateWithParameters;
    int EvaluateAtValue(ZDataValue x, ZDataValue& y) override;
    int EvaluateWithParameters(ZDataValue x, const std::vector<double>* parameters, ZDataValue& y) override;
    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2]) override;
    ZCalcTransformBinding* GetTransformBinding() const override;

    // ICalculationExpressionAccess.
    int GetScopeIndex(int& scopeId) override;
    QString GetName(bool) override { return QString(); }
    QString GetText(int) override { return QString(); }
    QString GetText(bool, bool, bool, bool) override { return QString(); }
    QString GetDisplayText(int) override { return QString(); }
    QString GetDisplayText(bool, bool, bool) override { return QString(); }
    ZCalcSymbol* GetAssignedSymbol() override { return nullptr; }
    ZCalcExpressionSettings* GetSettings() override { return nullptr; }
    int GetResultKind() override;
    int GetState() override;
    double GetImmediateValue() override;
    QChar GetErrorChar() override;
    QString GetErrorCharText() override;
    bool GetFailingFunctionId(int& functionId) override;
    void IncrementUseCount() override { ++mUseCount; }
    void DecrementUseCount() override { --mUseCount; }
    int GetUseCount() override { return mUseCount; }
    bool NormalizeSmoothWidths() override { return false; }
    bool AddMissingDerivativeArguments(QStringList&, QStringList&) override { return false; }
    void SetLinkIndex(int index) override { mLinkIndex = index; }
    int GetLinkIndex() override { return mLinkIndex; }
    ZCalculationSupport::ICalculationExpression* GetExpression() override { return this; }

private:
    void CheckNode();

    ZCalcExpression* mOwner = nullptr;
    int mUseCount = 0;
    int mLinkIndex = -1;
    quint32 mCheckFlags = 0;
    quint32 mReferenceFlags = 0;
    int mSmoothWidth = 0;
    int mPointsBefore = 0;
    int mPointsAfter = 0;
};
