#pragma once
#include "calculator/expressions/ZCalcBaseExpression.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"
#include "calculator/tree/ZCalcNodeList.h"

#include <QList>
#include <QString>

struct ZCalcChecker;
class ZCalcInternalExpression;
namespace ZCalculationSupport {
class ICalculationExpression;
}
struct ZCalcSymbol;
class ZCalcSymbolList;

// One formula of the calculator: the tree the parser front end built, the outcome of its checks, the
// settings it was parsed under, the data inputs the last check found and the symbols a formula that
// assigns nothing reads. It owns its tree. Deleting it removes its data source from the repository
// unless the source was detached first. Main thread only.
class ZCalcExpression : public ZCalcBaseExpression
{
public:
    ZCalcExpression();
    ZCalcExpression(
        const ZCalcExpressionSettings& settings, ASTNode* tree, const ZCalcCheckResult& checkResult);
    // As the above, and bound to the data source kept under id.
    ZCalcExpression(const ZCalcExpressionSettings& settings, ASTNode* tree,
        const ZCalcCheckResult& checkResult, const QUuid& id);
    ZCalcExpression(const ZCalcExpressionSettings& settings, ASTNode* tree, int state);
    ~ZCalcExpression() override;

    // Full rebuild after the symbols of its scope changed: transforms, internal expressions, bindings,
    // symbol set, and a usable formula handed to its source again.
    void Recompile(ZCalculationSupport::ICalculationExpression* scoped);
    // Runs the checks; with evaluate, a usable formula gets its angle mode, its transforms and, when
    // constant, its value. True only when evaluated to a value.
    bool Check(ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, ZCalcSymbolList* inputsOut, bool evaluate);
    bool Check(ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, bool evaluate)
    {
        return Check(checker, symbolsOut, nullptr, evaluate);
    }
    void AddFlags(quint32 checkBits, quint32 referenceBits);

    const ZCalcCheckResult& GetCheckResult() const { return mCheckResult; }
    void SetCheckResult(const ZCalcCheckResult& result) { mCheckResult = result; }
    const ZCalcExpressionSettings& GetSettings() const { return mSettings; }
    ZCalcExpressionSettings* GetSettingsPointer() { return &mSettings; }
    const ZCalcNodeList& GetDataInputs() const { return mDataInputs; }
    int GetSeriesNodeCount() const { return mSeriesNodeCount; }

    bool HasTree() const { return mTree != nullptr; }
    // The symbols a formula that assigns nothing reads; null when it has none.
    ZCalcSymbolList* GetSymbolSet() const { return mSymbolSet.get(); }
    bool IsModelRange() const;
    bool IsConstant(bool& usable) const;
    bool HasReferencedSymbols() const;
    bool HasReferenceFlags(quint32 mask) const { return (mCheckResult.referenceFlags & mask) == mask; }
    int GetCalculationCategory() const;
    int GetResultKind(bool derive) const;
    ZCalcSymbol* GetAssignedSymbol() const;
    void GetReferencedSymbols(ZCalcSymbolList& out) const;
    bool GetSingleSourceId(QUuid& id) const;

    // Symbols.
    bool RebuildSymbolSet();
    void RebindSymbol(ZCalcSymbol* symbol, bool keepBinding);

    // Values.
    void RecomputeImmediateValue();
    // True when the settings changed; valueChanged when a constant's value moved.
    bool ApplySettings(const ZCalcExpressionSettings& settings, bool userAction, bool& valueChanged);
    void EvaluateWithSourceValue(double& v) override;
    ZCalcTransformBinding* GetTransformBinding() const override;

    // Internal expressions. out gets the inputs the bindings are built from: the data inputs, with a
    // series call below the top level standing for the hidden source that computes it.
    void BuildInternalExpressions(bool topLevel, const ZCalcNodeList& inputs, ZCalcNodeList& out);
    bool CreateInternalExpression(ASTNode* node);
    void DeleteInternalExpressions();
    // Checks again with the series computed by internal expressions read as ready; false when there are
    // none.
    bool RecheckWithInternalExpressions();
    const QList<ZCalcInternalExpression*>& GetInternalExpressions() const { return mInternalExpressions; }
    // Binds to the source again when the check's outcome changed the kind of source it needs.
    void RefreshBindingIfChanged(const ZCalcCheckResult& previous);

    // Bindings: also retargets the unit of the references the old binding served.
    bool SetBinding(int pos, const ZCalcSymbolBinding& binding);
    bool BindInputsToBindings();

    // Data source. The scoped expression is what the source evaluates through (null until a scope
    // places the expression).
    // The assigned name, or the formula as text when it assigns nothing.
    QString GetNameOrText() const;
    // Makes the source (registered with storeSource) and binds the inputs; true when a source exists
    // and it was not stored.
    bool CreateDataSource(bool storeSource, const QUuid& id = QUuid());
    void SetDataSourceId(const QUuid& id, bool restoreIfMissing);
    // Keeps the id only; a loaded line is bound when its scope recalculates.
    void StoreDataSourceId(const QUuid& id) { mDataSourceId = id; }
    void RefreshDataSourceId();
    // Binds to the source already under the stored id; true when one was found.
    bool AttachToDataSource(
        ZCalcChecker* checker, bool recalculate, ZCalculationSupport::ICalculationExpression* scoped);
    void BindToSource(ZCalculationSupport::ICalculationExpression* scoped);
    void DeleteOwnDataSource(bool keepForUndo);
    // An assignment whose formula can no longer be used keeps its formula as text; keepKind keeps the
    // data-parameter kinds of states 48 and 49.
    void MakeBadAssignment(bool keepKind);

    // The new root holds the old tree.
    void WrapTree(ASTNode* root) { mTree = root; }
    // Keeps the data source alive when the expression goes.
    void DetachDataSource();
    // Unties the assigned (or defined) symbol from the tree, which may then outlive the symbol table.
    void ReleaseAssignedSymbol();
    void ReleaseTree();
    void Clear(bool forgetSource);

private:
    // The inputs the bindings are built from: the whole tree's data inputs when series calls read
    // beside other data, else those of the last check.
    ZCalcNodeList ChooseInputs() const;
    // Internal expressions, bindings from their inputs, and the recheck that reads their series.
    void BuildBindings();

    std::unique_ptr<ZCalcSymbolList> mSymbolSet;
    ZCalcCheckResult mCheckResult;
    ZCalcExpressionSettings mSettings;
    ZCalcNodeList mDataInputs;
    int mSeriesNodeCount = 0;
    ASTNode* mSingleSeriesNode = nullptr;
    QList<ZCalcInternalExpression*> mInternalExpressions;
};
