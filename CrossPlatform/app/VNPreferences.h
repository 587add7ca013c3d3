/*
 * Gives Qt's property system a name and accessors for each preference, so a panel can list, show
 * and change them without knowing the class. Access takes three forms: booleans go straight to the
 * settings store at each call; inline getters of choices, colours, opacity and title font return
 * cached fields that must be kept in step with the store; two command properties carry no value
 * and work through signals and slots. GetMetaData is asked by the same names, so a name has to
 * match in the Q_PROPERTY and the metadata table. Derivative settings travel separately, through
 * an adapter.
 */
#pragma once
#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <memory>

class PropertyDerivativeSettingsAdapter;
class VNPreferencesDerivatives;
class ZSettings;

// A boolean preference: its getter and setter read and write the store under the key and with the
// default of the property's row in the preference table.
#define VN_BOOL_PREFERENCE(Name, property)                                                                   \
    bool Get##Name() const                                                                                   \
    {                                                                                                        \
        return ReadBoolPreference(#property);                                                                \
    }                                                                                                        \
    void Set##Name(bool value)                                                                               \
    {                                                                                                        \
        WriteBoolPreference(#property, value);                                                               \
    }

// The user's preferences as the Qt properties of one object, shown by the preferences dialog. Every
// property reads and writes its key of the per-user settings store when it is accessed; the object keeps
// only the choice lists, and the indexes, colours, opacity and title font read when it was made. The
// main window makes one for the dialog and deletes it when the dialog returns. Each reader of a
// preference elsewhere reads the same key (PreferenceKeys) with its own default. "AutoCheckForUpdates"
// reads with the default of the start-up check (true), so the panel shows what start-up does. Values
// in the store that do not read (text for a number, a colour or font that does not parse, an index
// outside its list) read as the default. Main thread.
class VNPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool startMaximized READ GetStartMaximized WRITE SetStartMaximized)
    Q_PROPERTY(bool hideMainToolbar READ GetHideMainToolbar WRITE SetHideMainToolbar)
    Q_PROPERTY(bool useSaveTo READ GetUseSaveTo WRITE SetUseSaveTo)
    Q_PROPERTY(QDir useSavePath READ GetUseSavePath WRITE SetUseSavePath)
    Q_PROPERTY(bool useOpenFrom READ GetUseOpenFrom WRITE SetUseOpenFrom)
    Q_PROPERTY(QDir useOpenFromPath READ GetUseOpenFromPath WRITE SetUseOpenFromPath)
    Q_PROPERTY(bool useExternalIniFile READ GetUseExternalIniFile WRITE SetUseExternalIniFile)
    Q_PROPERTY(QDir externalIniPath READ GetExternalIniPath WRITE SetExternalIniPath)
    Q_PROPERTY(ZCommand exportIniFile READ GetExportIniFile NOTIFY ExportIniFile)
    Q_PROPERTY(ZCommand restoreDefaults READ GetRestoreDefaults NOTIFY RestoreDefaults)
    Q_PROPERTY(QUrl updateUrl READ GetUpdateUrl WRITE SetUpdateUrl)
    Q_PROPERTY(bool autoCheckForUpdates READ GetAutoCheckForUpdates WRITE SetAutoCheckForUpdates)
    Q_PROPERTY(bool enableAnalytics READ GetEnableAnalytics WRITE SetEnableAnalytics)
    Q_PROPERTY(ZListType language READ GetLanguage WRITE SetLanguage)
    Q_PROPERTY(bool enableUKTimingMode READ GetEnableUKTimingMode WRITE SetEnableUKTimingMode)
    Q_PROPERTY(ZListType workbookMode READ GetWorkbookMode WRITE SetWorkbookMode)
    Q_PROPERTY(ZListType workbookPageShape READ GetWorkbookPageShape WRITE SetWorkbookPageShape)
    Q_PROPERTY(ZListType workbookPageDefaultFontSize READ GetWorkbookPageDefaultFontSize WRITE
            SetWorkbookPageDefaultFontSize)
    Q_PROPERTY(bool showDeviceTemplates READ GetShowDeviceTemplates WRITE SetShowDeviceTemplates)
    Q_PROPERTY(bool showRecentFiles READ GetShowRecentFiles WRITE SetShowRecentFiles)
    Q_PROPERTY(ZListType recentFileCount READ GetRecentFileCount WRITE SetRecentFileCount)
    Q_PROPERTY(bool openFileOnSavedPage READ GetOpenFileOnSavedPage WRITE SetOpenFileOnSavedPage)
    Q_PROPERTY(bool masterPageVisibility READ GetMasterPageVisibility WRITE SetMasterPageVisibility)
    Q_PROPERTY(
        bool pagePropertiesVisibility READ GetPagePropertiesVisibility WRITE SetPagePropertiesVisibility)
    Q_PROPERTY(bool createNewPageVisibility READ GetCreateNewPageVisibility WRITE SetCreateNewPageVisibility)
    Q_PROPERTY(bool workbookShowItemTitles READ GetWorkbookShowItemTitles WRITE SetWorkbookShowItemTitles)
    Q_PROPERTY(bool showTemplates READ GetShowTemplates WRITE SetShowTemplates)
    Q_PROPERTY(bool showTableGraph READ GetShowTableGraph WRITE SetShowTableGraph)
    Q_PROPERTY(bool showGraphDigits READ GetShowGraphDigits WRITE SetShowGraphDigits)
    Q_PROPERTY(bool showTwoLargeDigits READ GetShowTwoLargeDigits WRITE SetShowTwoLargeDigits)
    Q_PROPERTY(bool showTextGraph READ GetShowTextGraph WRITE SetShowTextGraph)
    Q_PROPERTY(bool showTwoDisplays READ GetShowTwoDisplays WRITE SetShowTwoDisplays)
    Q_PROPERTY(bool showOneSmallOneLarge READ GetShowOneSmallOneLarge WRITE SetShowOneSmallOneLarge)
    Q_PROPERTY(bool showTwoSmallOneLarge READ GetShowTwoSmallOneLarge WRITE SetShowTwoSmallOneLarge)
    Q_PROPERTY(bool showFourDisplays READ GetShowFourDisplays WRITE SetShowFourDisplays)
    Q_PROPERTY(bool ShowDataSymbols READ GetShowDataSymbols WRITE SetShowDataSymbols)
    Q_PROPERTY(ZListType DataSymbolSize READ GetDataSymbolSize WRITE SetDataSymbolSize)
    Q_PROPERTY(bool ShowDataPoints READ GetShowDataPoints WRITE SetShowDataPoints)
    Q_PROPERTY(ZListType DataPointSize READ GetDataPointSize WRITE SetDataPointSize)
    Q_PROPERTY(ZListType DataPointStyle READ GetDataPointStyle WRITE SetDataPointStyle)
    Q_PROPERTY(bool ShowConnectingLines READ GetShowConnectingLines WRITE SetShowConnectingLines)
    Q_PROPERTY(ZListType LineThickness READ GetLineThickness WRITE SetLineThickness)
    Q_PROPERTY(ZListType LineStyle READ GetLineStyle WRITE SetLineStyle)
    Q_PROPERTY(bool UseMasterOpacity READ GetUseMasterOpacity WRITE SetUseMasterOpacity)
    Q_PROPERTY(ZIntRangeSliderType MasterOpacity READ GetMasterOpacity WRITE SetMasterOpacity)
    Q_PROPERTY(bool ShowDependentErrorUncertainty READ GetShowDependentErrorUncertainty WRITE
            SetShowDependentErrorUncertainty)
    Q_PROPERTY(bool ShowIndependentErrorUncertainty READ GetShowIndependentErrorUncertainty WRITE
            SetShowIndependentErrorUncertainty)
    Q_PROPERTY(bool ShowMajorGridLines READ GetShowMajorGridLines WRITE SetShowMajorGridLines)
    Q_PROPERTY(QColor MajorGridLineColor READ GetMajorGridLineColor WRITE SetMajorGridLineColor)
    Q_PROPERTY(bool ShowMinorGridLines READ GetShowMinorGridLines WRITE SetShowMinorGridLines)
    Q_PROPERTY(QColor MinorGridLineColor READ GetMinorGridLineColor WRITE SetMinorGridLineColor)
    Q_PROPERTY(QColor OriginColor READ GetOriginColor WRITE SetOriginColor)
    Q_PROPERTY(bool ShowLegend READ GetShowLegend WRITE SetShowLegend)
    Q_PROPERTY(bool AutoScaleFromZero READ GetAutoScaleFromZero WRITE SetAutoScaleFromZero)
    Q_PROPERTY(bool PropShowMirroredAxes READ GetPropShowMirroredAxes WRITE SetPropShowMirroredAxes)
    Q_PROPERTY(ZListType PropColorStrategy READ GetPropColorStrategy WRITE SetPropColorStrategy)
    Q_PROPERTY(bool DrawBorder READ GetDrawBorder WRITE SetDrawBorder)
    Q_PROPERTY(QColor BorderColor READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(QColor BackgroundColor READ GetBackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(bool ShowTitle READ GetShowTitle WRITE SetShowTitle)
    Q_PROPERTY(bool TransparentBackground READ GetTransparentBackground WRITE SetTransparentBackground)
    Q_PROPERTY(bool TitleReadOnly READ GetTitleReadOnly WRITE SetTitleReadOnly)
    Q_PROPERTY(QFont TitleFont READ GetTitleFont WRITE SetTitleFont)
    Q_PROPERTY(ZListType TitleAligment READ GetTitleAligment WRITE SetTitleAligment)
    Q_PROPERTY(bool FloatingToolBar READ GetFloatingToolBar WRITE SetFloatingToolBar)
    Q_PROPERTY(bool HideToolBarWhenLocked READ GetHideToolBarWhenLocked WRITE SetHideToolBarWhenLocked)
    Q_PROPERTY(bool AddNewDataSets READ GetAddNewDataSets WRITE SetAddNewDataSets)
    Q_PROPERTY(bool AddNewDataSetsFromPriorPages READ GetAddNewDataSetsFromPriorPages WRITE
            SetAddNewDataSetsFromPriorPages)
    Q_PROPERTY(bool PropAutoScale READ GetPropAutoScale WRITE SetPropAutoScale)
    Q_PROPERTY(bool AutoScalingBehaviors READ GetAutoScalingBehaviors WRITE SetAutoScalingBehaviors)
    Q_PROPERTY(bool AvailableDataSets READ GetAvailableDataSets WRITE SetAvailableDataSets)
    Q_PROPERTY(bool PropCreateSelection READ GetPropCreateSelection WRITE SetPropCreateSelection)
    Q_PROPERTY(bool Statistics READ GetStatistics WRITE SetStatistics)
    Q_PROPERTY(bool PropShowAreaUnderCurve READ GetPropShowAreaUnderCurve WRITE SetPropShowAreaUnderCurve)
    Q_PROPERTY(bool CurveFits READ GetCurveFits WRITE SetCurveFits)
    Q_PROPERTY(bool PropCreateSmartTool READ GetPropCreateSmartTool WRITE SetPropCreateSmartTool)
    Q_PROPERTY(bool PropCreateSlopeTool READ GetPropCreateSlopeTool WRITE SetPropCreateSlopeTool)
    Q_PROPERTY(bool PropCommandCreateAnnotation READ GetPropCommandCreateAnnotation WRITE
            SetPropCommandCreateAnnotation)
    Q_PROPERTY(bool SmoothingSlider READ GetSmoothingSlider WRITE SetSmoothingSlider)
    Q_PROPERTY(
        bool PropCreatePredictionTool READ GetPropCreatePredictionTool WRITE SetPropCreatePredictionTool)
    Q_PROPERTY(bool DataExclusionOperations READ GetDataExclusionOperations WRITE SetDataExclusionOperations)
    Q_PROPERTY(bool DataDeletionOperations READ GetDataDeletionOperations WRITE SetDataDeletionOperations)
    Q_PROPERTY(bool PropInsertVerticalAxis READ GetPropInsertVerticalAxis WRITE SetPropInsertVerticalAxis)
    Q_PROPERTY(bool PropInsertXSynchronizedGraphArea READ GetPropInsertXSynchronizedGraphArea WRITE
            SetPropInsertXSynchronizedGraphArea)
    Q_PROPERTY(bool PropDeleteActiveElement READ GetPropDeleteActiveElement WRITE SetPropDeleteActiveElement)
    Q_PROPERTY(bool PropActivateMoveMode READ GetPropActivateMoveMode WRITE SetPropActivateMoveMode)
    Q_PROPERTY(bool showToolLabels READ GetShowToolLabels WRITE SetShowToolLabels)
    Q_PROPERTY(bool pinToolPalette READ GetPinToolPalette WRITE SetPinToolPalette)
    Q_PROPERTY(bool multiTool READ GetMultiTool WRITE SetMultiTool)
    Q_PROPERTY(bool hardwareVisibility READ GetHardwareVisibility WRITE SetHardwareVisibility)
    Q_PROPERTY(bool dataSummaryVisibility READ GetDataSummaryVisibility WRITE SetDataSummaryVisibility)
    Q_PROPERTY(bool calibrationVisibility READ GetCalibrationVisibility WRITE SetCalibrationVisibility)
    Q_PROPERTY(bool calculatorVisibility READ GetCalculatorVisibility WRITE SetCalculatorVisibility)
    Q_PROPERTY(bool blocklyVisibility READ GetBlocklyVisibility WRITE SetBlocklyVisibility)
    Q_PROPERTY(bool showDisplayLabels READ GetShowDisplayLabels WRITE SetShowDisplayLabels)
    Q_PROPERTY(bool graphVisibility READ GetGraphVisibility WRITE SetGraphVisibility)
    Q_PROPERTY(bool scopeVisibility READ GetScopeVisibility WRITE SetScopeVisibility)
    Q_PROPERTY(bool FFTVisibility READ GetFFTVisibility WRITE SetFFTVisibility)
    Q_PROPERTY(bool histogramVisibility READ GetHistogramVisibility WRITE SetHistogramVisibility)
    Q_PROPERTY(bool digitsVisibility READ GetDigitsVisibility WRITE SetDigitsVisibility)
    Q_PROPERTY(bool meterVisibility READ GetMeterVisibility WRITE SetMeterVisibility)
    Q_PROPERTY(bool tableVisibility READ GetTableVisibility WRITE SetTableVisibility)
    Q_PROPERTY(bool trialTableVisibility READ GetTrialTableVisibility WRITE SetTrialTableVisibility)
    Q_PROPERTY(bool barMeterVisibility READ GetBarMeterVisibility WRITE SetBarMeterVisibility)
    Q_PROPERTY(
        bool circuitDiagramVisibility READ GetCircuitDiagramVisibility WRITE SetCircuitDiagramVisibility)
    Q_PROPERTY(bool textBoxVisibility READ GetTextBoxVisibility WRITE SetTextBoxVisibility)
    Q_PROPERTY(bool textEntryBoxVisibility READ GetTextEntryBoxVisibility WRITE SetTextEntryBoxVisibility)
    Q_PROPERTY(bool imageVisibility READ GetImageVisibility WRITE SetImageVisibility)
    Q_PROPERTY(bool movieVisibility READ GetMovieVisibility WRITE SetMovieVisibility)
    Q_PROPERTY(bool videoAnalysisVisibility READ GetVideoAnalysisVisibility WRITE SetVideoAnalysisVisibility)
    Q_PROPERTY(bool placeHolderVisibility READ GetPlaceHolderVisibility WRITE SetPlaceHolderVisibility)
    Q_PROPERTY(bool showControlLabels READ GetShowControlLabels WRITE SetShowControlLabels)
    Q_PROPERTY(bool recordConditionsVisibility READ GetRecordConditionsVisibility WRITE
            SetRecordConditionsVisibility)
    Q_PROPERTY(bool modeSelectorVisibility READ GetModeSelectorVisibility WRITE SetModeSelectorVisibility)
    Q_PROPERTY(bool sampleRateVisibility READ GetSampleRateVisibility WRITE SetSampleRateVisibility)
    Q_PROPERTY(bool clockVisibility READ GetClockVisibility WRITE SetClockVisibility)
    Q_PROPERTY(
        bool sensorSelectorVisibility READ GetSensorSelectorVisibility WRITE SetSensorSelectorVisibility)
    Q_PROPERTY(bool samplingModesVisibility READ GetSamplingModesVisibility WRITE SetSamplingModesVisibility)
    Q_PROPERTY(bool deleteRunsVisibility READ GetDeleteRunsVisibility WRITE SetDeleteRunsVisibility)
    Q_PROPERTY(ZListType CircuitStyle READ GetCircuitStyle WRITE SetCircuitStyle)
    Q_PROPERTY(bool derivativePlaceholderPropety READ GetDerivativePlaceholderPropety)
    Q_PROPERTY(
        bool GeigerCounterBeepEnabled READ GetGeigerCounterBeepEnabled WRITE SetGeigerCounterBeepEnabled)

public:
    // Has to fill the cached choices, colours, opacity and title font, since their inline getters
    // return the fields as they are and do not look at the store. A field left out would show its
    // default-constructed value in the panel.
    VNPreferences();
    // Must be defined where VNPreferencesDerivatives and ZSettings are complete types: the two
    // unique_ptr members delete them, which does not compile on a forward declaration. The
    // constructor stays out of this header for the same reason.
    ~VNPreferences() override;

    // Appends this object, then its derivative settings adapter, each with 0.
    void GetEditedObjects(QList<QPair<QObject*, int>>& objects);
    // Returns the stored pointer, the same object GetEditedObjects lists second, not a new adapter
    // per call. The field starts null, so the result is of use only once the adapter has been set
    // up.
    PropertyDerivativeSettingsAdapter* GetDerivativeAdapter() const { return mDerivativeAdapter; }

    // The metadata record of a property as XML text.
    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // Each of these lines yields a getter and a setter; the second argument is turned into text
    // and becomes the name that is looked up. Here GetStartMaximized() returns
    // ReadBoolPreference("startMaximized"). Upper and lower case count, so showTemplates and
    // ShowLegend are written exactly as their Q_PROPERTY spells them. A new boolean takes a
    // Q_PROPERTY, a line here, a row with its default in the preference table, and a row in the
    // metadata table for its texts.
    VN_BOOL_PREFERENCE(StartMaximized, startMaximized)
    VN_BOOL_PREFERENCE(HideMainToolbar, hideMainToolbar)
    VN_BOOL_PREFERENCE(UseSaveTo, useSaveTo)
    VN_BOOL_PREFERENCE(UseOpenFrom, useOpenFrom)
    VN_BOOL_PREFERENCE(AutoCheckForUpdates, autoCheckForUpdates)
    VN_BOOL_PREFERENCE(EnableUKTimingMode, enableUKTimingMode)
    VN_BOOL_PREFERENCE(ShowDeviceTemplates, showDeviceTemplates)
    VN_BOOL_PREFERENCE(ShowRecentFiles, showRecentFiles)
    VN_BOOL_PREFERENCE(OpenFileOnSavedPage, openFileOnSavedPage)
    VN_BOOL_PREFERENCE(MasterPageVisibility, masterPageVisibility)
    VN_BOOL_PREFERENCE(PagePropertiesVisibility, pagePropertiesVisibility)
    VN_BOOL_PREFERENCE(CreateNewPageVisibility, createNewPageVisibility)
    VN_BOOL_PREFERENCE(WorkbookShowItemTitles, workbookShowItemTitles)
    VN_BOOL_PREFERENCE(ShowTemplates, showTemplates)
    VN_BOOL_PREFERENCE(ShowTableGraph, showTableGraph)
    VN_BOOL_PREFERENCE(ShowGraphDigits, showGraphDigits)
    VN_BOOL_PREFERENCE(ShowTwoLargeDigits, showTwoLargeDigits)
    VN_BOOL_PREFERENCE(ShowTextGraph, showTextGraph)
    VN_BOOL_PREFERENCE(ShowTwoDisplays, showTwoDisplays)
    VN_BOOL_PREFERENCE(ShowOneSmallOneLarge, showOneSmallOneLarge)
    VN_BOOL_PREFERENCE(ShowTwoSmallOneLarge, showTwoSmallOneLarge)
    VN_BOOL_PREFERENCE(ShowFourDisplays, showFourDisplays)
    VN_BOOL_PREFERENCE(ShowDataSymbols, ShowDataSymbols)
    VN_BOOL_PREFERENCE(ShowDataPoints, ShowDataPoints)
    VN_BOOL_PREFERENCE(ShowConnectingLines, ShowConnectingLines)
    VN_BOOL_PREFERENCE(UseMasterOpacity, UseMasterOpacity)
    VN_BOOL_PREFERENCE(ShowDependentErrorUncertainty, ShowDependentErrorUncertainty)
    VN_BOOL_PREFERENCE(ShowIndependentErrorUncertainty, ShowIndependentErrorUncertainty)
    VN_BOOL_PREFERENCE(ShowMajorGridLines, ShowMajorGridLines)
    VN_BOOL_PREFERENCE(ShowMinorGridLines, ShowMinorGridLines)
    VN_BOOL_PREFERENCE(ShowLegend, ShowLegend)
    VN_BOOL_PREFERENCE(AutoScaleFromZero, AutoScaleFromZero)
    VN_BOOL_PREFERENCE(PropShowMirroredAxes, PropShowMirroredAxes)
    VN_BOOL_PREFERENCE(DrawBorder, DrawBorder)
    VN_BOOL_PREFERENCE(ShowTitle, ShowTitle)
    VN_BOOL_PREFERENCE(TransparentBackground, TransparentBackground)
    VN_BOOL_PREFERENCE(TitleReadOnly, TitleReadOnly)
    VN_BOOL_PREFERENCE(FloatingToolBar, FloatingToolBar)
    VN_BOOL_PREFERENCE(HideToolBarWhenLocked, HideToolBarWhenLocked)
    VN_BOOL_PREFERENCE(AddNewDataSets, AddNewDataSets)
    VN_BOOL_PREFERENCE(AddNewDataSetsFromPriorPages, AddNewDataSetsFromPriorPages)
    VN_BOOL_PREFERENCE(PropAutoScale, PropAutoScale)
    VN_BOOL_PREFERENCE(AutoScalingBehaviors, AutoScalingBehaviors)
    VN_BOOL_PREFERENCE(AvailableDataSets, AvailableDataSets)
    VN_BOOL_PREFERENCE(PropCreateSelection, PropCreateSelection)
    VN_BOOL_PREFERENCE(Statistics, Statistics)
    VN_BOOL_PREFERENCE(PropShowAreaUnderCurve, PropShowAreaUnderCurve)
    VN_BOOL_PREFERENCE(CurveFits, CurveFits)
    VN_BOOL_PREFERENCE(PropCreateSmartTool, PropCreateSmartTool)
    VN_BOOL_PREFERENCE(PropCreateSlopeTool, PropCreateSlopeTool)
    VN_BOOL_PREFERENCE(PropCommandCreateAnnotation, PropCommandCreateAnnotation)
    VN_BOOL_PREFERENCE(SmoothingSlider, SmoothingSlider)
    VN_BOOL_PREFERENCE(PropCreatePredictionTool, PropCreatePredictionTool)
    VN_BOOL_PREFERENCE(DataExclusionOperations, DataExclusionOperations)
    VN_BOOL_PREFERENCE(DataDeletionOperations, DataDeletionOperations)
    VN_BOOL_PREFERENCE(PropInsertVerticalAxis, PropInsertVerticalAxis)
    VN_BOOL_PREFERENCE(PropInsertXSynchronizedGraphArea, PropInsertXSynchronizedGraphArea)
    VN_BOOL_PREFERENCE(PropDeleteActiveElement, PropDeleteActiveElement)
    VN_BOOL_PREFERENCE(PropActivateMoveMode, PropActivateMoveMode)
    VN_BOOL_PREFERENCE(ShowToolLabels, showToolLabels)
    VN_BOOL_PREFERENCE(PinToolPalette, pinToolPalette)
    VN_BOOL_PREFERENCE(MultiTool, multiTool)
    VN_BOOL_PREFERENCE(HardwareVisibility, hardwareVisibility)
    VN_BOOL_PREFERENCE(DataSummaryVisibility, dataSummaryVisibility)
    VN_BOOL_PREFERENCE(CalibrationVisibility, calibrationVisibility)
    VN_BOOL_PREFERENCE(CalculatorVisibility, calculatorVisibility)
    VN_BOOL_PREFERENCE(BlocklyVisibility, blocklyVisibility)
    VN_BOOL_PREFERENCE(ShowDisplayLabels, showDisplayLabels)
    VN_BOOL_PREFERENCE(GraphVisibility, graphVisibility)
    VN_BOOL_PREFERENCE(ScopeVisibility, scopeVisibility)
    VN_BOOL_PREFERENCE(FFTVisibility, FFTVisibility)
    VN_BOOL_PREFERENCE(HistogramVisibility, histogramVisibility)
    VN_BOOL_PREFERENCE(DigitsVisibility, digitsVisibility)
    VN_BOOL_PREFERENCE(MeterVisibility, meterVisibility)
    VN_BOOL_PREFERENCE(TableVisibility, tableVisibility)
    VN_BOOL_PREFERENCE(TrialTableVisibility, trialTableVisibility)
    VN_BOOL_PREFERENCE(BarMeterVisibility, barMeterVisibility)
    VN_BOOL_PREFERENCE(CircuitDiagramVisibility, circuitDiagramVisibility)
    VN_BOOL_PREFERENCE(TextBoxVisibility, textBoxVisibility)
    VN_BOOL_PREFERENCE(TextEntryBoxVisibility, textEntryBoxVisibility)
    VN_BOOL_PREFERENCE(ImageVisibility, imageVisibility)
    VN_BOOL_PREFERENCE(MovieVisibility, movieVisibility)
    VN_BOOL_PREFERENCE(VideoAnalysisVisibility, videoAnalysisVisibility)
    VN_BOOL_PREFERENCE(PlaceHolderVisibility, placeHolderVisibility)
    VN_BOOL_PREFERENCE(ShowControlLabels, showControlLabels)
    VN_BOOL_PREFERENCE(RecordConditionsVisibility, recordConditionsVisibility)
    VN_BOOL_PREFERENCE(ModeSelectorVisibility, modeSelectorVisibility)
    VN_BOOL_PREFERENCE(SampleRateVisibility, sampleRateVisibility)
    VN_BOOL_PREFERENCE(ClockVisibility, clockVisibility)
    VN_BOOL_PREFERENCE(SensorSelectorVisibility, sensorSelectorVisibility)
    VN_BOOL_PREFERENCE(SamplingModesVisibility, samplingModesVisibility)
    VN_BOOL_PREFERENCE(DeleteRunsVisibility, deleteRunsVisibility)
    VN_BOOL_PREFERENCE(GeigerCounterBeepEnabled, GeigerCounterBeepEnabled)

    QDir GetUseSavePath() const;
    void SetUseSavePath(const QDir& folder);
    QDir GetUseOpenFromPath() const;
    void SetUseOpenFromPath(const QDir& folder);
    // Whether the store lies outside its default folder; writing moves it there or back.
    bool GetUseExternalIniFile() const;
    // Changes more than one value: while the UseExternalIni key reads true, GetMetaData disables
    // the rows that leave the enabled state alone. The row of useExternalIniFile sets Enabled
    // itself, so the user can still switch back. Records fetched before the change no longer hold
    // and have to be asked for again.
    void SetUseExternalIniFile(bool external);
    QDir GetExternalIniPath() const;
    // The row of externalIniPath does not set Enabled, so its record is disabled while
    // UseExternalIni reads true. In the panel the folder is therefore picked first and the switch
    // turned on after it; to pick another folder, the switch goes off first.
    void SetExternalIniPath(const QDir& folder);
    // Returns a default-made ZCommand each time, and the property has no WRITE function, so there
    // is no value to store or compare. What links the property to an action is its NOTIFY signal,
    // ExportIniFile. GetRestoreDefaults works the same way with RestoreDefaults.
    ZCommand GetExportIniFile() const { return ZCommand(); }
    ZCommand GetRestoreDefaults() const { return ZCommand(); }
    QUrl GetUpdateUrl() const;
    // The metadata table has no row for updateUrl, so GetMetaData adds no category, display name
    // or help text to its record.
    void SetUpdateUrl(const QUrl& url);
    // A constant, not a stored preference: it reads false whatever was set, and its metadata row
    // clears Visible to keep it out of the panel.
    bool GetEnableAnalytics() const { return false; }
    // Drops the value without writing the store, so setting the property to true leaves the getter
    // at false.
    void SetEnableAnalytics(bool) { }
    // Holds no setting: it reads false and has no WRITE function. Its metadata row gives it a
    // category and a subcategory and clears Visible. The row is found by the exact spelling of the
    // property name, so a respelling has to be made in both places.
    bool GetDerivativePlaceholderPropety() const { return false; }

    // Returns the cached choice and does not look at the store; a value written to the key through
    // another store object is not seen here.
    ZListType GetLanguage() const { return mLanguageChoice; }
    // The cached choice has to change along with the store: GetMetaData takes the index from
    // mLanguageChoice to decide whether enableUKTimingMode is visible. Going from English (United
    // States) to another language hides that item the next time its record is fetched.
    void SetLanguage(const ZListType& choice);
    ZListType GetWorkbookMode() const;
    // Decides whether the nine page-layout items, showTemplates to showFourDisplays, can be
    // changed: their records are enabled at mode 2 and disabled at other values. A change from 0
    // to 2 thus calls for fresh metadata for them, not just a fresh value of this property.
    void SetWorkbookMode(const ZListType& choice);
    ZListType GetRecentFileCount() const;
    void SetRecentFileCount(const ZListType& choice);
    ZListType GetWorkbookPageShape() const { return mPageShapeChoice; }
    void SetWorkbookPageShape(const ZListType& choice);
    ZListType GetWorkbookPageDefaultFontSize() const { return mPageFontSizeChoice; }
    void SetWorkbookPageDefaultFontSize(const ZListType& choice);
    ZListType GetDataSymbolSize() const { return mDataSymbolSizeChoice; }
    void SetDataSymbolSize(const ZListType& choice);
    ZListType GetDataPointSize() const { return mDataPointSizeChoice; }
    void SetDataPointSize(const ZListType& choice);
    ZListType GetDataPointStyle() const { return mDataPointStyleChoice; }
    void SetDataPointStyle(const ZListType& choice);
    ZListType GetLineThickness() const { return mLineThicknessChoice; }
    void SetLineThickness(const ZListType& choice);
    ZListType GetLineStyle() const { return mLineStyleChoice; }
    void SetLineStyle(const ZListType& choice);
    // The metadata row sets Enabled, so this choice stays open to change while an external
    // settings file is in use; TitleAligment, whose row sets no flag, does not.
    ZListType GetPropColorStrategy() const { return mColorStrategyChoice; }
    void SetPropColorStrategy(const ZListType& choice);
    // TitleAligment is spelled this way in the Q_PROPERTY and in the metadata table, and the two
    // must agree letter for letter. With one of them changed alone, FindMetaRow returns null and
    // the item loses its name, category and help texts.
    ZListType GetTitleAligment() const { return mTitleAlignmentChoice; }
    void SetTitleAligment(const ZListType& choice);
    ZListType GetCircuitStyle() const { return mCircuitStyleChoice; }
    void SetCircuitStyle(const ZListType& choice);

    ZIntRangeSliderType GetMasterOpacity() const { return mMasterOpacity; }
    void SetMasterOpacity(const ZIntRangeSliderType& opacity);
    QColor GetMajorGridLineColor() const { return mMajorGridLineColor; }
    // The inline getter returns the field, so a colour written to the store alone would not show
    // until a new object reads it. WriteColor takes the field and the key together for this
    // purpose.
    void SetMajorGridLineColor(const QColor& color);
    QColor GetMinorGridLineColor() const { return mMinorGridLineColor; }
    void SetMinorGridLineColor(const QColor& color);
    QColor GetOriginColor() const { return mOriginColor; }
    void SetOriginColor(const QColor& color);
    QColor GetBorderColor() const { return mBorderColor; }
    void SetBorderColor(const QColor& color);
    QColor GetBackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const QColor& color);
    QFont GetTitleFont() const { return mTitleFont; }
    void SetTitleFont(const QFont& font);

signals:
    // Tells listeners that property values are to be read again. With updateMetaData true the
    // records are to be fetched too, which matters after a change they depend on: the language
    // (visibility of enableUKTimingMode), the workbook mode (page-layout items) or the external
    // file (enabled state of many rows). With the default false, such items would keep their old
    // state.
    void UpdateProperties(bool updateMetaData = false);
    void RestoreDefaults();
    // For the property panel; this object never raises it.
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void ExportIniFile();

public slots:
    void SlotExportIniFile();
    // Once the store holds the defaults, the booleans need nothing more, since their getters read
    // it at each call. The cached choices, colours, opacity and title font do: their getters go on
    // returning the old values until the fields are loaded anew. VNPreferencesDerivatives keeps no
    // values and needs no reload.
    void SlotRestoreDefaults();
    // Writes the adapter's algorithm, span and adaptive flag to the store, in that order.
    void SlotDerivativeOptionsChanged();

private:
    // Takes the property name as the macro's literal and finds the default by it, so the accessors
    // carry none of their own. The table with the defaults is not the metadata table, whose rows
    // hold texts, flags and widths but no default value.
    bool ReadBoolPreference(const char* property) const;
    // No field is passed, unlike for WriteChoice and WriteColor: the next ReadBoolPreference gets
    // the new value from the store.
    void WriteBoolPreference(const char* property, bool value);
    // The cache comes by reference so that one call can renew both the field the getter returns
    // and the stored key. Field and key must belong to the same preference; the compiler cannot
    // tell, because the choices all share one type.
    void WriteChoice(ZListType& cache, const QString& key, const ZListType& choice);
    void WriteColor(QColor& cache, const QString& key, const QColor& color);
    // Takes a store the caller has opened, so the colours can be read through one opening rather
    // than one for each. It has to run before a colour getter is first used, as those return the
    // fields unchecked.
    void LoadColors(ZSettings& settings);
    // The user's experiments folder, where the open and save dialogs start, as the two folder
    // preferences store it.
    static QString DocumentsFolder();
    // Moving has to drop mMetaDataStore. Otherwise GetMetaData would go on reading UseExternalIni
    // and the workbook mode from the file in the former folder, and the panel would show items
    // enabled or disabled by outdated values.
    void MoveStoreToExternalFile();
    void MoveStoreToDefaultFolder();
    // The store the metadata records read, opened once: opening a store looks at its file again,
    // and writes of this process through any other store show in it at once. Dropped when the
    // store moves to another folder.
    const ZSettings& MetaDataStore();

    // The index into this list is also handed to
    // ZLocaleSettings::GetAvailableLanguageAbbreviation, so the entries must stand in the order of
    // the available languages there. Sorting or filtering this list on its own would tie the UK
    // timing item to the wrong language.
    ZListType mLanguageChoice;
    // Mutable so that GetRecentFileCount, a const method, can set the index while it reads.
    mutable ZListType mRecentFileCountChoice;
    ZListType mPageShapeChoice;
    ZListType mPageFontSizeChoice;
    // Mutable for GetWorkbookMode in the same way. GetMetaData does not use this field but reads
    // the number from its own store, where 2 is the mode that opens the page-layout items.
    mutable ZListType mWorkbookModeChoice;
    PropertyDerivativeSettingsAdapter* mDerivativeAdapter = nullptr;
    // Opens the store afresh in each of its calls, so it needs no reset after the store moves or
    // the defaults are restored; mMetaDataStore, which stays open, does.
    std::unique_ptr<VNPreferencesDerivatives> mDerivativeSettings;
    // Null until MetaDataStore is first called, and null again after a move, which makes the next
    // call open the store at its new place. A reference obtained from MetaDataStore ends with it
    // and must not be kept across a move.
    std::unique_ptr<ZSettings> mMetaDataStore;
    ZListType mDataSymbolSizeChoice;
    ZListType mDataPointSizeChoice;
    ZListType mDataPointStyleChoice;
    ZListType mLineThicknessChoice;
    ZListType mLineStyleChoice;
    ZIntRangeSliderType mMasterOpacity;
    QColor mMajorGridLineColor;
    QColor mMinorGridLineColor;
    QColor mOriginColor;
    ZListType mCircuitStyleChoice;
    ZListType mColorStrategyChoice;
    QColor mBorderColor;
    QColor mBackgroundColor;
    QFont mTitleFont;
    ZListType mTitleAlignmentChoice;
};
