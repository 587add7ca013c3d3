#pragma once
#include <QtGlobal>

struct ASTNode;
struct ZCalcChecker;

// What the checks of calls and references share with those of literals and ranges. Internal to the
// checker.
namespace CheckerParts {

enum Mark : qint32 { MarkNone = 0, MarkUndefined = 2, MarkError = 4 };

bool Usable(const ZCalcChecker& checker);
void Fail(ZCalcChecker& checker, qint32 state, qint32& mark);
void WriteMark(const ZCalcChecker& checker, ASTNode* node, qint32 mark);

// The written form of a Number literal; states 16 and 17.
void CheckNumberLiteral(ZCalcChecker& checker, ASTNode* node, qint32& mark);
// A literal through parentheses and signs; false for anything else.
bool LiteralValue(ZCalcChecker& checker, ASTNode* node, double& value, qint32& mark);
// An integer literal of the argument kind (5, 6 or 7) through parentheses and signs; false with the
// kind's state for any other node, a literal of the wrong form or a value out of the kind's range.
bool IntegerLiteralValue(ZCalcChecker& checker, ASTNode* node, qint32 kind, double& value, qint32& mark);
bool CheckValueRange(ZCalcChecker& checker, ASTNode* node, double& low, double& high, bool& degrees);
bool CheckModelRange(ZCalcChecker& checker, ASTNode* node);

} // namespace CheckerParts
