/*
 * Defines the operators, keywords and delimiters of formula text as constants.
 */
#include "framework/constants/FormulaTokenStrings.h"

namespace FormulaTokenStrings {
const QString FormulaEqualOperator = QStringLiteral("==");
const QString FormulaNotEqualOperator = QStringLiteral("<>");
const QString FormulaLessEqualOperator = QStringLiteral("<=");
const QString FormulaGreaterEqualOperator = QStringLiteral(">=");
// The spaces belong to the token, which reads "1 .. 5" between two numbers.
const QString FormulaRangeOperator = QStringLiteral(" .. ");
const QString FormulaIfKeyword = QStringLiteral("if");
const QString FormulaThenKeyword = QStringLiteral("then");
const QString FormulaElseKeyword = QStringLiteral("else");
const QString FormulaSentinel = QStringLiteral("@@@");
// Begins with a space, so Time with the unit s reads "Time (s)".
const QString FormulaUnitOpen = QStringLiteral(" (");
const QString FormulaUnitClose = QStringLiteral(")");
const QString FormulaNameForbiddenChars = QStringLiteral("[]");
// As a set of single characters, the repeated dot counts once.
const QString FormulaSpecialCharacters = QStringLiteral("[]()+-*/^=...");
}
