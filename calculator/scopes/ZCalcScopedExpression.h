#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"

#include <QString>
#include <QStringList>
#include <QUuid>

struct ASTNode;
struct ZCalcChecker;
struct ZCalcCheckResult;
struct ZCalcExpressionSettings;
struct ZCalcSymbol;
class ICalcTreeView;
class QDomElement;
class ZCalcExpression;
class ZCalcScopeContainer;
class ZCalcScopeSerializationContext;
class ZCalcSymbolList;

// One line of a scope: what the calculator, the calculated measurements and the rest of the program
// hold as a formula. It owns its working expression (it may have none), caches three renderings of
// it, counts its users and raises the formula's events. Deleting it deletes the working expression,
// which removes its data source unless the source was detached first. The container may be null for a
// line that only fills a gap; the operations that ask the container then answer -1, nothing or false.
// Threading: main thread only; events are delivered on the caller's thread.
class ZCalcScopedExpression : public ZCalculationSupport::ICalculationExpression,
                              public ZCalcParserLib::ICalculationExpressionAccess
{
public:
    // Text options: bits of the renderer's flags.
    enum TextOption : int {
        HtmlOption = 0x1,
        OmitTargetOption = 0x2,
        ShowRunOption = 0x4,
        DirectionMarksOption = 0x8,
        UseIdsOption = 0x10,
        NoUnitsOption = 0x20,
        DisplayFreshOption = 0x4000
    };

    // A new working expression in state 3 (not yet checked); link index -1.
    ZCalcScopedExpression(
        ZCalcScopeContainer* container, const ZCalcExpressionSettings& settings, ASTNode* tree);
    // Takes the expression (may be null); link index -1000000.
    ZCalcScopedExpression(ZCalcScopeContainer* container, ZCalcExpression* expression);
    ~ZCalcScopedExpression() override;
    ZCalcScopedExpression(const ZCalcScopedExpression&) = delete;
    ZCalcScopedExpression& operator=(const ZCalcScopedExpression&) = delete;

    ZCalcScopeContainer* GetContainer() const { return mContainer; }

    // ICalculationExpression.
    bool IsValid(bool flag) override;
    bool IsSimpleReference() override;
    bool GetConstantValue(bool& usable, ZDataValue& value) override;
    bool GetModelRangeFlags(bool& open, bool& infinite) override;
    bool GetReferencedModelRangeFlags(bool& open, bool& infinite) override;
    bool DependsOnSymbols() override;
    bool HasTree() override;
    bool GetSmoothWidth(int& width) override;
    bool HasDataSetSelectors() override;
    bool AllReferencesSelectDataSets() override;
    bool ReferencesSensorData() override;
    bool IsDataDependent() override;
    bool GetPointWindow(bool& wholeSeries, int& before, int& after) override;
    bool UsesSingleValueFunctions() override;
    bool GetSeriesFunctionFlags(bool& a, bool& b) override;
    bool GetRestartIndex(const QUuid& runId, int row, int& fromRow) override;
    bool GetUsesTM() override;
    bool GetModelRange(bool& byStep, double& low, double& high, double& step, int& count) override;
    bool GetNumberFormat(ZNumberFormatter& formatter) override;
    QUuid GetDataSourceId() override;
    int GetCalculationCategory() override;
    bool HasReferenceFlags(int mask) override;
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override;
    void CollectDependentExpressions(QList<ICalculationExpression*>& expressions) override;
    void SetIndependentInput(int pos, const QUuid& sourceId, int column) override;
    void ClearIndependentInput(int pos, const QUuid& sourceId, int column) override;
    void ReplaceDataSetId(int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId) override;
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override;
    void SetDataSourceEditing(const QUuid& sourceId, bool begin) override;
    void ChangeUnitCode(int pos, const QUuid& sourceId, int currentUnit, int oldUnit, int newUnit) override;
    bool Recheck() override;
    int EvaluateAtValue(ZDataValue x, ZDataValue& y) override;
    int EvaluateWithParameters(ZDataValue x, const std::vector<double>* parameters, ZDataValue& y) override;
    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2]) override;

    // ICalculationExpressionAccess.
    int GetScopeIndex(int& scopeId) override;
    QString GetName(bool quoted) override;
    QString GetText(int options) override;
    QString GetText(bool html, bool omitTarget, bool showRun, bool directionMarks) override;
    QString GetDisplayText(int options) override;
    QString GetDisplayText(bool a, bool b, bool fresh) override;
    ZCalcSymbol* GetAssignedSymbol() override { return GetAssignedSymbol(true); }
    ZCalcExpressionSettings* GetSettings() override;
    int GetResultKind() override;
    int GetState() override;
    double GetImmediateValue() override;
    QChar GetErrorChar() override;
    QString GetErrorCharText() override;
    bool GetFailingFunctionId(int& functionId) override;
    bool GetOuterFunctionId(int& functionId) override;
    void IncrementUseCount() override { ++mUseCount; }
    void DecrementUseCount() override { --mUseCount; }
    int GetUseCount() override { return mUseCount; }
    bool NormalizeSmoothWidths() override;
    bool AddMissingDerivativeArguments(QStringList& oldNames, QStringList& newNames) override;
    void SetLinkIndex(int index) override { mLinkIndex = index; }
    int GetLinkIndex() override { return mLinkIndex; }
    ZCalculationSupport::ICalculationExpression* GetExpression() override { return this; }

    // Replacing and releasing. SetExpression answers the assigned symbol whose definition it cleared.
    ZCalcSymbol* SetExpression(ZCalcExpression* expression, bool userAction);
    void ReleaseExpression(bool detachSource, bool userAction);
    void Reset(bool forgetSource);

    // Texts.
    void InvalidateTexts();
    void NotifyTextChanged();
    int RenderText(QString& out, int options) const;

    // Events.
    void RaiseMorphed(const QUuid& oldId, int kind);
    void RaiseChanged(bool userAction);

    // Checking and binding.
    void RebindSymbol(ZCalcSymbol* symbol, bool keepBinding, bool userAction, bool recheck);
    bool ApplySettings(const ZCalcExpressionSettings& settings, bool userAction, bool& valueChanged);
    bool RecomputeImmediateValue(bool recalculateSource);
    void ApplyCheckResult(const ZCalcCheckResult& previous);
    bool AttachToDataSource(ZCalcChecker* checker, bool recalculate);
    bool CreateDataSource();
    bool Check(ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, ZCalcSymbolList* inputsOut, bool evaluate);
    bool Check(ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, bool evaluate);
    int RecheckState(bool markNodes);
    bool SetSourceCalculationOption(int value);
    void SetState(int state);
    void SetStateWithChar(int state, QChar c);

    // Queries; null, false or the null id without a working expression.
    ZCalcExpression* GetWorkingExpression() const { return mExpression; }
    ASTNode* GetTree() const;
    const ZCalcCheckResult* GetCheckResult() const;
    ZCalcSymbolList* GetSymbolSet() const;
    ZCalcSymbol* GetAssignedSymbol(bool includeBad) const;
    bool HasWorkingTree() const;
    bool IsBadAssignmentOf(const ZCalcSymbol* symbol) const;
    bool IsUnassignedFormula() const;
    bool ReferencesSymbol(const ZCalcSymbol* symbol) const;
    void GetSymbols(ZCalcSymbolList& symbols) const;
    bool ShowTree(ICalcTreeView& view) const;
    // Another tree without any other change; answers the previous one.
    ASTNode* SwapTree(ASTNode* tree);

    // One "Expression" element, with the scope's serialization context open.
    void Save(QDomElement& element, ZCalcScopeSerializationContext& context) const;
    void Load(const QDomElement& element, ZCalcScopeSerializationContext& context);

private:
    QString RenderWith(int options, bool directionMarks) const;
    // The MathML form of the line for its source: a table row (0x1000), the value behind it (0x2000).
    QString RenderDisplay(int options) const;
    void RaiseExpressionChanged(int change, bool valueChanged, bool userAction);
    // Deletes the expression once no calculation of its source (else the given one) evaluates it.
    static void DisposeExpression(ZCalcExpression* expression, const QUuid& sourceId = QUuid());

    ZCalcScopeContainer* mContainer;
    ZCalcExpression* mExpression = nullptr;
    QString mPlainText;
    QString mHtmlText;
    QString mDisplayText;
    int mUseCount = 0;
    int mLinkIndex;
};
