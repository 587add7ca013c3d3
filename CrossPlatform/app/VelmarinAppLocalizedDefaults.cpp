/*
 * Fills the program's shared texts, name tables and built-in constants from a lookup that turns a
 * numeric text id into a text. SetLocalizedDefaults walks the ordered rows of
 * LocalizedDefaultsRows and hands the same lookup to each row that has a routine. The routines
 * here store what they read in program-wide variables, in static members of the formatter and
 * widget classes, or in the calculator, repository and hardware objects. Those three objects are
 * tested before use, so their part of the work is dropped without a message when they do not exist
 * yet; a start-up that wants it done has to create them first.
 */
#include "CrossPlatform/app/VelmarinApp.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/avdevices/AVDefaults.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DataModelNames.h"
#include "framework/constants/DateTables.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/constants/RepositoryConstants.h"
#include "framework/constants/VideoConstants.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/ZVideoRecorder.h"

namespace {

// Reads count texts with consecutive ids, so entry i of the result is the text first + i.
// TextRange(lookup, 36007, 7) reads 36007 to 36013; a count of 0 gives an empty list.
QStringList TextRange(const TextLookup& lookup, int first, int count)
{
    QStringList texts;
    for (int id = first; id < first + count; ++id)
        texts << lookup(id);
    return texts;
}

void FillMeasurementLabelFormats(const TextLookup& lookup)
{
    UnitTemplate = lookup(DataSelectorPatternTextId);
    // Copies the text stored one line above, so the two assignments have to stay in this order.
    DataSelectorPatternSource = UnitTemplate;
    LabelTemplate = lookup(10156);
    // Two separate texts make one template: 13234 is the upper line and 13235 the lower one.
    TwoLineLabelTemplate = lookup(13234) + QLatin1Char('\n') + lookup(13235);
    ValueUnitTemplateCompact = lookup(42201);
    ValueUnitTemplate = lookup(10155);
    ValueUnitTemplateAlternate = lookup(10154);
    SimpleValueUnitTemplate = lookup(11991);
    PairTemplate = lookup(16543);
}

// What a formula shows for a value that is no number, and the word before a run in a reference.
void FillCalculatorMessages(const TextLookup& lookup)
{
    if (ZCalcManager* calculations = ZCalcManager::Instance()) {
        // Text 9072 is also the third special-value text in FillNumberFormatNames, so changing it
        // in the language table changes both places.
        calculations->SetDisplayText(0, lookup(9072));
        calculations->SetDisplayText(1, lookup(15001));
    }
}

// The function names and Greek letter names of the user's language; a text the table lacks keeps the
// built-in name.
void FillCalculationNameTable(const TextLookup& lookup)
{
    ZCalcManager* calculations = ZCalcManager::Instance();
    if (!calculations)
        return;
    // Each pair is a function's number in the calculator's table and the id of its name. The ids
    // do not follow the numbers (4 takes 9049, 5 takes 9048), so they cannot be computed. Numbers
    // without a pair, such as 10, 18, 20, 22, 27 and 60 to 62, are not renamed here.
    static const int functionTexts[][2] = { { 4, 9049 }, { 5, 9048 }, { 6, 9051 }, { 7, 9050 }, { 8, 9052 },
        { 9, 9053 }, { 11, 9000 }, { 12, 9001 }, { 13, 9002 }, { 14, 9003 }, { 15, 9004 }, { 16, 9005 },
        { 17, 9006 }, { 19, 9007 }, { 21, 9011 }, { 23, 9008 }, { 24, 9009 }, { 25, 9010 }, { 26, 9012 },
        { 28, 9047 }, { 29, 9042 }, { 30, 9043 }, { 31, 9044 }, { 32, 9045 }, { 33, 9046 }, { 34, 9014 },
        { 35, 9015 }, { 36, 9016 }, { 37, 9017 }, { 38, 9018 }, { 39, 9019 }, { 40, 9020 }, { 41, 9021 },
        { 42, 9022 }, { 43, 9024 }, { 44, 9025 }, { 45, 9026 }, { 46, 9027 }, { 47, 9036 }, { 48, 9035 },
        { 49, 9037 }, { 50, 9038 }, { 51, 9039 }, { 52, 9040 }, { 53, 9029 }, { 54, 9028 }, { 55, 9041 },
        { 56, 9030 }, { 57, 9032 }, { 58, 9031 }, { 59, 9033 }, { 63, 9013 }, { 64, 9034 }, { 65, 9106 },
        { 66, 9107 }, { 67, 9108 }, { 68, 9109 }, { 69, 9110 }, { 70, 9111 }, { 71, 9112 } };
    ZCalcFunctionTable& table = calculations->GetFunctionTokens();
    // The cast keeps the low 16 bits of the language id.
    table.SetLanguageId(static_cast<quint16>(ZLocaleSettings::GetLanguageId()));
    for (const auto& pair : functionTexts) {
        const QString name = lookup(pair[1]);
        if (!name.isEmpty())
            table.SetLocalisedName(pair[0], name);
    }
    // Letters 0-14 and 16-23; pi keeps its own name.
    for (int letter = 0; letter < 24; ++letter) {
        if (letter == 15)
            continue;
        // Two runs of ids with a gap at 9088, the place letter 15 would have had: letters 0 to 14
        // read 9073 to 9087, and letters 16 to 23 read 9089 to 9096. For letter 16 the sum is 9089
        // + 16 - 16 = 9089.
        const QString name = lookup(letter < 15 ? 9073 + letter : 9089 + letter - 16);
        if (!name.isEmpty())
            table.SetLocalisedLetterName(letter, name);
    }
}

void FillDataParameterTexts(const TextLookup& lookup)
{
    ParameterDataSetName = lookup(15000);
    // Taken straight from AllTrialsDataSetNameText; the lookup plays no part in it.
    AllTrialsDataSetName = AllTrialsDataSetNameText;
}

// The four lists depend on unbroken runs of ids in the language table: 36000 to 36006 and 36007 to
// 36013 for the days, 36021 to 36032 and 36033 to 36044 for the months. A text inserted within a
// run would shift the names after it. The lower-case and upper-case day-half markers come from two
// different id ranges.
void FillDateNames(const TextLookup& lookup)
{
    ShortDayNames = TextRange(lookup, 36007, 7);
    DayNames = TextRange(lookup, 36000, 7);
    ShortMonthNames = TextRange(lookup, 36033, 12);
    MonthNames = TextRange(lookup, 36021, 12);
    LowerAmMarker = lookup(36057);
    UpperAmMarker = lookup(20084);
    LowerPmMarker = lookup(36058);
    UpperPmMarker = lookup(20085);
}

void FillNumberFormatNames(const TextLookup& lookup)
{
    SharedPlusText = lookup(9054);
    SharedMinusText = lookup(9055);
    SharedExponentMarkerE = lookup(9064);
    SharedExponentMarkerStyle2 = lookup(9057);
    SharedExponentMarkerStyle1 = lookup(9056);
    ZNumberFormatter::SetSpecialValueTexts(lookup(9070), lookup(9071), lookup(9072));
    // The digit setting is read at this moment and picks the templates of styles 1 and 2, while
    // style 0 has one template for both cases. If the setting changes later, these templates
    // follow only when they are filled again.
    const bool western = ZLocaleSettings::UsesWesternDigits();
    SharedExponentTemplateStyle1 = lookup(western ? 9098 : 9105);
    SharedExponentTemplateStyle2 = lookup(western ? 9097 : 9104);
    SharedExponentTemplateStyle0 = lookup(9100);
    SharedExponentPrefix = lookup(9060);
}

void FillSummaryTexts(const TextLookup& lookup)
{
    // Both ends of the range are included. The first kind reads FirstSummaryTextId and each
    // further kind the next id, so the texts must stand in the order of the kinds.
    for (int kind = FirstSummaryKind; kind <= LastSummaryKind; ++kind)
        SummaryTextPatterns.insert(kind, lookup(FirstSummaryTextId + kind - FirstSummaryKind));
    SummaryProtectCharacters = lookup(SummaryProtectCharactersTextId);
    SummaryProtectPattern = lookup(SummaryProtectPatternTextId);
}

// The quick calculations' labels in the graphs' axis menus and on the axes: "Voltage²", "V²".
void FillQuickCalcTexts(const TextLookup& lookup)
{
    // The same offset scheme as for the summaries: kind and text id advance together, the last
    // kind included.
    for (int kind = FirstQuickCalcKind; kind <= LastQuickCalcKind; ++kind)
        ZQuickCalcAdapter::SetQuickCalcTemplate(
            kind, lookup(FirstQuickCalcTemplateTextId + kind - FirstQuickCalcKind));
    ZQuickCalcAdapter::SetQuickCalcUnitOperators(lookup(QuickCalcUnitOperatorsTextId));
    ZQuickCalcAdapter::SetQuickCalcUnitWrapper(lookup(QuickCalcUnitWrapperTextId));
}

void FillSamplingRateTexts(const TextLookup& lookup)
{
    SamplingRateTextPattern = lookup(SamplingRateTextPatternTextId);
    HoursUnitName = lookup(HoursUnitNameTextId);
    DaysUnitName = lookup(DaysUnitNameTextId);
}

void FillRepositoryDefaultNames(const TextLookup& lookup)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The run names are program-wide variables and are set even when there is no repository; only
    // the patterns kept by the repository itself depend on it.
    AutoRunName = lookup(AutoRunNameTextId);
    UserEnteredRunName = lookup(11644);
    if (repository) {
        // Passes on the variable set above instead of looking the text up again, so the repository
        // and the program-wide name agree.
        repository->SetTimeAutoText(AutoRunName);
        repository->SetPreviewDataSetName(lookup(11645));
        repository->SetCalibrationRunName(lookup(12787));
    }
    // This name comes from the hardware catalog's generic measurement 3, not from the lookup.
    FrequencyMeasurementName = ZHWResourceInfo::Instance().GetGenericMeasurementName(3);
    FillCalculationPlaceholderNames(lookup);
    if (repository) {
        repository->SetBinsNamePattern(lookup(11821));
        repository->SetCountsNamePattern(lookup(11822));
        repository->SetFFTNamePattern(lookup(12826));
        repository->SetFrequencyNamePattern(lookup(12827));
        repository->SetUserClockTimeNamePattern(lookup(11818));
        repository->SetPredictionSetNamePattern(lookup(12814));
        repository->SetPreparingDataText(lookup(10146));
    }
}

void FillRunParameterNames(const TextLookup& lookup)
{
    // Stands before the test for the manager, so it runs even when no parameter manager exists.
    FillBuiltInParameterNames(lookup);
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    if (!parameters)
        return;
    // The three BuiltInParameter arrays are read with one index: entry i must describe the same
    // parameter in each, and each needs at least BuiltInParameterCount entries.
    for (int i = 0; i < BuiltInParameterCount; ++i) {
        // A text id of 0 marks a parameter without a text; its placeholder in the manager is left
        // as it is.
        if (BuiltInParameterTextIds[i] != 0)
            parameters->SetPlaceholderText(BuiltInParameterIds[i], BuiltInParameterNames[i]);
    }
    parameters->SetRatesEntryFormat(lookup(18000));
    // Modes 1, 2 and 3 read texts 10048, 10049 and 10050.
    for (int mode = 1; mode <= 3; ++mode)
        parameters->SetSamplingModeText(mode, lookup(10047 + mode));
}

void FillTextImportTexts(const TextLookup& lookup)
{
    UserEnteredDataSetNamePattern = lookup(UserEnteredDataSetNamePatternTextId);
    DefaultDataSetName = lookup(DefaultDataSetNameTextId);
    DataSetNamePattern = lookup(DataSetNamePatternTextId);
}

void FillHardwareTexts(const TextLookup& lookup)
{
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        HardwareGlobals::FillTexts(*hardware, lookup);
}

void FillWizardButtonTexts(const TextLookup& lookup)
{
    // The button's value is the index into both tables, so a new button needs an entry in each of
    // them and a place in this list.
    for (WizardButton button : { WizardNext, WizardBack, WizardCancel, WizardFinish, WizardHelp })
        WizardButtonTexts[button] = lookup(WizardButtonTextIds[button]);
}

void FillRenderSetAndTextEditTexts(const TextLookup& lookup)
{
    UnknownDataSourceName = lookup(UnknownDataSourceNameTextId);
    // Both text widgets take the same text, so the undo command reads alike for either.
    ZTextEdit::SetUndoCommandText(lookup(TextEditUndoNameTextId));
    ZTextItemWidget::SetUndoCommandText(lookup(TextEditUndoNameTextId));
}

void FillAudioVideoDefaults(const TextLookup& lookup)
{
    AVDefaults::Instance()->FillTexts(lookup);
    // The pair that opens the recorder's saved defaults.
    OrvikVideo::ZVideoRecorder::SetSettingsLabelKey(lookup(10351));
    OrvikVideo::ZVideoRecorder::SetSettingsLabelText(lookup(10352));
}

// The built-in physical constants: index, name and symbol texts (0: none), the unit as a catalog unit
// code or a text, and the value.
struct BuiltInConstant
{
    // The index under which the repository gets the constant. It is independent of the row's
    // position: the table starts with 3, 6, 5, 4.
    int mIndex;
    int mNameText;
    int mSymbolText;
    // A code other than 0 decides the unit, and mUnitText is then not read.
    int mCatalogUnit;
    int mUnitText;
    double mValue;
};
// A row sets one of the two unit fields and leaves the other 0. Row 13, for example, has symbol
// text 0 and catalog unit 10496: it is added with an empty symbol, the catalog's name for 10496 as
// its unit, and 9.10938188e-31 as its value.
constexpr BuiltInConstant BuiltInConstants[] = {
    { 3, 11829, 11830, 2304, 0, 299792458 },
    { 6, 11831, 11832, 0, 11852, 1.602176462e-19 },
    { 5, 11833, 11834, 0, 11853, 6.673e-11 },
    { 4, 11835, 11836, 2048, 0, 9.80665 },
    { 7, 11837, 11838, 0, 11854, 6.62606876e-34 },
    { 8, 11839, 11840, 0, 11855, 1.3806503e-23 },
    { 9, 11841, 11842, 0, 11856, 8.314472 },
    { 10, 11843, 11844, 0, 11857, 6.02214199e23 },
    { 11, 11845, 11846, 0, 11858, 1.2566370614359e-6 },
    { 12, 11847, 11848, 0, 11859, 8.854187817e-12 },
    { 13, 11849, 0, 10496, 0, 9.10938188e-31 },
    { 14, 11850, 0, 10496, 0, 1.67262158e-27 },
    { 15, 11851, 0, 10496, 0, 1.67492716e-27 },
};

} // namespace

const std::vector<VelmarinApp::LocalizedDefaultsRow>& VelmarinApp::LocalizedDefaultsRows()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // CreateBuiltInConstants fits among the plain functions because it is a static member.
    static const std::vector<LocalizedDefaultsRow> rows = {
        { "MeasurementLabelFormats", &FillMeasurementLabelFormats,
            "the units' opening character of the data selectors (issue 62)" },
        { "DataParameterTexts", &FillDataParameterTexts, nullptr },
        { "DateNames", &FillDateNames, nullptr },
        { "NumberFormatNames", &FillNumberFormatNames, nullptr },
        { "FormatterProgramTexts", nullptr, "two program-wide texts the number formatter does not keep yet" },
        { "CalculatorMessages", &FillCalculatorMessages, nullptr },
        { "BuiltInConstants", &VelmarinApp::CreateBuiltInConstants, nullptr },
        { "CalculationNameTable", &FillCalculationNameTable, nullptr },
        { "SummaryTexts", &FillSummaryTexts, nullptr },
        { "QuickCalcTexts", &FillQuickCalcTexts, nullptr },
        { "SamplingRateTexts", &FillSamplingRateTexts, nullptr },
        { "RepositoryDefaultNames", &FillRepositoryDefaultNames, nullptr },
        { "RunParameterNames", &FillRunParameterNames, nullptr },
        { "TextImportTexts", &FillTextImportTexts, nullptr },
        { "ImportTexts", &FillImportTexts, "the older desktop files' importer (import of older files)" },
        { "HardwareTexts", &FillHardwareTexts, nullptr },
        { "WizardButtonTexts", &FillWizardButtonTexts, nullptr },
        { "RenderSetAndTextEditTexts", &FillRenderSetAndTextEditTexts, nullptr },
        { "PropertyTexts", &FillPropertyFrameworkTexts, nullptr },
        { "VideoPlayerTexts", &FillVideoPlayerTexts, nullptr },
        { "AudioVideoDefaults", &FillAudioVideoDefaults, nullptr },
    };
    return rows;
}

void VelmarinApp::SetLocalizedDefaults()
{
    const TextLookup lookup = &ZResourceManager::GetString;
    for (const LocalizedDefaultsRow& row : LocalizedDefaultsRows()) {
        // The test is needed because a row may be listed with a null routine, as
        // FormatterProgramTexts is; the walk goes on with the next row.
        if (row.mFill)
            row.mFill(lookup);
    }
}

void VelmarinApp::CreateBuiltInConstants(const TextLookup& lookup)
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    for (const BuiltInConstant& constant : BuiltInConstants) {
        // Either way the unit leaves here as a name, not as a code, and CreateBuiltInConstant
        // searches the catalog for that name again.
        const QString unit
            = constant.mCatalogUnit ? catalog.GetUnitName(constant.mCatalogUnit) : lookup(constant.mUnitText);
        CreateBuiltInConstant(constant.mIndex, lookup(constant.mNameText),
            constant.mSymbolText ? lookup(constant.mSymbolText) : QString(), unit, constant.mValue);
    }
}

void VelmarinApp::CreateBuiltInConstant(
    int index, const QString& name, const QString& symbol, const QString& unitName, double value)
{
    // Without a repository the constant is dropped and the caller is not told.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    const ZDataValue quantity = ZDataValue::MakeSet(value);
    const QMap<QString, QPair<int, int>>& units = ZHWResourceInfo::Instance().GetUnitNameMap();
    // The match is exact, letter case included. It depends on the name alone: a looked-up text
    // that equals a catalog name gets the catalog's unit, and a name missing from the map is kept
    // as free text.
    const auto unit = units.constFind(unitName);
    if (unit == units.constEnd())
        repository->AddConstantDefinition(index, name, symbol, quantity, unitName);
    else
        repository->AddConstantDefinitionWithUnit(index, name, symbol, quantity, unit->second, unit->first);
}
