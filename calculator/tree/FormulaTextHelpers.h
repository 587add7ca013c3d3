#pragma once
#include <QByteArray>
#include <QtGlobal>

struct ZCalcCheckResult;

// Stateless helpers that many parts of the calculator share: precedence classes of node kinds, the
// assignment sign and the class of the name before it, the texts rebuilt around that name, the reset
// and copy of check results, and predicates on node kinds, symbol types and states.

// 5 binds tightest (leaves), 0 loosest (comparisons, argument lists), -1 for other kinds.
int PrecedenceOfNodeKind(quint32 kind);
int ComparePrecedence(quint32 first, quint32 second);

// The "=" that assigns: never one of "==", "<=", ">=" or a run of "=".
bool FindAssignmentSign(const char* text, int& position);
// The class of the name before the assignment sign (blanks around it cut; the name is
// [nameStart, nameEnd)); signPosition -1 and class 0 when the text assigns nothing.
int SplitAssignment(const char* text, int& signPosition, bool& blanksTrimmed, int& nameStart, int& nameEnd);
// 0 a plain or quoted name, 1 a name to be written in double quotes, 2 one holding an operator character.
int ClassifyName(const char* name);
// The name in double quotes, then the text from the sign on, with a line feed when asked.
QByteArray QuoteNamePrefix(const char* text, int signPosition, int nameStart, int nameEnd, bool newline);
// The name without blanks around it, then the text from the sign on, with a line feed when asked.
QByteArray JoinNamePrefix(const char* text, int signPosition, int nameStart, int nameEnd, bool newline);
// The span [start, end) of bytes[0, length) without blanks at either end; true when any were cut.
bool TrimSpan(const char* bytes, int length, int& start, int& end);

void ResetCheckResult(ZCalcCheckResult& result);
void CopyCheckResult(ZCalcCheckResult& target, const ZCalcCheckResult& source);
bool CheckResultIsSimpleReference(const ZCalcCheckResult& result);
bool IsUsableExpressionState(int state);

bool IsBinaryOperatorKind(quint32 kind);
bool IsUnaryKind(quint32 kind);
bool IsArithmeticKind(quint32 kind);
bool IsNumberKind(quint32 kind);
bool IsLiteralKind(quint32 kind);
bool IsLeafKind(quint32 kind);
bool IsMeasRefKind(quint32 kind);
bool IsProductOrPowerKind(quint32 kind);
bool KindHasLeftChild(quint32 kind);
bool KindHasRightChild(quint32 kind);
bool IsDataSourceSymbolType(int stype);
bool IsValueSymbolType(int stype);
bool HasUnderscore(const char* name);
bool IsModelRangeState(int state);
bool IsOutputFunctionState(int state);
bool IsCalculationClass(int calculationClass);
bool IsModelRangeClass(int calculationClass);
bool IsImmediateClass(int calculationClass);
