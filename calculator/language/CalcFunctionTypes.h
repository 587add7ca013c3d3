#pragma once
#include <QtGlobal>

// Identifiers, argument classes and categories of the formula language's built-in operators and
// functions. The identifiers are persistent: saved syntax trees store them and the evaluator dispatches
// on them, so no value may change.
namespace ZCalcParserLib {

enum FuncType : qint32 {
    FuncAdd = 0,
    FuncSubtract = 1,
    FuncMultiply = 2,
    FuncDivide = 3,
    FuncLess = 4,
    FuncGreater = 5,
    FuncLessEqual = 6,
    FuncGreaterEqual = 7,
    FuncEqual = 8,
    FuncNotEqual = 9,
    FuncPower = 10,
    FuncSin = 11,
    FuncCos = 12,
    FuncTan = 13,
    FuncArcsin = 14,
    FuncArccos = 15,
    FuncArctan = 16,
    FuncExp = 17,
    FuncTenPower = 18,
    FuncPow = 19,
    FuncReciprocal = 20,
    FuncAbs = 21,
    FuncSquare = 22,
    FuncLn = 23,
    FuncLog = 24,
    FuncSqrt = 25,
    FuncFactorial = 26,
    // 27 has no row.
    FuncNot = 28,
    FuncAnd = 29,
    FuncOr = 30,
    FuncXor = 31,
    FuncNand = 32,
    FuncNor = 33,
    FuncMin = 34,
    FuncMax = 35,
    FuncAvg = 36,
    FuncStddev = 37,
    FuncCount = 38,
    FuncSum = 39,
    FuncIntegral = 40,
    FuncDerivative = 41,
    FuncFirst = 42,
    FuncPrevious = 43,
    FuncPeriod = 44,
    FuncAmplitude = 45,
    FuncPeakamp = 46,
    FuncLimit = 47,
    FuncFilter = 48,
    FuncSmooth = 49,
    FuncAvgfilter = 50,
    FuncChgfilter = 51,
    FuncTimefilter = 52,
    FuncRandom = 53,
    FuncMod = 54,
    FuncInrange = 55,
    FuncTimeof = 56,
    FuncValueAt = 57,
    FuncTimeAt = 58,
    FuncTimeAtValue = 59,
    FuncOutputSwitch = 60,
    FuncOutputVoltage = 61,
    FuncOutputState = 62,
    FuncNeg = 63,
    FuncDiff = 64,
    FuncFinalValue = 65,
    FuncSingleMin = 66,
    FuncSingleMax = 67,
    FuncSingleAvg = 68,
    FuncSingleStddev = 69,
    FuncSingleCount = 70,
    FuncSingleSum = 71,
    FuncNone = 72
};

// What an argument in one position must be; as a result kind 1 to 3 only.
enum ArgumentKind : qint32 {
    ArgNone = 0,
    ArgNumber = 1,
    ArgMeasurement = 2,
    ArgNumberOrMeasurement = 3,
    ArgNumberLiteral = 4,
    ArgIntegerAtLeast1 = 5,
    ArgIntegerAtLeast2 = 6,
    ArgOddInteger = 7,
    ArgMeasurementRef = 8
};

// 1 is evaluated point by point; 2 to 9 are the series functions.
enum FunctionCategory : qint32 {
    CategoryOutputControl = 0,
    CategoryScalar = 1,
    CategoryRangeTest = 2,
    CategoryRunningStatistics = 3,
    CategoryNeighbourPoints = 4,
    CategoryFilter = 5,
    CategoryPeak = 6,
    CategoryCycle = 7,
    CategorySmooth = 8,
    CategoryRunSummary = 9
};

} // namespace ZCalcParserLib
