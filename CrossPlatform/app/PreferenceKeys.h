#pragma once
#include <QString>

// Keys of the per-user preferences that the preferences panel shows, beside the application's own
// keys (ApplicationSettingsKeys) and the store's (ZSettingsKeys); every reader of a preference uses these
// texts. Top level of the store, except the derivative keys in their group.
namespace PreferenceKeys {
// General.
extern const QString MainToolBarVisible;
extern const QString UpdateUrl;
extern const QString EnableUKTimingMode;
extern const QString StartOnSecondScreen;
// Workbook and start screen.
extern const QString WorkbookPageShape;
extern const QString WorkbookPageDefaultFontSize;
extern const QString WorkbookShowItemTitles;
extern const QString AreTemplatesVisible;
extern const QString TableGraphVisible;
extern const QString GraphDigits;
extern const QString TwoLargeDigits;
extern const QString TextGraph;
extern const QString TwoDisplays;
extern const QString OneSmallOneLarge;
extern const QString TwoSmallOneLarge;
extern const QString FourDisplays;
extern const QString DeviceTemplatesVisible;
extern const QString RecentFilesVisible;
extern const QString MasterPage;
extern const QString PageProperties;
extern const QString CreateNewPage;
extern const QString OpenOnSavedPage;
// Display palette.
extern const QString DisplayLables;
extern const QString ShowGraph;
extern const QString ShowScope;
extern const QString ShowFFT;
extern const QString ShowHistogram;
extern const QString ShowDigits;
extern const QString ShowMeter;
extern const QString ShowTable;
extern const QString ShowTrialTable;
extern const QString ShowBarMeter;
extern const QString ShowCircuit;
extern const QString ShowTextBox;
extern const QString ShowTextEntryBox;
extern const QString ShowImage;
extern const QString ShowMovie;
extern const QString ShowVideoAnalysis;
extern const QString ShowPlaceHolder;
// Tool palette.
extern const QString ToolLabels;
extern const QString ToolPalettePinned;
extern const QString MultiTool;
extern const QString HardwareVisible;
extern const QString DataSummaryVisible;
extern const QString CalibrationVisible;
extern const QString CalculatorVisible;
extern const QString BlocklyVisible;
// Control bar.
extern const QString ControlLabels;
extern const QString RecordConditions;
extern const QString ModeSelector;
extern const QString SamplingRate;
extern const QString ClockVisible;
extern const QString SensorSelector;
extern const QString SamplingModes;
extern const QString DeleteRunsVisible;
// Defaults of new displays.
extern const QString ShowDataSymbols;
extern const QString DataSymbolSize;
extern const QString ShowDataPoints;
extern const QString DataPointSize;
extern const QString DataPointStyle;
extern const QString ShowConnectingLines;
extern const QString LineThickness;
extern const QString LineStyle;
extern const QString UseMasterOpacity;
extern const QString MasterOpacity;
extern const QString ShowDependentErrorUncertainty;
extern const QString ShowIndependentErrorUncertainty;
extern const QString ShowMajorGridLines;
extern const QString MajorGridLineColor;
extern const QString ShowMinorGridLines;
extern const QString MinorGridLineColor;
extern const QString OriginColor;
extern const QString ShowLegend;
extern const QString AutoScaleFromZero;
extern const QString PropShowMirroredAxes;
extern const QString PropColorStrategy;
extern const QString DrawBorder;
extern const QString BorderColor;
extern const QString BackgroundColor;
extern const QString ShowTitle;
extern const QString TransparentBackground;
extern const QString TitleReadOnly;
extern const QString TitleFont;
extern const QString TitleAligment;
extern const QString FloatingToolBar;
extern const QString HideToolBarWhenLocked;
extern const QString AddNewDataSets;
extern const QString AddNewDataSetsFromPriorPages;
// Graph tool bar commands.
extern const QString PropAutoScale;
extern const QString AutoScalingBehaviors;
extern const QString AvailableDataSets;
extern const QString PropCreateSelection;
extern const QString Statistics;
extern const QString PropShowAreaUnderCurve;
extern const QString CurveFits;
extern const QString PropCreateSmartTool;
extern const QString PropCreateSlopeTool;
extern const QString PropCommandCreateAnnotation;
extern const QString SmoothingSlider;
extern const QString PropCreatePredictionTool;
extern const QString DataExclusionOperations;
extern const QString DataDeletionOperations;
extern const QString PropInsertVerticalAxis;
extern const QString PropInsertXSynchronizedGraphArea;
extern const QString PropDeleteActiveElement;
extern const QString PropActivateMoveMode;
// Other.
extern const QString CircuitComponentStyle;
extern const QString GeigerCounterBeepEnabled;
// The derivative options, in their group.
extern const QString DerivativesGroup;
extern const QString Algorithm;
extern const QString Span;
extern const QString IsAdaptive;
} // namespace PreferenceKeys
