#pragma once
#include <QVector>
#include <QtGlobal>

#include <vector>

struct ASTNode;
struct ZCalcEvaluationResult;
struct ZCalcSymbolBinding;
class CalculationDataReader;
class QUuid;
class ZDataValue;

// The four ways an expression evaluates its tree. Each fills a context on its stack, evaluates the root
// with the transform flag set and hands back the status, x and y. The pointers are not kept.
// Threading: one tree is evaluated by one thread at a time.

// At a row of a run. x column -1 makes x the 1-based row number; an x column the reader cannot read
// gives status 6 and evaluates nothing.
void EvaluateAtIndex(const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root,
    const QUuid& runId, qint32 row, qint32 xColumn, const QVector<ZCalcSymbolBinding>* bindings,
    CalculationDataReader* reader, const QVector<ZDataValue>* inputValues);
// At an independent value without data: every data input that cannot be read takes x.
void EvaluateAtValue(
    const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root, const ZDataValue& x);
// As EvaluateAtValue, with the values of curve-fit parameters.
void EvaluateWithParameters(const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root,
    const ZDataValue& x, const std::vector<double>* parameters);
// A tree that needs no data; an unset result gives status 1.
void EvaluateConstant(const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root);

// a (a - 1) (a - 2) ... down to the last factor above 1; 1 for a <= 1. Stops once the product is
// infinite.
double Factorial(double a);
