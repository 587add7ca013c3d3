#pragma once
#include <QString>

// Token texts of the formula language, shared by the calculator, its window, the importers and the
// name editors. Each has this one definition.
namespace FormulaTokenStrings {
extern const QString FormulaEqualOperator;
extern const QString FormulaNotEqualOperator;
extern const QString FormulaLessEqualOperator;
extern const QString FormulaGreaterEqualOperator;
extern const QString FormulaRangeOperator;
extern const QString FormulaIfKeyword;
extern const QString FormulaThenKeyword;
extern const QString FormulaElseKeyword;
extern const QString FormulaSentinel;
extern const QString FormulaUnitOpen;
extern const QString FormulaUnitClose;
extern const QString FormulaNameForbiddenChars;
// Characters with a meaning of their own in a formula.
extern const QString FormulaSpecialCharacters;
}

using namespace FormulaTokenStrings;
