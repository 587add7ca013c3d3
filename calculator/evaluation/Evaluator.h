#pragma once
#include <QtGlobal>

struct ASTNode;
struct ZCalcEvaluationContext;
struct ZCalcSymbol;
class ZDataValue;

// The evaluator of syntax trees: the value of a tree for one point (a row of a run, an independent value
// or no data). Constant sub-formulas are cached in their nodes, with their state word, and read back at
// once. The angle mode points at the expression's flag byte (non-zero: degrees).
// Threading: it writes into the nodes, the symbols, the context and the transforms, so one tree with
// its symbols is evaluated by one thread at a time; no locks.

// The value of the node. The transform flag makes a series-function node at the top run its transform
// even where a precomputed source exists; it is passed off to the nodes below.
ZDataValue& RecEvaluate(
    const quint8* angleMode, ZDataValue& out, ASTNode* node, ZCalcEvaluationContext* context, bool transform);
// The operators and built-in functions by function id.
ZDataValue& EvaluateOperator(const quint8* angleMode, ZDataValue& out, qint32 functionId, ASTNode* node,
    ZCalcEvaluationContext* context);
ZDataValue& EvaluateUserFunction(const quint8* angleMode, ZDataValue& out, ZCalcSymbol* function,
    ASTNode* arguments, ZCalcEvaluationContext* context);

int CountArgumentLeaves(const ASTNode* node);
// Forgets the cached constants of operators (literals and constant references keep theirs); called when
// the angle mode changes.
void InvalidateConstants(ASTNode* root);
// Also forgets the values read from named constants and constant sources; literals stay cached.
void InvalidateNamedConstants(ASTNode* root);
// Caches the value in the node when both its children are cached constants.
void CacheIfOperandsConstant(ASTNode* node, const ZDataValue& value);

// True when the result is valid (set, not imaginary, no error flag, not NaN). A null tree is an internal
// error with an unset result.
bool Evaluate(const quint8* angleMode, ASTNode* tree, ZCalcEvaluationContext* context, ZDataValue& out);
// Both valid; the second tree is evaluated only when the first is valid, and an invalid second value is
// copied into the first too.
bool EvaluatePair(const quint8* angleMode, ASTNode* first, ASTNode* second, ZCalcEvaluationContext* context,
    ZDataValue& outFirst, ZDataValue& outSecond);
