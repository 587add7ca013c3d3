// VNCurveFit: the fit's names, expressions, parameter labels, statistics and status texts by text id.
#include "CrossPlatform/graphtools/VNCurveFit.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <iterator>

namespace {

// The user-defined fit has no row in FitTextRows, so BuildNameAndFormula reads its name through
// this id.
constexpr int UserDefinedNameText = 18089;
// These three types are the ones whose formulas LocalizeDigits rewrites. Their values are the
// mType numbers used in ParameterRows, so the two must stay in step.
constexpr int Base10ExponentialType = 10;
constexpr int InverseExponentialType = 12;
constexpr int NormalizedGaussianType = 19;
// Supplies the expression pattern only until CurveFitTypes reports that one has been set.
constexpr int FirstUserExpressionText = 18273;

// Text ids of one fit type. The type is not stored: a row's position in FitTextRows is its type
// number, so inserting or removing a row shifts every type after it. An id of 0 means no text and
// comes out as an empty string.
struct FitTexts
{
    int mName;
    int mExpression;
    int mSecondExpression;
};

// By fit type; the polynomial's second and the sine series' two expressions go by term count.
constexpr FitTexts FitTextRows[] = {
    { 18001, 18204, 18203 },
    { 18003, 18205, 18206 },
    { 18009, 18209, 18210 },
    { 18014, 18213, 0 },
    { 18023, 18229, 18228 },
    { 18027, 18232, 18231 },
    { 18030, 18235, 18234 },
    { 18033, 18238, 18237 },
    { 18037, 18241, 18240 },
    { 18041, 18243, 18242 },
    { 18045, 18246, 18245 },
    { 18049, 18248, 18247 },
    { 18053, 18251, 18250 },
    { 18057, 18254, 18253 },
    { 18062, 0, 0 },
    { 18076, 18265, 18264 },
    { 0, 0, 0 },
    { 0, 0, 0 },
    { 18013, 18211, 18212 },
    { 18080, 18268, 18267 },
    { 18083, 18271, 18270 },
    { 18006, 18207, 18208 },
    { 18274, 18280, 18279 },
    { 18281, 18282, 18283 },
    { 18284, 18285, 18286 },
};
// Entry 0 belongs to one term, so three terms select 18216. The counts 7 and 4 passed to
// ByTermCount must match the lengths of these arrays.
constexpr int PolynomialSecondTexts[] = { 18214, 18215, 18216, 18217, 18218, 18219, 18220 };
constexpr int SineSeriesTexts[] = { 18260, 18261, 18262, 18263 };
constexpr int SineSeriesSecondTexts[] = { 18256, 18257, 18258, 18259 };

// One parameter of one fit type. Rows are found by their type, not by position, but the order
// among rows of the same type is the order in which the parameters are listed.
struct ParameterRow
{
    int mType;
    int mText;
    // True where the label holds %1, which FillName replaces with the name of the independent
    // variable.
    bool mWithName;
    // A fixed Latin-1 key that is not translated, unlike the label. Types may share one: "Slope"
    // stands under both 1 and 21.
    const char* mKey;
    // The parameter's own index, which need not follow the listing order: type 1 lists index 1
    // before index 0.
    int mIndex;
};

// In the order each type lists them; a polynomial and a sine series always list every row.
constexpr ParameterRow ParameterRows[] = {
    { 0, 18002, false, "Proportional A", 1 },
    { 1, 18004, false, "Slope", 1 },
    { 1, 18005, false, "Y Intercept", 0 },
    { 2, 18012, false, "Quadratic A", 2 },
    { 2, 18011, false, "Quadratic B", 1 },
    { 2, 18010, false, "Quadratic C", 0 },
    { 3, 18015, false, "Polynomial A", 0 },
    { 3, 18016, false, "Polynomial B", 1 },
    { 3, 18017, false, "Polynomial C", 2 },
    { 3, 18018, false, "Polynomial D", 3 },
    { 3, 18019, false, "Polynomial E", 4 },
    { 3, 18020, false, "Polynomial F", 5 },
    { 3, 18021, false, "Polynomial G", 6 },
    { 3, 18022, false, "Polynomial H", 7 },
    { 4, 18024, false, "Power A", 1 },
    { 4, 18230, true, "Power X_Naught", 2 },
    { 4, 18025, false, "Power B", 0 },
    { 4, 18026, false, "Power n", 3 },
    { 5, 18028, false, "Inverse A", 1 },
    { 5, 18233, true, "Inverse X_Naught", 2 },
    { 5, 18029, false, "Inverse B", 0 },
    { 6, 18031, false, "Inverse^2 A", 1 },
    { 6, 18236, true, "Inverse^2 X_Naught", 2 },
    { 6, 18032, false, "Inverse^2 B", 0 },
    { 7, 18034, false, "Inverse Nth A", 1 },
    { 7, 18239, true, "Inverse Nth X_Naught", 2 },
    { 7, 18036, false, "Inverse Nth n", 3 },
    { 7, 18035, false, "Inverse Nth B", 0 },
    { 8, 18038, false, "Natural Exponent A", 1 },
    { 8, 18039, false, "Natural Exponent B", 2 },
    { 8, 18040, false, "Natural Exponent Y_Naught", 0 },
    { 9, 18042, false, "Natural Logarithm A", 0 },
    { 9, 18043, false, "Natural Logarithm B", 1 },
    { 9, 18244, true, "Natural Logarithm X_Naught", 2 },
    { 9, 18044, false, "Natural Logarithm C", 3 },
    { 10, 18046, false, "Base 10 Exponential A", 1 },
    { 10, 18047, false, "Base 10 Exponential B", 2 },
    { 10, 18048, false, "Base 10 Exponential C", 0 },
    { 11, 18050, false, "Base 10 Logarithm A", 0 },
    { 11, 18051, false, "Base 10 Logarithm B", 1 },
    { 11, 18249, true, "Base 10 Logarithm X_Naught", 2 },
    { 11, 18052, false, "Base 10 Logarithm C", 3 },
    { 12, 18054, false, "Inverse Exponential A", 1 },
    { 12, 18055, false, "Inverse Exponential B", 2 },
    { 12, 18252, true, "Inverse Exponential X_Naught", 3 },
    { 12, 18056, false, "Inverse Exponential C", 0 },
    { 13, 18058, false, "Sine A", 1 },
    { 13, 18059, false, "Sine Omega", 2 },
    { 13, 18060, false, "Sine Phi", 3 },
    { 13, 18061, false, "Sine C", 0 },
    { 14, 18063, false, "Sine B", 0 },
    { 14, 18064, false, "Sine A1", 1 },
    { 14, 18065, false, "Sine B1", 2 },
    { 14, 18066, false, "Sine C1", 3 },
    { 14, 18067, false, "Sine A2", 4 },
    { 14, 18068, false, "Sine B2", 5 },
    { 14, 18069, false, "Sine C2", 6 },
    { 14, 18070, false, "Sine A3", 7 },
    { 14, 18071, false, "Sine B3", 8 },
    { 14, 18072, false, "Sine C3", 9 },
    { 14, 18073, false, "Sine A4", 10 },
    { 14, 18074, false, "Sine B4", 11 },
    { 14, 18075, false, "Sine C4", 12 },
    { 15, 18077, false, "Gaussian A", 0 },
    { 15, 18266, true, "Gaussian X_Naught", 1 },
    { 15, 18078, false, "Gaussian B", 2 },
    { 15, 18079, false, "Gaussian Y_Naught", 3 },
    { 18, 18015, false, "Polynomial A", 0 },
    { 18, 18016, false, "Polynomial B", 1 },
    { 18, 18017, false, "Polynomial C", 2 },
    { 18, 18018, false, "Polynomial D", 3 },
    { 19, 18269, true, "Normalize Gaussian X_Naught", 0 },
    { 19, 18081, false, "Normalize Gaussian Y_Naught", 1 },
    { 19, 18082, false, "Normalize Gaussian Sigma", 2 },
    { 20, 18084, false, "Damped Sine A", 0 },
    { 20, 18085, false, "Damped Sine B", 1 },
    { 20, 18086, false, "Damped Sine Omega", 2 },
    { 20, 18087, false, "Damped Sine Phi", 3 },
    { 20, 18088, false, "Damped Sine C", 4 },
    { 21, 18007, false, "Slope", 1 },
    { 21, 18008, false, "Y Intercept", 0 },
    { 22, 18275, false, "Cosine A", 1 },
    { 22, 18276, false, "Cosine B", 2 },
    { 22, 18277, false, "Cosine Phi", 3 },
    { 22, 18278, false, "Cosine C", 0 },
    { 23, 18028, false, "Inverse A", 1 },
    { 23, 18029, false, "Inverse B", 0 },
    { 24, 18031, false, "Inverse^2 A", 1 },
    { 24, 18032, false, "Inverse^2 B", 0 },
};

// By status code 0 to 13; 11 (cancelled) shares the text of the negative codes.
constexpr int StatusTexts[]
    = { 18100, 18101, 18102, 18103, 18104, 18105, 18106, 18107, 18108, 18109, 18110, 18099, 18112, 18114 };
// Also stands in StatusTexts at index 11, so a change here must be made there too.
constexpr int CanceledStatusText = 18099;
constexpr int UndefinedStatusText = 18113;

// Turns a one-based term count into a text id. A count outside 1 to count gives 0, which Text
// turns into an empty string, so the array is never read out of bounds.
int ByTermCount(const int* texts, int count, int terms)
{
    return terms >= 1 && terms <= count ? texts[terms - 1] : 0;
}

// Keeps the 0 entries of the tables from reaching the resource manager.
QString Text(int id)
{
    return id > 0 ? ZResourceManager::GetString(id) : QString();
}

} // namespace

QString VNCurveFit::StatusText(int32_t status)
{
    // Negative codes must be taken out first, because the next test checks only the upper bound
    // before the code is used as an index.
    if (status < 0)
        return ZResourceManager::GetString(CanceledStatusText);
    if (status < static_cast<int32_t>(std::size(StatusTexts)))
        return ZResourceManager::GetString(StatusTexts[status]);
    // Reached by codes from 14 upward.
    return ZResourceManager::GetString(UndefinedStatusText);
}

QString VNCurveFit::FillName(const QString& text) const
{
    QString filled = text;
    // Replaces every %1 in the text, and leaves a text without one as it is.
    filled.replace(QStringLiteral("%1"), GetIndependentName());
    return filled;
}

// Sets the name and formulas for the current type. A user-defined fit also passes its expression
// on to SetUserExpression, while the other types take everything from the tables.
void VNCurveFit::BuildNameAndFormula()
{
    if (GetFitType() != CurveFitTypes::UserDefined) {
        BuildStandardNameAndFormula();
        return;
    }
    // The pattern still contains %1, so the current variable name is filled in on each call.
    const QString pattern = CurveFitTypes::IsUserExpressionPatternSet()
        ? CurveFitTypes::UserExpressionPattern()
        : ZResourceManager::GetString(FirstUserExpressionText);
    const QString expression = FillName(pattern);
    SetNameAndFormulas(ZResourceManager::GetString(UserDefinedNameText), expression, QString());
    // During construction the expression is only taken; outside it a fit starts at once.
    SetUserExpression(expression, !mConstructing);
    // From now on the pattern comes from UserExpressionPattern() instead of the default text. The
    // flag is held by CurveFitTypes, not by this fit.
    CurveFitTypes::SetUserExpressionPatternSet(true);
}

void VNCurveFit::BuildStandardNameAndFormula()
{
    const int type = GetFitType();
    // Must come before the table access: type indexes FitTextRows directly. Types without a row
    // keep the name from GetFitName and get empty formulas.
    if (type == CurveFitTypes::NoFit || type < 0 || type >= static_cast<int>(std::size(FitTextRows))) {
        SetNameAndFormulas(GetFitName(), QString(), QString());
        return;
    }
    const FitTexts& row = FitTextRows[type];
    const int terms = GetCountOfTerms();
    int expression = row.mExpression;
    int second = row.mSecondExpression;
    if (type == CurveFitTypes::Polynomial)
        second = ByTermCount(PolynomialSecondTexts, 7, terms);
    // Row 14 holds 0 for both expressions, so they are chosen here. Two terms give 18261 and
    // 18257; five terms give 0 twice and thus two empty formulas.
    if (type == CurveFitTypes::SineSeries) {
        expression = ByTermCount(SineSeriesTexts, 4, terms);
        second = ByTermCount(SineSeriesSecondTexts, 4, terms);
    }
    QString formula = FillName(Text(expression));
    QString secondFormula = FillName(Text(second));
    LocalizeDigits(formula);
    LocalizeDigits(secondFormula);
    SetNameAndFormulas(Text(row.mName), formula, secondFormula);
}

// Changes the formula in place. Only the literal digits named for each type are handed over;
// formulas of other types stay as they are.
void VNCurveFit::LocalizeDigits(QString& formula) const
{
    if (ZLocaleSettings::UsesWesternDigits())
        return;
    switch (GetFitType()) {
    case Base10ExponentialType:
        ZLocaleSettings::LocalizeNumberText(formula, QStringLiteral("10"), false);
        break;
    case InverseExponentialType:
        ZLocaleSettings::LocalizeNumberText(formula, QStringLiteral("1"), false);
        break;
    case NormalizedGaussianType:
        ZLocaleSettings::LocalizeNumberText(formula, QStringLiteral("1"), false);
        // The 2 of 2π is part of the constant's name and stays.
        ZLocaleSettings::LocalizeNumberText(formula, QStringLiteral("2"), true);
        break;
    default:
        break;
    }
}

// Collects the rows of the current type in table order. A type without rows, such as 16, ends up
// with an empty list.
void VNCurveFit::BuildParameterDescriptions()
{
    const int type = GetFitType();
    if (type == CurveFitTypes::UserDefined) {
        ZCurveFitDisplayItem::BuildParameterDescriptions();
        return;
    }
    QVector<ZCurveFitParameterDescription> descriptions;
    for (const ParameterRow& row : ParameterRows) {
        if (row.mType != type)
            continue;
        const QString label = ZResourceManager::GetString(row.mText);
        descriptions.append(
            { row.mWithName ? FillName(label) : label, QString::fromLatin1(row.mKey), row.mIndex });
    }
    SetParameterDescriptions(descriptions);
}

void VNCurveFit::BuildResultList()
{
    // The base class builds the list first; the code below then names its lines by position.
    ZCurveFitDisplayItem::BuildResultList();
    const int type = GetFitType();
    // Leaves the list as the base class built it for types outside the tables' range of 0 to 24.
    if (type < 0 || type > 24 || type == CurveFitTypes::NoFit)
        return;
    int line = 0;
    // line is captured by reference, so each call names the next line and the order of the calls
    // decides which line gets which name.
    const auto name = [this, &line](int nameText, int abbreviationText) {
        SetResultName(line, ZResourceManager::GetString(nameText));
        SetResultAbbreviation(line, ZResourceManager::GetString(abbreviationText));
        ++line;
    };
    if (type == CurveFitTypes::Linear || type == CurveFitTypes::WeightedLinear)
        name(18091, 18092);
    name(18094, 18095);
    name(18096, 18097);
}
