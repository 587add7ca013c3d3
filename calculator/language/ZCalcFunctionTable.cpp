/*
 * Holds the constant tables of functions, aliases and Greek letters and answers lookups on them. A
 * function is reached either by its row index, which suits walking the table, or by its id, which
 * is searched for because ids and row positions differ. The rows never change; what varies per
 * object is the localised names, which the two setters store and which the name lookups prefer to
 * the built-in ones. Lookups that find nothing answer with a null, empty or neutral value instead
 * of failing, so callers have to know which value that is.
 */
#include "calculator/language/ZCalcFunctionTable.h"

#include "calculator/language/ZCalcFunctionInfo.h"
#include "calculator/tree/CalcText.h"

#include <cstring>
#include <iterator>

using namespace ZCalcParserLib;

namespace {

// Short names keep each row of the table readable. N fills the argument slots beyond a row's
// argument count, as in the last two slots of a two-argument operator.
constexpr ArgumentKind N = ArgNone;
constexpr ArgumentKind Num = ArgNumber;
constexpr ArgumentKind Meas = ArgMeasurement;
constexpr ArgumentKind Either = ArgNumberOrMeasurement;
constexpr ArgumentKind Literal = ArgNumberLiteral;
constexpr ArgumentKind AtLeast1 = ArgIntegerAtLeast1;
constexpr ArgumentKind AtLeast2 = ArgIntegerAtLeast2;
constexpr ArgumentKind Odd = ArgOddInteger;
constexpr ArgumentKind Ref = ArgMeasurementRef;

// Row positions and ids part from row 27 on: id 27 has no row.
const ZCalcFunctionInfo FunctionRows[] = {
    { FuncAdd, CategoryScalar, 2, { Either, Either, N, N }, Either, "+", "", nullptr },
    { FuncSubtract, CategoryScalar, 2, { Either, Either, N, N }, Either, "-", "", nullptr },
    { FuncMultiply, CategoryScalar, 2, { Either, Either, N, N }, Either, "*", "", nullptr },
    { FuncDivide, CategoryScalar, 2, { Either, Either, N, N }, Either, "/", "", nullptr },
    { FuncLess, CategoryScalar, 2, { Either, Either, N, N }, Either, "<", "&lt;", nullptr },
    { FuncGreater, CategoryScalar, 2, { Either, Either, N, N }, Either, ">", "&gt;", nullptr },
    { FuncLessEqual, CategoryScalar, 2, { Either, Either, N, N }, Either, "<=", "&le;", nullptr },
    { FuncGreaterEqual, CategoryScalar, 2, { Either, Either, N, N }, Either, ">=", "&GreaterEqual;",
        nullptr },
    { FuncEqual, CategoryScalar, 2, { Either, Either, N, N }, Either, "==", "&equiv;", nullptr },
    { FuncNotEqual, CategoryScalar, 2, { Either, Either, N, N }, Either, "<>", "&NotEqual;", nullptr },
    { FuncPower, CategoryScalar, 2, { Either, Either, N, N }, Either, "^", "", nullptr },
    { FuncSin, CategoryScalar, 1, { Either, N, N, N }, Either, "sin", "", nullptr },
    { FuncCos, CategoryScalar, 1, { Either, N, N, N }, Either, "cos", "", nullptr },
    { FuncTan, CategoryScalar, 1, { Either, N, N, N }, Either, "tan", "", nullptr },
    { FuncArcsin, CategoryScalar, 1, { Either, N, N, N }, Either, "arcsin", "", nullptr },
    { FuncArccos, CategoryScalar, 1, { Either, N, N, N }, Either, "arccos", "", nullptr },
    { FuncArctan, CategoryScalar, 1, { Either, N, N, N }, Either, "arctan", "", nullptr },
    { FuncExp, CategoryScalar, 1, { Either, N, N, N }, Either, "exp", "", nullptr },
    { FuncTenPower, CategoryScalar, 1, { Either, N, N, N }, Either, "10^", "", nullptr },
    { FuncPow, CategoryScalar, 2, { Either, Either, N, N }, Either, "pow", "", nullptr },
    { FuncReciprocal, CategoryScalar, 1, { Either, N, N, N }, Either, "^(-1)", "", nullptr },
    { FuncAbs, CategoryScalar, 1, { Either, N, N, N }, Either, "abs", "", nullptr },
    { FuncSquare, CategoryScalar, 1, { Either, N, N, N }, Either, "^2", "", nullptr },
    { FuncLn, CategoryScalar, 1, { Either, N, N, N }, Either, "ln", "", nullptr },
    { FuncLog, CategoryScalar, 1, { Either, N, N, N }, Either, "log", "", nullptr },
    { FuncSqrt, CategoryScalar, 1, { Either, N, N, N }, Either, "sqrt", "&Sqrt;", nullptr },
    { FuncFactorial, CategoryScalar, 1, { Either, N, N, N }, Either, "factorial", "", nullptr },
    { FuncNot, CategoryScalar, 1, { Either, N, N, N }, Either, "not", "&not;", nullptr },
    { FuncAnd, CategoryScalar, 2, { Either, Either, N, N }, Either, "and", "&and;", nullptr },
    { FuncOr, CategoryScalar, 2, { Either, Either, N, N }, Either, "or", "&or;", nullptr },
    { FuncXor, CategoryScalar, 2, { Either, Either, N, N }, Either, "xor", "", nullptr },
    { FuncNand, CategoryScalar, 2, { Either, Either, N, N }, Either, "nand", "", nullptr },
    { FuncNor, CategoryScalar, 2, { Either, Either, N, N }, Either, "nor", "", nullptr },
    { FuncMin, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "min", "", nullptr },
    { FuncMax, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "max", "", nullptr },
    { FuncAvg, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "avg", "", nullptr },
    { FuncStddev, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "stddev", "", nullptr },
    { FuncCount, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "count", "", nullptr },
    { FuncSum, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "sum", "", nullptr },
    { FuncIntegral, CategoryNeighbourPoints, 2, { Meas, Ref, N, N }, Meas, "integral", "&int;", nullptr },
    { FuncDerivative, CategoryNeighbourPoints, 3, { AtLeast2, Meas, Ref, N }, Meas, "derivative", "&dd;",
        nullptr },
    { FuncFirst, CategoryRunningStatistics, 1, { Meas, N, N, N }, Meas, "first", "", nullptr },
    { FuncPrevious, CategoryNeighbourPoints, 2, { AtLeast1, Meas, N, N }, Meas, "previous", "", nullptr },
    { FuncPeriod, CategoryCycle, 4, { Literal, Literal, Literal, Meas }, Num, "period", "", nullptr },
    { FuncAmplitude, CategoryCycle, 4, { Literal, Literal, Literal, Meas }, Num, "amplitude", "", nullptr },
    { FuncPeakamp, CategoryPeak, 2, { Literal, Meas, N, N }, Meas, "peakamp", "", nullptr },
    { FuncLimit, CategoryRangeTest, 3, { Literal, Literal, Meas, N }, Meas, "limit", "", nullptr },
    { FuncFilter, CategoryFilter, 3, { Literal, Literal, Meas, N }, Meas, "filter", "", nullptr },
    { FuncSmooth, CategorySmooth, 2, { Odd, Meas, N, N }, Meas, "smooth", "", nullptr },
    { FuncAvgfilter, CategoryCycle, 2, { AtLeast2, Meas, N, N }, Meas, "avgfilter", "", nullptr },
    { FuncChgfilter, CategoryPeak, 2, { Literal, Meas, N, N }, Meas, "chgfilter", "", nullptr },
    { FuncTimefilter, CategoryFilter, 2, { Literal, Meas, N, N }, Meas, "timefilter", "", nullptr },
    { FuncRandom, CategoryScalar, 0, { N, N, N, N }, Num, "random", "", nullptr },
    { FuncMod, CategoryScalar, 2, { Either, Either, N, N }, Either, "mod", "", nullptr },
    { FuncInrange, CategoryRangeTest, 3, { Literal, Literal, Meas, N }, Meas, "inrange", "", nullptr },
    { FuncTimeof, CategoryRangeTest, 1, { Meas, N, N, N }, Meas, "timeof", "", nullptr },
    { FuncValueAt, CategoryFilter, 2, { AtLeast1, Meas, N, N }, Meas, "valueAt", "", nullptr },
    { FuncTimeAt, CategoryFilter, 2, { AtLeast1, Meas, N, N }, Meas, "timeAt", "", nullptr },
    { FuncTimeAtValue, CategoryFilter, 2, { Meas, Literal, N, N }, Meas, "timeAtValue", "", nullptr },
    { FuncOutputSwitch, CategoryOutputControl, 1, { Either, N, N, N }, Either, "outputswitch", "", nullptr },
    { FuncOutputVoltage, CategoryOutputControl, 1, { Either, N, N, N }, Either, "outputvoltage", "",
        nullptr },
    { FuncOutputState, CategoryOutputControl, 3, { Num, Num, Either, N }, Either, "outputstate", "",
        nullptr },
    { FuncNeg, CategoryOutputControl, 1, { Either, N, N, N }, Either, "neg", "", nullptr },
    { FuncDiff, CategoryNeighbourPoints, 2, { AtLeast1, Meas, N, N }, Meas, "diff", "", nullptr },
    { FuncFinalValue, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "finalValue", "", nullptr },
    { FuncSingleMin, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "singleMin", "", nullptr },
    { FuncSingleMax, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "singleMax", "", nullptr },
    { FuncSingleAvg, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "singleAvg", "", nullptr },
    { FuncSingleStddev, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "singleStddev", "", nullptr },
    { FuncSingleCount, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "singleCount", "", nullptr },
    { FuncSingleSum, CategoryRunSummary, 1, { Meas, N, N, N }, Num, "singleSum", "", nullptr },
};

// Another spelling for a function that already has a row. Aliases are kept apart so that an id has
// one row and one built-in name: searches by id do not see them, and asking for the name of
// FuncSin gives "sin", not "sen".
struct FunctionAlias
{
    FuncType id;
    const char* name;
};
const FunctionAlias FunctionAliases[] = { { FuncSin, "sen" } };

// The row's position is the letter index used by the letter methods and also selects the slot of
// its localised name, so reordering rows changes what an index means. The letters are read back as
// UTF-8, so the literals have to be stored in that encoding.
struct GreekLetterRow
{
    const char* name;
    const char* lowerCase;
    const char* capital;
};
// The letters U+03B1 to U+03C9 without the final sigma, and U+0391 to U+03A9 without U+03A2.
const GreekLetterRow GreekLetterRows[] = {
    { "alpha", "α", "Α" },
    { "beta", "β", "Β" },
    { "gamma", "γ", "Γ" },
    { "delta", "δ", "Δ" },
    { "epsilon", "ε", "Ε" },
    { "zeta", "ζ", "Ζ" },
    { "eta", "η", "Η" },
    { "theta", "θ", "Θ" },
    { "iota", "ι", "Ι" },
    { "kappa", "κ", "Κ" },
    { "lambda", "λ", "Λ" },
    { "mu", "μ", "Μ" },
    { "nu", "ν", "Ν" },
    { "xi", "ξ", "Ξ" },
    { "omicron", "ο", "Ο" },
    { "pi", "π", "Π" },
    { "rho", "ρ", "Ρ" },
    { "sigma", "σ", "Σ" },
    { "tau", "τ", "Τ" },
    { "upsilon", "υ", "Υ" },
    { "phi", "φ", "Φ" },
    { "chi", "χ", "Χ" },
    { "psi", "ψ", "Ψ" },
    { "omega", "ω", "Ω" },
};

// Compares exactly length characters and does not look for a terminator. Both texts must have at
// least that many, and equal lengths have to be established by the caller, or a mere prefix would
// match.
bool EqualIgnoringAsciiCase(const char* key, const char* name, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (CalcAsciiLowerChar(key[i]) != CalcAsciiLowerChar(name[i]))
            return false;
    }
    return true;
}

} // namespace

// The letter index is used on the localised names without a further bound, so a row added to the
// letters needs a matching slot there; this stops the build when the two drift apart.
static_assert(std::size(GreekLetterRows) == 24, "one local name slot per Greek letter");

// The counts come from the arrays themselves, so a row added to the functions or aliases is
// covered by the index checks without another edit.
ZCalcFunctionTable::ZCalcFunctionTable()
    : mFunctionCount(static_cast<quint32>(std::size(FunctionRows)))
    , mAliasCount(static_cast<quint32>(std::size(FunctionAliases)))
    , mLetterCount(static_cast<quint32>(std::size(GreekLetterRows)))
{
}

ZCalcFunctionTable::~ZCalcFunctionTable() = default;

// The bounds check that the other row-index methods rely on. With 71 rows, indexes 0 to 70 give a
// row and -1 or 71 gives null. The row is static data, so the pointer stays valid after the table
// object is gone and must not be deleted.
const ZCalcFunctionInfo* ZCalcFunctionTable::GetInfoAt(int index) const
{
    if (index < 0 || static_cast<quint32>(index) >= mFunctionCount)
        return nullptr;
    return &FunctionRows[index];
}

// Searches the rows one by one, because an id cannot serve as an index: row 27 is FuncNot, while
// id 27 has no row. It needs no object, which lets the static queries use it; an id without a row
// gives null.
const ZCalcFunctionInfo* ZCalcFunctionTable::FindInfo(int id)
{
    for (const ZCalcFunctionInfo& row : FunctionRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

FuncType ZCalcFunctionTable::GetFunctionAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? info->id : FuncNone;
}

// An unknown id gives the row count, 71, and not -1. That value is one past the last row, so
// passing it on to a row-index method yields that method's answer for a missing row. The
// subtraction is valid because FindInfo returns a pointer into this same array.
int ZCalcFunctionTable::IndexOfFunction(int id) const
{
    const ZCalcFunctionInfo* info = FindInfo(id);
    return info ? static_cast<int>(info - FunctionRows) : static_cast<int>(mFunctionCount);
}

// Zero is ambiguous: it is the answer for an unknown id and also for FuncRandom, which takes no
// arguments.
int ZCalcFunctionTable::GetArgumentCount(int id)
{
    const ZCalcFunctionInfo* info = FindInfo(id);
    return info ? info->argCount : 0;
}

int ZCalcFunctionTable::GetArgumentCountAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? info->argCount : 0;
}

// Arguments count from 0 and are bounded by the row's own count, not by the four slots. For
// "derivative", with three arguments, argument 0 gives ArgIntegerAtLeast2, argument 2 gives
// ArgMeasurementRef and argument 3 gives ArgNone.
ArgumentKind ZCalcFunctionTable::GetArgumentKindAt(int index, int argument) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    if (!info || argument < 0 || argument >= info->argCount)
        return ArgNone;
    return info->argKinds[argument];
}

ArgumentKind ZCalcFunctionTable::GetResultKindAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? info->resultKind : ArgNone;
}

// A bad index answers CategoryOutputControl, which real rows such as "neg" carry too, so the
// result cannot be used to tell whether the index was valid.
FunctionCategory ZCalcFunctionTable::GetCategoryAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? info->category : CategoryOutputControl;
}

// Depends on the order in which the categories are declared: whatever lies from CategoryRangeTest
// to CategoryRunSummary counts as a series function. A category inserted between or moved across
// these two changes the answer without any edit here.
bool ZCalcFunctionTable::IsSeriesFunctionAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info && info->category >= CategoryRangeTest && info->category <= CategoryRunSummary;
}

// Tests the id range without looking at the rows. The ids from FuncFinalValue to FuncSingleSum
// therefore have to stay contiguous and be used for run summary functions alone, as the seven rows
// at the end of the table are.
bool ZCalcFunctionTable::IsRunSummaryFunction(int id)
{
    return id >= FuncFinalValue && id <= FuncSingleSum;
}

// A null array means that no localised name is stored; GetName depends on this to decide whether
// to fall back to the built-in name.
QByteArray ZCalcFunctionTable::GetLocalisedName(int id) const
{
    const auto found = mLocalNames.constFind(id);
    if (found == mLocalNames.constEnd())
        return QByteArray();
    return found.value().toUtf8();
}

// The localised name is asked first, so it wins over the row's name and is returned even for an id
// that has no row. With neither, the result is null.
QByteArray ZCalcFunctionTable::GetName(int id) const
{
    const QByteArray localised = GetLocalisedName(id);
    if (!localised.isNull())
        return localised;
    const ZCalcFunctionInfo* info = FindInfo(id);
    return info ? QByteArray(info->name) : QByteArray();
}

// Goes from the index to the row's id and then through GetName, because localised names are stored
// by id and not by position.
QByteArray ZCalcFunctionTable::GetNameAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? GetName(info->id) : QByteArray();
}

// Ignores localised names on purpose of its callers' choice between this and GetNameAt; the
// pointer refers to static text and is null for a bad index.
const char* ZCalcFunctionTable::GetBuiltInNameAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? info->name : nullptr;
}

// Follows the same order as GetName, localised before built-in, but returns the stored string
// directly and so avoids converting it to UTF-8 and back.
QString ZCalcFunctionTable::LookupStringById(int id) const
{
    const auto found = mLocalNames.constFind(id);
    if (found != mLocalNames.constEnd())
        return found.value();
    const ZCalcFunctionInfo* info = FindInfo(id);
    return info ? QString::fromUtf8(info->name) : QString();
}

QString ZCalcFunctionTable::GetDisplayNameAt(int index) const
{
    const ZCalcFunctionInfo* info = GetInfoAt(index);
    return info ? LookupStringById(info->id) : QString();
}

// A row without an entity falls back to its typed name: FuncLess gives "&lt;", while FuncAdd gives
// "+". Localised names play no part, and null is returned just for an id without a row.
const char* ZCalcFunctionTable::GetMathMLName(int id) const
{
    const ZCalcFunctionInfo* info = FindInfo(id);
    if (!info)
        return nullptr;
    return info->mathmlName[0] != '\0' ? info->mathmlName : info->name;
}

// Unlike GetMathMLName, a row without an entity does not yield its built-in name here: it gets the
// caller's fallback, as an unknown id does. For FuncSin the result is the fallback, for FuncSqrt
// it is "&Sqrt;".
QString ZCalcFunctionTable::GetMathMLNameOr(int id, const QString& fallback) const
{
    const ZCalcFunctionInfo* info = FindInfo(id);
    if (info && info->mathmlName[0] != '\0')
        return QString::fromUtf8(info->mathmlName);
    return fallback;
}

// The id is not checked against the rows, so a name stored under an id without a row is kept and
// later returned by GetName.
void ZCalcFunctionTable::SetLocalisedName(int id, const QString& name)
{
    mLocalNames.insert(id, name);
}

// The name is converted to UTF-8 once, here, because GreekLetterForName compares raw bytes and has
// to do so without conversions. An index outside the letters is ignored.
void ZCalcFunctionTable::SetLocalisedLetterName(int letterIndex, const QString& name)
{
    if (letterIndex < 0 || static_cast<quint32>(letterIndex) >= mLetterCount)
        return;
    mLetterLocalNames[letterIndex] = name.toUtf8();
}

// Does not check the index; the caller has to. The built-in name is wrapped without copying, which
// is sound because the literal lives as long as the program.
QByteArray ZCalcFunctionTable::LetterKey(int letterIndex) const
{
    const QByteArray& local = mLetterLocalNames[letterIndex];
    return local.isNull() ? QByteArray::fromRawData(GreekLetterRows[letterIndex].name,
               static_cast<int>(std::strlen(GreekLetterRows[letterIndex].name)))
                          : local;
}

// The spelling chooses the case of the letter: "alpha" gives the small letter, "Alpha" and "ALPHA"
// the capital. A localised name replaces the built-in one, so once a letter has one, its English
// name no longer matches. The result points to static text, and null means that the name is no
// Greek letter.
const char* ZCalcFunctionTable::GreekLetterForName(const char* name) const
{
    if (!name)
        return nullptr;
    // Every name of the scanner is asked: no copies here.
    const size_t length = std::strlen(name);
    for (int i = 0; i < static_cast<int>(mLetterCount); ++i) {
        const QByteArray& local = mLetterLocalNames[i];
        const char* key = local.isNull() ? GreekLetterRows[i].name : local.constData();
        const size_t keyLength = local.isNull() ? std::strlen(key) : static_cast<size_t>(local.size());
        // Equal lengths keep a prefix from matching and bound both comparisons below, so neither
        // reads past the end of a name.
        if (keyLength != length)
            continue;
        // The exact test has to precede the one that ignores case, since an exact match would pass
        // that one too and "alpha" would give the capital.
        if (std::memcmp(key, name, length) == 0)
            return GreekLetterRows[i].lowerCase;
        if (EqualIgnoringAsciiCase(key, name, length))
            return GreekLetterRows[i].capital;
    }
    return nullptr;
}

// Takes the letter by index, so localised names have no influence on the result.
const char* ZCalcFunctionTable::GetGreekLetter(int letterIndex, bool capital) const
{
    if (letterIndex < 0 || static_cast<quint32>(letterIndex) >= mLetterCount)
        return nullptr;
    return capital ? GreekLetterRows[letterIndex].capital : GreekLetterRows[letterIndex].lowerCase;
}

// Fills all three outputs or, for a bad index, none of them. The name is the localised one where
// it is set, which is the same key GreekLetterForName compares with.
bool ZCalcFunctionTable::GetGreekLetterAt(
    int letterIndex, QString& name, QString& lowerCase, QString& capital) const
{
    if (letterIndex < 0 || static_cast<quint32>(letterIndex) >= mLetterCount)
        return false;
    name = QString::fromUtf8(LetterKey(letterIndex));
    lowerCase = QString::fromUtf8(GreekLetterRows[letterIndex].lowerCase);
    capital = QString::fromUtf8(GreekLetterRows[letterIndex].capital);
    return true;
}

// Uses the alias's own index, which is unrelated to row indexes and ids. Callers can walk from 0
// until null comes back; with the present single alias, index 0 gives "sen" and index 1 gives
// null.
const char* ZCalcFunctionTable::GetAliasAt(int aliasIndex) const
{
    if (aliasIndex < 0 || static_cast<quint32>(aliasIndex) >= mAliasCount)
        return nullptr;
    return FunctionAliases[aliasIndex].name;
}

// Pairs with GetAliasAt under the same index: 0 gives FuncSin, the function "sen" stands for.
// Outside the aliases the answer is FuncNone.
FuncType ZCalcFunctionTable::GetAliasFunctionAt(int aliasIndex) const
{
    if (aliasIndex < 0 || static_cast<quint32>(aliasIndex) >= mAliasCount)
        return FuncNone;
    return FunctionAliases[aliasIndex].id;
}
