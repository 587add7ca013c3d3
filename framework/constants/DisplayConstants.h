#pragma once
#include "framework/constants/TextLookup.h"

#include <QColor>
#include <QString>
#include <QStringList>

// Class names, drag formats, texts and colours of the widget kit, workbook, plots and displays.
namespace DisplayClassNames {
extern const QString LineGraphClass;
extern const QString SpecialLineGraphClass;
extern const QString BarMeterClass;
extern const QString DataTableClass;
extern const QString DataDigitsClass;
extern const QString CircuitDisplayClass;
extern const QString EmptyElementClass;
extern const QString SpectralAnalyzerClass;
extern const QString HistogramDisplayClass;
extern const QString ImageAnalysisClass;
extern const QString DataMeterClass;
extern const QString VideoPlayerClass;
extern const QString ScopeClass;
extern const QString ImageElementClass;
extern const QString TextEntryClass;
extern const QString TextEditClass;
extern const QString VideoAnalysisClass;
extern const QString TrialTableClass;
// Every display class name above, in this order.
const QStringList& DisplayClassNameList();
}

namespace DisplayMimeFormats {
extern const QString DisplayPluginSpecFormat;
extern const QString DisplayPluginTemplateSpecFormat;
extern const QString WorkbookItemDragFormat;
extern const QString ItemCutCopyPasteFormat;
extern const QString PlotAreaDragFormat;
extern const QString RenderSetDragFormat;
extern const QString BarMeterColumnFormat;
extern const QString DataContentTableFormat;
extern const QString HeaderColumnFormat; // the empty text
}

// The clipboard formats that editors paste, by the names this platform's clipboard gives them; the
// program's own item format (ItemCutCopyPasteFormat) is the same everywhere.
namespace ClipboardFormats {
extern const QString PlainTextFormat;
extern const QString HtmlFormat;
extern const QString MathMLFormat;
extern const QString MathMLPresentationFormat;
extern const QString CsvFormat;
}

namespace DisplayTexts {
// Wizard buttons by kind: 0 back, 1 next, 2 cancel, 3 help, 4 finish.
enum WizardButton { WizardBack, WizardNext, WizardCancel, WizardHelp, WizardFinish, WizardButtonCount };
extern QString WizardButtonTexts[WizardButtonCount];
extern const int WizardButtonTextIds[WizardButtonCount];
extern QString TextEditUndoName;
constexpr int TextEditUndoNameTextId = 10759;
extern QString UnknownDataSourceName;
constexpr int UnknownDataSourceNameTextId = 11464;
extern const QString PadPageName;
extern const QString UserFitEquationText; // %1 replaced by the fit's expression
extern const QString NoValueDigitsText;
extern const QString DigitsStatisticsObjectName;
extern const QString DigitsUnitsObjectName;

// The digits display's text without a value, with the locale's decimal separator.
QString NoValueDigitsTextFor(QChar decimalSeparator);

// The data selector's texts; empty until the first selector fills them (FillDataSelectorTextsIfEmpty).
enum DataSelectorText {
    SelectorFirstText,
    SelectorSecondText,
    SelectorThirdText,
    SelectorPattern, // one argument
    DataSelectorTextCount
};
extern QString DataSelectorTexts[DataSelectorTextCount];
constexpr int DataSelectorPatternTextId = 10153;
// Taken by the start-up routine from text 10153; the fourth selector text is filled from it.
extern QString DataSelectorPatternSource;
bool FillDataSelectorTextsIfEmpty(const TextLookup& lookup);
}

namespace DisplayColours {
extern const QColor StartScreenButtonPen;
extern const QColor StartScreenButtonBrush;
extern const QColor RecentFilePen;
}

using namespace DisplayClassNames;
using namespace DisplayMimeFormats;
using namespace DisplayTexts;
using namespace DisplayColours;
