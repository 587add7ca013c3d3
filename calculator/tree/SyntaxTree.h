#pragma once
#include "calculator/tree/ZCalcNodeList.h"

#include <QtGlobal>

struct ASTNode;
struct ZCalcSymbol;
class ZCalcSymbolList;

// Allocation, release, cloning, walks, constants and rewrites of syntax trees. Walks recurse into left
// subtrees and loop along the right chain; they accept null trees and report failure only by their
// results.

// A zeroed node of the kind, appended to the registry when one is given.
ASTNode* NewNode(quint32 kind, ZCalcNodeList* registry);
// Frees the node's own payload by its kind, then the node; children are not followed.
void FreeNode(ASTNode* node);
void FreeTree(ASTNode* node);
void FreeTreeIf(ASTNode* node, bool withChildren);

bool HasLeftChild(const ASTNode* node);
bool HasRightChild(const ASTNode* node);

ASTNode* CloneTree(const ASTNode* node);
// Copies kind, cached state and payload into the target (texts shared); the operand of a unary kind is
// cloned.
void CopyNodeInto(ASTNode* target, const ASTNode* source);

int CountArguments(const ASTNode* call);
int CollectArgumentCells(ASTNode* call, ZCalcNodeList& cells);
bool CollectNodesOfType(ASTNode* tree, quint32 kind, quint32 stopKind, ZCalcNodeList& found);
void CollectSymbols(const ASTNode* tree, ZCalcSymbolList& symbols);
void CollectDataInputs(ASTNode* tree, ZCalcNodeList& inputs);
void ForEachReferencedSymbol(ZCalcSymbolList& symbols, const ASTNode* tree);

double ConstantValue(const ASTNode* node);
bool ModelRangeBounds(const ASTNode* node, double& low, double& high, double& points);
// The point count truncated to an integer, clamped to the int range (0 for NaN).
bool ModelRangeBounds(const ASTNode* node, double& low, double& high, int& points);

bool RewriteNegCalls(ASTNode* root);
// Turns each series-function call that a transform fits into an Xform node owning its binding; the
// number made. The context kind is the expression's kind.
int BuildTransforms(qint32 contextKind, const ZCalcNodeList& calls);
// Turns every Xform of the tree back into a plain call, destroying its binding.
void RevertTransforms(ASTNode* tree);
void UnbindSymbol(ASTNode* tree, const ZCalcSymbol* symbol, qint32 state, bool unbind);
