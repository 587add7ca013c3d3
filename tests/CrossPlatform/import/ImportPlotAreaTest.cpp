/*
 * Builds graph, spectrum, scope and histogram plot areas in memory, saves each into a content
 * element and checks the resulting XML. A test typically creates an area with a number of axes,
 * adds curves by axis index, calls Save and then walks the plot element through the small DOM
 * helpers. The cases cover which curves get a renderer, which inputs and modes the axes take from
 * their curves, how the four kinds differ, and how ranges become axis scales. Areas without axes
 * and curves without inputs or runs are included, since these must still give complete axes.
 */
#include "tests/CrossPlatform/import/ImportItemsXml.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/import/items/FFTPlotArea.h"
#include "CrossPlatform/import/items/GraphPlotArea.h"
#include "CrossPlatform/import/items/HistogramPlotArea.h"
#include "CrossPlatform/import/items/ScopePlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using VelmarinImportHelper::BundleInput;
using VelmarinImportHelper::DataBundle;
using VelmarinImportHelper::FFTPlotArea;
using VelmarinImportHelper::GraphPlotArea;
using VelmarinImportHelper::HistogramPlotArea;
using VelmarinImportHelper::PlotAreaAxis;
using VelmarinImportHelper::ScopePlotArea;

// The text form of a null id, expected wherever an input has no measurement or no run.
const QString NullId = QUuid().toString();

// A curve as the display import makes it: the independent measurement first, the dependent second.
DataBundle Curve(
    const QUuid& independentRun = QUuid::createUuid(), const QUuid& dependentRun = QUuid::createUuid())
{
    // The default arguments are evaluated on each call, so two plain calls give curves with
    // different runs. Passing a null id for one side makes a curve that lacks that run. The units
    // 5 and 7 differ so that a swap of the two shows up in the written adapter.
    DataBundle bundle;
    BundleInput independent;
    independent.mMeasurementId = QUuid::createUuid();
    independent.mDataSetId = independentRun;
    BundleInput dependent;
    dependent.mIndex = 1;
    dependent.mMeasurementId = QUuid::createUuid();
    dependent.mDataSetId = dependentRun;
    dependent.mConverterBaseUnit = 5;
    dependent.mConverterUnit = 7;
    bundle.AddInput(independent);
    bundle.AddInput(dependent);
    return bundle;
}

// Steps from the content through its first child, the wrapper element that differs by kind, to the
// plot area inside. If either is missing the result is a null element, whose queries come back
// empty, so the checks on it fail without a crash.
QDomElement PlotOf(const QDomElement& content)
{
    return content.firstChildElement().firstChildElement(QStringLiteral("ZPlotArea"));
}

// An element without the attribute adds an empty string, so the list keeps one entry per element
// and a gap shows at its position.
QStringList Values(const QList<QDomElement>& elements, const QString& attribute)
{
    QStringList values;
    for (const QDomElement& element : elements)
        values << element.attribute(attribute);
    return values;
}

TEST(ImportPlotAreaTest, AGraphWithTwoAxesWritesARenderSetAndARendererPerAxis)
{
    GraphPlotArea area(2);
    area.AddBundle(0, Curve());
    area.AddBundle(1, Curve());
    ItemPage page;
    QDomElement content = page.Content("VNLineGraph");
    area.Save(content);

    ASSERT_EQ(ChildTags(content), QStringList({ "LineGraphPlotAreaElement" }));
    const QDomElement plot = PlotOf(content);
    EXPECT_EQ(plot.attribute("ZPALeftSideDependentAxisCount"), QStringLiteral("2"));
    EXPECT_EQ(plot.attribute("ZPAAutoScalingBehaviorWhenNewDataSetAdded"), QStringLiteral("3"));
    EXPECT_EQ(ChildTags(plot),
        QStringList(
            { "ZDataAreaAppearanceSettings", "ZLinearAxis", "ZPlotAreaRenderSet", "ZPlotAreaRenderSet" }));
    const QList<QDomElement> renderSets = Descendants(plot, "ZRenderSet");
    // The instance identifiers count from one while the axis usage counts from zero: the render
    // set of axis 0 has identifier 1 and index 0.
    EXPECT_EQ(Values(renderSets, "ZRSInstanceIdentifier"), QStringList({ "1", "2" }));
    EXPECT_EQ(Values(Descendants(plot, "ZAxisUsage"), "ZAUIndex"), QStringList({ "0", "1" }));
    for (const QDomElement& renderSet : renderSets) {
        EXPECT_EQ(ChildTags(renderSet),
            QStringList({ "ZTwoDimensionDataRenderBasicProperties", "ZAxisUsage", "ZLinearAxis",
                "ZRSIndividualRenederer" }));
        // The graph names no render set and draws them active.
        const QDomElement properties = renderSet.firstChildElement("ZTwoDimensionDataRenderBasicProperties");
        EXPECT_FALSE(properties.hasAttribute("ZTDDRBPUsageName"));
        EXPECT_EQ(properties.attribute("ZTDDRBPActive"), QStringLiteral("1"));
        const QDomElement renderer = renderSet.firstChildElement("ZRSIndividualRenederer");
        EXPECT_EQ(renderer.attribute("BundleAlignmentMode"), QStringLiteral("3"));
        EXPECT_EQ(renderer.attribute("BundleGenericTokenMode"), QStringLiteral("3"));
        EXPECT_EQ(ChildTags(renderer),
            QStringList({ "ZTwoDimensionDataRenderBasicProperties", "BundleInput", "BundleInput" }));
    }
    // The modes are also checked on the area's own bundles after Save. A curve that gets a
    // renderer ends with both at 3, where the default is 1.
    for (const PlotAreaAxis& axis : area.mAxes) {
        EXPECT_EQ(axis.mBundles[0].mAlignmentMode, 3);
        EXPECT_EQ(axis.mBundles[0].mGenericTokenMode, 3);
    }
}

TEST(ImportPlotAreaTest, ACurveWithoutARunOnEitherInputGetsNoRendererAndKeepsItsModes)
{
    // Side 0 takes away the independent run and side 1 the dependent one, since a lack of either
    // must suppress the renderer. The render sets are still written, one per axis, so the axes
    // stay in place without a drawn curve.
    for (int side : { 0, 1 }) {
        GraphPlotArea area(2);
        for (int axis : { 0, 1 }) {
            DataBundle curve = side == 0 ? Curve(QUuid()) : Curve(QUuid::createUuid(), QUuid());
            area.AddBundle(axis, curve);
        }
        ItemPage page;
        QDomElement content = page.Content("VNLineGraph");
        area.Save(content);
        EXPECT_TRUE(Descendants(content, "ZRSIndividualRenederer").isEmpty()) << side;
        EXPECT_EQ(Descendants(content, "ZRenderSet").size(), 2) << side;
        // With no renderer the modes remain at their default of 1, in contrast to the 3 of a drawn
        // curve.
        EXPECT_EQ(area.mAxes[1].mBundles[0].mAlignmentMode, 1) << side;
        EXPECT_EQ(area.mAxes[1].mBundles[0].mGenericTokenMode, 1) << side;
    }
}

// The independent axis takes the first curve's independent measurement without its run; a dependent
// axis takes its first curve's last input whole. The graph's dependent axis keeps that curve's mode.
TEST(ImportPlotAreaTest, AxesCarryTheInputsOfTheirFirstCurve)
{
    // The two curves share one axis. The first has mode 2, which differs from both the default 1
    // and the renderer's 3, so the source of a written mode can be told apart.
    GraphPlotArea area(1);
    DataBundle first = Curve();
    first.mAlignmentMode = 2;
    area.AddBundle(0, first);
    area.AddBundle(0, Curve());
    ItemPage page;
    QDomElement content = page.Content("VNLineGraph");
    area.Save(content);
    const QDomElement plot = PlotOf(content);

    // The independent axis is a direct child of the plot, while dependent axes sit inside the
    // render sets. Looking at direct children therefore finds the right one.
    const QDomElement independent = plot.firstChildElement("ZLinearAxis");
    const QList<QDomElement> independentInputs = Descendants(independent, "BundleInput");
    ASSERT_EQ(independentInputs.size(), 2);
    EXPECT_EQ(independentInputs[0].attribute("BundleMeasID"), first.mInputs[0].mMeasurementId.toString());
    // The run of the first curve is not null, so a null id here shows that the axis left it out on
    // purpose.
    EXPECT_EQ(independentInputs[0].attribute("BundleDataSetID"), NullId);
    EXPECT_EQ(independentInputs[1].attribute("BundleIndex"), QStringLiteral("1"));
    EXPECT_EQ(independentInputs[1].attribute("BundleMeasID"), NullId);
    // The curve's mode 2 does not reach the independent axis, which stays at 1.
    EXPECT_EQ(independent.attribute("BundleAlignmentMode"), QStringLiteral("1"));

    const QDomElement dependent = Descendants(plot, "ZRenderSet")[0].firstChildElement("ZLinearAxis");
    EXPECT_EQ(dependent.attribute("BundleAlignmentMode"), QStringLiteral("2"));
    const QList<QDomElement> dependentInputs = Descendants(dependent, "BundleInput");
    ASSERT_EQ(dependentInputs.size(), 2);
    // The slot for the independent input stays at its defaults on a dependent axis. The full list
    // is compared so that no part of the curve's first input slips in.
    EXPECT_EQ(AttributeTexts(dependentInputs[0]),
        QStringList({ "BundleDataSetID=" + NullId, "BundleIndex=0", "BundleMeasID=" + NullId,
            "InputTrackLatestDataSet=TRUE" }));
    EXPECT_EQ(dependentInputs[1].attribute("BundleIndex"), QStringLiteral("1"));
    EXPECT_EQ(dependentInputs[1].attribute("BundleMeasID"), first.mInputs[1].mMeasurementId.toString());
    EXPECT_EQ(dependentInputs[1].attribute("BundleDataSetID"), first.mInputs[1].mDataSetId.toString());
    // The adapter carries the units 5 and 7 set in Curve, which shows that the dependent input was
    // taken with its conversion and not just its ids.
    EXPECT_EQ(AttributeTexts(dependentInputs[1].firstChildElement("DataAdapter")),
        QStringList({ "ConverterBaseUnit=5", "ConverterConverterUnit=7", "DataAdapterRank=50",
            "DataAdapterType=1003" }));
    // The second curve leaves no trace in the axes but is still drawn, so there is one renderer
    // for each of the two curves.
    EXPECT_EQ(Descendants(plot, "ZRSIndividualRenederer").size(), 2);

    // In the other kinds the axis bundle's mode is always 1.
    FFTPlotArea spectrum(1);
    // This is the same curve with mode 2, so the 1 expected below comes from the kind of area and
    // not from the input.
    spectrum.AddBundle(0, first);
    QDomElement spectrumContent = page.Content("VNSpectralAnalyzer");
    spectrum.Save(spectrumContent);
    EXPECT_EQ(Descendants(PlotOf(spectrumContent), "ZRenderSet")[0]
                  .firstChildElement("ZLinearAxis")
                  .attribute("BundleAlignmentMode"),
        QStringLiteral("1"));
}

// A curve without inputs, as a damaged file can leave one, gives the axes the default inputs.
TEST(ImportPlotAreaTest, ACurveWithoutInputsGivesTheAxesTheDefaultInputs)
{
    ScopePlotArea area(1);
    area.AddBundle(0, DataBundle());
    ItemPage page;
    QDomElement content = page.Content("VNScope");
    area.Save(content);
    const QDomElement plot = PlotOf(content);
    const QList<QDomElement> independent = Descendants(plot.firstChildElement("ZLinearAxis"), "BundleInput");
    EXPECT_EQ(Values(independent, "BundleIndex"), QStringList({ "0", "1" }));
    EXPECT_EQ(Values(independent, "BundleMeasID"), QStringList({ NullId, NullId }));
    const QList<QDomElement> dependent
        = Descendants(Descendants(plot, "ZRenderSet")[0].firstChildElement("ZLinearAxis"), "BundleInput");
    // Here both indexes are 0, unlike the 0 and 1 of the independent axis. The second slot
    // normally takes its index from the curve's last input, and with no input to copy it holds a
    // default one with index 0.
    EXPECT_EQ(Values(dependent, "BundleIndex"), QStringList({ "0", "0" }));
    EXPECT_EQ(Values(dependent, "BundleDataSetID"), QStringList({ NullId, NullId }));
}

TEST(ImportPlotAreaTest, SpectrumAndScopeWithoutAxesWriteNoRenderSetAndTheDefaultInputs)
{
    ItemPage page;
    FFTPlotArea spectrum(0);
    QDomElement spectrumContent = page.Content("VNSpectralAnalyzer");
    spectrum.Save(spectrumContent);
    // A negative axis count must act like zero: the count written below is 0 and there are no
    // render sets.
    ScopePlotArea scope(-2);
    QDomElement scopeContent = page.Content("VNScope");
    scope.Save(scopeContent);

    const QDomElement wrapper = spectrumContent.firstChildElement("SpectralAnalyzerPlotAreaFFT");
    EXPECT_EQ(AttributeTexts(wrapper),
        QStringList({ "SpectralAnalyzerManualMode=FALSE", "SpectralAnalyzerNormalization=0" }));
    for (const QDomElement& content : { spectrumContent, scopeContent }) {
        SCOPED_TRACE(content.tagName().toStdString());
        const QDomElement plot = PlotOf(content);
        EXPECT_EQ(plot.attribute("ZPALeftSideDependentAxisCount"), QStringLiteral("0"));
        // The graph writes 3 for this attribute, while these two kinds write 1.
        EXPECT_EQ(plot.attribute("ZPAAutoScalingBehaviorWhenNewDataSetAdded"), QStringLiteral("1"));
        EXPECT_EQ(ChildTags(plot, "ZPlotAreaRenderSet").size(), 0);
        const QDomElement independent = plot.firstChildElement("ZLinearAxis");
        const QList<QDomElement> inputs = Descendants(independent, "BundleInput");
        // The search goes to any depth, so it may find more inputs than the two directly under the
        // axis. The lower bound guards the slice below, which compares the first two.
        ASSERT_GE(inputs.size(), 2);
        EXPECT_EQ(Values(inputs.mid(0, 2), "BundleIndex"), QStringList({ "0", "1" }));
        EXPECT_EQ(Values(inputs.mid(0, 2), "BundleMeasID"), QStringList({ NullId, NullId }));
    }
    // The two lists differ in one place: the spectrum's axis has BundleFFTProperties between its
    // inputs and the scale.
    EXPECT_EQ(ChildTags(PlotOf(spectrumContent).firstChildElement("ZLinearAxis")),
        QStringList({ "ZLAMajorGridColor", "ZLAMinorGridColor", "ZLAScaleValueColor", "BundleInput",
            "BundleInput", "BundleFFTProperties", "ZLinearAxisScaleValueController" }));
    EXPECT_EQ(ChildTags(PlotOf(scopeContent).firstChildElement("ZLinearAxis")),
        QStringList({ "ZLAMajorGridColor", "ZLAMinorGridColor", "ZLAScaleValueColor", "BundleInput",
            "BundleInput", "ZLinearAxisScaleValueController" }));
}

TEST(ImportPlotAreaTest, SpectrumRenderersDrawBarsAndCarryTheirSpectrumSettings)
{
    FFTPlotArea area(1);
    area.AddBundle(0, Curve());
    ItemPage page;
    QDomElement content = page.Content("VNSpectralAnalyzer");
    area.Save(content);
    const QDomElement renderSet = Descendants(content, "ZRenderSet")[0];
    EXPECT_EQ(
        renderSet.firstChildElement("ZTwoDimensionDataRenderBasicProperties").attribute("ZTDDRBPUsageName"),
        QStringLiteral("ZRenderSet: 1"));
    const QDomElement renderer = renderSet.firstChildElement("ZRSIndividualRenederer");
    // Unlike a graph renderer, this one has no inputs as direct children. The alignment mode is
    // likewise read from BundleFFTProperties further down and not from the renderer.
    EXPECT_EQ(ChildTags(renderer),
        QStringList({ "ZTwoDimensionDataRenderBasicProperties", "BundleFFTProperties" }));
    const QDomElement properties = renderer.firstChildElement();
    // Four attributes are compared as one list, in the order line style, connecting line style,
    // data symbol and active, so a failure prints them together.
    EXPECT_EQ(QStringList({ properties.attribute("ZTDDRBPLineStyle"),
                  properties.attribute("ZTDDRBPConnectingLineStyle"),
                  properties.attribute("ZTDDRBPShowDataSymbol"), properties.attribute("ZTDDRBPActive") }),
        QStringList({ "3", "4", "0", "1" }));
    EXPECT_EQ(ChildTags(properties), QStringList({ "ZTDDRBPBaseColor" }));
    // The count catches an attribute that is added or lost without listing them all. It has to
    // change together with the set of attributes the renderer writes.
    EXPECT_EQ(properties.attributes().count(), 31);
    EXPECT_EQ(renderer.firstChildElement("BundleFFTProperties").attribute("BundleAlignmentMode"),
        QStringLiteral("3"));
}

TEST(ImportPlotAreaTest, AHistogramDrawsTheCurvesOfAllAxesInOneRenderSetInTheirAxisColours)
{
    HistogramPlotArea area(3);
    // There are two colours for three axes, so the last axis has none of its own. The second axis
    // gets two curves, one of them without an independent run, which leaves 1 + 1 + 1 = 3 curves
    // to draw.
    area.mColours = { QColor(10, 20, 30, 40), QColor(200, 100, 50, 255) };
    area.mSecondBinModeFlag = true;
    area.mBinWidth = 0.25;
    area.AddBundle(0, Curve());
    area.AddBundle(1, Curve());
    area.AddBundle(1, Curve(QUuid()));
    area.AddBundle(2, Curve());
    ItemPage page;
    QDomElement content = page.Content("VNHistogramDisplay");
    area.Save(content);

    const QDomElement plot = PlotOf(content);
    // The plot reports a single dependent axis although the area was made with three, because all
    // the curves share one render set.
    EXPECT_EQ(plot.attribute("ZPALeftSideDependentAxisCount"), QStringLiteral("1"));
    EXPECT_EQ(ChildTags(plot),
        QStringList({ "ZDataAreaAppearanceSettings", "ZLinearAxis", "HistogramAxes", "ZPlotAreaRenderSet" }));
    EXPECT_EQ(
        AttributeTexts(
            plot.firstChildElement("ZDataAreaAppearanceSettings").firstChildElement("ZDAASOriginColor")),
        QStringList({ "A=0", "B=75", "G=255", "R=130" }));
    EXPECT_EQ(
        ChildTags(plot.firstChildElement("ZLinearAxis")).last(), QStringLiteral("BundleHistogramProperties"));
    const QDomElement renderSet = Descendants(plot, "ZRenderSet")[0];
    EXPECT_EQ(
        renderSet.firstChildElement("ZTwoDimensionDataRenderBasicProperties").attribute("ZTDDRBPUsageName"),
        QStringLiteral("ZRenderSet: 1"));
    const QList<QDomElement> renderers = Descendants(renderSet, "ZRSIndividualRenederer");
    ASSERT_EQ(renderers.size(), 3);
    QStringList colours;
    for (const QDomElement& renderer : renderers) {
        const QDomElement properties = renderer.firstChildElement("ZTwoDimensionDataRenderBasicProperties");
        colours << AttributeTexts(properties.firstChildElement("ZTDDRBPBaseColor")).join(' ');
        // The search covers all depths, so a default colour left beside the axis colour would make
        // the count 2.
        EXPECT_EQ(properties.elementsByTagName("ZTDDRBPBaseColor").count(), 1);
        const QDomElement bins = renderer.firstChildElement("BundleHistogramProperties");
        // Bin width and bin mode are set once on the area and must appear in each renderer. The
        // flag set to true is written as mode 1.
        EXPECT_EQ(bins.attribute("BundleHistogramBinWidth"), QStringLiteral("0.25"));
        EXPECT_EQ(bins.attribute("BundleHistogramBinMode"), QStringLiteral("1"));
        // The curve has two inputs, but the bins list one, at index 0.
        EXPECT_EQ(Values(Descendants(bins, "BundleInput"), "BundleIndex"), QStringList({ "0" }));
    }
    // The third axis has no stored colour and draws black.
    EXPECT_EQ(colours, QStringList({ "A=40 B=30 G=20 R=10", "A=255 B=50 G=100 R=200", "A=255 B=0 G=0 R=0" }));
}

TEST(ImportPlotAreaTest, AHistogramWithoutAxesStillWritesItsAxes)
{
    HistogramPlotArea area(0);
    ItemPage page;
    QDomElement content = page.Content("VNHistogramDisplay");
    area.Save(content);
    const QDomElement plot = PlotOf(content);
    // Zero axes still give a count of 1, the same value that three axes give.
    EXPECT_EQ(plot.attribute("ZPALeftSideDependentAxisCount"), QStringLiteral("1"));
    EXPECT_EQ(
        ChildTags(plot), QStringList({ "ZDataAreaAppearanceSettings", "ZLinearAxis", "HistogramAxes" }));
    // With no curve the independent axis also lacks the bin properties that otherwise close it.
    EXPECT_TRUE(Descendants(plot, "BundleHistogramProperties").isEmpty());
    EXPECT_EQ(AttributeTexts(plot.firstChildElement("HistogramAxes")),
        QStringList({ "HistogramAxisLabelStyle=0", "HistogramAxisPosition=0", "HistogramAxisScale=1" }));
}

TEST(ImportPlotAreaTest, AxisScalesFitTheirRangeAndFallBackToTheDefaultForRangesTheyCannotTake)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One range to set and the "minimum maximum" text expected for it. A range with no width, or
    // with an end that is not finite, gives "0 1". Reversed ends are swapped, so 12 and -3 give
    // "-3 12".
    struct Case
    {
        double mMinimum;
        double mMaximum;
        const char* mWritten;
    };
    const Case cases[] = {
        { 0, 0, "0 1" },
        { 3, 3, "0 1" },
        { nan, 5, "0 1" },
        { -inf, inf, "0 1" },
        { -2.5, 40, "-2.5 40" },
        { 12, -3, "-3 12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mMinimum << " " << c.mMaximum);
        // A new area for each case keeps a range from an earlier case from showing through when
        // the current one is refused.
        ScopePlotArea area(1);
        area.SetIndependentRange(c.mMinimum, c.mMaximum);
        area.SetAxisRange(0, c.mMinimum, c.mMaximum);
        // The area has one axis, so index 4 does not exist. The call must change nothing: there
        // are still two scales, and neither shows the range 1 to 2.
        area.SetAxisRange(4, 1, 2);
        ItemPage page;
        QDomElement content = page.Content("VNScope");
        area.Save(content);
        const QList<QDomElement> scales = Descendants(content, "ZLinearAxisScaleValueController");
        // One scale belongs to the independent axis and one to the single dependent axis. Both
        // were given the same range, so one expected text serves for both.
        ASSERT_EQ(scales.size(), 2);
        for (const QDomElement& scale : scales) {
            EXPECT_EQ(
                scale.attribute("ZLASVCMinimumUnitValue") + ' ' + scale.attribute("ZLASVCMaximumUnitValue"),
                QString::fromLatin1(c.mWritten));
            // A failed conversion returns 0, so the flag tells unreadable text apart from a number
            // that is too low.
            bool ok = false;
            const double divisions = scale.attribute("ZLASVCNumberOfMajorDivisions").toDouble(&ok);
            EXPECT_TRUE(ok);
            // The exact number of divisions depends on the range, so the test holds it between 4
            // and the scale's own maximum.
            EXPECT_GE(divisions, 4.0);
            EXPECT_LE(divisions, ZLinearScaleValues::MaximumMajorDivisions);
        }
    }
}

} // namespace
