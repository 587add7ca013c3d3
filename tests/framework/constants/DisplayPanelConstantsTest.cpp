/*
 * Checks the names, colours and texts used by the displays and tool panels, among them drag
 * formats, class names, selector texts and adapter property names. Constant values are compared
 * directly. Texts that are looked up at run time are filled through a callback taking a text id,
 * and the tests pass callbacks that echo the id so the source of each text is visible. The filled
 * texts are globals, so checks of their starting state come before the fill.
 */
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/PanelToolConstants.h"

#include <gtest/gtest.h>

TEST(DisplayConstants, ClassNamesAndMimeFormats)
{
    // Comparing the joined list pins the order of the class names as well as their spelling.
    EXPECT_EQ(DisplayClassNameList().join(QLatin1Char(',')),
        QStringLiteral(
            "VNLineGraph,VNSelvakSpecialLineGraph,VNBarMeter,VNDataTable,VNDataDigits,"
            "VNCircuitDisplay,VNEmptyElement,VNSpectralAnalyzer,VNHistogramDisplay,VNImageAnalysis,"
            "VNDataMeter,VNVideoPlayer,VNScope,VNImageElement,VNTextEntry,VNTextEdit,"
            "VNVideoAnalysis,VNTrialTable"));
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { DisplayPluginSpecFormat, "DisplayPluginSpec" },
        { DisplayPluginTemplateSpecFormat, "DisplayPluginTemplateSpec" },
        { WorkbookItemDragFormat, "WorkbookItemDragInfo" },
        { ItemCutCopyPasteFormat, "ItemCutCopyPasteMimeType" },
        { PlotAreaDragFormat, "ZPlotAreaDragInfo" },
        { RenderSetDragFormat, "ZRenderSetDragInfo" },
        { BarMeterColumnFormat, "BarMeterColumn" },
        { DataContentTableFormat, "DataContentTableData" },
        { HeaderColumnFormat, "" },
        { PadPageName, "Pad Page Name" },
        { UserFitEquationText, "D*%1 + K" },
        { NoValueDigitsText, "-.--" },
        { DigitsStatisticsObjectName, "Statistics" },
        { DigitsUnitsObjectName, "Units" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QLatin1String(c.expected)) << c.expected;
    // Only the decimal separator changes with the argument; the dashes stay, so a comma turns
    // "-.--" into "-,--".
    EXPECT_EQ(NoValueDigitsTextFor(QLatin1Char(',')), QStringLiteral("-,--"));
    EXPECT_EQ(NoValueDigitsTextFor(QLatin1Char('.')), QStringLiteral("-.--"));
    EXPECT_EQ(StartScreenButtonPen, QColor(Qt::darkGray));
    EXPECT_EQ(RecentFilePen, QColor(Qt::blue));
}

TEST(DisplayConstants, StartUpTextsAndSelectorTexts)
{
    EXPECT_EQ(WizardButtonTexts[WizardFinish], QStringLiteral("Finish"));
    EXPECT_EQ(TextEditUndoName, QStringLiteral("!Text Edit!"));
    EXPECT_EQ(UnknownDataSourceName, QStringLiteral("Unknown Data Source"));
    const auto lookup = [](int id) { return QStringLiteral("#%1").arg(id); };
    // The pattern source is set before the fill, so it is already in place when the selector texts
    // are built.
    DataSelectorPatternSource = lookup(DataSelectorPatternTextId);

    EXPECT_TRUE(DataSelectorTexts[SelectorFirstText].isEmpty());
    // The return value tells whether this call did the filling. The second call finds texts
    // present, returns false and must leave them alone; the "#" values below would read "other" if
    // it had overwritten them.
    EXPECT_TRUE(FillDataSelectorTextsIfEmpty(lookup));
    EXPECT_FALSE(FillDataSelectorTextsIfEmpty([](int) { return QStringLiteral("other"); }));
    EXPECT_EQ(DataSelectorTexts[SelectorFirstText], QStringLiteral("#10081"));
    EXPECT_EQ(DataSelectorTexts[SelectorSecondText], QStringLiteral("#10087"));
    EXPECT_EQ(DataSelectorTexts[SelectorThirdText], QStringLiteral("#13378"));
    EXPECT_EQ(DataSelectorTexts[SelectorPattern], QStringLiteral("#10153"));
}

TEST(PanelToolConstants, PropertyNamesTextsAndColours)
{
    // The property names are byte arrays, so they are converted to strings for joining and
    // searching.
    QStringList common, recorder;
    for (const QByteArray& name : VideoCommonAdapterProperties)
        common << QString::fromLatin1(name);
    for (const QByteArray& name : VideoRecorderAdapterProperties)
        recorder << QString::fromLatin1(name);
    EXPECT_EQ(common.join(QLatin1Char(',')),
        QStringLiteral("AnalyzeVideoProperty,FileOpenProperty,SyncVideoProperty"));
    // Only the size and both ends are pinned, so a change in the middle that keeps the count is
    // not noticed here.
    EXPECT_EQ(recorder.size(), 27);
    EXPECT_EQ(recorder.first(), QStringLiteral("AdvancedAudioConfigurationProperty"));
    EXPECT_EQ(recorder.last(), QStringLiteral("WhiteBalanceProperty"));
    // Automatic modes pair with their value property.
    for (const QString& name : recorder) {
        // Dropping the four letters of "Auto" gives the partner's name: "AutoWhiteBalanceProperty"
        // would need "WhiteBalanceProperty" in the same list.
        if (name.startsWith(QLatin1String("Auto"))) {
            EXPECT_TRUE(recorder.contains(name.mid(4))) << name.toStdString();
        }
    }
    EXPECT_EQ(VideoExposureDialogProperty, QByteArray("ExposureDialogProperty"));

    FillPropertyFrameworkTexts([](int id) { return QString::number(id); });
    EXPECT_EQ(PropertyTexts[PropertyValueText], QStringLiteral("10159"));
    EXPECT_EQ(PropertyTexts[PropertyRangeValueText], QStringLiteral("10163"));
    // Still the word and not a number, so the fill above has not replaced this choice.
    EXPECT_EQ(PropertyNoneChoice, QStringLiteral("None"));

    EXPECT_EQ(DefaultHeatingProfile, QStringLiteral("5:250;1:600;2;3:10;0:1200,270;4"));
    // Semicolons separate the entries, while colons and commas belong to an entry: "0:1200,270"
    // counts as one, which makes six in all.
    EXPECT_EQ(DefaultHeatingProfile.split(QLatin1Char(';')).size(), 6);
    EXPECT_EQ(DataTreeLightColour, QColor(0xb2, 0xb2, 0xb2));
    EXPECT_EQ(DataTreeDarkColour, QColor(0x4d, 0x4d, 0x4d));
    EXPECT_EQ(SetupDisplayColours.size(), 6);
    EXPECT_EQ(InterfaceDrawingColours.size(), 4);
}
