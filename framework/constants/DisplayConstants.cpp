/*
 * Holds the class names, data formats, texts and colours that display code shares, with three
 * small functions over them. The const entries are fixed, while the other texts can be replaced at
 * run time. The data selector's texts are filled late: DataSelectorPatternSource has to be set
 * first, then the first FillDataSelectorTextsIfEmpty call copies it next to three looked-up texts.
 */
#include "framework/constants/DisplayConstants.h"

namespace DisplayClassNames {
const QString LineGraphClass = QStringLiteral("VNLineGraph");
const QString SpecialLineGraphClass = QStringLiteral("VNSelvakSpecialLineGraph");
const QString BarMeterClass = QStringLiteral("VNBarMeter");
const QString DataTableClass = QStringLiteral("VNDataTable");
const QString DataDigitsClass = QStringLiteral("VNDataDigits");
const QString CircuitDisplayClass = QStringLiteral("VNCircuitDisplay");
const QString EmptyElementClass = QStringLiteral("VNEmptyElement");
const QString SpectralAnalyzerClass = QStringLiteral("VNSpectralAnalyzer");
const QString HistogramDisplayClass = QStringLiteral("VNHistogramDisplay");
const QString ImageAnalysisClass = QStringLiteral("VNImageAnalysis");
const QString DataMeterClass = QStringLiteral("VNDataMeter");
const QString VideoPlayerClass = QStringLiteral("VNVideoPlayer");
const QString ScopeClass = QStringLiteral("VNScope");
const QString ImageElementClass = QStringLiteral("VNImageElement");
const QString TextEntryClass = QStringLiteral("VNTextEntry");
const QString TextEditClass = QStringLiteral("VNTextEdit");
const QString VideoAnalysisClass = QStringLiteral("VNVideoAnalysis");
const QString TrialTableClass = QStringLiteral("VNTrialTable");

// Built on the first call and then shared by all callers through one reference. The list copies
// the constants above, so a call from another source file's static initialiser could run before
// they exist. A new class constant has to be added to the list by hand.
const QStringList& DisplayClassNameList()
{
    static const QStringList names = {
        LineGraphClass,
        SpecialLineGraphClass,
        BarMeterClass,
        DataTableClass,
        DataDigitsClass,
        CircuitDisplayClass,
        EmptyElementClass,
        SpectralAnalyzerClass,
        HistogramDisplayClass,
        ImageAnalysisClass,
        DataMeterClass,
        VideoPlayerClass,
        ScopeClass,
        ImageElementClass,
        TextEntryClass,
        TextEditClass,
        VideoAnalysisClass,
        TrialTableClass,
    };
    return names;
}
}

namespace DisplayMimeFormats {
// These are custom names without a slash. Qt matches formats by their exact text, so the side that
// stores data and the side that reads it must use the same constant.
const QString DisplayPluginSpecFormat = QStringLiteral("DisplayPluginSpec");
const QString DisplayPluginTemplateSpecFormat = QStringLiteral("DisplayPluginTemplateSpec");
const QString WorkbookItemDragFormat = QStringLiteral("WorkbookItemDragInfo");
const QString ItemCutCopyPasteFormat = QStringLiteral("ItemCutCopyPasteMimeType");
const QString PlotAreaDragFormat = QStringLiteral("ZPlotAreaDragInfo");
const QString RenderSetDragFormat = QStringLiteral("ZRenderSetDragInfo");
const QString BarMeterColumnFormat = QStringLiteral("BarMeterColumn");
const QString DataContentTableFormat = QStringLiteral("DataContentTableData");
const QString HeaderColumnFormat;
}

namespace ClipboardFormats {
const QString PlainTextFormat = QStringLiteral("text/plain");
const QString HtmlFormat = QStringLiteral("text/html");
// The two formats under which formula editors exchange MathML.
const QString MathMLFormat = QStringLiteral("application/mathml+xml");
const QString MathMLPresentationFormat = QStringLiteral("application/mathml-presentation+xml");
// A bare name, unlike its neighbours: data offered as "text/csv" does not match it.
const QString CsvFormat = QStringLiteral("CSV");
}

namespace DisplayTexts {
QString WizardButtonTexts[WizardButtonCount] = { QStringLiteral("Back"), QStringLiteral("Next"),
    QStringLiteral("Cancel"), QStringLiteral("Help"), QStringLiteral("Finish") };
// The order follows the button kinds, not the ids: Back is 5022 and Next is 5021, while Finish,
// last here, is 5023. An id therefore cannot be computed from the kind.
const int WizardButtonTextIds[WizardButtonCount] = { 5022, 5021, 5024, 5025, 5023 };
QString TextEditUndoName = QStringLiteral("!Text Edit!");
QString UnknownDataSourceName = QStringLiteral("Unknown Data Source");
const QString PadPageName = QStringLiteral("Pad Page Name");
// The template adds no brackets around the expression: (A*x) gives "D*(A*x) + K".
const QString UserFitEquationText = QStringLiteral("D*%1 + K");
const QString NoValueDigitsText = QStringLiteral("-.--");
const QString DigitsStatisticsObjectName = QStringLiteral("Statistics");
const QString DigitsUnitsObjectName = QStringLiteral("Units");

// A comma turns "-.--" into "-,--"; a point is already present, so the text comes back unchanged.
// The replacement works on a copy, which leaves the shared constant as it is.
QString NoValueDigitsTextFor(QChar decimalSeparator)
{
    QString text = NoValueDigitsText;
    if (!text.contains(decimalSeparator))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString DataSelectorTexts[DataSelectorTextCount];
QString DataSelectorPatternSource;

// Fills all four texts and returns true only when this call did so. Once they are filled, later
// changes to DataSelectorPatternSource do not reach them. Nothing locks the array, so calls must
// not run at the same time.
bool FillDataSelectorTextsIfEmpty(const TextLookup& lookup)
{
    // The first text stands for the whole set. If its lookup gave an empty text, the next call
    // would fill everything again.
    if (!DataSelectorTexts[SelectorFirstText].isEmpty())
        return false;
    DataSelectorTexts[SelectorFirstText] = lookup(10081);
    DataSelectorTexts[SelectorSecondText] = lookup(10087);
    DataSelectorTexts[SelectorThirdText] = lookup(13378);
    // Copied rather than looked up: a source still unset at this point leaves the pattern empty,
    // and the check above then stops later calls from filling it.
    DataSelectorTexts[SelectorPattern] = DataSelectorPatternSource;
    return true;
}

}

namespace DisplayColours {
// Pen and brush have the same colour, so a shape drawn with both shows no distinct outline.
const QColor StartScreenButtonPen(Qt::darkGray);
const QColor StartScreenButtonBrush(Qt::darkGray);
const QColor RecentFilePen(Qt::blue);
}
