/*
 * Supplies the texts shown or inserted for a calculator function: its label, the call to insert,
 * its hint and its description. Most come from string resources whose ids are computed from the
 * function type, so the order of the type values and the order of the ids have to match.
 * ComposeHint picks a template and a list of text ids; GetFunctionHint fills the one with the
 * other, and GetFunctionDescription takes a single text from the same list. Token texts come from
 * the calculation manager, and nothing is stored between calls.
 */
#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QStringList>
#include <QVector>

using namespace ZCalcParserLib;

namespace {

// The upper end of the run summaries, which start at FuncFinalValue. The tables indexed from there
// have seven entries, so moving this end means extending each of them.
constexpr int LastTextedType = FuncSingleSum;

// The label's text id of each type; 0 where the token text stands for the label.
int LabelTextId(int type)
{
    // The distance from the first type of a range is added to the first id: FuncLess gives 15172,
    // the type after it 15173. A type inserted within a range would shift every label behind it.
    if (type >= FuncLess && type <= FuncNotEqual)
        return 15172 + (type - FuncLess);
    if (type >= FuncSin && type <= FuncArctan)
        return 15148 + (type - FuncSin);
    if (type >= FuncExp && type <= FuncReciprocal)
        return 15155 + (type - FuncExp);
    if (type >= FuncAbs && type <= 27)
        return 15159 + (type - FuncAbs);
    if (type >= FuncNot && type <= FuncNor)
        return 15166 + (type - FuncNot);
    if (type >= FuncMin && type <= FuncAmplitude)
        return 15178 + (type - FuncMin);
    // These ids do not follow the order of the types, so they are listed one by one, starting with
    // the entry for FuncPeakamp.
    static const int PeakToTimefilter[] = { 15196, 15199, 15198, 15200, 15201, 15202, 15203 };
    if (type >= FuncPeakamp && type <= FuncTimefilter)
        return PeakToTimefilter[type - FuncPeakamp];
    static const int RandomToTimeAtValue[] = { 15190, 15191, 15204, 15192, 15194, 15193, 15195 };
    if (type >= FuncRandom && type <= FuncTimeAtValue)
        return RandomToTimeAtValue[type - FuncRandom];
    if (type == FuncDiff)
        return 15197;
    static const int RunSummaries[] = { 15488, 15493, 15495, 15497, 15499, 15501, 15503 };
    if (type >= FuncFinalValue && type <= LastTextedType)
        return RunSummaries[type - FuncFinalValue];
    return 0;
}

// The calculation manager's token text; empty without a manager or for a type without a row.
QString TokenText(int type)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    return manager ? manager->GetFunctionTokens().LookupStringById(type) : QString();
}

// The default of one argument: a number written with a point, or the time placeholder.
QString DefaultArgument(int type, int position)
{
    // QString::number writes a point whatever the locale. The second value sets the decimals:
    // number(1, 1) gives "1.0" and number(2, 0) gives "2".
    const auto number = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    switch (type) {
    case FuncIntegral:
        return position == 1 ? GetTimePlaceholder() : QString();
    case FuncDerivative:
        // Positions count from 0. An empty text leaves its place in the call blank, as here
        // between the "2" and the time, which is the kind of gap TemplateCaretTarget looks for.
        return position == 0 ? number(2, 0) : position == 2 ? GetTimePlaceholder() : QString();
    case FuncPrevious:
    case FuncPeakamp:
    case FuncValueAt:
    case FuncTimeAt:
    case FuncDiff:
        return position == 0 ? number(1, 0) : QString();
    case FuncPeriod:
    case FuncAmplitude:
        return position <= 1 ? number(10, 0) : position == 2 ? number(1, 0) : QString();
    case FuncLimit:
    case FuncFilter:
    case FuncInrange:
        return position == 0 ? number(-10, 0) : position == 1 ? number(10, 0) : QString();
    case FuncSmooth:
        return position == 0 ? number(7, 0) : QString();
    case FuncAvgfilter:
        return position == 0 ? number(3, 0) : QString();
    case FuncChgfilter:
    case FuncTimefilter:
        return position == 0 ? number(1, 1) : QString();
    case FuncTimeAtValue:
        return position == 1 ? number(0, 1) : QString();
    default:
        return QString();
    }
}

// The placeholders %1 to %99 filled in one pass, so that a filled text holding "%2" stays as it is.
QString FillHintTemplate(const QString& pattern, const QStringList& values)
{
    QString filled;
    filled.reserve(pattern.size() + 64);
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            int digits = 1;
            // Two digits are tried first, so that "%10" reads as the tenth value when there are
            // that many.
            if (i + 2 < pattern.size() && pattern.at(i + 2).isDigit())
                digits = 2;
            int index = pattern.midRef(i + 1, digits).toInt() - 1;
            // "%12" with one value more than nine is "%1" followed by "2".
            if (digits == 2 && (index < 0 || index >= values.size())) {
                digits = 1;
                index = pattern.at(i + 1).digitValue() - 1;
            }
            // Placeholders are numbered from 1 and the values from 0. One without a value, such as
            // "%0", falls through and is copied as it stands.
            if (index >= 0 && index < values.size()) {
                filled += values.at(index);
                // Skips the digits; the loop's own step then passes the last character of the
                // placeholder.
                i += digits;
                continue;
            }
        }
        filled += pattern.at(i);
    }
    return filled;
}

// How a hint is composed: one text alone, or a template filled with the texts of its ids (with one
// filled text of its own for the run summaries).
struct HintComposition
{
    int mTemplate = 0;
    // The ids to fill in, in placeholder order: the name, the arguments, the sentence, then one
    // further text for each argument. Empty when the template text is already the whole hint.
    QVector<int> mIds;
};

// Consecutive(9007, 15271, 5) gives 9007 followed by 15271 to 15275, six ids in all.
QVector<int> Consecutive(int name, int first, int count)
{
    QVector<int> ids { name };
    for (int i = 0; i < count; ++i)
        ids << first + i;
    return ids;
}

// Template and id count belong together: a template for n arguments takes 2n + 2 texts. So 15245
// goes with 2, 15246 with 4, 15247 with 6, 15248 with 8 and 15249 with 10. GetFunctionDescription
// relies on this layout.
HintComposition ComposeHint(int type)
{
    if (type >= FuncLess && type <= FuncNotEqual)
        return { 15236 + (type - FuncLess), {} };
    switch (type) {
    case FuncTenPower:
        return { 15232, {} };
    case FuncReciprocal:
        return { 15233, {} };
    case FuncSquare:
        return { 15231, {} };
    case 27:
        return { 15234, {} };
    case FuncPow:
        return { 15247, Consecutive(9007, 15271, 5) };
    case FuncAbs:
        return { 15246, Consecutive(9011, 15276, 3) };
    case FuncLn:
        return { 15246, Consecutive(9008, 15279, 3) };
    case FuncLog:
        return { 15246, Consecutive(9009, 15282, 3) };
    case FuncSqrt:
        return { 15246, Consecutive(9010, 15285, 3) };
    case FuncFactorial:
        return { 15246, Consecutive(9012, 15288, 3) };
    case FuncNot:
        return { 15246, Consecutive(9047, 15291, 3) };
    case FuncIntegral:
        return { 15247, Consecutive(9020, 15337, 5) };
    case FuncDerivative:
        return { 15248, Consecutive(9021, 15342, 7) };
    case FuncFirst:
        return { 15246, Consecutive(9022, 15349, 3) };
    case FuncPrevious:
        return { 15247, Consecutive(9024, 15352, 5) };
    case FuncPeriod:
        return { 15249, Consecutive(9025, 15357, 9) };
    case FuncAmplitude:
        return { 15249, Consecutive(9026, 15366, 9) };
    case FuncPeakamp:
        return { 15247, Consecutive(9027, 15375, 5) };
    case FuncLimit:
        return { 15248, Consecutive(9036, 15416, 7) };
    case FuncFilter:
        return { 15248, Consecutive(9035, 15409, 7) };
    case FuncRandom:
        return { 15245, Consecutive(9029, 15380, 1) };
    case FuncMod:
        return { 15247, Consecutive(9028, 15381, 5) };
    case FuncInrange:
        return { 15248, Consecutive(9041, 15423, 7) };
    case FuncTimeof:
        return { 15246, Consecutive(9030, 15386, 3) };
    case FuncValueAt:
        return { 15247, Consecutive(9032, 15399, 5) };
    case FuncTimeAt:
        return { 15247, Consecutive(9031, 15394, 5) };
    case FuncTimeAtValue:
        return { 15247, Consecutive(9033, 15389, 5) };
    case FuncDiff:
        return { 15247, Consecutive(9034, 15404, 5) };
    default:
        break;
    }
    // Reached only by types that the switch did not handle, so a case above wins over these
    // ranges. Each function has a block of three ids: the type after FuncSin gets 9001 and 15253
    // to 15255.
    if (type >= FuncSin && type <= FuncExp)
        return { 15246, Consecutive(9000 + (type - FuncSin), 15250 + 3 * (type - FuncSin), 3) };
    // Two arguments need blocks of five ids: the type after FuncAnd gets 9043 and 15299 to 15303.
    if (type >= FuncAnd && type <= FuncNor)
        return { 15247, Consecutive(9042 + (type - FuncAnd), 15294 + 5 * (type - FuncAnd), 5) };
    if (type >= FuncMin && type <= FuncSum)
        return { 15246, Consecutive(9014 + (type - FuncMin), 15319 + 3 * (type - FuncMin), 3) };
    if (type >= FuncSmooth && type <= FuncTimefilter)
        return { 15247, Consecutive(9037 + (type - FuncSmooth), 15430 + 5 * (type - FuncSmooth), 5) };
    // A type without texts of its own gets this one text as its hint, and no description.
    return { 15244, {} };
}

// The type must lie between FuncFinalValue and LastTextedType, as it indexes the table unchecked;
// GetFunctionHint tests this before the call.
QString RunSummaryHint(int type)
{
    static const int Measured[] = { 15489, 15494, 15496, 15498, 15500, 15502, 15504 };
    // The argument is itself a filled text, so it has no id to put in a HintComposition. This is
    // why the run summaries are handled apart from ComposeHint.
    const QString argument = ZResourceManager::GetString(10126).arg(
        ZResourceManager::GetString(Measured[type - FuncFinalValue]), ZResourceManager::GetString(15490));
    return FillHintTemplate(ZResourceManager::GetString(15246),
        { ZResourceManager::GetString(9106 + (type - FuncFinalValue)), argument,
            ZResourceManager::GetString(15491), ZResourceManager::GetString(15492) });
}

} // namespace

QString GetFunctionLabel(FuncType type)
{
    const int id = LabelTextId(type);
    // Zero means that no label text is set down for the type, and the token is shown in its place.
    if (id == 0)
        return TokenText(type);
    QString label = ZResourceManager::GetString(id);
    // These two labels are the ones whose digits are rewritten when the locale does not use
    // Western digits.
    if (!ZLocaleSettings::UsesWesternDigits()) {
        if (type == FuncTenPower)
            ZLocaleSettings::LocalizeNumberText(label, QStringLiteral("10"), false);
        else if (type == FuncReciprocal)
            ZLocaleSettings::LocalizeNumberText(label, QStringLiteral("1"), false);
    }
    return label;
}

// Comparisons go in as the bare token. Other types become a call with default arguments, unless
// they have a text of their own.
QString GetFunctionInsertText(FuncType type)
{
    if (type >= FuncLess && type <= FuncNotEqual)
        return TokenText(type);
    int ownText = 0;
    switch (static_cast<int>(type)) {
    case FuncTenPower:
        ownText = 15227;
        break;
    case FuncReciprocal:
        ownText = 15228;
        break;
    case FuncSquare:
        ownText = 15229;
        break;
    case 27:
        ownText = 15230;
        break;
    default:
        break;
    }
    if (ownText != 0) {
        const QString text = ZResourceManager::GetString(ownText);
        // An empty resource text falls through to the ordinary call, so that something can still
        // be inserted.
        if (!text.isEmpty())
            return text;
    }
    const bool rightToLeft = ZLocaleSettings::IsRightToLeft();
    // In a right-to-left language the mark stands before each parenthesis and separator. A blank
    // argument then holds just the mark, which TemplateCaretTarget steps over.
    const QString mark = rightToLeft ? QString(ZResourceManager::RightToLeftMark) : QString();
    const QString separator = mark + ZLocaleSettings::GetFunctionArgumentSeparator();
    QString call = TokenText(type) + mark + QLatin1Char('(');
    // The argument count comes from the function table and the defaults from DefaultArgument. With
    // "," as separator, FuncLimit and a count of 3 give the token followed by (-10,10,), with the
    // last place blank. A count of 0 gives empty parentheses.
    const int count = ZCalcFunctionTable::GetArgumentCount(type);
    for (int position = 0; position < count; ++position) {
        if (position > 0)
            call += separator;
        call += DefaultArgument(type, position);
    }
    return call + mark + QLatin1Char(')');
}

QString GetFunctionHint(FuncType type)
{
    if (type < FuncLess)
        return QString();
    // Has to come before ComposeHint, which does not know the run summaries and would return its
    // general text for them.
    if (type >= FuncFinalValue && type <= LastTextedType)
        return RunSummaryHint(type);
    const HintComposition composition = ComposeHint(type);
    QString pattern = ZResourceManager::GetString(composition.mTemplate);
    if (composition.mIds.isEmpty())
        return pattern;
    const QString separator = ZLocaleSettings::GetFunctionArgumentSeparator();
    // The templates for two to four arguments have commas between them. They are exchanged before
    // the filling, so that commas within the filled texts are left alone.
    const bool takesSeparator = composition.mTemplate >= 15247 && composition.mTemplate <= 15249;
    if (takesSeparator && separator != QLatin1String(","))
        pattern.replace(QLatin1Char(','), separator);
    QStringList values;
    for (const int id : composition.mIds)
        values << ZResourceManager::GetString(id);
    return FillHintTemplate(pattern, values);
}

QString GetFunctionDescription(FuncType type)
{
    // The run summaries share their hint's sentence: each has one of its own here.
    if (type >= FuncFinalValue && type <= LastTextedType)
        return ZResourceManager::GetString(15509 + (type - FuncFinalValue));
    if (type < FuncLess)
        return QString();
    const HintComposition composition = ComposeHint(type);
    // The sentence stands after the name and the arguments: the templates 15245 to 15249 take none to
    // four of them.
    const int arguments = composition.mTemplate - 15245;
    // The name is at index 0 and the arguments follow, so the sentence is at arguments + 1. For
    // FuncPow the template 15247 means 2 arguments, and index 3 holds 15273. Templates below 15245
    // are whole texts without a separate sentence and give an empty result.
    if (composition.mTemplate < 15245 || composition.mTemplate > 15249
        || composition.mIds.size() <= arguments + 1)
        return QString();
    return ZResourceManager::GetString(composition.mIds.at(arguments + 1));
}

// The master time source's long name in brackets, the form in which references are written in a
// calculation. It is empty without a repository or a time source, and the argument it would fill
// then stays blank.
QString GetTimePlaceholder()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return QString();
    const QUuid timeId = repository->GetMasterTimeToken().GetEUID();
    ZData::IDataSource* time = timeId.isNull() ? nullptr : repository->GetDataSource(timeId);
    return time ? QLatin1Char('[') + time->GetLongName() + QLatin1Char(']') : QString();
}
