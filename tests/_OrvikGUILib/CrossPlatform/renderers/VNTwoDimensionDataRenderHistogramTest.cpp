/*
 * Drives a histogram renderer on a small plot area and checks its bin painting, statistic lines,
 * label placement, count boxes, saved switches and bin notices. The fixture supplies the axes and
 * builds each renderer on its own test bundle. Most statistics tests first write a record into
 * that bundle, then call SetStatisticsOptions, which makes the lines and boxes the test inspects;
 * later records go straight to StatisticsArrived. Expected positions are worked out from the axes
 * and the data area, and expected label texts from the same resource strings and number formatter,
 * so few literals depend on layout or language.
 */
#include "tests/support/bundles/HistogramTestBundle.h"
#include "tests/support/plot/PlotAreaFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNHistogramStatsRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A histogram renderer whose place among the series is chosen by the test, so that the count box's
// stacking is known whatever else the process made before.
class PlacedHistogramRenderer : public VNMeasurementDataRendererHistogram
{
public:
    // The plot area is handed to the base twice, in two separate roles of its constructor, so both
    // arguments must change together if a test ever needs another one.
    PlacedHistogramRenderer(int serial, ZPlotArea* plotArea, ZData::IDataBundle2D* bundle,
        ZGraphVisualLayerer* layerer, ZLinearAxis* xAxis, ZLinearAxis* yAxis)
        : VNMeasurementDataRendererHistogram(
            plotArea, bundle, layerer, nullptr, nullptr, xAxis, yAxis, plotArea, nullptr, false, true)
    {
        // The member belongs to a base class, so it cannot stand in the initializer list. Setting
        // it in the body also means that this number replaces whatever the base constructor left
        // there.
        mSerialNumber = serial;
    }
};

// Counts notices so that one total tells both how many came and what they carried. A null argument
// adds 1 and any other adds 100, so a total of 1 can only mean a single notice with a null
// argument, while two null notices give 2.
struct BinsListener : public ZEventHandlerHost
{
    void OnLaidOut(int* argument) { mRaised += argument == nullptr ? 1 : 100; }
    int mRaised = 0;
};

ZPhysicalQuantity Quantity(double value)
{
    return ZPhysicalQuantity(value, 0);
}

// A 600 x 400 plot area with both axes over 0 .. 10, a layerer, and histogram renderers whose
// bundles carry statistics records set by the tests.
class HistogramRendererTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        mPlotArea = Make(&mOwner);
        mYAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mYAxis->SetRange(0, 10);
        mXAxis = mPlotArea->GetIndependentAxis();
        mXAxis->SetRange(0, 10);
    }
    // The renderers hold pointers to the plot area and its axes, so they are deleted before it.
    // Their bundles and the layerer are fixture members and go later still, when the fixture
    // itself is destroyed.
    void TearDown() override
    {
        for (VNTwoDimensionDataRenderHistogram* renderer : mRenderers)
            delete renderer;
        delete mPlotArea;
        PlotAreaTest::TearDown();
    }

    // Builds a renderer on a fresh bundle of its own, so records set for one renderer do not reach
    // another. The fixture keeps ownership of both; a test must not delete the returned pointer,
    // because TearDown will. The serial number matters to the count box test and is 0 elsewhere.
    VNTwoDimensionDataRenderHistogram* MakeRenderer(int serial = 0)
    {
        // The bundle is held through a unique_ptr so that its address stays the same when the
        // vector grows; the renderer keeps using the raw pointer taken from it below.
        mBundles.push_back(std::make_unique<HistogramTestBundle>());
        auto* renderer = new PlacedHistogramRenderer(
            serial, mPlotArea, mBundles.back().get(), &mLayerer, mXAxis, mYAxis);
        mRenderers.push_back(renderer);
        return renderer;
    }
    HistogramTestBundle& BundleOf(VNTwoDimensionDataRenderHistogram* renderer)
    {
        // The cast is unchecked and holds because MakeRenderer gives each renderer a
        // HistogramTestBundle. A renderer built on another kind of bundle must not be passed here.
        return *static_cast<HistogramTestBundle*>(renderer->GetBundle());
    }
    // Mean, standard deviation, total count and RMS as the bundle's record gives them.
    void SetRecord(VNTwoDimensionDataRenderHistogram* renderer, double mean, double deviation, double count,
        double rms, const QList<double>& mostProbable = {})
    {
        ZStatisticsRecord record;
        record.mStatistics[VNTwoDimensionDataRenderHistogram::MeanStatistic] = Quantity(mean);
        record.mStatistics[VNTwoDimensionDataRenderHistogram::StandardDeviationStatistic]
            = Quantity(deviation);
        record.mStatistics[VNTwoDimensionDataRenderHistogram::TotalCountStatistic] = Quantity(count);
        record.mStatistics[VNTwoDimensionDataRenderHistogram::RmsStatistic] = Quantity(rms);
        record.mValues = mostProbable;
        // Without this mark the record would be ignored, as the most probable test shows at its
        // end.
        record.mComplete = true;
        // This only stores the record under key 0 and tells the renderer nothing. Tests therefore
        // call it before SetStatisticsOptions, after which the lines are there.
        BundleOf(renderer).mStatistics[0] = record;
    }
    // Builds the expected label from text 11421, a pattern with two places: the first takes the
    // name text, the second the formatted value. The sign is part of the value, so -3 and 3 give
    // different labels.
    QString Label(int nameText, double value) const
    {
        return ZResourceManager::GetString(11421).arg(
            ZResourceManager::GetString(nameText), ZNumberFormatter().FormatValue(value));
    }

    ZGraphVisualLayerer mLayerer;
    std::vector<std::unique_ptr<HistogramTestBundle>> mBundles;
    // Owning raw pointers, released in TearDown.
    std::vector<VNTwoDimensionDataRenderHistogram*> mRenderers;
    ConcretePlotArea* mPlotArea = nullptr;
    // Both axes are obtained from the plot area and are not deleted by the fixture.
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
};

// Each case paints a new renderer into its own picture and reads single pixels. The last two cases
// share the second bin and differ only in the width of the first, 30 against 3 pixels, so it is
// the first bin that decides the outline colour of the others.
TEST_F(HistogramRendererTest, BinsAreDrawnAsRectanglesWithTheNarrowBarRule)
{
    const QColor white(Qt::white);
    struct Case
    {
        const char* name;
        QVector<QRectF> bins;
        bool connectingLines;
        // The outline of the second bin's left edge: none, black or the series' colour.
        enum Edge { Nothing, Black, SeriesColour } edge;
    };
    const Case cases[] = {
        { "no bins", {}, true, Case::Nothing },
        { "connecting lines off", { QRectF(20, 50, 30, 100), QRectF(60, 50, 30, 100) }, false,
            Case::Nothing },
        { "wide first bin", { QRectF(20, 50, 30, 100), QRectF(60, 50, 30, 100) }, true, Case::Black },
        { "first bin 3 px wide", { QRectF(20, 50, 3, 100), QRectF(60, 50, 30, 100) }, true,
            Case::SeriesColour },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VNTwoDimensionDataRenderHistogram* renderer = MakeRenderer();
        renderer->mFillDescenderOrRectangle = true;
        renderer->mLineThicknessSetting = 1;
        // Exact colours are compared below, and smoothed edges would blend them with the white
        // background.
        renderer->mAntialiasedDrawing = false;
        renderer->mShowConnectingLines = c.connectingLines;
        for (const QRectF& bin : c.bins)
            ASSERT_TRUE(renderer->AddPixelLocationRectangleToRenderedVectors(bin));
        // Each bin also leaves one point, so the two lists keep the same length.
        EXPECT_EQ(renderer->GetPoints().size(), c.bins.size());
        const QColor colour = renderer->GetRenderColor();

        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(white);
        {
            // The painter lives in its own block so that it has finished with the image before any
            // pixel is read.
            QPainter painter(&image);
            renderer->paint(&painter, nullptr, nullptr);
        }
        // Two cases end here: one has no bins at all, the other has bins but its connecting lines
        // are switched off, which suppresses fill and outline alike.
        if (c.edge == Case::Nothing) {
            bool blank = true;
            for (int y = 0; y < image.height() && blank; ++y)
                for (int x = 0; x < image.width() && blank; ++x)
                    blank = image.pixelColor(x, y) == white;
            EXPECT_TRUE(blank);
            continue;
        }
        // The fill is the series' colour; the edge at x = 60 is black or, after a narrow first bin, the
        // series' colour too, but never white.
        EXPECT_EQ(image.pixelColor(75, 100), colour);
        const QColor edge = image.pixelColor(60, 100);
        EXPECT_EQ(edge, c.edge == Case::Black ? QColor(Qt::black) : colour);
        // The point x = 55 lies in the gap between the bins: the first ends at 50, or at 23 when
        // narrow, and the second starts at 60.
        EXPECT_EQ(image.pixelColor(55, 100), white);
    }
}

TEST_F(HistogramRendererTest, StatisticLinesStandWhereTheRecordPutsThem)
{
    VNTwoDimensionDataRenderHistogram* renderer = MakeRenderer();
    // The mean is negative and smaller in size than the RMS. With a deviation of 1.5 the two
    // deviation lines fall at -2 + 1.5 = -0.5 and -2 - 1.5 = -3.5.
    SetRecord(renderer, -2, 1.5, 40, 3);
    // The switches are, in order: the whole overlay, most probable, mean, RMS, standard deviation
    // and total count. Here all but most probable and total count are on.
    renderer->SetStatisticsOptions(true, false, true, true, true, false);
    ASSERT_NE(renderer->GetMeanLine(), nullptr);
    ASSERT_NE(renderer->GetRmsLine(), nullptr);
    ASSERT_NE(renderer->GetStdPlusLine(), nullptr);
    ASSERT_NE(renderer->GetStdMinusLine(), nullptr);

    EXPECT_DOUBLE_EQ(renderer->GetMeanLine()->GetValue().GetValue(), -2);
    // A negative mean puts the RMS line on its side.
    EXPECT_DOUBLE_EQ(renderer->GetRmsLine()->GetValue().GetValue(), -3);
    EXPECT_EQ(renderer->GetRmsLine()->GetLabel(), Label(10201, -3));

    // The minus line stands at mean - deviation and shows minus the deviation.
    VNHistogramStatsRenderer* minus = renderer->GetStdMinusLine();
    EXPECT_DOUBLE_EQ(minus->GetPosition(), -3.5);
    EXPECT_EQ(minus->GetLabel(), Label(11499, -1.5));
    EXPECT_EQ(renderer->GetStdPlusLine()->GetLabel(), Label(11499, 1.5));
    // The value -3.5 lies left of the axis range 0 .. 10, yet the line is still placed by the axis
    // mapping and not held at the edge.
    EXPECT_DOUBLE_EQ(minus->GetCentreLine().x1(), mXAxis->ValueToPixel(-3.5));
    EXPECT_DOUBLE_EQ(renderer->GetStdPlusLine()->GetCentreLine().x1(), mXAxis->ValueToPixel(-0.5));
    // The side lines keep a fixed distance of 3 pixels from the centre line, whatever the scale of
    // the axis.
    EXPECT_DOUBLE_EQ(minus->GetLeftLine().x1(), minus->GetCentreLine().x1() - 3);
    EXPECT_DOUBLE_EQ(minus->GetRightLine().x1(), minus->GetCentreLine().x1() + 3);
    // Lines run across the data area.
    const QRectF area = mPlotArea->GetDataArea()->rect();
    EXPECT_DOUBLE_EQ(minus->GetCentreLine().y1(), area.top());
    EXPECT_DOUBLE_EQ(minus->GetCentreLine().y2(), area.bottom());

    // Hiding the overlay hides the lines but keeps them.
    renderer->SetStatisticsOptions(false, false, true, true, true, false);
    // The getter is used without a null check because the line object survives being hidden; its
    // label box has to follow the same switch.
    EXPECT_FALSE(renderer->GetMeanLine()->isVisible());
    EXPECT_FALSE(renderer->GetMeanLine()->GetLabelTool()->GetAnnotation()->GetBox()->isVisible());
    renderer->SetStatisticsOptions(true, false, true, true, true, false);
    EXPECT_TRUE(renderer->GetMeanLine()->isVisible());
    EXPECT_TRUE(renderer->GetMeanLine()->GetLabelTool()->GetAnnotation()->GetBox()->isVisible());

    // The lines and their labelled boxes, for people to look at.
    mXAxis->SetRange(-6, 4);
    // The picture has the size of the rendered scene part, so the scene is drawn at scale 1. The
    // range set just before brings the lines, from -3.5 to -0.5, into view.
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        mScene.render(&painter, QRectF(image.rect()), QRectF(0, 0, 600, 400));
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // The result is not checked here; if the folder cannot be made, the save below fails and
    // reports it.
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QStringLiteral("/histogram-statistics.png")));
}

TEST_F(HistogramRendererTest, MostProbableLinesFollowTheTiedBinsUpToTheCap)
{
    VNTwoDimensionDataRenderHistogram* renderer = MakeRenderer();
    SetRecord(renderer, 2, 1, 10, 2, { 1.5, 2.5, 3.5, 4.5 });
    renderer->SetStatisticsOptions(true, true, false, false, false, false);
    // Each tied value gets its own line, in the order of the record, so index 2 holds 3.5.
    ASSERT_EQ(renderer->GetMostProbableLines().size(), 4u);
    EXPECT_DOUBLE_EQ(renderer->GetMostProbableLines()[2]->GetValue().GetValue(), 3.5);
    EXPECT_TRUE(renderer->GetMostProbableLines()[3]->isVisible());

    // The tie resolves: three lines go, the one left moves to the new value.
    ZStatisticsRecord resolved = BundleOf(renderer).mStatistics[0];
    resolved.mValues = { 7.5 };
    // The record is passed to the renderer directly. It is a copy, so the bundle still holds the
    // four tied values.
    renderer->StatisticsArrived(ZData::ZDataStatsEventArgs(resolved));
    ASSERT_EQ(renderer->GetMostProbableLines().size(), 1u);
    EXPECT_DOUBLE_EQ(renderer->GetMostProbableLines()[0]->GetValue().GetValue(), 7.5);

    QList<double> thousand;
    // The values run from 0.5 to 999.5, enough for the cap and not the record to set the number of
    // lines.
    for (int i = 0; i < 1000; ++i)
        thousand << i + 0.5;
    resolved.mValues = thousand;
    renderer->StatisticsArrived(ZData::ZDataStatsEventArgs(resolved));
    EXPECT_EQ(int(renderer->GetMostProbableLines().size()),
        VNTwoDimensionDataRenderHistogram::MaximumMostProbableLines);
    // Delivering the same record again must reuse the lines already there; appending to them would
    // exceed the cap.
    renderer->StatisticsArrived(ZData::ZDataStatsEventArgs(resolved));
    EXPECT_EQ(int(renderer->GetMostProbableLines().size()),
        VNTwoDimensionDataRenderHistogram::MaximumMostProbableLines);
    // A record that is not complete changes nothing.
    resolved.mComplete = false;
    resolved.mValues = { 1.0 };
    renderer->StatisticsArrived(ZData::ZDataStatsEventArgs(resolved));
    // Had the record been taken, its single value would have left one line.
    EXPECT_EQ(int(renderer->GetMostProbableLines().size()),
        VNTwoDimensionDataRenderHistogram::MaximumMostProbableLines);
}

TEST_F(HistogramRendererTest, ALabelOutsideTheDataAreaIsPinnedBackOnTheNextVerticalNotice)
{
    VNTwoDimensionDataRenderHistogram* renderer = MakeRenderer();
    SetRecord(renderer, 2, 1, 10, 4);
    renderer->SetStatisticsOptions(true, false, true, true, false, false);
    ZAttachableAnnotation* dragged = renderer->GetMeanLine()->GetLabelTool()->GetAnnotation();
    ZAttachableAnnotation* kept = renderer->GetRmsLine()->GetLabelTool()->GetAnnotation();
    // A new label is anchored at its line's value, here the mean 2, and at 70 % of the vertical
    // range: 0.7 * 10 = 7.
    EXPECT_NEAR(dragged->GetAnchorValue().y(), 7.0, 1e-6);
    EXPECT_NEAR(dragged->GetAnchorValue().x(), 2.0, 1e-6);

    // Labels inside the data area keep their place when the vertical range changes.
    ASSERT_TRUE(mYAxis->SetRange(0, 20));
    // The anchor is kept as a value, not as a share of the range; 70 % of the new range would be
    // 14.
    EXPECT_NEAR(dragged->GetAnchorValue().y(), 7.0, 1e-6);
    EXPECT_NEAR(kept->GetAnchorValue().y(), 7.0, 1e-6);

    // One dragged above the data area is pinned back to 70 % of the new range.
    dragged->SetAnchorValue(QPointF(2, 30), true, true);
    // The dragged label at 30 lies above the new top of 21, while the other at 7 is inside. The
    // range differs from the 20 set before, so there is a change to announce.
    ASSERT_TRUE(mYAxis->SetRange(0, 21));
    EXPECT_NEAR(dragged->GetAnchorValue().y(), 0.7 * 21, 1e-6);
    EXPECT_NEAR(kept->GetAnchorValue().y(), 7.0, 1e-6);
}

TEST_F(HistogramRendererTest, CountBoxesStackDownTheDataAreaBySerialNumber)
{
    // Serial 1 is left out on purpose of the check: the box of serial 2 must leave that slot free,
    // which shows that the number and not the count of renderers sets the place.
    for (int serial : { 0, 2 }) {
        SCOPED_TRACE(serial);
        VNTwoDimensionDataRenderHistogram* renderer = MakeRenderer(serial);
        SetRecord(renderer, 2, 1, 42, 2);
        renderer->SetStatisticsOptions(true, false, false, false, false, true);
        ASSERT_NE(renderer->GetTotalCountTool(), nullptr);
        ZSmartToolBox* box = renderer->GetTotalCountTool()->GetAnnotation()->GetBox();
        // The height used for stacking includes 2 extra pixels when the box draws a border.
        const double height = box->size().height() + (box->mDrawBorder ? 2 : 0);
        // Slots are one box height plus a 10 pixel gap apart, below a 10 pixel margin. With a
        // height of 20, serial 0 stands at 10 and serial 2 at 10 + 2 * 30 = 70.
        EXPECT_DOUBLE_EQ(box->pos().y(), 10 + serial * (height + 10));
        EXPECT_DOUBLE_EQ(box->pos().x(), 10);
        EXPECT_TRUE(box->isVisible());
    }
    // Far down the list the box would leave the data area: it stays where the tool put it.
    VNTwoDimensionDataRenderHistogram* last = MakeRenderer(1000);
    last->SetStatisticsOptions(true, false, false, false, false, true);
    ASSERT_NE(last->GetTotalCountTool(), nullptr);
    // By the stacking rule the box would stand at more than 10000 pixels, far below a data area
    // that fits a 600 x 400 plot.
    EXPECT_LT(last->GetTotalCountTool()->GetAnnotation()->GetBox()->pos().y(),
        mPlotArea->GetDataArea()->rect().height());

    // Deleting the tool from elsewhere leaves the renderer without it.
    delete last->GetTotalCountTool();
    // The renderer must notice the deletion, otherwise the next change of the switches would work
    // on a freed tool.
    EXPECT_EQ(last->GetTotalCountTool(), nullptr);
    last->SetStatisticsOptions(false, false, false, false, false, true);
}

TEST_F(HistogramRendererTest, SavedSwitchesAreReadBackAndMissingOnesKeepTheRenderSets)
{
    VNTwoDimensionDataRenderHistogram* saved = MakeRenderer();
    saved->SetStatisticsOptions(true, false, true, false, true, true);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(element);
    saved->SaveBasicProperties(element);
    const QDomElement properties
        = element.firstChildElement(VNTwoDimensionDataRenderHistogram::PropertiesElement);
    ASSERT_FALSE(properties.isNull());
    EXPECT_EQ(
        properties.attribute(QStringLiteral("HistogramRendererPropertiesStatsSTD")), QStringLiteral("1"));
    EXPECT_EQ(
        properties.attribute(QStringLiteral("HistogramRendererPropertiesStatsRMS")), QStringLiteral("0"));

    VNTwoDimensionDataRenderHistogram* loaded = MakeRenderer();
    // Each switch is the opposite of the saved one, so every check below fails if its switch is
    // not read.
    loaded->SetStatisticsOptions(false, true, false, true, false, false);
    loaded->LoadBasicProperties(element);
    EXPECT_TRUE(loaded->GetShowStatistics());
    EXPECT_FALSE(loaded->GetShowMostProbable());
    EXPECT_TRUE(loaded->GetShowMean());
    EXPECT_FALSE(loaded->GetShowRms());
    EXPECT_TRUE(loaded->GetShowStandardDeviation());
    EXPECT_TRUE(loaded->GetShowTotalCount());
    // Loading applies the switches as well as storing them: the mean was off before, and now its
    // line exists.
    EXPECT_NE(loaded->GetMeanLine(), nullptr);

    // An older file without the element.
    element.removeChild(element.firstChildElement(VNTwoDimensionDataRenderHistogram::PropertiesElement));
    VNTwoDimensionDataRenderHistogram* older = MakeRenderer();
    // These switches are what the load has to leave alone; a load that fell back to all on or all
    // off would fail one of the checks below.
    older->SetStatisticsOptions(true, true, false, true, false, false);
    older->LoadBasicProperties(element);
    EXPECT_TRUE(older->GetShowStatistics());
    EXPECT_TRUE(older->GetShowMostProbable());
    EXPECT_FALSE(older->GetShowMean());
    EXPECT_TRUE(older->GetShowRms());
}

TEST_F(HistogramRendererTest, TheRendererTakesTheHistogrammedTokenAndDropsItsBinsOnReset)
{
    VNTwoDimensionDataRenderHistogram* renderer = MakeRenderer();
    HistogramTestBundle& bundle = BundleOf(renderer);
    // The renderer's token is the bundle's input token at index 0.
    EXPECT_EQ(renderer->GetDataToken(), bundle.GetInputToken(0));
    renderer->AddPixelLocationRectangleToRenderedVectors(QRectF(0, 0, 5, 5));
    renderer->ResetDrawing();
    EXPECT_TRUE(renderer->GetBinRectangles().isEmpty());
    BinsListener listener;
    renderer->BinsLaidOut.AddHandler(ZOneArgDelegate(&listener, &BinsListener::OnLaidOut));
    renderer->NotifyBinsLaidOut();
    // Exactly 1 means one notice with a null argument, by the listener's way of counting.
    EXPECT_EQ(listener.mRaised, 1);
}

} // namespace
