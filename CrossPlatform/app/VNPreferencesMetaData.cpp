/*
 * Builds, for a property name, the XML record that tells the panel how to show that property. A
 * static table gives texts, flags and sizes; GetMetaData starts from values common to the records,
 * overlays the row found by name, and lets a rule settle what depends on the running program, such
 * as language, workbook mode or disabled updates. Later steps may overwrite earlier ones, so their
 * order carries meaning. The settings come from one store kept open in the object, so a panel
 * asking for property after property does not open it each time.
 */
#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <cstring>

namespace {

// Attributes a row sets to true (its "on" mask) or to false (its "off" mask); others stay unset.
enum MetaFlag : unsigned {
    // One bit per attribute, so a row can name several in one mask: Checkable | Undo, for example,
    // is 1 + 8 = 9. A new flag needs a free bit and an entry in the setter list of ApplyFlags;
    // without that entry the bit is ignored.
    Checkable = 1u << 0,
    ShowName = 1u << 1,
    SplitButton = 1u << 2,
    Undo = 1u << 3,
    ToolBarSeparatorBefore = 1u << 4,
    MenuSeparatorBefore = 1u << 5,
    MenuSeparatorAfter = 1u << 6,
    SliderValue = 1u << 7,
    SliderTime = 1u << 8,
    // Overrides the state taken from UseExternalIni: a row with Enabled in mOn stays usable while
    // the external file is in use, and a row with it in mOff is disabled either way.
    Enabled = 1u << 9,
    Visible = 1u << 10,
};

// What a row decides from the state of the program rather than from the table.
enum class Rule {
    None,
    // Visible unless software updates are disabled for this installation.
    UpdateCheck,
    // Visible only while the language choice stands on English (United States).
    UkTiming,
    // The what's-this help is composed of four texts.
    EntryModeHelp,
    // The page-layout items of the start screen are offered only in entry mode 2.
    PageLayout,
};

// What the table knows of one property. In the number and icon columns, zero or null means "not
// given", and GetMetaData then leaves the record's own value in place, so a width of 0 cannot be
// asked for. The rows are initialised by position: a field inserted or moved here shifts the
// meaning of the values in the table, and the rows have to be changed with it.
struct MetaRow
{
    // Compared with the requested name as it stands, so case matters: ShowTitle finds its row,
    // showTitle does not.
    const char* mProperty;
    // Resource id of the category text, looked up when the record is built; rows with the same id
    // share a category. 0 leaves the category unset.
    int mCategory;
    // Appended to the category as a second level, as in the page-layout rows with 11027 and then
    // 13301.
    int mSubCategory;
    // Display name, tool tip and what's-this help; 0 leaves the attribute unset.
    int mTexts[3];
    // 0 keeps the facing of 1 that every record starts with.
    int mFacing;
    // Applied before mOff, so a flag named in both would end up false. A flag in neither keeps
    // what the record had: its initial state, or for Enabled the state derived from
    // UseExternalIni.
    unsigned mOn;
    unsigned mOff;
    // Applied last, so it wins over the flags for the attribute it decides.
    Rule mRule;
    const char* mIcon;
    int mFileDialogOptions;
    // Minimum and maximum are set independently of each other; equal values leave the width no
    // room to vary, as 177 and 177 do for SmoothingSlider.
    int mMinWidgetWidth;
    int mMaxWidgetWidth;
    int mStateDisplayName;
};

// One row per property in declaration order; a property without a row ("updateUrl") gets only the
// facing and the enabled state every record starts with.
const MetaRow MetaRows[] = {
    { "startMaximized", 36240, 0, { 12030, 0, 12031 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "hideMainToolbar", 36240, 0, { 12032, 0, 12033 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "useSaveTo", 36240, 0, { 12090, 0, 12091 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "useSavePath", 36240, 0, { 12094, 0, 12095 }, 0, 0, 0, Rule::None, "file_OpenExperiment.ico", 65, 0, 0,
        0 },
    { "useOpenFrom", 36240, 0, { 12092, 0, 12093 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "useOpenFromPath", 36240, 0, { 12096, 0, 12097 }, 0, 0, 0, Rule::None, "file_OpenExperiment.ico", 65, 0,
        0, 0 },
    { "autoCheckForUpdates", 36240, 0, { 13154, 0, 13155 }, 0, 0, 0, Rule::UpdateCheck, nullptr, 0, 0, 0, 0 },
    { "enableAnalytics", 0, 0, { 0, 0, 0 }, 0, 0, Visible, Rule::None, nullptr, 0, 0, 0, 0 },
    { "useExternalIniFile", 11023, 0, { 12100, 0, 12101 }, 0, Enabled, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "externalIniPath", 11023, 0, { 12102, 0, 12103 }, 0, 0, 0, Rule::None, nullptr, 65, 0, 0, 0 },
    { "exportIniFile", 11023, 0, { 12104, 0, 0 }, 0, ShowName, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "restoreDefaults", 11023, 0, { 11955, 0, 0 }, 0, ShowName, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "language", 11024, 0, { 12098, 0, 12099 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "enableUKTimingMode", 11024, 0, { 13108, 13108, 13109 }, 0, 0, 0, Rule::UkTiming, nullptr, 0, 0, 0, 0 },
    { "workbookMode", 11027, 0, { 13314, 0, 0 }, 1, 0, 0, Rule::EntryModeHelp, nullptr, 0, 0, 0, 0 },
    { "workbookPageShape", 11027, 0, { 10942, 0, 10943 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "workbookPageDefaultFontSize", 11027, 0, { 10946, 0, 10947 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0,
        0 },
    { "workbookShowItemTitles", 11027, 0, { 10951, 0, 10952 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "showTemplates", 11027, 13301, { 13301, 0, 13302 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0, 0 },
    { "showTableGraph", 11027, 13301, { 12036, 0, 12037 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0, 0 },
    { "showGraphDigits", 11027, 13301, { 12038, 0, 12039 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0, 0 },
    { "showTwoLargeDigits", 11027, 13301, { 12040, 0, 12041 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0,
        0 },
    { "showTextGraph", 11027, 13301, { 12042, 0, 12043 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0, 0 },
    { "showTwoDisplays", 11027, 13301, { 12044, 0, 12045 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0, 0 },
    { "showOneSmallOneLarge", 11027, 13301, { 12046, 0, 12047 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0,
        0 },
    { "showTwoSmallOneLarge", 11027, 13301, { 12048, 0, 12049 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0,
        0 },
    { "showFourDisplays", 11027, 13301, { 12050, 0, 12051 }, 0, 0, 0, Rule::PageLayout, nullptr, 0, 0, 0, 0 },
    { "showDeviceTemplates", 11027, 0, { 13303, 0, 13304 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "showRecentFiles", 11027, 0, { 12052, 0, 12053 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "recentFileCount", 11027, 0, { 12108, 0, 12109 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "masterPageVisibility", 11027, 0, { 12054, 0, 12055 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "pagePropertiesVisibility", 11027, 0, { 12056, 0, 12057 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "createNewPageVisibility", 11027, 0, { 12058, 0, 12059 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "openFileOnSavedPage", 11027, 0, { 12060, 0, 12061 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "showDisplayLabels", 11025, 0, { 12062, 0, 12063 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "graphVisibility", 11025, 0, { 12006, 0, 12007 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "scopeVisibility", 11025, 0, { 12008, 0, 12009 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "FFTVisibility", 11025, 0, { 12010, 0, 12011 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "histogramVisibility", 11025, 0, { 12012, 0, 12013 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "digitsVisibility", 11025, 0, { 12014, 0, 12015 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "meterVisibility", 11025, 0, { 12016, 0, 12017 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "tableVisibility", 11025, 0, { 12018, 0, 12019 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "trialTableVisibility", 11025, 0, { 13348, 0, 13349 }, 0, 0, Enabled | Visible, Rule::None, nullptr, 0,
        0, 0, 0 },
    { "barMeterVisibility", 11025, 0, { 13277, 0, 13278 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "circuitDiagramVisibility", 11025, 0, { 13397, 0, 0 }, 0, Enabled | Visible, 0, Rule::None, nullptr, 0,
        0, 0, 0 },
    { "textBoxVisibility", 11025, 0, { 12020, 0, 12021 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "textEntryBoxVisibility", 11025, 0, { 12022, 0, 12023 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "imageVisibility", 11025, 0, { 12024, 0, 12025 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "movieVisibility", 11025, 0, { 12026, 0, 12027 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "videoAnalysisVisibility", 11025, 0, { 13182, 0, 13183 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "placeHolderVisibility", 11025, 0, { 12028, 0, 12029 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "showToolLabels", 11028, 0, { 12064, 0, 12065 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "pinToolPalette", 11028, 0, { 10745, 0, 10747 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "multiTool", 11028, 0, { 10923, 0, 10925 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "hardwareVisibility", 11028, 0, { 12066, 0, 12067 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "dataSummaryVisibility", 11028, 0, { 12068, 0, 12069 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "calibrationVisibility", 11028, 0, { 12070, 0, 12071 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "calculatorVisibility", 11028, 0, { 12072, 0, 12073 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    // The code tool has no palette entry (it opens from the tool bar): its switch is not listed.
    { "blocklyVisibility", 11028, 0, { 13451, 0, 0 }, 0, 0, Enabled | Visible, Rule::None, nullptr, 0, 0, 0,
        0 },
    { "showControlLabels", 11029, 0, { 12074, 0, 12075 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "recordConditionsVisibility", 11029, 0, { 12076, 0, 12077 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "modeSelectorVisibility", 11029, 0, { 12078, 0, 12079 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "sampleRateVisibility", 11029, 0, { 12080, 0, 12081 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "clockVisibility", 11029, 0, { 12082, 0, 12083 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "sensorSelectorVisibility", 11029, 0, { 12084, 0, 12085 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "samplingModesVisibility", 11029, 0, { 12086, 0, 12087 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "deleteRunsVisibility", 11029, 0, { 12088, 0, 12089 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowDataSymbols", 0, 0, { 11192, 11193, 11194 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "DataSymbolSize", 0, 0, { 11196, 11197, 11198 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowDataPoints", 0, 0, { 11200, 11201, 11202 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "DataPointSize", 0, 0, { 11204, 11205, 11206 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "DataPointStyle", 0, 0, { 11208, 11209, 11210 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowConnectingLines", 0, 0, { 11212, 11213, 11214 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "LineThickness", 0, 0, { 11216, 11217, 11218 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "LineStyle", 0, 0, { 11220, 11221, 11222 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "UseMasterOpacity", 0, 0, { 11228, 11229, 11230 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "MasterOpacity", 0, 0, { 11224, 11225, 11226 }, 0, SliderValue, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowDependentErrorUncertainty", 0, 0, { 11756, 11757, 11758 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0,
        0 },
    { "ShowIndependentErrorUncertainty", 0, 0, { 11792, 11793, 11794 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0,
        0 },
    { "ShowMajorGridLines", 13460, 0, { 11232, 11233, 11234 }, 5, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "MajorGridLineColor", 13460, 0, { 11238, 11239, 11240 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowMinorGridLines", 13460, 0, { 11235, 11236, 11237 }, 5, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "MinorGridLineColor", 13460, 0, { 11241, 11242, 11243 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "OriginColor", 13460, 0, { 11244, 11245, 11246 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowLegend", 13460, 0, { 11250, 11251, 11252 }, 5, Checkable, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "AutoScaleFromZero", 13460, 0, { 13095, 13095, 13096 }, 5, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "PropShowMirroredAxes", 13460, 0, { 11131, 11132, 11133 }, 1, Checkable, ShowName | Undo, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "PropColorStrategy", 13460, 0, { 11137, 11138, 11139 }, 1, Enabled, ShowName | Undo, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "DrawBorder", 13460, 0, { 10859, 10860, 10861 }, 5, Checkable | MenuSeparatorBefore, 0, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "BorderColor", 13460, 0, { 10862, 10863, 10864 }, 1, MenuSeparatorAfter, 0, Rule::None, nullptr, 0, 0,
        0, 0 },
    { "BackgroundColor", 13460, 0, { 10804, 10805, 10806 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "ShowTitle", 13460, 0, { 10975, 10976, 10977 }, 5, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "TransparentBackground", 13460, 0, { 10870, 10871, 10872 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "TitleReadOnly", 13460, 0, { 10876, 10877, 10878 }, 5, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "TitleFont", 13460, 0, { 10873, 10874, 10875 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "TitleAligment", 13460, 0, { 10879, 10880, 10881 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "FloatingToolBar", 13460, 0, { 10906, 10907, 10908 }, 3, Checkable | ToolBarSeparatorBefore, 0,
        Rule::None, nullptr, 0, 0, 0, 0 },
    { "HideToolBarWhenLocked", 10978, 0, { 10972, 10973, 10974 }, 5, 0, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "AddNewDataSets", 13460, 0, { 10979, 0, 10980 }, 1, Checkable, 0, Rule::None, nullptr, 0, 0, 0, 0 },
    { "AddNewDataSetsFromPriorPages", 13460, 0, { 10981, 0, 10982 }, 5, Checkable, 0, Rule::None, nullptr, 0,
        0, 0, 0 },
    { "PropAutoScale", 13461, 0, { 11088, 11089, 11090 }, 1, Checkable | Undo, ShowName, Rule::None, nullptr,
        0, 0, 0, 0 },
    { "AutoScalingBehaviors", 13461, 0, { 11124, 11126, 11127 }, 1, Checkable | SplitButton, ShowName | Undo,
        Rule::None, nullptr, 0, 0, 0, 11125 },
    { "AvailableDataSets", 13461, 0, { 11109, 11110, 11111 }, 1, ToolBarSeparatorBefore | Checkable | Undo,
        ShowName | SplitButton, Rule::None, nullptr, 0, 0, 0, 0 },
    { "PropCreateSelection", 13461, 0, { 11112, 11113, 11114 }, 1, Undo, ShowName | Checkable, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "Statistics", 13461, 0, { 11115, 11116, 11117 }, 1, Checkable | SplitButton | Undo, ShowName,
        Rule::None, nullptr, 0, 0, 0, 0 },
    { "PropShowAreaUnderCurve", 13461, 0, { 11121, 11122, 11123 }, 1, Checkable | Undo,
        ShowName | SplitButton, Rule::None, nullptr, 0, 0, 0, 0 },
    { "CurveFits", 13461, 0, { 11143, 11144, 11145 }, 1, Checkable | SplitButton | Undo, ShowName, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "PropCreateSmartTool", 13461, 0, { 11148, 12831, 11150 }, 1, Undo, ShowName | Checkable, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "PropCreateSlopeTool", 13461, 0, { 11151, 11152, 11153 }, 1, Undo, ShowName | Checkable, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "PropCommandCreateAnnotation", 0, 0, { 11118, 11119, 11120 }, 1, 0, 0, Rule::None, nullptr, 0, 0, 0,
        0 },
    { "SmoothingSlider", 13461, 0, { 11157, 11158, 11159 }, 1,
        Undo | Enabled | Visible | ShowName | SliderValue, SliderTime, Rule::None, nullptr, 0, 177, 177, 0 },
    { "PropCreatePredictionTool", 13461, 0, { 12811, 12811, 12811 }, 1, Undo, ShowName | Checkable,
        Rule::None, nullptr, 0, 0, 0, 0 },
    { "DataExclusionOperations", 13461, 0, { 11160, 11161, 11162 }, 1, ToolBarSeparatorBefore | Undo,
        ShowName | Checkable | SplitButton, Rule::None, nullptr, 0, 0, 0, 0 },
    { "DataDeletionOperations", 13461, 0, { 11163, 11164, 11165 }, 1, Undo,
        ShowName | ToolBarSeparatorBefore | Checkable | SplitButton, Rule::None, nullptr, 0, 0, 0, 0 },
    { "PropInsertVerticalAxis", 13461, 0, { 11094, 11095, 11096 }, 1, ToolBarSeparatorBefore | Undo,
        ShowName | Checkable, Rule::None, nullptr, 0, 0, 0, 0 },
    { "PropInsertXSynchronizedGraphArea", 13461, 0, { 11100, 11101, 11102 }, 1, Undo, ShowName | Checkable,
        Rule::None, nullptr, 0, 0, 0, 0 },
    { "PropDeleteActiveElement", 13461, 0, { 11154, 11155, 11156 }, 1, Undo, ShowName | Checkable, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "PropActivateMoveMode", 13461, 0, { 11106, 11107, 11108 }, 1, Checkable, ShowName | Undo, Rule::None,
        nullptr, 0, 0, 0, 0 },
    { "CircuitStyle", 13402, 0, { 13403, 13403, 13404 }, 0, Visible | Enabled, 0, Rule::None,
        "graph_SmartTool.ico", 0, 0, 0, 0 },
    { "GeigerCounterBeepEnabled", 13615, 0, { 13616, 13617, 13617 }, 0, 0, 0, Rule::None, nullptr, 0, 0, 0,
        0 },
    { "derivativePlaceholderPropety", 13615, 13258, { 0, 0, 0 }, 0, Enabled, Visible, Rule::None, nullptr, 0,
        0, 0, 0 },
};

// Walks the table from the top and returns the first row with this name, or null. The pointer
// leads into the static table, so it stays valid for the whole run and must not be deleted. A
// second row for the same name would never be reached.
const MetaRow* FindMetaRow(const QString& property)
{
    const QByteArray name = property.toLatin1();
    for (const MetaRow& row : MetaRows) {
        if (name == row.mProperty)
            return &row;
    }
    return nullptr;
}

// Turns the table's 0 into an empty string, so callers can pass an unset column without a check
// and no resource with id 0 is looked up.
QString Text(int id)
{
    return id != 0 ? ZResourceManager::GetString(id) : QString();
}

// Calls the matching setter for each flag in the mask and leaves the other attributes untouched,
// which is what preserves the record's earlier state. For PropAutoScale the first call gets
// Checkable | Undo (9) and true, so SetCheckable(true) and SetUserControlledUndoCommand(true) run;
// the second gets ShowName (2) and false and runs SetShowDisplayName(false).
void ApplyFlags(ZPropertyMetaData& record, unsigned mask, bool value)
{
    using Setter = void (ZPropertyMetaData::*)(bool);
    // The one place where a bit meets its setter, shared by the on and off masks. A setter listed
    // here must take a single bool to fit the member-function pointer.
    const std::pair<MetaFlag, Setter> setters[] = {
        { Checkable, &ZPropertyMetaData::SetCheckable },
        { ShowName, &ZPropertyMetaData::SetShowDisplayName },
        { SplitButton, &ZPropertyMetaData::SetSplitButton },
        { Undo, &ZPropertyMetaData::SetUserControlledUndoCommand },
        { ToolBarSeparatorBefore, &ZPropertyMetaData::SetToolBarSeparatorBefore },
        { MenuSeparatorBefore, &ZPropertyMetaData::SetMenuSeparatorBefore },
        { MenuSeparatorAfter, &ZPropertyMetaData::SetMenuSeperatorAfter },
        { SliderValue, &ZPropertyMetaData::SetShowSliderValue },
        { SliderTime, &ZPropertyMetaData::SetSliderValuesAreTime },
        { Enabled, &ZPropertyMetaData::SetEnabled },
        { Visible, &ZPropertyMetaData::SetVisible },
    };
    for (const auto& setter : setters) {
        if ((mask & setter.first) != 0)
            (record.*setter.second)(value);
    }
}

// Asks the application object, not the settings store. If there is no application object, or it is
// of another class, the cast gives null and updates count as not disabled, so the update item
// stays visible.
bool SoftwareUpdatesDisabled()
{
    const auto* app = qobject_cast<const VelmarinApp*>(QCoreApplication::instance());
    return app != nullptr && app->IsSoftwareUpdatesDisabled();
}

} // namespace

// Opens the store at the first call and returns the same one afterwards. GetMetaData takes the
// reference anew each time it runs, so it never holds one to a store that has since been dropped.
const ZSettings& VNPreferences::MetaDataStore()
{
    if (!mMetaDataStore)
        mMetaDataStore = std::make_unique<ZSettings>();
    return *mMetaDataStore;
}

// Works in layers: common values, then the row, its flags and its rule. Take showTableGraph in
// mode 0 without an external file: the record begins enabled with facing 1, gets category 11027
// with 13301 appended and the texts 12036 and 12037, and the PageLayout rule then disables it. The
// program's state is read at this moment, so the XML is a snapshot and does not follow later
// changes.
QString VNPreferences::GetMetaData(QString propertyName)
{
    ZPropertyMetaData record(propertyName);
    record.SetFacing(1);
    const ZSettings& settings = MetaDataStore();
    // While an external settings file is in use, only the rows that say so stay enabled.
    record.SetEnabled(!settings.ReadBool(ZSettingsKeys::UseExternalIni, false));

    const MetaRow* row = FindMetaRow(propertyName);
    // A name without a row is not treated as an error: it gets the bare record, with no log line.
    // The return has to stand before the first use of row, which is null here.
    if (row == nullptr)
        return record.ToXml();
    if (row->mCategory != 0)
        record.SetCategory(Text(row->mCategory));
    if (row->mSubCategory != 0)
        record.AppendCategory(Text(row->mSubCategory));
    record.SetDisplayName(Text(row->mTexts[0]));
    record.SetToolTip(Text(row->mTexts[1]));
    record.SetWhatsThis(Text(row->mTexts[2]));
    // The check keeps the starting 1 for rows that hold 0; ShowTitle, with 5, replaces it.
    if (row->mFacing != 0)
        record.SetFacing(row->mFacing);
    if (row->mIcon != nullptr)
        record.SetIcon(QString::fromLatin1(row->mIcon));
    if (row->mFileDialogOptions != 0)
        record.SetFileDialogOptions(row->mFileDialogOptions);
    if (row->mMinWidgetWidth != 0)
        record.SetMinWidgetWidth(row->mMinWidgetWidth);
    if (row->mMaxWidgetWidth != 0)
        record.SetMaxWidgetWidth(row->mMaxWidgetWidth);
    if (row->mStateDisplayName != 0)
        record.SetStateDisplayName(Text(row->mStateDisplayName));
    // Comes after the general SetEnabled above, so that Enabled in mOn can lift the lock of the
    // external file. With that file in use, CircuitStyle stays enabled, while LineStyle, which has
    // no flags, stays disabled.
    ApplyFlags(record, row->mOn, true);
    // For trialTableVisibility this clears Enabled and Visible, so the item is hidden and disabled
    // whatever the settings say.
    ApplyFlags(record, row->mOff, false);
    // Stands after the flags so that the rule has the last word. Each rule sets a single attribute
    // and leaves the rest as the table made it. A new Rule value needs a case here; without one it
    // has no effect.
    switch (row->mRule) {
    case Rule::None:
        break;
    case Rule::UpdateCheck:
        record.SetVisible(!SoftwareUpdatesDisabled());
        break;
    case Rule::UkTiming:
        // Uses the cached choice, not the store, so the item follows the language held by this
        // object. The index is turned into an abbreviation before the test, so the result does not
        // depend on where English stands in the list.
        record.SetVisible(ZLocaleSettings::GetAvailableLanguageAbbreviation(mLanguageChoice.GetIndex())
            == QLatin1String("enu"));
        break;
    case Rule::EntryModeHelp:
        // Replaces the empty help text that the row's id 0 gave. The arg overload with four
        // strings fills the places in one pass, so a "%2" inside one of the texts is not taken for
        // a place marker; chained single calls would replace it.
        record.SetWhatsThis(
            QStringLiteral("%1 %2 %3 %4").arg(Text(13315), Text(13316), Text(13317), Text(13318)));
        break;
    // Reads the number from the store, not from mWorkbookModeChoice. A missing key reads 0, so the
    // page-layout items are disabled until mode 2 has been stored.
    case Rule::PageLayout:
        // Entry mode 2, as GetWorkbookMode reads it.
        record.SetEnabled(settings.ReadInt(ApplicationSettingsKeys::WorkbookEntryButtonMode, 0) == 2);
        break;
    }
    return record.ToXml();
}
