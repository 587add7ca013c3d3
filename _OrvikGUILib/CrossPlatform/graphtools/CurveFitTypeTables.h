#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitParameterDescription.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitResultLine.h"

#include <QString>
#include <QVector>

#include <cstdint>

// The curve-fit box's tables by fit type code (0 to 24, stored in experiment files): names, formula
// patterns with "%1" for the independent name, the model function each type uses, term ranges,
// parameter descriptions, default parameters, result lines and the names of the fit status. Codes
// outside the list answer empty texts and lists. Main thread only (the user pattern is process-wide).
namespace CurveFitTypes {

enum : int32_t {
    Linear = 1,
    Polynomial = 3,
    SineSeries = 14,
    UserDefined = 16,
    NoFit = 17,
    WeightedLinear = 21
};
enum : int32_t { TypeCount = 25 };
// The status of a running fit; 0 to 3 are successes.
enum : int32_t { StatusCanceled = 11, StatusInProgress = 12 };

// The model function of a type: its kind (IDataCurveFitFunction::Kind), the term count given at
// creation (0 for kinds without terms) and the weighting flag.
struct FunctionChoice
{
    int32_t mKind = -1;
    int32_t mTermCount = 0;
    bool mWeighted = false;
};

struct TermRange
{
    int32_t mMinimum = 1;
    int32_t mMaximum = 1;
    int32_t mInitial = 1;
    bool mVariable = false;
};

bool IsValidType(int32_t type);
// Empty for 7, 17 and codes outside the list.
QString TypeName(int32_t type);
// The pattern for the count of terms (it matters for the polynomial and the sine series); the user
// pattern for type 16; empty for a type without formula.
QString FormulaPattern(int32_t type, int32_t countOfTerms);
// Every "%1", case-sensitively, becomes the name.
QString FillPattern(const QString& pattern, const QString& independentName);
// False for 17 and codes outside the list; the user kind for 16.
bool FunctionFor(int32_t type, FunctionChoice& choice);
TermRange TermRangeOf(int32_t type);
// The descriptions of a built-in type; "%1Naught" is filled with the independent name. None for 16.
QVector<ZCurveFitParameterDescription> ParameterDescriptions(int32_t type, const QString& independentName);
// Each with value 0, not valid.
QVector<ZCurveFitResultLine> ResultLines(int32_t type);
// One parameter per function parameter (value 1, unlocked, estimated), then the type's defaults when
// the function has at least as many parameters as they name.
QVector<ZCurveFitParameter> DefaultParameters(
    int32_t type, int32_t functionParameterCount, int32_t countOfTerms);
QString StatusName(int32_t status);
bool IsSuccessStatus(int32_t status);

// The pattern a new user-defined fit starts from: "D*%1 + K" until a user expression is accepted.
QString UserExpressionPattern();
void SetUserExpressionPattern(const QString& pattern);
// Whether a user-defined fit or an opened graph has given the pattern yet; the first fit of a session
// starts from the product's own text instead.
bool IsUserExpressionPatternSet();
void SetUserExpressionPatternSet(bool set);

} // namespace CurveFitTypes
