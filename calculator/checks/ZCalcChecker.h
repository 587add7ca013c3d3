#pragma once
#include "calculator/tree/ZCalcNodeList.h"

#include <QtGlobal>

struct ASTNode;
struct ZCalcCheckResult;
struct ZCalcSymbol;
class ZCalcSymbolList;

// The checks of a formula's tree before it is used: calls against the function table, literal forms,
// ranges, references (undefined, circular, data sources) and the assignment's target. Gathers the
// class of the formula, its data inputs, the series calls that need transforms, the windows they need
// and the flags that describe it. Every problem is a state and a node mark (evalState 4 error, 2 a
// symbol not yet defined). Main thread only, one check at a time per checker.
struct ZCalcChecker
{
    // Count literals above this size buffers; the checks refuse them.
    static constexpr double MaxCountLiteral = 999999;

    quint8 markNodes = 1;
    quint8 allowPrecomputed = 0;
    quint8 allowMeasurements = 1;
    quint8 usePartner = 0;
    quint32 expectedClass = 0;
    qint32 resultClass = 0;
    qint32 state = 0;
    quint32 checkFlags = 0;
    quint32 referenceFlags = 0;
    qint32 badArgument = -1;
    quint32 smoothWidth = 0;
    quint32 pointsBefore = 0;
    quint32 pointsAfter = 0;
    ASTNode* badCall = nullptr;
    ZCalcSymbol* assignedSymbol = nullptr;
    qint32 expectedArgKind = 0;
    ZCalcNodeList* dataInputs = nullptr;
    ZCalcNodeList* seriesCalls = nullptr;
    ZCalcNodeList* precomputedCalls = nullptr;
    ZCalcSymbolList* undefinedSymbols = nullptr;
};

void InitChecker(ZCalcChecker& checker);
// The containers may be null; those given are emptied first.
void CheckExpression(ZCalcChecker& checker, ASTNode* tree, ZCalcNodeList* dataInputs,
    ZCalcNodeList* seriesCalls, ZCalcNodeList* precomputedCalls, ZCalcSymbolList* undefinedSymbols);
void ExportCheckResult(const ZCalcChecker& checker, ZCalcCheckResult& result);
// The diagnostic of the state, to the debug log.
void PrintCheckError(const ZCalcChecker& checker);
void SetExpectedClassFromSymbol(ZCalcChecker& checker, const ZCalcSymbol* symbol);
void ClearCheckMarks(const ZCalcChecker& checker, ASTNode* tree, bool keepInputs);
