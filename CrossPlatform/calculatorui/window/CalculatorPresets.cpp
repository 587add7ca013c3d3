/*
 * Builds the rows, names, formulas and hints of the three preset calculations.
 * BuildPresetCalculations picks a builder, which settles its names, looks up a sensor where it
 * uses one, and lists the input rows ahead of the result row whose formula names them. The list of
 * names passed in links one press to the next: a builder takes over an earlier result found among
 * the newest entries, or else adds a blank row for it and remembers that name. BuildPresetFormula
 * serves both the rows and the hint, so the two show the same calculation.
 */
#include "CrossPlatform/calculatorui/window/CalculatorPresets.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitChoice.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <algorithm>

namespace {

constexpr int LongNameKind = 2;
constexpr int SourceEntryKind = 11;
// Used together with CustomGenericType for a unit that exists only as text, such as the one the
// third preset composes.
constexpr int PresetCustomUnit = 32768;
constexpr int CustomGenericType = 1000;
constexpr int FlowRateUnit = 4096;
constexpr int FlowRateType = 72;
constexpr int OxygenUnit = 5376;
constexpr int OxygenType = 77;
constexpr int VolumeUnit = 3840;
constexpr int VolumeType = 33;
constexpr int HourUnit = 260;
constexpr int MassUnit = 10496;
constexpr int MassType = 60;

// Without a manager the token is empty: a formula is still built, but lacks its function names.
QString PresetToken(int type)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    return manager ? manager->GetFunctionTokens().LookupStringById(type) : QString();
}

QString FixedNumber(double value, int decimals)
{
    return ZNumberFormatter(value, ZNumberFormatter::FixedDecimalsMode, decimals).FormatOtherValue(value);
}

QString CatalogUnitName(int unit)
{
    return ZHWResourceInfo::Instance().GetUnitName(unit);
}

QString InQuotes(const QString& name)
{
    return QStringLiteral("\"%1\"").arg(name);
}

CustomCalcInfo Calculation(bool alwaysInsert, bool insertFlag, const QString& name, const QString& expression,
    const QString& unitText, int unitId, int genericType)
{
    CustomCalcInfo info;
    info.mAlwaysInsert = alwaysInsert;
    info.mInsertFlag = insertFlag;
    info.mName = name;
    info.mExpression = expression;
    info.mUnitText = unitText;
    info.mUnitId = unitId;
    info.mGenericType = genericType;
    return info;
}

CustomCalcInfoList CorrectedFlowCalculations(CustomCalcNames& names)
{
    const QString inName = MakeUniqueNameFromText(15452);
    const QString constName = MakeUniqueNameFromText(15454);
    bool found = false;
    // The name may already be there although this preset was never pressed: the uptake preset
    // remembers one for the blank flow row it adds. The result then reuses that name, and its
    // mAlwaysInsert is false.
    const QString resultName = FindRecentName(names, CustomFunctionTypes::CorrectedFlow, 15450, found);
    if (!found)
        RememberName(names, CustomFunctionTypes::CorrectedFlow, resultName);
    QString unitText;
    const QString reference = FindSensorReference(FlowRateUnit, FlowRateType, unitText);
    return { Calculation(true, true, inName, reference, unitText, FlowRateUnit, FlowRateType),
        Calculation(true, false, constName, FixedNumber(0.058, 3), QString(), 0, 0),
        Calculation(!found, true, resultName, BuildPresetFormula(1, inName, constName, true),
            CatalogUnitName(FlowRateUnit), FlowRateUnit, FlowRateType) };
}

CustomCalcInfoList OxygenUptakeCalculations(CustomCalcNames& names)
{
    const QString inName = MakeUniqueNameFromText(15458);
    bool foundResult = false;
    bool foundFlow = false;
    const QString resultName = FindRecentName(names, CustomFunctionTypes::OxygenUptake, 15456, foundResult);
    // Both lookups must come before RememberName. With the flow as the second newest entry, adding
    // the uptake first would push it out of the two entries searched, and the chain would break.
    const QString flowName = FindRecentName(names, CustomFunctionTypes::CorrectedFlow, 15450, foundFlow);
    if (!foundResult)
        RememberName(names, CustomFunctionTypes::OxygenUptake, resultName);
    QString unitText;
    const QString reference = FindSensorReference(OxygenUnit, OxygenType, unitText);
    CustomCalcInfoList list { Calculation(true, true, inName, reference, unitText, OxygenUnit, OxygenType) };
    if (!foundFlow) {
        // No flow result to go on from: a blank row with a fresh name stands in, placed before the
        // result because the result's formula refers to it. Remembering the name lets a following
        // flow press take it over.
        list << Calculation(
            true, true, flowName, QString(), CatalogUnitName(FlowRateUnit), FlowRateUnit, FlowRateType);
        RememberName(names, CustomFunctionTypes::CorrectedFlow, flowName);
    }
    // The flow name is quoted even without a blank in it; QuoteIfNeeded sees the leading quote and
    // does not quote it again.
    list << Calculation(!foundResult, true, resultName,
        BuildPresetFormula(2, inName, InQuotes(flowName), true), CatalogUnitName(VolumeUnit), VolumeUnit,
        VolumeType);
    return list;
}

CustomCalcInfoList OxygenUptakePerMassCalculations(CustomCalcNames& names)
{
    const QString inName = MakeUniqueNameFromText(15462);
    bool foundUptake = false;
    const QString uptakeName = FindRecentName(names, CustomFunctionTypes::OxygenUptake, 15456, foundUptake);
    const QString resultName = MakeUniqueNameFromText(15460);
    // The mass is not looked up among the sensors: its row has a unit but an empty expression.
    CustomCalcInfoList list { Calculation(true, false, inName, QString(), QString(), MassUnit, MassType) };
    if (!foundUptake) {
        list << Calculation(
            true, true, uptakeName, QString(), CatalogUnitName(VolumeUnit), VolumeUnit, VolumeType);
        RememberName(names, CustomFunctionTypes::OxygenUptake, uptakeName);
    }
    // The result's unit is composed from the volume, hour and mass unit names, so it travels as
    // text with the custom unit code instead of a catalog unit.
    const QString unitText = ZResourceManager::GetString(15484).arg(
        CatalogUnitName(VolumeUnit), CatalogUnitName(HourUnit), CatalogUnitName(MassUnit));
    list << Calculation(true, true, resultName, BuildPresetFormula(3, InQuotes(uptakeName), inName, true),
        unitText, PresetCustomUnit, CustomGenericType);
    // No builder looks this type up, yet the entry takes one of the two places searched. After one
    // press of each preset in order the types are 1, 2, 3. A second press here still finds the
    // uptake; a third sees only 3, 3 and starts a fresh uptake row.
    RememberName(names, CustomFunctionTypes::OxygenUptakePerMass, resultName);
    return list;
}

} // namespace

QString MakeUniqueNameFromText(int textId)
{
    const QString text = ZResourceManager::GetString(textId);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return text;
    QString name = text;
    // With "Flow" and "Flow2" in use the result is "Flow3". The number is added to the original
    // text each time, so it never grows to "Flow23".
    for (int number = 2; repository->IsNameInUse(name, LongNameKind); ++number)
        name = text + QString::number(number);
    return name;
}

QString FindRecentName(const CustomCalcNames& names, int presetType, int textId, bool& found)
{
    // Only the two newest entries count: a chain of presets goes on from the last press or two.
    const int oldest = std::max(0, int(names.size()) - 2);
    // Newest first, so the latest of two equal types wins. With 5 entries, indexes 4 and 3 are
    // searched; with none, i starts at -1 and the loop does not run. The size is cast to int for
    // that reason: an unsigned index could not go below zero.
    for (int i = int(names.size()) - 1; i >= oldest; --i) {
        if (names[size_t(i)].mPresetType == presetType) {
            found = true;
            return names[size_t(i)].mName;
        }
    }
    found = false;
    return MakeUniqueNameFromText(textId);
}

void RememberName(CustomCalcNames& names, int presetType, const QString& name)
{
    names.push_back({ presetType, name });
}

QString FindSensorReference(int unitId, int genericType, QString& unitText)
{
    // Cleared first, so each early return leaves the unit text as empty as the reference.
    unitText.clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return QString();
    ZDataSummaryDefinition definition;
    definition.Create(SourceEntryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, {});
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* entry = summary.GetEntry(i);
        ZData::IDataSource* source = entry->GetKind() == SourceEntryKind ? entry->GetDataSource() : nullptr;
        if (!source || !SourceTypeCodes::IsMeasurement(source->GetSourceType()))
            continue;
        // Other generic types and measurements that do not come from a sensor are passed over; the
        // search goes on with the next entry.
        if (source->GetGenericType() != genericType
            || source->GetSourceType() != SourceTypeCodes::SensorMeasurement)
            continue;
        QList<ZUnitChoice> units;
        source->SetUnitList(units);
        const bool offered = std::any_of(
            units.cbegin(), units.cend(), [unitId](const ZUnitChoice& unit) { return unit.mUnit == unitId; });
        // The first sensor of the right type decides. If it lacks the unit, the search ends here,
        // even if a later sensor of that type offers it.
        if (!offered)
            return QString();
        unitText = CatalogUnitName(unitId);
        return QLatin1Char('[') + BuildMeasurementLabel(source->GetLongName(), unitText, false, false)
            + QLatin1Char(']');
    }
    return QString();
}

QString QuoteIfNeeded(const QString& name, bool allowed)
{
    // "Air flow" gets quotes and "Flow" stays bare. The hint passes false for allowed and so shows
    // its names without added quotes.
    if (allowed && !name.startsWith(QLatin1Char('"')) && name.contains(QLatin1Char(' ')))
        return InQuotes(name);
    return name;
}

// What a and b stand for depends on the kind: time-dependent input and constant for 1, oxygen
// input and flow for 2, uptake and mass for 3. Callers must keep that order.
QString BuildPresetFormula(int kind, const QString& a, const QString& b, bool allowed)
{
    const QString first = QuoteIfNeeded(a, allowed);
    const QString second = QuoteIfNeeded(b, allowed);
    const QString separator = ZLocaleSettings::GetFunctionArgumentSeparator();
    // One pass over each template: a name that holds "%2" stays as it is.
    switch (kind) {
    case CustomFunctionTypes::CorrectedFlow:
        // The middle term equals (t+30)/330 times the constant, where t is what the %3 function
        // yields for the input. At t = 300 the fraction is 1 and the whole constant is added; at t
        // = 0 it is 30/330, about a eleventh of it.
        return QStringLiteral("%1+((%3(%1)+30)/(330/%2))+%4")
            .arg(first, second, PresetToken(ZCalcParserLib::FuncTimeof), FixedNumber(0.01, 2));
    case CustomFunctionTypes::OxygenUptake:
        // The factor 0.01 turns a percentage into a fraction before it is taken from 0.209. An
        // input of 16.9 gives 0.209 - 0.169 = 0.04, which is multiplied by the flow and integrated
        // over the time placeholder.
        return QStringLiteral("%4( (%6-(%1*%7))*(%2)%5 %3)")
            .arg(first, second, GetTimePlaceholder(), PresetToken(ZCalcParserLib::FuncIntegral), separator,
                FixedNumber(0.209, 3), FixedNumber(0.01, 2));
    case CustomFunctionTypes::OxygenUptakePerMass:
        // Dividing by the time and multiplying by 3600 gives an hourly rate if the time is in
        // seconds, matching the hour in the result's unit text. An uptake of 2 after 600 s with a
        // mass of 70 gives 2/600*3600/70, about 0.17, before smoothing.
        return QStringLiteral("%4(7%5(%1/%3(%1)*3600)/%2)")
            .arg(first, second, PresetToken(ZCalcParserLib::FuncTimeof),
                PresetToken(ZCalcParserLib::FuncSmooth), separator);
    default:
        return QString();
    }
}

CustomCalcInfoList BuildPresetCalculations(int presetType, CustomCalcNames& names)
{
    switch (presetType) {
    case CustomFunctionTypes::CorrectedFlow:
        return CorrectedFlowCalculations(names);
    case CustomFunctionTypes::OxygenUptake:
        return OxygenUptakeCalculations(names);
    case CustomFunctionTypes::OxygenUptakePerMass:
        return OxygenUptakePerMassCalculations(names);
    default:
        return {};
    }
}

QString BuildPresetHint(int presetType)
{
    // One row per preset, in the order of the pattern's first six places. Columns 2 and 4 are also
    // the two names in the formula, so they must follow the a and b order of BuildPresetFormula.
    static const int HintTexts[3][6] = { { 15450, 15451, 15452, 15453, 15454, 15455 },
        { 15456, 15457, 15458, 15459, 15450, 15451 }, { 15460, 15461, 15456, 15457, 15462, 15463 } };
    // The range check must come before the table access: the row is presetType - 1, so type 0
    // would read ahead of the table.
    if (presetType < CustomFunctionTypes::CorrectedFlow
        || presetType > CustomFunctionTypes::OxygenUptakePerMass)
        return QString();
    const int* ids = HintTexts[presetType - 1];
    QString pattern = ZResourceManager::GetString(15485);
    const QString separator = ZLocaleSettings::GetFunctionArgumentSeparator();
    // The commas are swapped while the pattern is still bare; done after the texts are filled in,
    // it would also change commas inside names and descriptions.
    if (separator != QLatin1String(","))
        pattern.replace(QLatin1Char(','), separator);
    // The hint is rich text; the formula is plain text holding the time measurement's name.
    const QString formula = BuildPresetFormula(
        presetType, ZResourceManager::GetString(ids[2]), ZResourceManager::GetString(ids[4]), false)
                                .toHtmlEscaped();
    return pattern.arg(ZResourceManager::GetString(ids[0]), ZResourceManager::GetString(ids[1]),
        ZResourceManager::GetString(ids[2]), ZResourceManager::GetString(ids[3]),
        ZResourceManager::GetString(ids[4]), ZResourceManager::GetString(ids[5]), formula);
}
