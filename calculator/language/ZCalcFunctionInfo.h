#pragma once
#include "calculator/language/CalcFunctionTypes.h"

// One constant row of the function table: a built-in operator or function with its argument and
// result classes, its name as typed in a formula and the MathML entity it is rendered with.
struct ZCalcFunctionInfo
{
    ZCalcParserLib::FuncType id;
    ZCalcParserLib::FunctionCategory category;
    qint32 argCount;
    ZCalcParserLib::ArgumentKind argKinds[4];
    ZCalcParserLib::ArgumentKind resultKind;
    const char* name;
    // Empty when the function has no entity of its own.
    const char* mathmlName;
    const void* reserved;
};
