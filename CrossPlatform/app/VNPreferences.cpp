/*
 * Backs the editable preferences with the settings store. The constructor reads most choices, the
 * opacity, the title font and the colours into cached members, while booleans, folders and the
 * update address go to the store on each call. Setters write to the store at once through a
 * short-lived ZSettings, and those that have a cache update it first. The constructor also writes
 * folder and colour keys that are absent. Derivative options take another path: an adapter offers
 * them for editing, and its signal has them copied into a separate settings object.
 */
#include "CrossPlatform/app/VNPreferences.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/PreferenceKeys.h"
#include "CrossPlatform/app/VNPreferencesDerivatives.h"
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int LanguageTitleText = 12098;
constexpr int LanguageAtNextStartText = 12106;

struct BoolPreference
{
    const char* mProperty;
    // A reference can bind to a static string that isn't constructed yet, so the table doesn't
    // depend on the order of static initialisation, as a copy would.
    const QString& mKey;
    bool mDefault;
};

// Every boolean preference with its key and the value a read gives when the key is absent.
const BoolPreference BoolPreferences[] = {
    { "startMaximized", ApplicationSettingsKeys::StartMaximized, true },
    // Carries the key's value unchanged: true shows the tool bar.
    { "hideMainToolbar", PreferenceKeys::MainToolBarVisible, true },
    { "useSaveTo", ApplicationSettingsKeys::UseSaveToFolder, false },
    { "useOpenFrom", ApplicationSettingsKeys::UseOpenFromFolder, false },
    { "autoCheckForUpdates", ApplicationSettingsKeys::AutoCheckForUpdates, true },
    { "enableUKTimingMode", PreferenceKeys::EnableUKTimingMode, false },
    { "showDeviceTemplates", PreferenceKeys::DeviceTemplatesVisible, true },
    { "showRecentFiles", PreferenceKeys::RecentFilesVisible, false },
    { "openFileOnSavedPage", PreferenceKeys::OpenOnSavedPage, false },
    { "masterPageVisibility", PreferenceKeys::MasterPage, true },
    { "pagePropertiesVisibility", PreferenceKeys::PageProperties, true },
    { "createNewPageVisibility", PreferenceKeys::CreateNewPage, true },
    { "workbookShowItemTitles", PreferenceKeys::WorkbookShowItemTitles, true },
    { "showTemplates", PreferenceKeys::AreTemplatesVisible, true },
    { "showTableGraph", PreferenceKeys::TableGraphVisible, true },
    { "showGraphDigits", PreferenceKeys::GraphDigits, true },
    { "showTwoLargeDigits", PreferenceKeys::TwoLargeDigits, true },
    { "showTextGraph", PreferenceKeys::TextGraph, true },
    { "showTwoDisplays", PreferenceKeys::TwoDisplays, true },
    { "showOneSmallOneLarge", PreferenceKeys::OneSmallOneLarge, true },
    { "showTwoSmallOneLarge", PreferenceKeys::TwoSmallOneLarge, true },
    { "showFourDisplays", PreferenceKeys::FourDisplays, true },
    { "ShowDataSymbols", PreferenceKeys::ShowDataSymbols, false },
    { "ShowDataPoints", PreferenceKeys::ShowDataPoints, true },
    { "ShowConnectingLines", PreferenceKeys::ShowConnectingLines, true },
    { "UseMasterOpacity", PreferenceKeys::UseMasterOpacity, false },
    { "ShowDependentErrorUncertainty", PreferenceKeys::ShowDependentErrorUncertainty, false },
    { "ShowIndependentErrorUncertainty", PreferenceKeys::ShowIndependentErrorUncertainty, false },
    { "ShowMajorGridLines", PreferenceKeys::ShowMajorGridLines, true },
    { "ShowMinorGridLines", PreferenceKeys::ShowMinorGridLines, true },
    { "ShowLegend", PreferenceKeys::ShowLegend, true },
    { "AutoScaleFromZero", PreferenceKeys::AutoScaleFromZero, false },
    { "PropShowMirroredAxes", PreferenceKeys::PropShowMirroredAxes, false },
    { "DrawBorder", PreferenceKeys::DrawBorder, false },
    { "ShowTitle", PreferenceKeys::ShowTitle, true },
    { "TransparentBackground", PreferenceKeys::TransparentBackground, false },
    { "TitleReadOnly", PreferenceKeys::TitleReadOnly, false },
    { "FloatingToolBar", PreferenceKeys::FloatingToolBar, false },
    { "HideToolBarWhenLocked", PreferenceKeys::HideToolBarWhenLocked, false },
    { "AddNewDataSets", PreferenceKeys::AddNewDataSets, true },
    { "AddNewDataSetsFromPriorPages", PreferenceKeys::AddNewDataSetsFromPriorPages, false },
    { "PropAutoScale", PreferenceKeys::PropAutoScale, true },
    { "AutoScalingBehaviors", PreferenceKeys::AutoScalingBehaviors, true },
    { "AvailableDataSets", PreferenceKeys::AvailableDataSets, true },
    { "PropCreateSelection", PreferenceKeys::PropCreateSelection, true },
    { "Statistics", PreferenceKeys::Statistics, true },
    { "PropShowAreaUnderCurve", PreferenceKeys::PropShowAreaUnderCurve, true },
    { "CurveFits", PreferenceKeys::CurveFits, true },
    { "PropCreateSmartTool", PreferenceKeys::PropCreateSmartTool, true },
    { "PropCreateSlopeTool", PreferenceKeys::PropCreateSlopeTool, true },
    { "PropCommandCreateAnnotation", PreferenceKeys::PropCommandCreateAnnotation, true },
    { "SmoothingSlider", PreferenceKeys::SmoothingSlider, true },
    { "PropCreatePredictionTool", PreferenceKeys::PropCreatePredictionTool, true },
    { "DataExclusionOperations", PreferenceKeys::DataExclusionOperations, true },
    { "DataDeletionOperations", PreferenceKeys::DataDeletionOperations, true },
    { "PropInsertVerticalAxis", PreferenceKeys::PropInsertVerticalAxis, true },
    { "PropInsertXSynchronizedGraphArea", PreferenceKeys::PropInsertXSynchronizedGraphArea, true },
    { "PropDeleteActiveElement", PreferenceKeys::PropDeleteActiveElement, true },
    { "PropActivateMoveMode", PreferenceKeys::PropActivateMoveMode, true },
    { "showToolLabels", PreferenceKeys::ToolLabels, true },
    { "pinToolPalette", PreferenceKeys::ToolPalettePinned, false },
    { "multiTool", PreferenceKeys::MultiTool, false },
    { "hardwareVisibility", PreferenceKeys::HardwareVisible, true },
    { "dataSummaryVisibility", PreferenceKeys::DataSummaryVisible, true },
    { "calibrationVisibility", PreferenceKeys::CalibrationVisible, true },
    { "calculatorVisibility", PreferenceKeys::CalculatorVisible, true },
    { "blocklyVisibility", PreferenceKeys::BlocklyVisible, true },
    { "showDisplayLabels", PreferenceKeys::DisplayLables, true },
    { "graphVisibility", PreferenceKeys::ShowGraph, true },
    { "scopeVisibility", PreferenceKeys::ShowScope, true },
    { "FFTVisibility", PreferenceKeys::ShowFFT, true },
    { "histogramVisibility", PreferenceKeys::ShowHistogram, true },
    { "digitsVisibility", PreferenceKeys::ShowDigits, true },
    { "meterVisibility", PreferenceKeys::ShowMeter, true },
    { "tableVisibility", PreferenceKeys::ShowTable, true },
    { "trialTableVisibility", PreferenceKeys::ShowTrialTable, true },
    { "barMeterVisibility", PreferenceKeys::ShowBarMeter, true },
    { "circuitDiagramVisibility", PreferenceKeys::ShowCircuit, true },
    { "textBoxVisibility", PreferenceKeys::ShowTextBox, true },
    { "textEntryBoxVisibility", PreferenceKeys::ShowTextEntryBox, true },
    { "imageVisibility", PreferenceKeys::ShowImage, true },
    { "movieVisibility", PreferenceKeys::ShowMovie, true },
    { "videoAnalysisVisibility", PreferenceKeys::ShowVideoAnalysis, true },
    { "placeHolderVisibility", PreferenceKeys::ShowPlaceHolder, true },
    { "showControlLabels", PreferenceKeys::ControlLabels, true },
    { "recordConditionsVisibility", PreferenceKeys::RecordConditions, true },
    { "modeSelectorVisibility", PreferenceKeys::ModeSelector, true },
    { "sampleRateVisibility", PreferenceKeys::SamplingRate, true },
    { "clockVisibility", PreferenceKeys::ClockVisible, true },
    { "sensorSelectorVisibility", PreferenceKeys::SensorSelector, true },
    { "samplingModesVisibility", PreferenceKeys::SamplingModes, true },
    { "deleteRunsVisibility", PreferenceKeys::DeleteRunsVisible, true },
    { "GeigerCounterBeepEnabled", PreferenceKeys::GeigerCounterBeepEnabled, true },
};

// Compares characters, not pointers, so a getter and its setter may each pass their own literal.
// The comparison is case-sensitive, and the names in the table begin with either case. No return
// follows qFatal because it doesn't come back.
const BoolPreference& FindBoolPreference(const char* property)
{
    for (const BoolPreference& row : BoolPreferences) {
        if (std::strcmp(row.mProperty, property) == 0)
            return row;
    }
    // Every caller is a getter or setter declared with its own name, so this is a programming error.
    qFatal("VNPreferences : no row for the boolean preference %s", property);
}

// Stored counts of the recent-file choice, by index.
constexpr int RecentFileCounts[] = { 1, 2, 3, 5, 7 };
// Used when the key is absent. It is entry 3 of the counts, the index the constructor gives the
// choice.
constexpr int RecentFileCountDefault = 5;
// On the slider's scale of 0 to 255, not a percentage.
constexpr int MasterOpacityDefault = 25;
constexpr int MasterOpacityMaximum = 255;

// Keeps the order of the ids. For the choices stored by index that order is part of the saved
// format: reordering an id list gives settings already saved another meaning.
QStringList Texts(std::initializer_list<int> ids)
{
    QStringList texts;
    for (const int id : ids)
        texts << ZResourceManager::GetString(id);
    return texts;
}

// The stored index of a choice; the default when absent, malformed or outside the list.
int ReadChoiceIndex(const ZSettings& settings, const QString& key, int defaultIndex, int count)
{
    const int index = settings.ReadInt(key, defaultIndex);
    // Only the returned index is corrected. The stored one stays, so the warning comes again at
    // the next construction unless a setter has written the key.
    if (index < 0 || index >= count) {
        qWarning().noquote() << QStringLiteral("VNPreferences : \"%1\" index %2 is outside its %3 choices")
                                    .arg(key)
                                    .arg(index)
                                    .arg(count);
        return defaultIndex;
    }
    return index;
}

// The number of names is also the bound for the stored index: with three names a stored 2 is
// taken, and a stored 3 gives the default.
ZListType MakeChoice(
    const ZSettings& settings, const QString& key, int defaultIndex, const QStringList& names)
{
    return ZListType(ReadChoiceIndex(settings, key, defaultIndex, names.size()), names);
}

// Parses the stored value as text, so that fractions are accepted: "80.7" gives 80, "300" gives
// 255 and "-5" gives 0. Text that isn't a number gives the default 25 with a warning, an absent
// key the same default without one.
int ReadMasterOpacity(const ZSettings& settings)
{
    const QVariant stored = settings.value(PreferenceKeys::MasterOpacity);
    if (!stored.isValid())
        return MasterOpacityDefault;
    bool ok = false;
    const double value = stored.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        qWarning().noquote() << "VNPreferences : malformed \"MasterOpacity\"" << stored.toString();
        return MasterOpacityDefault;
    }
    // Range-checked before the conversion, which truncates toward zero.
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(MasterOpacityMaximum)));
}

QFont ReadTitleFont(const ZSettings& settings)
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // The application's font stands in while there is no appearance object. The same font serves
    // for an absent key, as text, and for one that can't be parsed.
    const QFont defaultFont = appearance != nullptr ? appearance->GetDefaultFont() : QGuiApplication::font();
    const QString text = settings.ReadText(PreferenceKeys::TitleFont, defaultFont.toString());
    QFont font;
    if (!font.fromString(text)) {
        qWarning().noquote() << "VNPreferences : malformed \"TitleFont\"" << text;
        return defaultFont;
    }
    return font;
}

} // namespace

VNPreferences::VNPreferences()
{
    ZIntRangeSliderType::RegisterMetaType();
    setObjectName(QStringLiteral("Preferences"));
    QStringList languages;
    // The call fills the list, and its result is the selected index. SetLanguage later passes an
    // index of this list to GetAvailableLanguageAbbreviation, so both must number the languages
    // alike.
    const int language = ZLocaleSettings::GetLanguageNames(languages, true);
    mLanguageChoice = ZListType(language, languages);

    // The texts stand in the order of RecentFileCounts, one for each entry. The index 3 is only a
    // start: GetRecentFileCount sets it from the store on each call.
    mRecentFileCountChoice = ZListType(3, Texts({ 15206, 15207, 15208, 15210, 15212 }));

    ZSettings settings;
    mCircuitStyleChoice.Append(ZResourceManager::GetString(13405), true);
    mCircuitStyleChoice.Append(ZResourceManager::GetString(13406), true);
    // Until a style is stored, the system's country decides, not the program's language: index 0
    // in the United States, index 1 elsewhere.
    const bool unitedStates = ZLocaleSettings::GetSystemLocale().country() == QLocale::UnitedStates;
    // The bound 2 is the number of texts appended above; a further style needs both changed, or
    // its index is rejected when read.
    mCircuitStyleChoice.SetIndex(
        ReadChoiceIndex(settings, PreferenceKeys::CircuitComponentStyle, unitedStates ? 0 : 1, 2));
    mPageShapeChoice = MakeChoice(
        settings, PreferenceKeys::WorkbookPageShape, 0, Texts({ 10935, 10936, 10938, 10939, 10940 }));
    mPageFontSizeChoice = MakeChoice(
        settings, PreferenceKeys::WorkbookPageDefaultFontSize, 1, Texts({ 10948, 10949, 10950 }));
    // Starts at index 0 whatever the store holds, because GetWorkbookMode reads the stored mode on
    // each call.
    mWorkbookModeChoice = ZListType(0, Texts({ 13319, 13320, 13321 }));

    // Fills in the two folders where no key exists yet. Once stored they stand on their own: a
    // later change of the documents path doesn't move them.
    for (const QString* key :
        { &ApplicationSettingsKeys::SaveToFolder, &ApplicationSettingsKeys::OpenFromFolder }) {
        if (!settings.contains(*key))
            settings.setValue(*key, DocumentsFolder());
    }

    // Data points and data symbols share these names, so a change to the list affects the stored
    // indexes of both.
    const QStringList sizes = Texts({ 11181, 11182, 11183, 11184 });
    mDataPointSizeChoice = MakeChoice(settings, PreferenceKeys::DataPointSize, 1, sizes);
    mLineThicknessChoice
        = MakeChoice(settings, PreferenceKeys::LineThickness, 1, Texts({ 11185, 11186, 11187 }));
    mDataSymbolSizeChoice = MakeChoice(settings, PreferenceKeys::DataSymbolSize, 1, sizes);
    mLineStyleChoice = MakeChoice(
        settings, PreferenceKeys::LineStyle, 0, Texts({ 11174, 11175, 11176, 11177, 11178, 11179 }));
    mDataPointStyleChoice
        = MakeChoice(settings, PreferenceKeys::DataPointStyle, 0, Texts({ 11188, 11189, 11190 }));
    mMasterOpacity = ZIntRangeSliderType(0, MasterOpacityMaximum, ReadMasterOpacity(settings));

    // Right to left, the list is reversed, so index 0 means text 10768 in one direction and text
    // 10766 in the other. The default, index 1, is the middle text in both.
    const bool leftToRight = QGuiApplication::layoutDirection() != Qt::RightToLeft;
    mTitleAlignmentChoice = MakeChoice(settings, PreferenceKeys::TitleAligment, 1,
        leftToRight ? Texts({ 10768, 10770, 10766 }) : Texts({ 10766, 10770, 10768 }));
    mColorStrategyChoice
        = MakeChoice(settings, PreferenceKeys::PropColorStrategy, 1, Texts({ 11140, 11141, 11142 }));

    mTitleFont = ReadTitleFont(settings);
    LoadColors(settings);

    // The adapter receives a plain pointer to the settings object, which must therefore exist
    // first. Edits come back through the adapter's UpdateProperties signal, connected below.
    mDerivativeSettings = std::make_unique<VNPreferencesDerivatives>();
    mDerivativeAdapter = new PropertyDerivativeSettingsAdapter(this, mDerivativeSettings.get(), true);
    connect(this, &VNPreferences::RestoreDefaults, this, &VNPreferences::SlotRestoreDefaults);
    connect(this, &VNPreferences::ExportIniFile, this, &VNPreferences::SlotExportIniFile);
    connect(mDerivativeAdapter, &PropertyDerivativeSettingsAdapter::UpdateProperties, this,
        &VNPreferences::SlotDerivativeOptionsChanged);
}

// The adapter holds a pointer to the derivative settings, so it goes before them.
VNPreferences::~VNPreferences()
{
    delete mDerivativeAdapter;
}

// Fills the colour caches and may write to the store: an absent key is created with its default. A
// malformed value also gives the default, but its text stays in the store until that colour is
// set.
void VNPreferences::LoadColors(ZSettings& settings)
{
    struct ColorPreference
    {
        const QString& mKey;
        // A pointer to a member lets one loop fill a different cache of this object for each row.
        QColor VNPreferences::*mCache;
        QColor mDefault;
    };
    const ColorPreference colors[] = {
        { PreferenceKeys::MajorGridLineColor, &VNPreferences::mMajorGridLineColor,
            QColor(192, 192, 192, 166) },
        { PreferenceKeys::MinorGridLineColor, &VNPreferences::mMinorGridLineColor,
            QColor(240, 240, 240, 166) },
        { PreferenceKeys::OriginColor, &VNPreferences::mOriginColor, QColor(0, 0, 0, 166) },
        { PreferenceKeys::BorderColor, &VNPreferences::mBorderColor, QColor(188, 202, 255, 180) },
        { PreferenceKeys::BackgroundColor, &VNPreferences::mBackgroundColor, QColor(255, 255, 255) },
    };
    for (const ColorPreference& color : colors) {
        QColor& cache = this->*color.mCache;
        if (!settings.contains(color.mKey)) {
            cache = color.mDefault;
            settings.setValue(color.mKey, cache.rgba());
            continue;
        }
        bool ok = false;
        // The number holds alpha, red, green and blue, one byte each, and needs the unsigned
        // range: opaque white is 0xFFFFFFFF, or 4294967295, which toInt would refuse.
        const QRgb stored = settings.value(color.mKey).toString().trimmed().toUInt(&ok);
        if (!ok) {
            qWarning().noquote() << QStringLiteral("VNPreferences : malformed colour \"%1\"").arg(color.mKey);
            cache = color.mDefault;
            continue;
        }
        // Every reader of these keys takes the red, green and blue bytes alone.
        cache = QColor(qRed(stored), qGreen(stored), qBlue(stored));
    }
}

// Falls back to the application's default when the stored path is empty. The result is absolute,
// but nothing here checks that the folder exists.
QString VNPreferences::DocumentsFolder()
{
    // The folder the open and save dialogs start in without a fixed folder, so that the two agree.
    QString path = ZSettings().ReadText(ApplicationSettingsKeys::DocumentsPath);
    if (path.isEmpty())
        path = ApplicationPaths::DefaultDocumentsPath();
    return QDir(path).absolutePath();
}

// Appends to the caller's list without clearing it. Both objects stay owned here, so the pointers
// are valid only as long as this object lives.
void VNPreferences::GetEditedObjects(QList<QPair<QObject*, int>>& objects)
{
    objects.append({ this, 0 });
    objects.append({ mDerivativeAdapter, 0 });
}

// Nothing is cached: each call finds the row by name and reads the store, with the row's default
// for an absent key. A name without a row ends the program.
bool VNPreferences::ReadBoolPreference(const char* property) const
{
    const BoolPreference& row = FindBoolPreference(property);
    return ZSettings().ReadBool(row.mKey, row.mDefault);
}

// Stores the value without emitting UpdateProperties, unlike SetLanguage and SetWorkbookMode.
void VNPreferences::WriteBoolPreference(const char* property, bool value)
{
    ZSettings().setValue(FindBoolPreference(property).mKey, value);
}

// The constructor has already stored a folder when this runs, so the fallback serves only if the
// key has been removed since.
QDir VNPreferences::GetUseSavePath() const
{
    return QDir(ZSettings().ReadText(ApplicationSettingsKeys::SaveToFolder, DocumentsFolder()));
}

// Stored as an absolute path, so a later run started in another working directory still finds the
// same folder. The other folder setters do the same.
void VNPreferences::SetUseSavePath(const QDir& folder)
{
    ZSettings().setValue(ApplicationSettingsKeys::SaveToFolder, folder.absolutePath());
}

QDir VNPreferences::GetUseOpenFromPath() const
{
    return QDir(ZSettings().ReadText(ApplicationSettingsKeys::OpenFromFolder, DocumentsFolder()));
}

void VNPreferences::SetUseOpenFromPath(const QDir& folder)
{
    ZSettings().setValue(ApplicationSettingsKeys::OpenFromFolder, folder.absolutePath());
}

QDir VNPreferences::GetExternalIniPath() const
{
    return QDir(ZSettings().ReadText(ZSettingsKeys::ExternalIniPath, GetDefaultSettingsFolder()));
}

void VNPreferences::SetExternalIniPath(const QDir& folder)
{
    ZSettings().setValue(ZSettingsKeys::ExternalIniPath, folder.absolutePath());
}

QUrl VNPreferences::GetUpdateUrl() const
{
    return QUrl(ZSettings().ReadText(PreferenceKeys::UpdateUrl));
}

// Kept as text: the store's files hold texts, numbers and byte arrays only.
void VNPreferences::SetUpdateUrl(const QUrl& url)
{
    ZSettings().setValue(PreferenceKeys::UpdateUrl, url.toString());
}

// Stores the code for the next start and tells the user only when it differs both from the code
// stored before and from the running language. With "enu" running and stored, choosing "deu" shows
// the message; choosing "deu" again doesn't, and neither does going back to "enu".
void VNPreferences::SetLanguage(const ZListType& choice)
{
    const QString code = ZLocaleSettings::GetAvailableLanguageAbbreviation(choice.GetIndex());
    mLanguageChoice.SetIndex(choice.GetIndex());
    ZSettings settings;
    // Must be read before the next line overwrites it, since the test for the message needs the
    // old code.
    const QString before = settings.value(ApplicationSettingsKeys::Language).toString();
    settings.setValue(ApplicationSettingsKeys::Language, code);
    // A language other than "enu" turns the UK timing mode off; a return to "enu" doesn't turn it
    // on again.
    if (code != QLatin1String("enu"))
        settings.setValue(PreferenceKeys::EnableUKTimingMode, false);
    // Emitted after both writes, so a listener that reads the preferences again gets the new
    // language code and timing mode.
    emit UpdateProperties(true);
    // The texts are read once at start-up: the running program keeps its language.
    if (code != before
        && code.compare(ZLocaleSettings::GetLanguageAbbreviation(), Qt::CaseInsensitive) != 0) {
        ZAskRequest request;
        request.mId = QStringLiteral("LanguageAtNextStart");
        request.mKind = ZAskKind::Information;
        request.mTitle = ZResourceManager::GetString(LanguageTitleText);
        request.mText = ZResourceManager::GetString(LanguageAtNextStartText);
        request.mButtons = ZAskButton::Ok;
        IUserAsker::Instance().Ask(request);
    }
}

// Mode and index are the same number from 0 to 2, and any other stored number reads as 0. The
// cached list is brought in line with the store before it is returned, although the method is
// const.
ZListType VNPreferences::GetWorkbookMode() const
{
    const int mode = ZSettings().ReadInt(ApplicationSettingsKeys::WorkbookEntryButtonMode, 0);
    mWorkbookModeChoice.SetIndex(mode == 1 || mode == 2 ? mode : 0);
    return mWorkbookModeChoice;
}

// The three choices are stored as their own index. An index outside them, such as -1, is stored as
// 2, so the store holds only modes that GetWorkbookMode accepts.
void VNPreferences::SetWorkbookMode(const ZListType& choice)
{
    const int index = choice.GetIndex();
    const int mode = index == 0 || index == 1 ? index : 2;
    mWorkbookModeChoice.SetIndex(index);
    ZSettings().setValue(ApplicationSettingsKeys::WorkbookEntryButtonMode, mode);
    emit UpdateProperties(true);
}

// The store holds the count itself, not the index, so the count is looked up: 3 gives index 2, and
// an absent key gives 5 and so index 3.
ZListType VNPreferences::GetRecentFileCount() const
{
    const int count = ZSettings().ReadInt(ApplicationSettingsKeys::RecentFileCount, RecentFileCountDefault);
    // The last entry is also the answer for a count that isn't in the table: both 7 and 10 give
    // index 4.
    int index = 4;
    for (int i = 0; i < 4; ++i) {
        if (RecentFileCounts[i] == count)
            index = i;
    }
    mRecentFileCountChoice.SetIndex(index);
    return mRecentFileCountChoice;
}

// The reverse of GetRecentFileCount: index 1 stores 2, index 4 stores 7. An index out of range
// stores 7 as well, and the test keeps it from reaching the array.
void VNPreferences::SetRecentFileCount(const ZListType& choice)
{
    const int index = choice.GetIndex();
    mRecentFileCountChoice.SetIndex(index);
    ZSettings().setValue(
        ApplicationSettingsKeys::RecentFileCount, index >= 0 && index < 4 ? RecentFileCounts[index] : 7);
}

// The shared path of the choice setters. The cache takes over only the index and keeps its own
// names. The index is stored unchecked; ReadChoiceIndex tests it against the list when the
// preferences are next constructed.
void VNPreferences::WriteChoice(ZListType& cache, const QString& key, const ZListType& choice)
{
    cache.SetIndex(choice.GetIndex());
    ZSettings().setValue(key, choice.GetIndex());
}

void VNPreferences::SetWorkbookPageShape(const ZListType& choice)
{
    WriteChoice(mPageShapeChoice, PreferenceKeys::WorkbookPageShape, choice);
}

void VNPreferences::SetWorkbookPageDefaultFontSize(const ZListType& choice)
{
    WriteChoice(mPageFontSizeChoice, PreferenceKeys::WorkbookPageDefaultFontSize, choice);
}

void VNPreferences::SetDataSymbolSize(const ZListType& choice)
{
    WriteChoice(mDataSymbolSizeChoice, PreferenceKeys::DataSymbolSize, choice);
}

void VNPreferences::SetDataPointSize(const ZListType& choice)
{
    WriteChoice(mDataPointSizeChoice, PreferenceKeys::DataPointSize, choice);
}

void VNPreferences::SetDataPointStyle(const ZListType& choice)
{
    WriteChoice(mDataPointStyleChoice, PreferenceKeys::DataPointStyle, choice);
}

void VNPreferences::SetLineThickness(const ZListType& choice)
{
    WriteChoice(mLineThicknessChoice, PreferenceKeys::LineThickness, choice);
}

void VNPreferences::SetLineStyle(const ZListType& choice)
{
    WriteChoice(mLineStyleChoice, PreferenceKeys::LineStyle, choice);
}

void VNPreferences::SetPropColorStrategy(const ZListType& choice)
{
    WriteChoice(mColorStrategyChoice, PreferenceKeys::PropColorStrategy, choice);
}

void VNPreferences::SetTitleAligment(const ZListType& choice)
{
    WriteChoice(mTitleAlignmentChoice, PreferenceKeys::TitleAligment, choice);
}

// Once stored, this index replaces the default that the constructor derives from the system's
// country.
void VNPreferences::SetCircuitStyle(const ZListType& choice)
{
    WriteChoice(mCircuitStyleChoice, PreferenceKeys::CircuitComponentStyle, choice);
}

// The cache takes the whole slider value, but the store gets only the number. At the next
// construction the range is set to 0 to 255 again and the number is clamped to it.
void VNPreferences::SetMasterOpacity(const ZIntRangeSliderType& opacity)
{
    mMasterOpacity = opacity;
    ZSettings().setValue(PreferenceKeys::MasterOpacity, opacity.mValue);
}

// The cache keeps the colour as given, and the store gets it packed into one unsigned number:
// opaque red becomes 0xFFFF0000, or 4294901760. LoadColors reads that number back.
void VNPreferences::WriteColor(QColor& cache, const QString& key, const QColor& color)
{
    cache = color;
    ZSettings().setValue(key, color.rgba());
}

// This setter and the four after it must pair cache and key as the table in LoadColors does, or a
// colour would come back under another property after a restart.
void VNPreferences::SetMajorGridLineColor(const QColor& color)
{
    WriteColor(mMajorGridLineColor, PreferenceKeys::MajorGridLineColor, color);
}

void VNPreferences::SetMinorGridLineColor(const QColor& color)
{
    WriteColor(mMinorGridLineColor, PreferenceKeys::MinorGridLineColor, color);
}

void VNPreferences::SetOriginColor(const QColor& color)
{
    WriteColor(mOriginColor, PreferenceKeys::OriginColor, color);
}

void VNPreferences::SetBorderColor(const QColor& color)
{
    WriteColor(mBorderColor, PreferenceKeys::BorderColor, color);
}

void VNPreferences::SetBackgroundColor(const QColor& color)
{
    WriteColor(mBackgroundColor, PreferenceKeys::BackgroundColor, color);
}

// The text form written here is what ReadTitleFont parses with fromString, so the two must change
// together.
void VNPreferences::SetTitleFont(const QFont& font)
{
    mTitleFont = font;
    ZSettings().setValue(PreferenceKeys::TitleFont, font.toString());
}

// Runs on the adapter's UpdateProperties signal and copies all three options, whichever of them
// changed. Values flow only from the adapter to the settings object here.
void VNPreferences::SlotDerivativeOptionsChanged()
{
    mDerivativeSettings->SetAlgorithm(mDerivativeAdapter->GetAlgorithm());
    mDerivativeSettings->SetSpan(mDerivativeAdapter->GetSpan());
    mDerivativeSettings->SetIsAdaptive(mDerivativeAdapter->IsAdaptive());
}
