/*
 * Ties a formula's syntax tree to its check outcome, its immediate value and the symbols it reads.
 * A check walks the tree, stores the outcome, builds the series transforms and evaluates a
 * constant; the queries then answer from the stored flags and state. Referenced symbols live on
 * the assigned symbol for an assignment and in the expression's own set otherwise. The input list,
 * the single series node and the internal expressions point into the tree, so they are dropped
 * together with it. Immediate values need the angle mode, which the check provides once the
 * formula proves usable.
 */
#include "calculator/expressions/ZCalcExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/Evaluator.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/expressions/ZCalcInternalExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"

#include <cmath>
#include <limits>

namespace {

// Those used below are tested against checkFlags; referenceFlags is tested with literal masks
// instead, so the two sets of bits must not be mixed.
enum : quint32 {
    AssignmentFlag = 0x1,
    ModelRangeFlag = 0x2,
    AngleFunctionFlag = 0x8,
    SeriesFunctionFlag = 0x100,
    ReferencedSourceFlag = 0x40,
    AllSelectDataSetsFlag = 0x400000
};

// Stands for "no value" wherever an evaluation leaves its result unset.
constexpr double ExpressionNaN = std::numeric_limits<double>::quiet_NaN();

// The low byte of the reference flags is non-zero as soon as the formula reads data; the higher
// bits alone do not count.
bool ReadsDataDirectly(const ZCalcCheckResult& result)
{
    return (result.referenceFlags & 0xFFu) != 0;
}

// NaN equals nothing here, not even another NaN, so a formula that stays without a value still
// counts as changed.
bool SameValue(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

// Ignores the evaluation's status: an unset y becomes NaN, and a set one is returned whatever the
// status says.
double ConstantOf(const quint8* angleMode, ASTNode* tree)
{
    ZCalcEvaluationResult evaluation;
    EvaluateConstant(angleMode, evaluation, tree);
    if (evaluation.mY.IsUnset())
        return ExpressionNaN;
    return evaluation.mY.GetValue();
}

} // namespace

ZCalcExpression::ZCalcExpression()
{
    mCheckResult.state = ZCalcCheckResult::NoTree;
}

// Takes over the tree, which ReleaseTree frees later. Without a tree the state handed in is
// overruled, so a copied result cannot claim a usable formula.
ZCalcExpression::ZCalcExpression(
    const ZCalcExpressionSettings& settings, ASTNode* tree, const ZCalcCheckResult& checkResult)
    : mCheckResult(checkResult)
    , mSettings(settings)
{
    mTree = tree;
    if (!tree)
        mCheckResult.state = ZCalcCheckResult::NoTree;
}

// The tree and the check outcome are already in place when the source is bound, because the
// delegated constructor runs first.
ZCalcExpression::ZCalcExpression(const ZCalcExpressionSettings& settings, ASTNode* tree,
    const ZCalcCheckResult& checkResult, const QUuid& id)
    : ZCalcExpression(settings, tree, checkResult)
{
    SetDataSourceId(id, false);
}

ZCalcExpression::ZCalcExpression(const ZCalcExpressionSettings& settings, ASTNode* tree, int state)
    : mSettings(settings)
{
    mTree = tree;
    ResetCheckResult(mCheckResult);
    mCheckResult.state = tree ? state : int(ZCalcCheckResult::NoTree);
}

// The stored id decides whether a source is deleted, not the pointer, so an id that was merely
// stored counts too. The source goes while the tree still exists.
ZCalcExpression::~ZCalcExpression()
{
    mDataSource = nullptr;
    if (!mDataSourceId.isNull())
        DataSourceBridge::DeleteDataSource(mDataSourceId, true);
    ReleaseTree();
}

// The input list and the single series node belong to the previous check, so they are emptied
// before the tree is walked again. A false answer does not mean a bad formula: one that reads data
// is never evaluated here, so callers must look at the state to tell the cases apart.
bool ZCalcExpression::Check(
    ZCalcChecker& checker, ZCalcSymbolList* symbolsOut, ZCalcSymbolList* inputsOut, bool evaluate)
{
    ClearNodeList(mDataInputs);
    mSingleSeriesNode = nullptr;
    if (mTree)
        mTree->evalState = ASTNode::NothingCached;
    ZCalcNodeList seriesCalls;
    CheckExpression(checker, mTree, &mDataInputs, &seriesCalls, nullptr, symbolsOut);
    // Filled before the usability test, so the caller learns the inputs of a formula that failed
    // its checks as well.
    if (inputsOut) {
        for (ASTNode* input : qAsConst(mDataInputs)) {
            if (input->nodeType == ASTNode::MeasRef && input->left.symbol)
                inputsOut->Append(input->left.symbol);
        }
    }
    ExportCheckResult(checker, mCheckResult);
    if (!evaluate || !IsUsableExpressionState(mCheckResult.state))
        return false;
    // Must come before the evaluation below, which reads the angle mode through this pointer.
    EnsureAngleFlag(mSettings.usesDeg != 0);
    mSeriesNodeCount = seriesCalls.isEmpty() ? 0 : BuildTransforms(mCheckResult.resultKind, seriesCalls);
    bool evaluated = false;
    // Parsed marks a formula that can be evaluated without data. Statuses 0 and 2 count as
    // evaluated; the value is stored for other statuses too, as NaN when y is unset.
    if (mCheckResult.state == ZCalcCheckResult::Parsed) {
        ZCalcEvaluationResult evaluation;
        EvaluateConstant(mAngleFlag.get(), evaluation, mTree);
        evaluated = evaluation.mStatus == 0 || evaluation.mStatus == 2;
        mCheckResult.value = evaluation.mY.IsUnset() ? ExpressionNaN : evaluation.mY.GetValue();
    }
    // Both counts must be one: with several calls in the list, the first need not be the one that
    // was counted.
    if (mSeriesNodeCount == 1 && seriesCalls.size() == 1)
        mSingleSeriesNode = seriesCalls.first();
    return evaluated;
}

void ZCalcExpression::AddFlags(quint32 checkBits, quint32 referenceBits)
{
    mCheckResult.checkFlags |= checkBits;
    mCheckResult.referenceFlags |= referenceBits;
}

bool ZCalcExpression::IsModelRange() const
{
    return mTree && (mCheckResult.checkFlags & ModelRangeFlag);
}

// usable is written only when the answer is true, so the caller must initialise it. A formula can
// be constant and still unusable, for instance after a failed check.
bool ZCalcExpression::IsConstant(bool& usable) const
{
    if (!mTree || ReadsDataDirectly(mCheckResult)
        || (mCheckResult.checkFlags & (ModelRangeFlag | SeriesFunctionFlag)))
        return false;
    usable = IsUsableExpressionState(mCheckResult.state);
    return true;
}

// A function definition also keeps a symbol on its left, but it assigns no value and answers null.
ZCalcSymbol* ZCalcExpression::GetAssignedSymbol() const
{
    if (mTree && (mTree->nodeType == ASTNode::Assignment || mTree->nodeType == ASTNode::BadAssignment))
        return mTree->left.symbol;
    return nullptr;
}

bool ZCalcExpression::HasReferencedSymbols() const
{
    if (mSymbolSet && !mSymbolSet->IsEmpty())
        return true;
    return mTree && mTree->nodeType == ASTNode::Assignment && mTree->left.symbol
        && mTree->left.symbol->references;
}

// The own set wins when there is one. A bad assignment is served by that set too, since its
// symbol's reference list is used for proper assignments alone.
void ZCalcExpression::GetReferencedSymbols(ZCalcSymbolList& out) const
{
    out.Clear();
    if (mSymbolSet) {
        out.AppendAll(*mSymbolSet);
        return;
    }
    ZCalcSymbol* assigned = mTree && mTree->nodeType == ASTNode::Assignment ? mTree->left.symbol : nullptr;
    for (const ZCalcSymbolRef* cell = assigned ? assigned->references : nullptr; cell; cell = cell->next)
        out.Append(cell->symbol);
}

// Symbols that are not data sources are skipped, so one source beside two plain constants still
// gives that source's id. A second source symbol ends the search with false, and id is then left
// untouched.
bool ZCalcExpression::GetSingleSourceId(QUuid& id) const
{
    ZCalcSymbolList symbols;
    GetReferencedSymbols(symbols);
    const ZCalcSymbol* found = nullptr;
    for (int i = 0; i < symbols.Size(); ++i) {
        const ZCalcSymbol* symbol = symbols.At(i);
        if (!symbol || !IsDataSourceSymbolType(symbol->stype))
            continue;
        if (found)
            return false;
        found = symbol;
    }
    if (found)
        id = found->id;
    return found != nullptr;
}

// The tests run from the most specific to the most general, so their order decides. References of
// 0x80009 give 3 unless the model range flag is set, while 0x180009 fails that test because both
// middle bits are set.
int ZCalcExpression::GetCalculationCategory() const
{
    const quint32 references = mCheckResult.referenceFlags;
    const quint32 flags = mCheckResult.checkFlags;
    if ((references & 0xFFu) == 0)
        return 4;
    if (flags & ModelRangeFlag)
        return 7;
    if ((references & 0xFFu) == 9 && (references & 0x180000u) == 0x80000u)
        return 3;
    if (flags & ReferencedSourceFlag)
        return 1;
    if (!(references & 0x800000u))
        return (references & 0x40000u) ? 7 : 10;
    // Asks whether a bit of 0x0E0000 accompanies 0x800000. With the flag set, references of
    // 0x820001 give 10 and 0x800001 gives 2; without the flag both give 2.
    return (flags & AllSelectDataSetsFlag) && (references & 0x8E0000u) != 0x800000u ? 10 : 2;
}

// A kind stored by the check comes first; otherwise it is derived from the type of the bound
// source, and 0 means there was none to ask. A source of type 500 gives 4 for an assignment and 1
// for a bad one, whereas the parameter types treat both alike.
int ZCalcExpression::GetResultKind(bool derive) const
{
    if (mCheckResult.resultKind != 0 || !derive)
        return mCheckResult.resultKind;
    qint32 type = 0;
    if (!mDataSource || !DataSourceBridge::GetSourceType(mDataSourceId, type))
        return 0;
    const bool assign = mTree && mTree->nodeType == ASTNode::Assignment;
    const bool bad = mTree && mTree->nodeType == ASTNode::BadAssignment;
    if (type < 1000 || type > 1017)
        return assign ? 4 : 1;
    if (type == DataSourceBridge::ModelRangeType)
        return assign ? 6 : 3;
    if (type == 1014 || type == DataSourceBridge::RunParameterCalculationType)
        return assign || bad ? 9 : 7;
    if (type != 1015 && type != DataSourceBridge::TrialParameterCalculationType)
        return assign ? 5 : 2;
    return assign || bad ? 10 : 8;
}

// True only when the expression now holds a set of its own. An assignment answers false even if
// its symbol's references were just replaced.
bool ZCalcExpression::RebuildSymbolSet()
{
    mSymbolSet.reset();
    if (!mTree)
        return false;
    // Walks the right side alone, so the assigned name is not taken for a symbol the formula
    // reads.
    if (mTree->nodeType == ASTNode::Assignment && mTree->left.symbol) {
        ZCalcSymbol* assigned = mTree->left.symbol;
        assigned->definition = mTree;
        ZCalcSymbolList referenced;
        ForEachReferencedSymbol(referenced, mTree->right.node);
        if (!referenced.MatchesReferenceList(assigned->references)) {
            // The new list is in place before the old cells are freed, so the symbol never points
            // at freed memory.
            ZCalcSymbolRef* old = assigned->references;
            assigned->references = referenced.ToReferenceList();
            FreeReferenceList(old);
        }
        return false;
    }
    auto referenced = std::make_unique<ZCalcSymbolList>();
    ForEachReferencedSymbol(*referenced, mTree);
    if (referenced->IsEmpty())
        return false;
    mSymbolSet = std::move(referenced);
    return true;
}

// The kind is reset because it may have depended on the symbol. A lost data source symbol makes
// the formula unusable and its nodes are marked as errors; other symbols are kept as text, and
// keepBinding has no effect on them.
void ZCalcExpression::RebindSymbol(ZCalcSymbol* symbol, bool keepBinding)
{
    mCheckResult.state = ZCalcCheckResult::Usable;
    mCheckResult.resultKind = 0;
    if (!symbol || !mTree)
        return;
    if (symbol->scope == ZCalcSymbol::DataSourceScope) {
        mCheckResult.state = ZCalcCheckResult::SymbolGone;
        UnbindSymbol(mTree, symbol, ASTNode::CheckError, !keepBinding);
    } else {
        UnbindSymbol(mTree, symbol, ASTNode::KeptAsText, false);
    }
}

// Does nothing until an angle mode exists.
void ZCalcExpression::RecomputeImmediateValue()
{
    if (!mAngleFlag || !mTree)
        return;
    // A constant it names may have a new value since its parts were cached.
    InvalidateNamedConstants(mTree);
    const double value = ConstantOf(mAngleFlag.get(), mTree);
    if (SameValue(value, mCheckResult.value))
        return;
    mCheckResult.value = value;
    // The assigned symbol holds its own copy of the value, which must follow the stored one.
    if (mTree->nodeType == ASTNode::Assignment && mTree->left.symbol)
        mTree->left.symbol->value = value;
}

// A new angle mode is always stored but reported only if the formula uses an angle function. For
// sin(90), switching from radians to degrees moves the value from about 0.894 to 1, so both the
// answer and valueChanged are true.
bool ZCalcExpression::ApplySettings(
    const ZCalcExpressionSettings& settings, bool userAction, bool& valueChanged)
{
    valueChanged = false;
    bool changed = false;
    bool valueMayChange = false;
    if (settings.usesDeg != mSettings.usesDeg) {
        mSettings.usesDeg = settings.usesDeg;
        if (mCheckResult.checkFlags & AngleFunctionFlag) {
            valueMayChange = true;
            if (mAngleFlag) {
                // Cached parts were computed under the old mode and would otherwise be reused by
                // the evaluation below.
                InvalidateConstants(mTree);
                *mAngleFlag = settings.usesDeg ? 1 : 0;
                const bool constant = !ReadsDataDirectly(mCheckResult)
                    && !(mCheckResult.checkFlags & (ModelRangeFlag | SeriesFunctionFlag));
                if (constant && mTree) {
                    const double value = ConstantOf(mAngleFlag.get(), mTree);
                    if (!SameValue(value, mCheckResult.value)) {
                        mCheckResult.value = value;
                        valueChanged = true;
                    }
                }
            }
            changed = true;
        }
    }
    if (settings.usesTM != mSettings.usesTM) {
        mSettings.usesTM = settings.usesTM;
        changed = true;
    }
    // Runs even when nothing changed here, so the internal expressions end up with the same mode
    // as their owner.
    for (ZCalcInternalExpression* internal : qAsConst(mInternalExpressions))
        internal->ApplyAngleMode(mSettings.usesDeg != 0, valueMayChange, userAction);
    return changed;
}

// The value is put into the symbol itself and stays there after the call, visible to whoever else
// reads that symbol. v is unchanged when there is no source, tree or angle mode, and becomes NaN
// when the result is unset.
void ZCalcExpression::EvaluateWithSourceValue(double& v)
{
    ZCalcSymbolList symbols;
    GetReferencedSymbols(symbols);
    ZCalcSymbol* source = nullptr;
    for (int i = 0; i < symbols.Size() && !source; ++i) {
        if (symbols.At(i) && IsDataSourceSymbolType(symbols.At(i)->stype))
            source = symbols.At(i);
    }
    if (!source || !mTree || !mAngleFlag)
        return;
    source->value = v;
    v = ConstantOf(mAngleFlag.get(), mTree);
}

ZCalcTransformBinding* ZCalcExpression::GetTransformBinding() const
{
    return mSingleSeriesNode && mSingleSeriesNode->nodeType == ASTNode::Xform
        ? mSingleSeriesNode->left.binding
        : nullptr;
}

// g++ 12 takes the vector's header for the whole block when the copy is inlined and warns of an
// overflow that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
// Only references that match both the source and the unit of the old binding are retargeted. If
// the unit goes from 1 to 2, a reference to the same source with unit 3 stays as it is.
bool ZCalcExpression::SetBinding(int pos, const ZCalcSymbolBinding& binding)
{
    if (pos < 0 || pos >= mBindings.size())
        return false;
    const ZCalcSymbolBinding old = mBindings.at(pos);
    for (ASTNode* input : qAsConst(mDataInputs)) {
        if (input->nodeType != ASTNode::MeasRef || !input->left.symbol
            || input->left.symbol->id != old.sourceId)
            continue;
        ASTNode* qualifier = input->right.node;
        if (qualifier && qualifier->nodeType == ASTNode::RefQualifier
            && qualifier->left.integer == old.unitCode)
            qualifier->left.integer = binding.unitCode;
    }
    mBindings[pos] = binding;
    return true;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Writes into each input node the position of its binding, found by source id; a series call is
// looked up by the hidden source that computes it. With bindings for A and B, an input reading B
// gets slot 1, and two inputs of one source share a slot. On false, the inputs before the
// unmatched one are already marked.
bool ZCalcExpression::BindInputsToBindings()
{
    for (ASTNode* input : qAsConst(mDataInputs)) {
        QUuid id;
        if (input->nodeType == ASTNode::MeasRef && input->left.symbol)
            id = input->left.symbol->id;
        else if (input->nodeType == ASTNode::Xform && input->left.binding)
            id = input->left.binding->mPrecomputedSourceId;
        int slot = -1;
        for (int i = 0; i < mBindings.size() && slot < 0; ++i) {
            if (mBindings.at(i).sourceId == id)
                slot = i;
        }
        if (slot < 0)
            return false;
        input->evalState = ASTNode::DataInput;
        input->evalValue.slot = slot;
    }
    return true;
}

// Clearing the id is what keeps the destructor from deleting the source.
void ZCalcExpression::DetachDataSource()
{
    mDataSource = nullptr;
    mDataSourceId = QUuid();
}

void ZCalcExpression::ReleaseTree()
{
    // They serve nodes of the tree.
    DeleteInternalExpressions();
    if (mTree) {
        // The symbol's definition points into the tree, so it must be untied before the nodes are
        // freed.
        ReleaseAssignedSymbol();
        FreeTree(mTree);
        mTree = nullptr;
    }
    ClearNodeList(mDataInputs);
    mSeriesNodeCount = 0;
    mSingleSeriesNode = nullptr;
}

// The definition is cleared only if it is still this tree, since another formula may have taken
// over the symbol. An assignment is registered by its root, a function by its body on the right.
void ZCalcExpression::ReleaseAssignedSymbol()
{
    if (!mTree)
        return;
    ZCalcSymbol* symbol = mTree->left.symbol;
    if (mTree->nodeType == ASTNode::Assignment && symbol && symbol->definition == mTree) {
        symbol->definition = nullptr;
        FreeReferenceList(symbol->references);
        symbol->references = nullptr;
    } else if (mTree->nodeType == ASTNode::FunctionDefinition && symbol
        && symbol->definition == mTree->right.node) {
        symbol->definition = nullptr;
    }
    if (mTree->nodeType == ASTNode::Assignment || mTree->nodeType == ASTNode::BadAssignment
        || mTree->nodeType == ASTNode::FunctionDefinition)
        mTree->left.symbol = nullptr;
}

// Settings and bindings survive. Unless forgetSource is set, the source id stays as well, and the
// destructor will still delete that source.
void ZCalcExpression::Clear(bool forgetSource)
{
    ReleaseTree();
    mSymbolSet.reset();
    mAngleFlag.reset();
    ResetCheckResult(mCheckResult);
    mCheckResult.state = ZCalcCheckResult::NotChecked;
    if (forgetSource)
        DetachDataSource();
}
