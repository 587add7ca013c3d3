// ZCalcExpression: the hidden sub-expressions of nested series functions, the bindings built over them
// and the rebuild after the symbols of the scope changed.
#include "calculator/expressions/ZCalcExpression.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcInternalExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SyntaxTree.h"

namespace {

bool IsSeriesNode(const ASTNode* node)
{
    return node && node->nodeType == ASTNode::Xform;
}

bool ContainsSeriesNode(const ZCalcNodeList& inputs)
{
    for (const ASTNode* input : inputs) {
        if (IsSeriesNode(input))
            return true;
    }
    return false;
}

// Compares nodes by address. It recurses to the left and loops to the right, so a long chain of
// right children does not deepen the stack. The child tests come first because left can hold a
// symbol, a binding or a number instead of a node.
bool IsWithin(const ASTNode* tree, const ASTNode* node)
{
    while (tree) {
        if (tree == node)
            return true;
        if (HasLeftChild(tree) && IsWithin(tree->left.node, node))
            return true;
        if (!HasRightChild(tree))
            return false;
        tree = tree->right.node;
    }
    return false;
}

bool ReadsDataOf(const ZCalcCheckResult& result)
{
    return (result.referenceFlags & 0xFFu) != 0;
}

} // namespace

// With one series call whose data all lie inside it, the inputs of the last check suffice. A
// reference outside the call, as in f(A) + B, or a second call requires a fresh collection over
// the whole tree. Relies on the series count and node left by Check.
ZCalcNodeList ZCalcExpression::ChooseInputs() const
{
    bool wholeTree = mSeriesNodeCount > 1;
    if (mSeriesNodeCount == 1 && mSingleSeriesNode) {
        for (const ASTNode* input : mDataInputs) {
            if (input && input->nodeType == ASTNode::MeasRef && !IsWithin(mSingleSeriesNode, input))
                wholeTree = true;
        }
    }
    if (!wholeTree)
        return mDataInputs;
    ZCalcNodeList inputs;
    CollectDataInputs(mTree, inputs);
    return inputs;
}

// The inputs are chosen first, since building the internal expressions can move the single series
// node. The bindings come after those expressions because a series call is bound through the id of
// its hidden source, and the recheck comes last because it reads those sources as ready.
void ZCalcExpression::BuildBindings()
{
    const ZCalcNodeList inputs = ChooseInputs();
    DeleteInternalExpressions();
    ZCalcNodeList out;
    BuildInternalExpressions(true, inputs, out);
    mBindings.clear();
    DataSourceBridge::BuildSymbolBindings(out, mBindings);
    RecheckWithInternalExpressions();
}

// For f(g(A)), the top level skips f, which the formula's own source computes, and gives g a
// hidden source, so out holds g. For f(A) + B, f gets the hidden source and out holds f and B.
void ZCalcExpression::BuildInternalExpressions(bool topLevel, const ZCalcNodeList& inputs, ZCalcNodeList& out)
{
    if (inputs.isEmpty())
        return;
    if (!ContainsSeriesNode(inputs)) {
        out = inputs;
        return;
    }
    if (inputs.size() == 1) {
        ASTNode* node = inputs.first();
        mSingleSeriesNode = node;
        if (topLevel) {
            ZCalcNodeList below;
            CollectDataInputs(node->right.node, below);
            BuildInternalExpressions(false, below, out);
        } else if (CreateInternalExpression(node)) {
            out.append(node);
        }
        return;
    }
    // A series call for which no internal expression could be made is left out, so it gets no
    // binding.
    for (ASTNode* input : inputs) {
        if (!IsSeriesNode(input) || CreateInternalExpression(input))
            out.append(input);
    }
}

// Works from the inside out: nested calls get their hidden sources through the recursion before
// this one is initialised with them as inputs. False when the argument supplies no inputs. The new
// object belongs to mInternalExpressions and is freed by DeleteInternalExpressions.
bool ZCalcExpression::CreateInternalExpression(ASTNode* node)
{
    if (!IsSeriesNode(node))
        return false;
    ZCalcNodeList below;
    CollectDataInputs(node->right.node, below);
    ZCalcNodeList inputs;
    BuildInternalExpressions(false, below, inputs);
    if (inputs.isEmpty())
        return false;
    auto* internal = new ZCalcInternalExpression(this, node);
    ZCalcTransformBinding* binding = node->left.binding;
    const ZCalcSymbol* assigned
        = mTree && mTree->nodeType == ASTNode::Assignment ? mTree->left.symbol : nullptr;
    const QString ownerName = assigned && assigned->name ? QString::fromUtf8(assigned->name) : QString();
    internal->Initialize(ownerName, binding ? binding->mContextKind : 0, inputs);
    mInternalExpressions.append(internal);
    // This id links the series node to its hidden source, and BindInputsToBindings later finds the
    // slot by it.
    if (binding)
        binding->mPrecomputedSourceId = internal->GetDataSourceId();
    return true;
}

void ZCalcExpression::DeleteInternalExpressions()
{
    // Each removes its hidden source; the series nodes they served read their arguments again.
    const QList<ZCalcInternalExpression*> internals = mInternalExpressions;
    // Emptied before the deletions, so the member never lists an expression that is already gone.
    mInternalExpressions.clear();
    for (ZCalcInternalExpression* internal : internals) {
        if (ZCalcTransformBinding* binding = internal->GetTransformBinding())
            binding->mPrecomputedSourceId = QUuid();
        delete internal;
    }
}

// The nodes found go into local lists, so the inputs and the series count of the last full check
// stay valid. Only the stored outcome is replaced; nothing is evaluated.
bool ZCalcExpression::RecheckWithInternalExpressions()
{
    if (mSeriesNodeCount < 1 || mInternalExpressions.isEmpty())
        return false;
    ZCalcChecker checker;
    InitChecker(checker);
    checker.markNodes = 0;
    checker.allowPrecomputed = 1;
    ZCalcNodeList inputs;
    ZCalcNodeList seriesCalls;
    ZCalcNodeList precomputed;
    CheckExpression(checker, mTree, &inputs, &seriesCalls, &precomputed, nullptr);
    ExportCheckResult(checker, mCheckResult);
    return true;
}

// previous must be a copy taken before the check, because the check overwrites the stored outcome.
// A different result kind alone is not enough: under the same state, the formula must also have
// started or stopped reading data.
void ZCalcExpression::RefreshBindingIfChanged(const ZCalcCheckResult& previous)
{
    const bool kindMoved = mCheckResult.state == previous.state
        && mCheckResult.resultKind != previous.resultKind
        && ReadsDataOf(mCheckResult) != ReadsDataOf(previous);
    const bool becameConstant
        = previous.state == ZCalcCheckResult::Usable && mCheckResult.state == ZCalcCheckResult::Parsed;
    if (kindMoved || becameConstant)
        SetDataSourceId(mDataSourceId, false);
}

// Resets what was derived from the old symbols, then checks, binds the inputs, collects the
// symbols and finally hands the formula to its source.
void ZCalcExpression::Recompile(ZCalculationSupport::ICalculationExpression* scoped)
{
    mCheckResult.state = ZCalcCheckResult::Usable;
    mCheckResult.resultKind = 0;
    mSingleSeriesNode = nullptr;
    // Goes before the transforms are reverted, because it still writes into the transform bindings
    // of the series nodes.
    DeleteInternalExpressions();
    mIndependentColumn = -1;
    mBindings.clear();
    RevertTransforms(mTree);
    ZCalcChecker checker;
    InitChecker(checker);
    // The answer is ignored, since it is false for a formula that reads data; the state tested at
    // the end decides instead.
    Check(checker, nullptr, true);
    if (mTree)
        BuildBindings();
    RebuildSymbolSet();
    // Tested only now because the recheck inside BuildBindings may have changed the state.
    if (mTree && IsUsableExpressionState(mCheckResult.state))
        BindToSource(scoped);
}
