/*
 * Wraps one formula line around an expression it owns, answering most queries from the flags and
 * fields of that expression's last check result, so an answer is as current as the last check.
 * Changes pass through the expression, then drop the cached texts, and several also raise an
 * event; work on source data goes to the bridge or the container. Replacing or releasing an
 * expression first clears the definition its assigned symbol holds, then installs the new pointer,
 * tells the listeners, and deletes the old object only when no calculation of its source is
 * running. A line without an expression is legal, so the methods test for null and answer with a
 * neutral value.
 */
#include "calculator/scopes/ZCalcScopedExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZExpressionChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZImmediateCalculationValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/NumberFormatInference.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/TreeDiagnostics.h"
#include "framework/core/format/ZNumberFormatter.h"

namespace {

// Bits of two different words of the check result. They test checkFlags, except
// ScopedSensorReferenceBit, which tests referenceFlags; its value 0x20000 also lies inside
// ScopedDerivativeBits, so using it on the wrong word would compile and give a wrong answer.
enum : quint32 {
    ScopedModelRangeBit = 0x2,
    ScopedSimpleReferenceBit = 0x4,
    ScopedOpenRangeBit = 0x10,
    ScopedInfiniteRangeBit = 0x20,
    ScopedSeriesCategoryBit = 0x1000,
    ScopedNeighbourBit = 0x2000,
    ScopedSeriesABit = 0x4000,
    ScopedNoSeriesBit = 0x8000,
    ScopedDerivativeBits = 0x30000,
    ScopedWholeSeriesBit = 0x40000,
    ScopedSingleValueBit = 0x80000,
    ScopedDataSetSelectorBit = 0x200000,
    ScopedAllSelectDataSetsBit = 0x400000,
    ScopedAggregateBit = 0x2000000,
    // The aggregate bit, both derivative bits and the whole-series bit together: 0x2000000 +
    // 0x30000 + 0x40000. Comparing the masked flags with the aggregate bit alone demands that bit
    // and forbids the others.
    ScopedRestartMask = 0x2070000,
    ScopedSensorReferenceBit = 0x20000
};

// Accepts a null tree, so callers can test the root before they read its children.
bool IsRootOfKind(const ASTNode* tree, quint32 kind)
{
    return tree && tree->nodeType == kind;
}

} // namespace

// The tree is stored unchecked. Queries that read flags, kind or state describe it only after
// Check or RecheckState has run.
ZCalcScopedExpression::ZCalcScopedExpression(
    ZCalcScopeContainer* container, const ZCalcExpressionSettings& settings, ASTNode* tree)
    : mContainer(container)
    , mExpression(new ZCalcExpression(settings, tree, ZCalcCheckResult::NotChecked))
    , mLinkIndex(-1)
{
}

ZCalcScopedExpression::ZCalcScopedExpression(ZCalcScopeContainer* container, ZCalcExpression* expression)
    : mContainer(container)
    , mExpression(expression)
    , mLinkIndex(-1000000)
{
}

ZCalcScopedExpression::~ZCalcScopedExpression()
{
    delete mExpression;
}

// The callers here pass change 0 for a replaced expression, 2 for a rebound symbol, 3 from
// RaiseChanged and 4 for applied settings. Listeners tell the cases apart by this code.
void ZCalcScopedExpression::RaiseExpressionChanged(int change, bool valueChanged, bool userAction)
{
    if (ExpressionChanged.HandlerCount() == 0)
        return;
    ZExpressionChangedEventArgs args(change, valueChanged, userAction);
    ExpressionChanged.Raise(*this, args);
}

// ICalculationExpression.

bool ZCalcScopedExpression::IsValid(bool)
{
    return mExpression && IsUsableExpressionState(mExpression->GetCheckResult().state);
}

bool ZCalcScopedExpression::IsSimpleReference()
{
    return mExpression && (mExpression->GetCheckResult().checkFlags & ScopedSimpleReferenceBit);
}

// The result says whether the formula is constant, not whether value holds a number: a constant
// whose root has no cached result gives true with a default ZDataValue.
bool ZCalcScopedExpression::GetConstantValue(bool& usable, ZDataValue& value)
{
    if (!mExpression || !mExpression->IsConstant(usable))
        return false;
    const ASTNode* root = mExpression->GetTree();
    // The number is read only when the root is marked as a cached constant. A root with 6 cached
    // gives a set value of 6.
    value = root && root->evalState == ASTNode::CachedConstant ? ZDataValue::MakeSet(root->evalValue.number)
                                                               : ZDataValue();
    return true;
}

// Both outputs are written only when the result is true; otherwise the caller's variables keep
// what they held.
bool ZCalcScopedExpression::GetModelRangeFlags(bool& open, bool& infinite)
{
    if (!mExpression || !mExpression->HasTree())
        return false;
    const quint32 flags = mExpression->GetCheckResult().checkFlags;
    if (!(flags & ScopedModelRangeBit))
        return false;
    open = flags & ScopedOpenRangeBit;
    infinite = flags & ScopedInfiniteRangeBit;
    return true;
}

// Concerns a formula that refers to a model range, where GetModelRangeFlags concerns one that is a
// range itself. The low byte of referenceFlags must be exactly 9 and the two-bit field at bit 19
// must be 1: 0x80009 passes, while 0x100009 has 2 in that field and fails.
bool ZCalcScopedExpression::GetReferencedModelRangeFlags(bool& open, bool& infinite)
{
    if (!mExpression)
        return false;
    const ZCalcCheckResult& result = mExpression->GetCheckResult();
    // One model-range source and nothing else.
    if ((result.referenceFlags & 0xFF) != 9 || ((result.referenceFlags >> 19) & 0x3) != 1)
        return false;
    open = result.checkFlags & ScopedOpenRangeBit;
    infinite = result.checkFlags & ScopedInfiniteRangeBit;
    return true;
}

bool ZCalcScopedExpression::DependsOnSymbols()
{
    if (!mExpression)
        return false;
    const ZCalcCheckResult& result = mExpression->GetCheckResult();
    // Kinds 1 and 4 depend on symbols only if the formula refers to some. Any other non-zero kind
    // counts as dependent without a look at the symbols, and kind 0 must also be in the Usable
    // state.
    if (result.resultKind == 1 || result.resultKind == 4)
        return mExpression->HasReferencedSymbols();
    if (result.resultKind != 0)
        return true;
    return result.state == ZCalcCheckResult::Usable && mExpression->HasReferencedSymbols();
}

// Reaches the same answer as DependsOnSymbols for each kind and state, with the tests in another
// order, so a change to the rule for a kind concerns both methods.
bool ZCalcScopedExpression::IsDataDependent()
{
    if (!mExpression)
        return false;
    const ZCalcCheckResult& result = mExpression->GetCheckResult();
    if (result.resultKind != 0 && result.resultKind != 1 && result.resultKind != 4)
        return true;
    if (result.resultKind == 0 && result.state != ZCalcCheckResult::Usable)
        return false;
    return mExpression->HasReferencedSymbols();
}

bool ZCalcScopedExpression::HasTree()
{
    return HasWorkingTree();
}

// A stored width of 0 means the formula has none; width is then left untouched.
bool ZCalcScopedExpression::GetSmoothWidth(int& width)
{
    if (!mExpression || mExpression->GetCheckResult().smoothWidth == 0)
        return false;
    width = mExpression->GetCheckResult().smoothWidth;
    return true;
}

bool ZCalcScopedExpression::HasDataSetSelectors()
{
    return mExpression && (mExpression->GetCheckResult().checkFlags & ScopedDataSetSelectorBit);
}

bool ZCalcScopedExpression::AllReferencesSelectDataSets()
{
    return mExpression && (mExpression->GetCheckResult().checkFlags & ScopedAllSelectDataSetsBit);
}

bool ZCalcScopedExpression::ReferencesSensorData()
{
    return mExpression && (mExpression->GetCheckResult().referenceFlags & ScopedSensorReferenceBit);
}

// before and after are filled whenever there is an expression, even if the result is false.
// Single-value functions count as whole series, since either bit sets wholeSeries; otherwise a
// derivative or neighbour bit is needed for true.
bool ZCalcScopedExpression::GetPointWindow(bool& wholeSeries, int& before, int& after)
{
    if (!mExpression)
        return false;
    const ZCalcCheckResult& result = mExpression->GetCheckResult();
    before = result.pointsBefore;
    after = result.pointsAfter;
    wholeSeries = (result.checkFlags & (ScopedWholeSeriesBit | ScopedSingleValueBit)) != 0;
    if (wholeSeries)
        return true;
    return (result.checkFlags & (ScopedDerivativeBits | ScopedNeighbourBit)) != 0;
}

bool ZCalcScopedExpression::UsesSingleValueFunctions()
{
    return mExpression && (mExpression->GetCheckResult().checkFlags & ScopedSingleValueBit);
}

// a and b are set from their own bits whatever the result is. The result is true for a
// whole-series formula, or for one with the series category bit as long as ScopedNoSeriesBit does
// not cancel it.
bool ZCalcScopedExpression::GetSeriesFunctionFlags(bool& a, bool& b)
{
    if (!mExpression)
        return false;
    const quint32 flags = mExpression->GetCheckResult().checkFlags;
    a = flags & ScopedSeriesABit;
    b = flags & ScopedNeighbourBit;
    return (flags & ScopedWholeSeriesBit)
        || ((flags & ScopedSeriesCategoryBit) && !(flags & ScopedNoSeriesBit));
}

// Answers only for an aggregate transform without derivative or whole-series parts; other formulas
// give false and leave fromRow alone.
bool ZCalcScopedExpression::GetRestartIndex(const QUuid& runId, int row, int& fromRow)
{
    ZCalcTransformBinding* binding = mExpression ? mExpression->GetTransformBinding() : nullptr;
    // The row must be rejected while it is still signed: cast to quint32, -1 would become
    // 4294967295 and look like a valid row.
    if (!binding || row < 0
        || (mExpression->GetCheckResult().checkFlags & ScopedRestartMask) != ScopedAggregateBit)
        return false;
    return binding->GetRestartIndex(runId, static_cast<quint32>(row), fromRow);
}

bool ZCalcScopedExpression::GetUsesTM()
{
    return mExpression && mExpression->GetSettings().usesTM != 0;
}

// The third part of the range decides the reading. A signed one, such as +0.5 or -2, is a step, so
// byStep is true and count is 0; an unsigned one, such as 10, is a number of points, so step is 0
// and count is 10.
bool ZCalcScopedExpression::GetModelRange(bool& byStep, double& low, double& high, double& step, int& count)
{
    bool open = false;
    bool infinite = false;
    if (!GetModelRangeFlags(open, infinite))
        return false;
    const ASTNode* root = mExpression->GetTree();
    // For an assignment the range is the right-hand side, because the left side holds the assigned
    // symbol.
    const ASTNode* range = IsRootOfKind(root, ASTNode::Assignment) ? root->right.node : root;
    if (!range)
        return false;
    byStep = false;
    const ASTNode* third = range->right.node;
    // A negative step can appear as a unary minus node or as a number node that is already
    // negative. The node type is tested first because left holds a number only in a Number node.
    const bool negative = third && third->nodeType == ASTNode::Number && third->left.number < 0;
    if (third
        && (third->nodeType == ASTNode::UnaryMinus || third->nodeType == ASTNode::UnaryPlus || negative)) {
        byStep = true;
        count = 0;
        ModelRangeBounds(range, low, high, step);
        return true;
    }
    step = 0;
    int points = 0;
    // The type of the last argument selects the overload: an int asks for the number of points,
    // the double above for the step.
    ModelRangeBounds(range, low, high, points);
    count = points;
    return true;
}

bool ZCalcScopedExpression::GetNumberFormat(ZNumberFormatter& formatter)
{
    bool usable = false;
    if (!mExpression || !(mExpression->IsModelRange() || mExpression->IsConstant(usable)))
        return false;
    // The format is inferred into a local formatter that starts at zero decimals, so the caller's
    // formatter stays unchanged when nothing can be inferred.
    ZNumberFormatter inferred;
    inferred.SetFixedDecimals(0);
    if (!InferNumberFormat(mExpression->GetTree(), inferred))
        return false;
    formatter.CopyFormat(inferred);
    return true;
}

QUuid ZCalcScopedExpression::GetDataSourceId()
{
    return mExpression ? mExpression->GetDataSourceIdValue() : QUuid();
}

int ZCalcScopedExpression::GetCalculationCategory()
{
    return mExpression ? mExpression->GetCalculationCategory() : 10;
}

bool ZCalcScopedExpression::HasReferenceFlags(int mask)
{
    return mExpression && mExpression->HasReferenceFlags(static_cast<quint32>(mask));
}

void ZCalcScopedExpression::GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings)
{
    // Cleared before the test for an expression, so a line without one gives an empty list rather
    // than the caller's old entries.
    bindings.clear();
    if (!mExpression)
        return;
    for (const ZCalcSymbolBinding& binding : mExpression->GetBindings())
        bindings.append(binding);
}

// Adds to the list without clearing it, so a caller can gather the dependants of several lines. An
// expression already in the list is not added twice, and ids that lead to no expression are
// skipped.
void ZCalcScopedExpression::CollectDependentExpressions(QList<ICalculationExpression*>& expressions)
{
    int scopeId = -1;
    const int index = GetScopeIndex(scopeId);
    if (index < 0 || !mContainer)
        return;
    QList<QUuid> ids;
    mContainer->CollectDependentSourceIds(index, -1, ids);
    for (const QUuid& id : qAsConst(ids)) {
        ICalculationExpression* dependant = mContainer->GetExpression(mContainer->FindLineById(id));
        if (dependant && !expressions.contains(dependant))
            expressions.append(dependant);
    }
}

void ZCalcScopedExpression::SetIndependentInput(int pos, const QUuid& sourceId, int column)
{
    if (mExpression)
        mExpression->SetIndependentInput(pos, sourceId, column);
}

void ZCalcScopedExpression::ClearIndependentInput(int pos, const QUuid& sourceId, int column)
{
    if (mExpression)
        mExpression->ClearIndependentInput(pos, sourceId, column);
}

void ZCalcScopedExpression::ReplaceDataSetId(
    int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId)
{
    if (mExpression)
        mExpression->ReplaceDataSetId(pos, sourceId, oldId, newId);
}

void ZCalcScopedExpression::SetColumns(const QList<ZCalcSymbolBinding>& bindings)
{
    if (mExpression)
        mExpression->SetColumns(bindings.toVector());
}

// NotifyChanged follows only the end of an edit, after EndDataSourceEdit has closed it. Beginning
// an edit sends no notification.
void ZCalcScopedExpression::SetDataSourceEditing(const QUuid& sourceId, bool begin)
{
    if (!mContainer)
        return;
    if (begin) {
        mContainer->BeginDataSourceEdit(sourceId);
        return;
    }
    mContainer->EndDataSourceEdit(sourceId);
    mContainer->NotifyChanged();
}

// Works only if the binding at pos still names this source and still has oldUnit; otherwise the
// request is ignored. Going from unit 4 to 7 with currentUnit 4 updates the binding, the texts and
// the line's changed mark but starts no recalculation, because that needs currentUnit to differ
// from oldUnit.
void ZCalcScopedExpression::ChangeUnitCode(
    int pos, const QUuid& sourceId, int currentUnit, int oldUnit, int newUnit)
{
    ZCalcSymbolBinding binding;
    if (!mExpression || !mExpression->GetBinding(pos, binding) || binding.sourceId != sourceId
        || binding.unitCode != oldUnit)
        return;
    binding.unitCode = newUnit;
    // GetBinding filled a local copy, so the new unit takes effect only when SetBinding accepts
    // it. If it does not, neither the texts nor the line are touched.
    if (!mExpression->SetBinding(pos, binding))
        return;
    InvalidateTexts();
    int scopeId = -1;
    const int index = GetScopeIndex(scopeId);
    if (mContainer && index >= 0)
        mContainer->MarkLineChanged(index, true);
    const QUuid id = mExpression->GetDataSourceIdValue();
    // Within an edit of a source this line depends on, the edit's end recalculates it.
    if (currentUnit != oldUnit && !(mContainer && mContainer->IsEditedDependency(id, true)))
        DataSourceBridge::RecalculateSource(id);
}

// True means that the state number changed. A recheck that alters other parts of the result but
// ends in the same state gives false.
bool ZCalcScopedExpression::Recheck()
{
    if (!mExpression)
        return false;
    // Read as a number before the check, because RecheckState overwrites the result it comes from.
    const int before = mExpression->GetCheckResult().state;
    return RecheckState(false) != before;
}

// Status 3 is the answer of all three evaluation methods when the line has no expression; the
// output values are then not written.
int ZCalcScopedExpression::EvaluateAtValue(ZDataValue x, ZDataValue& y)
{
    return mExpression ? mExpression->EvaluateAtValue(x, y) : 3;
}

int ZCalcScopedExpression::EvaluateWithParameters(
    ZDataValue x, const std::vector<double>* parameters, ZDataValue& y)
{
    return mExpression ? mExpression->EvaluateWithParameters(x, parameters, y) : 3;
}

int ZCalcScopedExpression::EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
    const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2])
{
    return mExpression ? mExpression->EvaluateAtIndex(runId, index, reader, rows, indexAsValue, result) : 3;
}

// ICalculationExpressionAccess.

int ZCalcScopedExpression::GetScopeIndex(int& scopeId)
{
    scopeId = mContainer ? mContainer->GetScopeId() : -1;
    return mContainer ? mContainer->IndexOfLine(this) : -1;
}

ZCalcExpressionSettings* ZCalcScopedExpression::GetSettings()
{
    return mExpression ? mExpression->GetSettingsPointer() : nullptr;
}

int ZCalcScopedExpression::GetResultKind()
{
    return mExpression ? mExpression->GetCheckResult().resultKind : 0;
}

int ZCalcScopedExpression::GetState()
{
    return mExpression ? mExpression->GetCheckResult().state : int(ZCalcCheckResult::NotChecked);
}

double ZCalcScopedExpression::GetImmediateValue()
{
    return mExpression ? mExpression->GetCheckResult().value : 0.0;
}

QChar ZCalcScopedExpression::GetErrorChar()
{
    const QString text = GetErrorCharText();
    return text.isEmpty() ? QChar() : text.at(0);
}

QString ZCalcScopedExpression::GetErrorCharText()
{
    return mExpression ? mExpression->GetCheckResult().errorChar : QString();
}

// In states 5 to 15 the error text carries the function id as a character code, so a stored 'A'
// gives 65. Outside that range, or with an empty text, there is no id and functionId is left
// alone.
bool ZCalcScopedExpression::GetFailingFunctionId(int& functionId)
{
    const int state = GetState();
    if (!mExpression || state < 5 || state > 15 || GetErrorCharText().isEmpty())
        return false;
    functionId = GetErrorChar().unicode();
    return true;
}

// Looks through an assignment and then any number of enclosing parentheses, so y = ((f(x)))
// answers the id of f. A formula such as f(x) + 1 has an operator outermost and gives false.
bool ZCalcScopedExpression::GetOuterFunctionId(int& functionId)
{
    const ASTNode* root = mExpression ? mExpression->GetTree() : nullptr;
    const ASTNode* formula = IsRootOfKind(root, ASTNode::Assignment) ? root->right.node : root;
    while (formula && formula->nodeType == ASTNode::Parens)
        formula = formula->left.node;
    if (formula && formula->nodeType == ASTNode::FunctionCall && formula->left.symbol) {
        functionId = formula->left.symbol->ftype;
        return true;
    }
    // A transform node has a binding in place of a function symbol, so the id comes from there.
    if (formula && formula->nodeType == ASTNode::Xform && formula->left.binding) {
        functionId = formula->left.binding->FunctionId();
        return true;
    }
    return false;
}

// Replacing and releasing.

ZCalcSymbol* ZCalcScopedExpression::SetExpression(ZCalcExpression* expression, bool userAction)
{
    // Takes ownership of the new expression, which may be null but must not be the one already
    // held, since the old one is disposed of below.
    ZCalcSymbol* cleared = nullptr;
    ZCalcExpression* old = mExpression;
    // Only a proper assignment in a usable state has its symbol's definition cleared. A bad
    // assignment leaves the symbol as it is, as the definition may belong to another line.
    if (old && IsRootOfKind(old->GetTree(), ASTNode::Assignment)
        && IsUsableExpressionState(old->GetCheckResult().state)) {
        cleared = old->GetTree()->left.symbol;
        if (cleared)
            cleared->definition = nullptr;
    }
    // Installed before the event, so that listeners asking this line see the new expression; the
    // old one is disposed of only after they return.
    mExpression = expression;
    RaiseExpressionChanged(0, false, userAction);
    // A replaced expression was detached from its source; the line's calculation keeps it.
    DisposeExpression(old, expression ? expression->GetDataSourceIdValue() : QUuid());
    InvalidateTexts();
    return cleared;
}

// With detachSource the data source outlives the expression; without it, deleting the expression
// removes the source too.
void ZCalcScopedExpression::ReleaseExpression(bool detachSource, bool userAction)
{
    ZCalcExpression* old = mExpression;
    // Taken before the detaching below, because the removal event and DisposeExpression still need
    // the id afterwards.
    const QUuid id = old ? old->GetDataSourceIdValue() : QUuid();
    if (old && detachSource) {
        old->BindToSource(nullptr);
        old->DetachDataSource();
    }
    if (old && IsRootOfKind(old->GetTree(), ASTNode::Assignment)
        && IsUsableExpressionState(old->GetCheckResult().state) && old->GetTree()->left.symbol)
        old->GetTree()->left.symbol->definition = nullptr;
    // Already null when the event is raised, so a listener finds an empty line and must take the
    // source id from the arguments.
    mExpression = nullptr;
    if (ExpressionRemoved.HandlerCount() > 0) {
        ZExpressionRemovedEventArgs args(id, mContainer ? mContainer->GetScopeId() : -1, userAction);
        ExpressionRemoved.Raise(*this, args);
    }
    DisposeExpression(old, id);
    InvalidateTexts();
}

// Takes over the expression; the caller must not use the pointer afterwards. The given sourceId
// serves only when the expression has no id of its own, as after detaching.
void ZCalcScopedExpression::DisposeExpression(ZCalcExpression* expression, const QUuid& sourceId)
{
    if (!expression)
        return;
    // A calculation stopped inside a row may still be evaluating it; the symbols may go before it.
    const QUuid own = expression->GetDataSourceIdValue();
    const QUuid id = own.isNull() ? sourceId : own;
    // Done at once and not inside the deferred delete, because by then the assigned symbol may no
    // longer exist.
    expression->ReleaseAssignedSymbol();
    DataSourceBridge::RunWhenCalculationEnds(id, [expression] { delete expression; });
}

void ZCalcScopedExpression::Reset(bool forgetSource)
{
    if (mExpression)
        mExpression->Clear(forgetSource);
    InvalidateTexts();
}

// Events.

void ZCalcScopedExpression::RaiseMorphed(const QUuid& oldId, int kind)
{
    if (ExpressionMorphed.HandlerCount() == 0)
        return;
    // The id must already have changed when this is called: the old one is passed in, while the
    // new one is read from the expression.
    ZExpressionMorphedEventArgs args(oldId, GetDataSourceId(), kind == 3);
    ExpressionMorphed.Raise(*this, args);
}

void ZCalcScopedExpression::RaiseChanged(bool userAction)
{
    RaiseExpressionChanged(3, false, userAction);
}

// Checking and binding.

void ZCalcScopedExpression::RebindSymbol(ZCalcSymbol* symbol, bool keepBinding, bool userAction, bool recheck)
{
    if (!mExpression)
        return;
    mExpression->RebindSymbol(symbol, keepBinding);
    InvalidateTexts();
    if (recheck) {
        // The recheck runs before the event, so listeners read a result that matches the new
        // binding.
        ZCalcChecker checker;
        InitChecker(checker);
        mExpression->Check(checker, nullptr, false);
    }
    RaiseExpressionChanged(2, false, userAction);
}

bool ZCalcScopedExpression::ApplySettings(
    const ZCalcExpressionSettings& settings, bool userAction, bool& valueChanged)
{
    // When the expression reports that nothing was applied, the cached texts stay and no event is
    // raised.
    if (!mExpression || !mExpression->ApplySettings(settings, userAction, valueChanged))
        return false;
    InvalidateTexts();
    RaiseExpressionChanged(4, valueChanged, userAction);
    return true;
}

// Either asks the source to recalculate, or computes the immediate value here and reports the old
// and new values. The result is false on both paths, so it does not tell whether anything changed.
bool ZCalcScopedExpression::RecomputeImmediateValue(bool recalculateSource)
{
    if (!mExpression)
        return false;
    if (recalculateSource) {
        const QUuid id = mExpression->GetDataSourceIdValue();
        const int kind = mExpression->GetCheckResult().resultKind;
        if (!id.isNull()) {
            // Result kinds 3 and 6 are recalculated as model ranges and the rest as ordinary
            // sources. Without a source id nothing is requested.
            if (kind == 3 || kind == 6)
                DataSourceBridge::RecalculateModelRange(id);
            else
                DataSourceBridge::RecalculateSource(id);
        }
        return false;
    }
    // Saved first because the recomputation overwrites it. The event follows even if both values
    // are equal, so listeners must compare them if they care.
    const double before = mExpression->GetCheckResult().value;
    mExpression->RecomputeImmediateValue();
    if (ImmediateValueChanged.HandlerCount() > 0) {
        ZImmediateCalculationValueChangedEventArgs args(
            ZDataValue::MakeSet(before), ZDataValue::MakeSet(mExpression->GetCheckResult().value));
        ImmediateValueChanged.Raise(*this, args);
    }
    return false;
}

// previous is the result from before the check; the expression compares it with the current one to
// decide whether to refresh its binding. BindToSource then makes this line the one the source
// refers to, the counterpart of the null passed in ReleaseExpression.
void ZCalcScopedExpression::ApplyCheckResult(const ZCalcCheckResult& previous)
{
    if (!mExpression)
        return;
    mExpression->RefreshBindingIfChanged(previous);
    InvalidateTexts();
    mExpression->BindToSource(this);
}

bool ZCalcScopedExpression::AttachToDataSource(ZCalcChecker* checker, bool recalculate)
{
    return mExpression && mExpression->AttachToDataSource(checker, recalculate, this);
}

bool ZCalcScopedExpression::CreateDataSource()
{
    if (!mExpression || !mExpression->HasTree())
        return false;
    mExpression->CreateDataSource(false);
    // Success is judged by the id, as an expression without a source has the null id.
    return !mExpression->GetDataSourceIdValue().isNull();
}

bool ZCalcScopedExpression::Check(
    ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, ZCalcSymbolList* inputsOut, bool evaluate)
{
    return mExpression && mExpression->Check(checker, symbolsOut, inputsOut, evaluate);
}

bool ZCalcScopedExpression::Check(ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, bool evaluate)
{
    return mExpression && mExpression->Check(checker, symbolsOut, evaluate);
}

int ZCalcScopedExpression::RecheckState(bool markNodes)
{
    if (!mExpression)
        return ZCalcCheckResult::NotChecked;
    ZCalcChecker checker;
    InitChecker(checker);
    // Set after InitChecker, so the caller's choice stands whatever the set-up does.
    checker.markNodes = markNodes ? 1 : 0;
    mExpression->Check(checker, nullptr, false);
    return mExpression->GetCheckResult().state;
}

bool ZCalcScopedExpression::SetSourceCalculationOption(int value)
{
    if (!mExpression)
        return false;
    DataSourceBridge::SetCalculationOption(value, mExpression->GetDataSourceIdValue());
    return true;
}

// Changes a copy of the result and stores it back, so the other fields survive. That includes
// errorChar: after SetStateWithChar(5, 'A'), SetState(7) still leaves 'A' for GetFailingFunctionId
// to read.
void ZCalcScopedExpression::SetState(int state)
{
    if (!mExpression)
        return;
    ZCalcCheckResult result = mExpression->GetCheckResult();
    result.state = state;
    mExpression->SetCheckResult(result);
}

void ZCalcScopedExpression::SetStateWithChar(int state, QChar c)
{
    if (!mExpression)
        return;
    ZCalcCheckResult result = mExpression->GetCheckResult();
    result.state = state;
    // A string made from a QChar has length 1 even for the null character, so the error text is
    // never empty after this call.
    result.errorChar = QString(c);
    mExpression->SetCheckResult(result);
}

// Queries.

ASTNode* ZCalcScopedExpression::GetTree() const
{
    return mExpression ? mExpression->GetTree() : nullptr;
}

const ZCalcCheckResult* ZCalcScopedExpression::GetCheckResult() const
{
    return mExpression ? &mExpression->GetCheckResult() : nullptr;
}

ZCalcSymbolList* ZCalcScopedExpression::GetSymbolSet() const
{
    return mExpression ? mExpression->GetSymbolSet() : nullptr;
}

// includeBad also accepts the target of a bad assignment, a symbol this line names but does not
// define. The overload without arguments passes true, so callers that need the defining line must
// pass false.
ZCalcSymbol* ZCalcScopedExpression::GetAssignedSymbol(bool includeBad) const
{
    const ASTNode* root = GetTree();
    if (IsRootOfKind(root, ASTNode::Assignment) || (includeBad && IsRootOfKind(root, ASTNode::BadAssignment)))
        return root->left.symbol;
    return nullptr;
}

bool ZCalcScopedExpression::HasWorkingTree() const
{
    return GetTree() != nullptr;
}

bool ZCalcScopedExpression::IsBadAssignmentOf(const ZCalcSymbol* symbol) const
{
    const ASTNode* root = GetTree();
    return IsRootOfKind(root, ASTNode::BadAssignment) && root->left.symbol == symbol;
}

// A bad assignment counts as unassigned here, since only a proper Assignment root is excluded. The
// expression must also have a symbol set.
bool ZCalcScopedExpression::IsUnassignedFormula() const
{
    const ASTNode* root = GetTree();
    return root && root->nodeType != ASTNode::Assignment && GetSymbolSet();
}

// Looks in two places: the reference list of the assigned symbol, bad assignments included, and
// then the expression's own symbol set. A hit in either is enough.
bool ZCalcScopedExpression::ReferencesSymbol(const ZCalcSymbol* symbol) const
{
    if (!symbol)
        return false;
    if (const ZCalcSymbol* assigned = GetAssignedSymbol(true)) {
        for (const ZCalcSymbolRef* link = assigned->references; link; link = link->next) {
            if (link->symbol == symbol)
                return true;
        }
    }
    const ZCalcSymbolList* set = GetSymbolSet();
    return set && set->Contains(symbol);
}

void ZCalcScopedExpression::GetSymbols(ZCalcSymbolList& symbols) const
{
    CollectSymbols(GetTree(), symbols);
}

bool ZCalcScopedExpression::ShowTree(ICalcTreeView& view) const
{
    if (!GetTree())
        return false;
    ShowTreeInView(GetTree(), view);
    return true;
}

// A second call with the returned tree puts the old one back. Without an expression the given tree
// is not taken and stays with the caller, so null can mean that or that there was no tree before.
ASTNode* ZCalcScopedExpression::SwapTree(ASTNode* tree)
{
    if (!mExpression)
        return nullptr;
    ASTNode* previous = mExpression->GetTree();
    mExpression->WrapTree(tree);
    return previous;
}
