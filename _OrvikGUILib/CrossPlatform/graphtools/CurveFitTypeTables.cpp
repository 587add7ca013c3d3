/*
 * Answers questions about a curve fit from constant tables and switches keyed by the type code.
 * FitTypeRows is indexed directly by the code, so each function that reads it checks IsValidType
 * first; the two switch functions need no check, as their default branch returns an empty list.
 * The polynomial, the sine series and the user-defined fit have no fixed formula and are answered
 * before the table is read. The only state that changes is the user pattern and its flag, two
 * function-local statics shared by the whole process without locking.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

#include <QStringList>

#include <vector>

namespace {

using Kind = ZData::IDataCurveFitFunction;

// A row's position is its type code. Inserting or moving a row would change the meaning of codes
// already stored, so a new type goes at the end, with TypeCount raised to match.
struct FitTypeRow
{
    // Not unique: 5 and 23 share one name, and so do 6 and 24, so a name cannot be turned back
    // into a code.
    const char* mName;
    // Null for 3 and 14, whose text depends on the term count, for 16, which uses the user
    // pattern, and for 7 and 17, which answer an empty text.
    const char* mPattern;
    // Negative means no model function, as for 17. FunctionFor tests this and not the name, so 7
    // has no name but still yields a function.
    int32_t mKind;
    // For the polynomial kind this counts coefficients, constant included: 2 for linear, 3 for
    // quadratic, 4 for cubic.
    int32_t mTerms;
    // True only for 21, which otherwise has the same kind, term count and pattern as 1.
    bool mWeighted;
};

// By code; a null name is a code without entry.
const FitTypeRow FitTypeRows[CurveFitTypes::TypeCount] = {
    { "Proportional", "A%1", Kind::Polynomial, 2, false },
    { "Linear", "m%1 + b", Kind::Polynomial, 2, false },
    { "Quadratic", "A*%1^2 + B*%1 + C", Kind::Polynomial, 3, false },
    { "Polynomial", nullptr, Kind::Polynomial, 5, false },
    { "Power", "(A * (%1-C)^n ) + b", Kind::Power, 0, false },
    { "Inverse", "a/(%1-C) + b", Kind::Inverse, 0, false },
    { "Inverse Square", "a/(%1-C)^2 + b", Kind::InverseSquare, 0, false },
    { nullptr, nullptr, Kind::InverseNth, 0, false },
    { "Natural Exponential", "(A * e^(-C(%1-D)) )+ B", Kind::ExponentialNatural, 0, false },
    { "Natural Logarithm", "A * ln(B*(%1-C) ) + D", Kind::LogNatural, 0, false },
    { "Base 10 Exponential", "A*(10^(B*(%1-C)) + D", Kind::ExponentialBase10, 0, false },
    { "Base 10 Logarithm", "A * log(B*(%1-C) ) + D", Kind::LogBase10, 0, false },
    { "Inverse Exponential", "A * ( 1-(e^(-C*(%1-D))) ) + B", Kind::InverseExponential, 0, false },
    { "Sine", "A * sin(B*%1 - C) + D", Kind::Sine, 1, false },
    { "Sine Series", nullptr, Kind::Sine, 2, false },
    { "Gaussian", "A + B*e^( -(%1-C)^2 / (2*D)^2 )", Kind::Gaussian, 0, false },
    { "UserDefined ", nullptr, Kind::User, 0, false },
    { nullptr, nullptr, -1, 0, false },
    { "Cubic", "A + B*%1 + C*%1^2 + D*%1^3", Kind::Polynomial, 4, false },
    { "Normalized Gaussian", "A + B*e^( -(%1-C)^2 / (2*D)^2 )", Kind::GaussianNormalized, 0, false },
    { "Damped", "A * sin(B*%1 - C) + D", Kind::SineDamped, 0, false },
    { "Weighted Linear", "m%1 + b", Kind::Polynomial, 2, true },
    { "Cosine Squared", "A * (cos(B*%1 + C))^2 + D", Kind::CosineSquared, 0, false },
    { "Inverse", "a/(%1 + b", Kind::Inverse, 0, false },
    { "Inverse Square", "a/%1^2 + b", Kind::InverseSquare, 0, false },
};

// Indexed by term count minus one: 3 terms read entry 2, "A + B*%1 + C*%1^2". The seven entries
// match the 1 to 7 range in TermRangeOf, and the two must change together.
const char* const PolynomialPatterns[] = { "y = A", "A + B*%1", "A + B*%1 + C*%1^2",
    "A + B*%1 + C*%1^2 + D*%1^3", "A + B*%1 + C*%1^2 + D*%1^3 + E*%1^4",
    "A + B*%1 + C*%1^2 + D*%1^3 + E*%1^4 + F*%1^5", "A + B*%1 + C*%1^2 + D*%1^3 + E*%1^4 + F*%1^5 + G*%1^6" };

struct DescriptionRow
{
    const char* mAbbreviation; // null: the independent name's "Naught"
    const char* mLongName;
    // Independent of the position in the list: the linear fit lists m first with index 1, then b
    // with index 0.
    int32_t mIndex;
};

using DescriptionRows = std::vector<DescriptionRow>;

// The order of the rows is the order of the descriptions handed out. Types 16 and 17 and unknown
// codes get an empty list.
DescriptionRows DescriptionRowsOf(int32_t type)
{
    switch (type) {
    case 0:
        return { { "A", "Proportional A", 1 } };
    case 1:
    case 21:
        return { { "m", "Slope", 1 }, { "b", "Y Intercept", 0 } };
    case 2:
        return { { "A", "Quadratic A", 2 }, { "B", "Quadratic B", 1 }, { "C", "Quadratic C", 0 } };
    case 3:
        return { { "A", "Polynomial A", 0 }, { "B", "Polynomial B", 1 }, { "C", "Polynomial C", 2 },
            { "D", "Polynomial D", 3 }, { "E", "Polynomial E", 4 }, { "F", "Polynomial F", 5 },
            { "G", "Polynomial G", 6 }, { "H", "Polynomial H", 7 } };
    case 4:
        return { { "A", "Power A", 1 }, { nullptr, "Power XNaught", 2 }, { "B", "Power B", 0 },
            { "n", "Power n", 3 } };
    case 5:
        return { { "A", "Inverse A", 1 }, { nullptr, "Inverse XNaught", 2 }, { "B", "Inverse B", 0 } };
    case 6:
        return { { "A", "Inverse Square A", 1 }, { nullptr, "Inverse Square XNaught", 2 },
            { "B", "Inverse Square B", 0 } };
    case 7:
        return { { "A", "Inverse Nth A", 1 }, { nullptr, "Inverse Nth XNaught", 2 },
            { "B", "Inverse Nth B", 0 }, { "n", "Power n", 3 } };
    case 8:
        return { { "A", "Natural Exponent A", 1 }, { "B", "Natural Exponent B", 2 },
            { "YNaught", "Natural Exponent YNaught", 0 } };
    case 9:
        return { { "A", "Natural Logarithm A", 0 }, { "B", "Natural Logarithm B", 1 },
            { nullptr, "Natural Logarithm XNaught", 2 }, { "C", "Natural Logarithm C", 3 } };
    case 10:
        return { { "A", "Base 10 Exponential A", 1 }, { "B", "Base 10 Exponential B", 2 },
            { "C", "Base 10 Exponential C", 0 } };
    case 11:
        return { { "A", "Base 10 Logarithm A", 0 }, { "B", "Base 10 Logarithm B", 1 },
            { nullptr, "Base 10 Logarithm XNaught", 2 }, { "C", "Base 10 Logarithm C", 3 } };
    case 12:
        return { { "A", "Inverse Exponential A", 1 }, { "B", "Inverse Exponential B", 2 },
            { nullptr, "Inverse Exponential XNaught", 3 }, { "C", "Inverse Exponential C", 0 } };
    case 13:
        return { { "A", "Sine A", 1 }, { "Omega", "Sine Omega", 2 }, { "Phi", "Sine Phi", 3 },
            { "D", "Sine D", 0 } };
    case 14:
        // The offset comes first, then three entries per term: term k has A at 3k-2, Omega at 3k-1
        // and Phi at 3k, so term 3 takes 7, 8 and 9. DefaultParameters fills the same layout. All
        // four terms are listed, whatever the current count.
        return { { "B", "Sine B", 0 }, { "A1", "Sine A1", 1 }, { "Omega1", "Sine Omega1", 2 },
            { "Phi1", "Sine Phi1", 3 }, { "A2", "Sine A2", 4 }, { "Omega2", "Sine Omega2", 5 },
            { "Phi2", "Sine Phi2", 6 }, { "A3", "Sine A3", 7 }, { "Omega3", "Sine Omega3", 8 },
            { "Phi3", "Sine Phi3", 9 }, { "A4", "Sine A4", 10 }, { "Omega4", "Sine Omega4", 11 },
            { "Phi4", "Sine Phi4", 12 } };
    case 15:
        return { { "A", "Gaussian A", 0 }, { nullptr, "Gaussian XNaught", 1 }, { "B", "Gaussian B", 2 },
            { "YNaught", "Gaussian YNaught", 3 } };
    case 18:
        return { { "A", "Polynomial A", 0 }, { "B", "Polynomial B", 1 }, { "C", "Polynomial C", 2 },
            { "D", "Polynomial D", 3 } };
    case 19:
        return { { nullptr, "Normalize Gaussian XNaught", 0 }, { "YNaught", "Normalize Gaussian YNaught", 1 },
            { "Sigma", "Normalize Gaussian Sigma", 2 } };
    case 20:
        return { { "A", "Damped Sine A", 0 }, { "B", "Damped Sine B", 1 },
            { "Omega", "Damped Sine Omega", 2 }, { "Phi", "Damped Sine Phi", 3 },
            { "C", "Damped Sine C", 4 } };
    case 22:
        return { { "A", "Cosine Squared A", 1 }, { "Omega", "Cosine Squared Omega", 2 },
            { "Phi", "Cosine Squared Phi", 3 }, { "C", "Cosine Squared C", 0 } };
    case 23:
        return { { "A", "Inverse A", 1 }, { "B", "Inverse B", 0 } };
    case 24:
        return { { "A", "Inverse Square A", 1 }, { "B", "Inverse Square B", 0 } };
    default:
        return {};
    }
}

// A default value; a locked one is held at it by the fit.
struct DefaultValue
{
    double mValue;
    bool mLocked;
};

using DefaultRows = std::vector<DefaultValue>;

// A row's position is the index of the parameter it fills. Types 3, 14, 16, 17 and 18 have no rows
// here: 14 is filled by DefaultParameters itself, the others keep its plain values.
DefaultRows DefaultRowsOf(int32_t type)
{
    switch (type) {
    case 0:
        // The formula has no constant term, so parameter 0 is locked at 0 and only parameter 1 is
        // fitted; the single description of this type carries index 1 accordingly.
        return { { 0, true }, { 1, false } };
    case 1:
    case 21:
        return { { 0, false }, { 1, false } };
    case 2:
    case 19:
        return { { 0, false }, { 0, false }, { 1, false } };
    case 4:
        return { { 0, false }, { 0, false }, { 0, false }, { 3, false } };
    case 5:
    case 6:
        return { { 0, false }, { 1, false }, { -0.1, false } };
    case 7:
        return { { 0, false }, { 1, false }, { 0, true }, { 3, false } };
    case 8:
        return { { 0, false }, { 1, false }, { 0.1, false } };
    case 9:
        return { { 1, false }, { 1, false }, { 0, false }, { 0, true } };
    case 10:
        return { { 0, false }, { 1, false }, { 1, false } };
    case 11:
        return { { 0, false }, { 0.1, false }, { 0, false }, { 0, true } };
    case 12:
        return { { 0, false }, { 0, false }, { 0.1, false }, { 0, true } };
    case 13:
    case 22:
        return { { 0, false }, { 1, false }, { 1, false }, { 0, false } };
    case 15:
        return { { 1, false }, { 1, false }, { 1, false }, { 0, false } };
    case 20:
        return { { 0, false }, { 1, false }, { 1, false }, { 0, false }, { 0, false } };
    case 23:
    case 24:
        return { { 0, false }, { 1, false }, { 0, true } };
    default:
        return {};
    }
}

// Returns a reference to the one stored text, built on first use, so that the setter and the
// readers work on the same object.
QString& UserPattern()
{
    static QString pattern = QStringLiteral("D*%1 + K");
    return pattern;
}

} // namespace

namespace CurveFitTypes {

bool IsValidType(int32_t type)
{
    return type >= 0 && type < TypeCount;
}

QString TypeName(int32_t type)
{
    // The range test must come first, since it keeps a bad code from indexing the array.
    return IsValidType(type) && FitTypeRows[type].mName ? QString::fromLatin1(FitTypeRows[type].mName)
                                                        : QString();
}

QString FormulaPattern(int32_t type, int32_t countOfTerms)
{
    if (!IsValidType(type))
        return QString();
    // This type, the sine series and the user-defined fit have a null pattern in the table;
    // without their own branches they would answer an empty text.
    if (type == Polynomial) {
        if (countOfTerms >= 1 && countOfTerms <= 7)
            return QString::fromLatin1(PolynomialPatterns[countOfTerms - 1]);
        return QStringLiteral("A + B%1 + C%1^2 + D%1^3");
    }
    if (type == SineSeries) {
        if (countOfTerms == 1)
            return QStringLiteral("A0*sin(B0*%1 - C0) + D");
        if (countOfTerms == 2)
            return QStringLiteral("A0*sin(B0*%1 - C0) + A1*sin(B1*%1 - C1) + D");
        if (countOfTerms == 4)
            return QStringLiteral("A0*sin(B0*%1 - C0) + A1*sin(B1*%1 - C1) + A2*sin(B2*%1 - C2) + "
                                  "A3*sin(B3*%1 - C3)+ D");
        // Reached with 3 terms, and with any count not tested above.
        return QStringLiteral("A0*sin(B0*%1 - C0) + A1*sin(B1*%1 - C1) + A2*sin(B2*%1 - C2) + D");
    }
    if (type == UserDefined)
        return UserPattern();
    return FitTypeRows[type].mPattern ? QString::fromLatin1(FitTypeRows[type].mPattern) : QString();
}

QString FillPattern(const QString& pattern, const QString& independentName)
{
    // QString::replace changes the string it is called on, hence the copy. With the name "t",
    // "A*%1^2 + B*%1 + C" becomes "A*t^2 + B*t + C".
    QString filled = pattern;
    return filled.replace(QLatin1String("%1"), independentName, Qt::CaseSensitive);
}

// On false the caller's choice is left as it was. Type 21 gives the polynomial kind with 2 terms
// and the weighting flag set.
bool FunctionFor(int32_t type, FunctionChoice& choice)
{
    if (!IsValidType(type) || FitTypeRows[type].mKind < 0)
        return false;
    choice.mKind = FitTypeRows[type].mKind;
    choice.mTermCount = FitTypeRows[type].mTerms;
    choice.mWeighted = FitTypeRows[type].mWeighted;
    return true;
}

// Types with a fixed form get the struct's defaults: exactly one term, not variable.
TermRange TermRangeOf(int32_t type)
{
    if (type == Polynomial)
        return { 1, 7, 4, true };
    if (type == SineSeries)
        return { 1, 4, 2, true };
    return {};
}

QVector<ZCurveFitParameterDescription> ParameterDescriptions(int32_t type, const QString& independentName)
{
    // Built once for all rows with a null abbreviation; the name "t" gives "tNaught".
    const QString naught = FillPattern(QStringLiteral("%1Naught"), independentName);
    QVector<ZCurveFitParameterDescription> descriptions;
    for (const DescriptionRow& row : DescriptionRowsOf(type)) {
        descriptions.append({ row.mAbbreviation ? QString::fromLatin1(row.mAbbreviation) : naught,
            QString::fromLatin1(row.mLongName), row.mIndex });
    }
    return descriptions;
}

QVector<ZCurveFitResultLine> ResultLines(int32_t type)
{
    if (!IsValidType(type) || type == NoFit)
        return {};
    QVector<ZCurveFitResultLine> lines;
    // Only the two straight-line fits carry the regression line, and it comes first, so the error
    // lines sit at indexes 1 and 2 for them and at 0 and 1 for other types.
    if (type == Linear || type == WeightedLinear)
        lines.append({ QStringLiteral("Regression"), QStringLiteral("r"), 0.0, false });
    lines.append({ QStringLiteral("Mean Squared Error"), QStringLiteral("MSE"), 0.0, false });
    lines.append({ QStringLiteral("Root Mean Squared Error"), QStringLiteral("Root MSE"), 0.0, false });
    return lines;
}

// Starts with every parameter plain and overwrites values and locks from the type's defaults. The
// estimate flag stays true throughout, also for locked parameters.
QVector<ZCurveFitParameter> DefaultParameters(
    int32_t type, int32_t functionParameterCount, int32_t countOfTerms)
{
    ZCurveFitParameter plain;
    plain.mValue = 1.0;
    plain.mUncertainty = 0.0;
    plain.mLocked = false;
    plain.mAutoInitialize = true;
    // A negative count gives an empty list instead of a negative size.
    QVector<ZCurveFitParameter> parameters(std::max(0, functionParameterCount), plain);
    if (type == SineSeries) {
        // One offset plus three values per term: 2 terms need 7 parameters, filled as 0, 1, 1, 0,
        // 1, 1, 0. On any other size the plain values stay, as the writes below could run past the
        // end. The empty test covers negative term counts, where the sizes can agree, such as -2
        // for -1 terms.
        if (functionParameterCount != 3 * countOfTerms + 1 || parameters.isEmpty())
            return parameters;
        parameters[0].mValue = 0.0;
        for (int term = 0; term < countOfTerms; ++term) {
            parameters[3 * term + 1].mValue = 1.0;
            parameters[3 * term + 2].mValue = 1.0;
            parameters[3 * term + 3].mValue = 0.0;
        }
        return parameters;
    }
    const DefaultRows rows = DefaultRowsOf(type);
    // All or nothing: with fewer parameters than rows none is applied. Parameters beyond the rows
    // keep the plain value 1.
    if (static_cast<int>(rows.size()) > parameters.size())
        return parameters;
    int index = 0;
    for (const DefaultValue& row : rows) {
        parameters[index].mValue = row.mValue;
        if (row.mLocked)
            parameters[index].mLocked = true;
        ++index;
    }
    return parameters;
}

QString StatusName(int32_t status)
{
    static const char* const names[] = { "SUCCESS_CONVERGENCE", "SUCCESS_SUM_SQUARES_SMALL",
        "SUCCESS_ERROR_SMALL", "SUCCESS_SUM_AND_ERROR_SMALL", "FAIL_ORTHO", "FAIL_MAX_ITERATONS",
        "FAIL_SUM_SQUARES_UNDERFLOW", "FAIL_ERROR_UNDERFLOW", "FAIL_ORTHO_UNDERFLOW", "FAIL_MEMORY",
        "INVALID_INPUT", "USER_CANCELED", "IN_PROGRESS" };
    // The names are indexed by status, 0 to StatusInProgress, so both ends are cut off before the
    // lookup; a new status needs its name at the matching position.
    if (status < 0)
        return QStringLiteral("USER_CANCELED");
    if (status > StatusInProgress)
        return QStringLiteral("UNDEFINED");
    return QString::fromLatin1(names[status]);
}

bool IsSuccessStatus(int32_t status)
{
    return status >= 0 && status <= 3;
}

QString UserExpressionPattern()
{
    return UserPattern();
}

// Also changes what FormulaPattern answers for type 16. The text should keep "%1" where the
// independent name belongs, since FillPattern replaces nothing else. The flag below is not
// touched; a caller that wants it set does so separately.
void SetUserExpressionPattern(const QString& pattern)
{
    UserPattern() = pattern;
}

namespace {
// Kept apart from the pattern because the text alone cannot tell the built-in start value from an
// identical one set later.
bool& UserPatternSet()
{
    static bool set = false;
    return set;
}
} // namespace

bool IsUserExpressionPatternSet()
{
    return UserPatternSet();
}

void SetUserExpressionPatternSet(bool set)
{
    UserPatternSet() = set;
}

} // namespace CurveFitTypes
