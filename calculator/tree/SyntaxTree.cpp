/*
 * Keeps formula trees usable from parsing to release: it makes and frees nodes, copies them,
 * gathers symbols and data inputs, and rewrites calls in place. What left and right hold depends
 * on nodeType, so walks ask HasLeftChild and HasRightChild before following a pointer, and
 * changing a kind means changing its fields with it. BuildTransforms puts a binding where a call
 * kept its function symbol, and RevertTransforms, CloneTree and FreeNode each undo, bypass or
 * release that binding. Evaluation state lives in the nodes themselves, so UnbindSymbol also
 * clears it on the path above a changed reference.
 */
#include "calculator/tree/SyntaxTree.h"

#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Visits every node of a tree in walk order; the visitor answers false to stop below a node.
template <typename Visitor> void WalkTree(ASTNode* node, Visitor& visit)
{
    while (node) {
        // A false answer also ends the walk along this right chain, since the rest of the chain
        // lies below the node. Siblings reached from a caller's left descent are still visited.
        if (!visit(node))
            return;
        // Only left descents use the call stack. A long argument list hangs on right links, so it
        // is walked by the loop without deeper recursion.
        if (HasLeftChild(node) && node->left.node)
            WalkTree(node->left.node, visit);
        if (!HasRightChild(node))
            return;
        node = node->right.node;
    }
}

void NegateInPlaceIfCall(ASTNode* parent, ASTNodeField& side, bool& rewritten);

// Rewrites the neg calls below node; node itself is never rewritten here.
void RewriteBelow(ASTNode* node, bool& rewritten)
{
    // A reference has no calls below it, only a qualifier or a text.
    if (!node || node->nodeType == ASTNode::MeasRef)
        return;
    if (HasLeftChild(node) && node->left.node)
        NegateInPlaceIfCall(node, node->left, rewritten);
    if (HasRightChild(node) && node->right.node)
        NegateInPlaceIfCall(node, node->right, rewritten);
}

// Takes the parent's own field by reference, because under an implicit product the child has to be
// replaced there by a new Parens node.
void NegateInPlaceIfCall(ASTNode* parent, ASTNodeField& side, bool& rewritten)
{
    ASTNode* child = side.node;
    const bool isNegCall = child->nodeType == ASTNode::FunctionCall && child->left.symbol
        && child->left.symbol->ftype == ZCalcParserLib::FuncNeg;
    if (!isNegCall) {
        RewriteBelow(child, rewritten);
        return;
    }
    // The node is reused, so the parent's pointer stays valid. A call keeps its argument in right
    // but a unary kind reads left, so the operand moves over and right is cleared to leave a
    // single owner.
    child->nodeType = ASTNode::UnaryMinus;
    child->left.node = child->right.node;
    child->right.node = nullptr;
    rewritten = true;
    // Beside an implicit product a bare minus would read as subtraction: a neg(b) must become a
    // (-b), not a -b. The zero in right.integer marks the parentheses as inserted by a rewrite.
    if (parent->nodeType == ASTNode::ImplicitTimes) {
        ASTNode* parens = NewNode(ASTNode::Parens, nullptr);
        parens->left.node = child;
        parens->right.integer = 0;
        side.node = parens;
    }
}

// Marks and unbinds the references to symbol below node; true when any changed, and then every node on
// the way down has its cached state cleared.
bool UnbindBelow(ASTNode* node, const ZCalcSymbol* symbol, qint32 state, bool unbind)
{
    if (!node)
        return false;
    if (node->nodeType == ASTNode::MeasRef) {
        // An unbound reference has a null symbol too, so without the second test a null argument
        // would match every unbound reference.
        if (node->left.symbol != symbol || !symbol)
            return false;
        node->evalState = state;
        // The qualifier tree has to be freed before the name is stored, because both use the right
        // field. Once the symbol is null, HasRightChild answers false and FreeNode treats right as
        // a text.
        if (unbind) {
            FreeTree(node->right.node);
            node->right.text = CalcDupText(symbol->name);
            node->left.symbol = nullptr;
        }
        return true;
    }
    // The |= operator does not short-circuit, so the right side is searched even when the left has
    // already changed.
    bool changed = false;
    if (HasLeftChild(node))
        changed |= UnbindBelow(node->left.node, symbol, state, unbind);
    if (HasRightChild(node))
        changed |= UnbindBelow(node->right.node, symbol, state, unbind);
    // A value cached above the reference was computed with the old binding, so each ancestor of a
    // match loses it. Branches without a match keep theirs.
    if (changed)
        node->evalState = ASTNode::NothingCached;
    return changed;
}

} // namespace

ASTNode* NewNode(quint32 kind, ZCalcNodeList* registry)
{
    ASTNode* node = new ASTNode {};
    node->nodeType = kind;
    if (registry)
        registry->append(node);
    return node;
}

bool HasLeftChild(const ASTNode* node)
{
    return node && KindHasLeftChild(node->nodeType);
}

bool HasRightChild(const ASTNode* node)
{
    if (!node)
        return false;
    // The symbol decides how right is read: a bound reference may carry a qualifier node there, an
    // unbound one carries its name as text. Following that text as a node would corrupt memory.
    if (node->nodeType == ASTNode::MeasRef)
        return node->left.symbol != nullptr;
    return KindHasRightChild(node->nodeType);
}

void FreeNode(ASTNode* node)
{
    if (!node)
        return;
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
        CalcFreeText(node->right.text);
        node->right.text = nullptr;
        break;
    case ASTNode::MeasRef:
        if (!node->left.symbol) {
            CalcFreeText(node->right.text);
            node->right.text = nullptr;
        }
        break;
    // The definition releases the parameter list kept in its symbol, but not the symbol. Clearing
    // the pointer keeps the symbol from pointing at freed cells.
    case ASTNode::FunctionDefinition:
        if (node->left.symbol) {
            FreeReferenceList(node->left.symbol->references);
            node->left.symbol->references = nullptr;
        }
        break;
    case ASTNode::ExpressionString:
        CalcFreeText(node->left.text);
        node->left.text = nullptr;
        break;
    case ASTNode::Xform:
        delete node->left.binding;
        node->left.binding = nullptr;
        break;
    default:
        break;
    }
    delete node;
}

void FreeTree(ASTNode* node)
{
    FreeTreeIf(node, true);
}

void FreeTreeIf(ASTNode* node, bool withChildren)
{
    while (node) {
        // The right link is read before FreeNode destroys the node. Without withChildren it stays
        // null, so the loop frees exactly one node.
        ASTNode* next = nullptr;
        if (withChildren) {
            if (HasLeftChild(node))
                FreeTree(node->left.node);
            if (HasRightChild(node))
                next = node->right.node;
        }
        FreeNode(node);
        node = next;
    }
}

// Makes an independent copy of nodes and texts, while symbols stay shared. Cached state is not
// carried over, so the copy starts with zeroed evaluation fields, and its nodes enter no registry.
ASTNode* CloneTree(const ASTNode* node)
{
    if (!node)
        return nullptr;
    ASTNode* copy = NewNode(node->nodeType, nullptr);
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        copy->left.number = node->left.number;
        copy->right.text = CalcDupText(node->right.text);
        break;
    case ASTNode::Infinity:
        copy->left.sign = node->left.sign;
        copy->right.text = CalcDupText(node->right.text);
        break;
    case ASTNode::ExpressionString:
        copy->left.text = CalcDupText(node->left.text);
        copy->right.integer = node->right.integer;
        break;
    case ASTNode::MeasRef:
        copy->left.symbol = node->left.symbol;
        if (node->left.symbol)
            copy->right.node = CloneTree(node->right.node);
        else
            copy->right.text = CalcDupText(node->right.text);
        break;
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
    case ASTNode::FunctionDefinition:
    case ASTNode::Assignment:
    case ASTNode::BadAssignment:
        copy->left.symbol = node->left.symbol;
        copy->right.node = CloneTree(node->right.node);
        break;
    case ASTNode::Xform:
        // Bindings are never shared: the copy is a plain call again.
        copy->nodeType = ASTNode::FunctionCall;
        copy->left.symbol = node->left.binding ? node->left.binding->mFunctionSymbol : nullptr;
        copy->right.node = CloneTree(node->right.node);
        break;
    case ASTNode::RefQualifier:
        copy->left.integer = node->left.integer;
        copy->right.node = CloneTree(node->right.node);
        break;
    case ASTNode::DataSetSelector:
        copy->left.integer = node->left.integer;
        copy->right.integer = node->right.integer;
        break;
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        // A cloned Parens counts as inserted by a rewrite: its flag stays 0.
        copy->left.node = CloneTree(node->left.node);
        break;
    // Kinds with a left child get both sides cloned; the remaining ones, with no payload handled
    // above, keep only their kind.
    default:
        if (KindHasLeftChild(node->nodeType)) {
            copy->left.node = CloneTree(node->left.node);
            copy->right.node = CloneTree(node->right.node);
        }
        break;
    }
    return copy;
}

// The target's former payload is overwritten, not released, so the caller must have dealt with it.
// After copying a Number both nodes point at one text, and only one of them may go through
// FreeNode.
void CopyNodeInto(ASTNode* target, const ASTNode* source)
{
    if (!target || !source)
        return;
    target->nodeType = source->nodeType;
    target->evalState = source->evalState;
    target->evalValue = source->evalValue;
    target->evalWord = source->evalWord;
    target->left = source->left;
    target->right = source->right;
    if (IsUnaryKind(source->nodeType))
        target->left.node = CloneTree(source->left.node);
}

int CountArguments(const ASTNode* call)
{
    if (!call || (call->nodeType != ASTNode::FunctionCall && call->nodeType != ASTNode::Xform))
        return 0;
    int count = 0;
    const ASTNode* argument = call->right.node;
    while (argument && argument->nodeType == ASTNode::ArgList) {
        ++count;
        argument = argument->right.node;
    }
    // The last argument may sit directly in the final right link. For f(a, b, c) stored as
    // ArgList(a, ArgList(b, c)) the loop counts 2 and c makes 3; a call without arguments gives 0.
    return argument ? count + 1 : count;
}

// Gathers the list cells, not the arguments. For ArgList(a, ArgList(b, c)) it returns 2, because c
// has no cell of its own, and a single bare argument gives 0.
int CollectArgumentCells(ASTNode* call, ZCalcNodeList& cells)
{
    if (!call || call->nodeType != ASTNode::FunctionCall)
        return 0;
    int count = 0;
    for (ASTNode* cell = call->right.node; cell && cell->nodeType == ASTNode::ArgList;
         cell = cell->right.node) {
        cells.append(cell);
        ++count;
    }
    return count;
}

// The answer tells whether this call added something, whatever the list held before. A node is
// tested against kind before stopKind, so when both are equal the outermost matches are still
// collected.
bool CollectNodesOfType(ASTNode* tree, quint32 kind, quint32 stopKind, ZCalcNodeList& found)
{
    const int before = found.size();
    auto visit = [&](ASTNode* node) {
        if (node->nodeType == kind)
            found.append(node);
        return node->nodeType != stopKind;
    };
    WalkTree(tree, visit);
    return found.size() > before;
}

void CollectSymbols(const ASTNode* tree, ZCalcSymbolList& symbols)
{
    ForEachReferencedSymbol(symbols, tree);
}

void ForEachReferencedSymbol(ZCalcSymbolList& symbols, const ASTNode* tree)
{
    auto visit = [&](ASTNode* node) {
        if (node->nodeType != ASTNode::MeasRef)
            return true;
        if (node->left.symbol)
            symbols.AppendUnique(node->left.symbol);
        // Reference qualifiers hold no references.
        return false;
    };
    // The cast only satisfies WalkTree's signature; this visitor does not modify the nodes.
    WalkTree(const_cast<ASTNode*>(tree), visit);
}

void CollectDataInputs(ASTNode* tree, ZCalcNodeList& inputs)
{
    auto visit = [&](ASTNode* node) {
        if (node->nodeType == ASTNode::Xform) {
            // A transform that cannot be evaluated inline is an input as a whole, so its arguments
            // are not searched. Otherwise the walk goes on into the arguments to find their
            // inputs.
            if (node->left.binding && !node->left.binding->CanEvaluateInline()) {
                inputs.append(node);
                return false;
            }
            return true;
        }
        if (node->nodeType != ASTNode::MeasRef)
            return true;
        const ZCalcSymbol* symbol = node->left.symbol;
        if (symbol
            && (IsDataSourceSymbolType(symbol->stype) || symbol->stype == ZCalcSymbol::RunParameterSource
                || symbol->stype == ZCalcSymbol::TrialParameterSource))
            inputs.append(node);
        return false;
    };
    WalkTree(tree, visit);
}

double ConstantValue(const ASTNode* node)
{
    if (!node)
        return 0.0;
    // The cached result comes first, whatever the kind. A sum therefore yields its value once
    // marked CachedConstant, but 0 before that, while -(4) is resolved through UnaryMinus, Parens
    // and Number to -4.
    if (node->evalState == ASTNode::CachedConstant)
        return node->evalValue.number;
    switch (node->nodeType) {
    case ASTNode::Parens:
    case ASTNode::UnaryPlus:
        return ConstantValue(node->left.node);
    case ASTNode::UnaryMinus:
        return -ConstantValue(node->left.node);
    case ASTNode::Number:
        return node->left.number;
    case ASTNode::MeasRef:
        return node->left.symbol ? node->left.symbol->value : 0.0;
    case ASTNode::Infinity:
        return node->left.sign < 0 ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
    default:
        return 0.0;
    }
}

bool ModelRangeBounds(const ASTNode* node, double& low, double& high, double& points)
{
    if (!node || node->nodeType != ASTNode::ModelRange)
        return false;
    // The left child holds low and high as its own two children, and the right child holds the
    // point count. Missing parts read as 0. The left child's kind is not checked, so it must be
    // one with nodes on both sides.
    const ASTNode* range = node->left.node;
    low = range ? ConstantValue(range->left.node) : 0.0;
    high = range ? ConstantValue(range->right.node) : 0.0;
    points = node->right.node ? ConstantValue(node->right.node) : 0.0;
    return true;
}

bool ModelRangeBounds(const ASTNode* node, double& low, double& high, int& points)
{
    // NaN is tested first because it fails both comparisons and would reach the cast. A count of
    // 7.9 becomes 7 and 1e12 becomes INT_MAX.
    double count = 0.0;
    if (!ModelRangeBounds(node, low, high, count))
        return false;
    // A point count can be any literal: out-of-range doubles do not convert to an int.
    if (std::isnan(count))
        points = 0;
    else if (count >= static_cast<double>(INT_MAX))
        points = INT_MAX;
    else if (count <= static_cast<double>(INT_MIN))
        points = INT_MIN;
    else
        points = static_cast<int>(count);
    return true;
}

// A neg call at the root stays a call, since no parent field is at hand to take a replacement, but
// its argument is still searched.
bool RewriteNegCalls(ASTNode* root)
{
    if (!root || root->nodeType == ASTNode::MeasRef)
        return false;
    bool rewritten = false;
    RewriteBelow(root, rewritten);
    return rewritten;
}

int BuildTransforms(qint32 contextKind, const ZCalcNodeList& calls)
{
    int made = 0;
    for (ASTNode* call : calls) {
        if (!call || call->nodeType != ASTNode::FunctionCall)
            continue;
        // The binding is built while the node is still a plain call with its function symbol in
        // left. The kind and the field change only after a transform was found, so a rejected call
        // is left untouched.
        auto* binding = new ZCalcTransformBinding(contextKind, call);
        if (!binding->HasTransform()) {
            delete binding;
            continue;
        }
        call->nodeType = ASTNode::Xform;
        call->left.binding = binding;
        ++made;
    }
    return made;
}

void RevertTransforms(ASTNode* tree)
{
    while (tree) {
        if (tree->nodeType == ASTNode::Xform) {
            // The binding is saved first because storing the symbol replaces it in left, and
            // deleted last because the symbol is read from it.
            ZCalcTransformBinding* binding = tree->left.binding;
            tree->nodeType = ASTNode::FunctionCall;
            tree->left.symbol = binding ? binding->mFunctionSymbol : nullptr;
            delete binding;
        }
        if (HasLeftChild(tree))
            RevertTransforms(tree->left.node);
        if (!HasRightChild(tree))
            return;
        tree = tree->right.node;
    }
}

// With unbind false, matching references stay bound and only take the given state. With unbind
// true the symbol must still be alive, as its name is copied into each reference.
void UnbindSymbol(ASTNode* tree, const ZCalcSymbol* symbol, qint32 state, bool unbind)
{
    UnbindBelow(tree, symbol, state, unbind);
}
