// A linear fit over the whole run of the sample's graph, ticked on the graph's tool bar: clicks on and
// near the graph (its plot, its frame, its axis, the page beside it) leave the fit as it is, and only a
// change of its rows fits again.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QTest>

namespace {

// Every end of a fit the fit's bundle tells.
class FitEnds : public ZEventHandlerHost
{
public:
    explicit FitEnds(ZData::IDataBundleCurveFit& fit)
        : mFit(fit)
    {
        mFit.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &FitEnds::OnChanged));
    }
    ~FitEnds() override { mFit.BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &FitEnds::OnChanged)); }
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) { ++mEnds; }

    ZData::IDataBundleCurveFit& mFit;
    int mEnds = 0;
};

class GraphFitClicksRoadTest : public RoadGraphTools<RoadPageFixture>
{
protected:
    // The sample's graph chosen, with a box over its whole run when asked, and a linear fit ticked on
    // its tool bar, once fitted.
    void FitTheSample(bool withBox, VNLineGraph*& graph, WorkbookItem*& item, VNCurveFit*& fit)
    {
        ASSERT_NO_FATAL_FAILURE(OpenTheSample());
        graph = SampleGraph(&item);
        ASSERT_NE(graph, nullptr);
        VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
        if (withBox) {
            const QRectF data = plotArea->GetDataArea()->sceneBoundingRect();
            ZGraphSelectionTool* tool = nullptr;
            ASSERT_NO_FATAL_FAILURE(DrawTheBox(
                *item, *graph, data.topLeft() + QPointF(2, 2), data.bottomRight() - QPointF(2, 2), &tool));
        } else {
            const QPointF frame = FrameOf(*item);
            ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
            ClickOnPage(frame);
        }
        ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Linear")));
        ZTwoDimensionDataRender* renderer = plotArea->GetRenderSet(0)->GetRenderers().value(0);
        ASSERT_NE(renderer, nullptr);
        fit = nullptr;
        // The bundles' selection tasks run on the test clock's timer.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                for (ZCurveFitDisplayItem* each : renderer->GetCurveFitItems()) {
                    if (each->GetFitType() == CurveFitTypes::Linear && each->IsShown())
                        fit = dynamic_cast<VNCurveFit*>(each);
                }
                return fit && fit->AreResultsValid() && !fit->IsFitRunning() && fit->IsFitSuccessful();
            },
            10000))
            << "ticking Linear gave no fit";
    }
    // Clicks on and near the graph: none starts the fit again.
    void ClickAroundAndExpectNoFit(VNLineGraph& graph, WorkbookItem& item, VNCurveFit& fit)
    {
        const double slope = fit.GetParameterResult(0);
        FitEnds ends(*fit.GetCurveFitBundle());
        const QRectF data = graph.GetPlotAreas().value(0)->GetDataArea()->sceneBoundingRect();
        const QRectF outline = item.sceneBoundingRect();
        const struct
        {
            const char* mWhere;
            QPointF mAt;
        } clicks[] = {
            { "the plot's middle", data.center() },
            { "the plot near its top left", data.topLeft() + QPointF(20, 20) },
            { "below the plot, on the time axis", QPointF(data.center().x(), data.bottom() + 12) },
            { "the graph's frame", FrameOf(item) },
            { "the page beside the graph", QPointF(outline.right() + 15, outline.center().y()) },
            { "the plot's middle again", data.center() },
        };
        for (const auto& click : clicks) {
            SCOPED_TRACE(click.mWhere);
            ClickOnPage(click.mAt);
            QCoreApplication::processEvents();
            EXPECT_FALSE(fit.IsFitRunning()) << "the click started the fit again";
            // A fit started by the click, or by a selection task it set going on the test clock, would
            // end within this wait.
            EXPECT_FALSE(QTest::qWaitFor(
                [&] {
                    mClock->AdvanceMs(10);
                    return ends.mEnds > 0 || fit.IsFitRunning();
                },
                500))
                << "the click fitted again";
            ends.mEnds = 0;
        }
        EXPECT_TRUE(fit.IsFitSuccessful());
        EXPECT_EQ(fit.GetParameterResult(0), slope);
    }
};

} // namespace

TEST_F(GraphFitClicksRoadTest, ClicksOnAndNearTheGraphDoNotFitTheWholeRunAgain)
{
    VNLineGraph* graph = nullptr;
    WorkbookItem* item = nullptr;
    VNCurveFit* fit = nullptr;
    ASSERT_NO_FATAL_FAILURE(FitTheSample(false, graph, item, fit));
    ASSERT_NO_FATAL_FAILURE(ClickAroundAndExpectNoFit(*graph, *item, *fit));
}

TEST_F(GraphFitClicksRoadTest, ClicksOnAndNearTheGraphDoNotFitABoxOverTheWholeRunAgain)
{
    VNLineGraph* graph = nullptr;
    WorkbookItem* item = nullptr;
    VNCurveFit* fit = nullptr;
    ASSERT_NO_FATAL_FAILURE(FitTheSample(true, graph, item, fit));
    ASSERT_NO_FATAL_FAILURE(ClickAroundAndExpectNoFit(*graph, *item, *fit));
}
