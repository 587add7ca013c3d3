#pragma once
#include "calculator/language/CalcFunctionTypes.h"

#include <QString>

// The three texts of every function the calculator offers: the label of its button or menu entry, the
// call inserted into the expression, and the hint shown while the mouse rests on it. Free functions
// without state over the calculation manager's function table, the selected language's conventions and
// the text table. Main thread.

// The label; the function's token text for a type that has no label of its own.
QString GetFunctionLabel(ZCalcParserLib::FuncType type);
// The operator itself, or the call with its default arguments, the language's argument separator and,
// in right-to-left layouts, right-to-left marks around parentheses and separators.
QString GetFunctionInsertText(ZCalcParserLib::FuncType type);
// Rich text; empty for the arithmetic operators.
QString GetFunctionHint(ZCalcParserLib::FuncType type);
// The plain sentence of what the function gives, each function its own; empty for the operators and
// the functions without a hint of their own.
QString GetFunctionDescription(ZCalcParserLib::FuncType type);
// "[" + the name of the experiment's time measurement + "]"; empty without one.
QString GetTimePlaceholder();
