#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ScenePicture.h"

#include <QDomDocument>
#include <QImage>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A data set of its own measurement, its values recorded at 0.1 s steps.
ZDataSet* RecordedRun(const std::vector<double>& values)
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(1);
    for (size_t index = 0; index < values.size(); ++index)
        run->AppendValue(ZDataValue::MakeSet(index * 0.1), ZDataValue::MakeSet(values[index]),
            ZDataSet::EditPolicy::Forced);
    return run;
}

// A run's samples: its x and y values, recorded together.
struct Samples
{
    std::vector<double> mXs;
    std::vector<double> mYs;
};

// Line graphs on the pages of a new workbook, both axes of the first plot area from 0 to 10.
class VNPlotAreaPictureTest : public ::testing::Test, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override
    {
        Stop();
        ZDataRepository::DestroyInstance();
    }

    // A graph made by its class name in a workbook item with a renderer of each run's y over its x (kept
    // on its runs and paired by index, as the render set keeps a run's), in the colours without
    // antialiasing; then the item placed on the page as a pasted or undeleted item reaches it, and the
    // page gives the graph and its bundles their selection scope. Null when no graph was made.
    static VNLineGraph* PlaceGraph(
        WorkbookPage& page, const std::vector<Samples>& runs, const std::vector<QColor>& colours)
    {
        auto* item = new StandardWorkbookItem;
        if (!item->CreateContent(DisplayClassNames::LineGraphClass)) {
            delete item;
            return nullptr;
        }
        auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
        VNPlotArea* plotArea = graph->GetPlotAreas().first();
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        for (size_t index = 0; index < runs.size(); ++index) {
            auto* bundle
                = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
            bundle->LockInput(0);
            bundle->LockInput(1);
            bundle->SetAlignmentMode(1);
            const ZDataToken ys = RecordedRun(runs[index].mYs)->GetToken();
            renderSet->AddInputToken(ys);
            bundle->SetInput(0, RecordedRun(runs[index].mXs)->GetToken());
            bundle->SetInput(1, ys);
            auto* renderer = new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                renderSet->GetRendererAggregator(), false, true);
            ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            properties.mBaseColor = colours[index];
            properties.mApplyMasterOpacity = false;
            properties.mAntialiasedDrawing = false;
        }
        page.GetContentScene()->AddItem(item, true);
        item->setGeometry(QRectF(15, 15, 600, 380));
        plotArea->SetShowLegend(false);
        plotArea->GetIndependentAxis()->SetRange(0, 10);
        plotArea->GetLeftAxes().first()->SetRange(0, 10);
        return graph;
    }
    static QList<ZTwoDimensionDataRender*> Renderers(VNLineGraph& graph)
    {
        return graph.GetPlotAreas().first()->GetRenderSet(0)->GetRenderers();
    }
    // The graph's runs aligned and drawn afresh, and the page drawn.
    static QImage Picture(VNLineGraph& graph)
    {
        for (ZTwoDimensionDataRender* renderer : Renderers(graph)) {
            auto* bundle = dynamic_cast<ZDataBundle*>(renderer->GetBundle());
            renderer->GetBundle()->CompleteAlignment(100, false);
            EXPECT_TRUE(WaitHandingOutEvents([&] { return bundle && bundle->IsAlignmentComplete(); }));
            renderer->ResetDrawing();
        }
        QGraphicsScene& scene = *graph.scene();
        const QRect area = scene.sceneRect().toAlignedRect();
        return ScenePicture(scene, QSize(area.right() + 1, area.bottom() + 1));
    }
    // Where a point maps through the graph's axes on its page.
    static QPoint PixelOf(VNLineGraph& graph, double x, double y)
    {
        VNPlotArea* plotArea = graph.GetPlotAreas().first();
        ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
        ZLinearAxis* vertical = plotArea->GetLeftAxes().first();
        return QPoint(int(horizontal->mapToScene(horizontal->ValueToPixel(x), 0).x()),
            int(vertical->mapToScene(0, vertical->ValueToPixel(y)).y()));
    }
};

// Two recorded runs in their own colours, drawn without antialiasing.
TEST_F(VNPlotAreaPictureTest, EachRunsColourLiesWhereItsSamplesMapThroughTheAxes)
{
    struct Run
    {
        Samples samples;
        QColor colour;
        std::pair<double, double> sample;
    };
    const Run runs[] = {
        { { { 1, 2, 5, 8 }, { 1, 3, 8, 2 } }, QColor(200, 0, 100), { 2, 3 } },
        { { { 1, 4, 6, 9 }, { 9, 6, 2, 5 } }, QColor(0, 60, 220), { 6, 2 } },
    };
    VNLineGraph* graph = PlaceGraph(
        *Book().GetActivePage(), { runs[0].samples, runs[1].samples }, { runs[0].colour, runs[1].colour });
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(Renderers(*graph).size(), 2);

    const QImage image = Picture(*graph);
    for (const Run& r : runs) {
        SCOPED_TRACE(r.colour.name().toStdString());
        EXPECT_EQ(image.pixelColor(PixelOf(*graph, r.sample.first, r.sample.second)), r.colour);
    }
}

// Counts the bundle's selection updates that found points.
class FoundPoints : public ZEventHandlerHost
{
public:
    explicit FoundPoints(ZData::IDataBundle& bundle)
    {
        bundle.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &FoundPoints::OnUpdated));
    }
    int mFound = 0;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        mFound += args.mSummary.mCount > 0 ? 1 : 0;
    }
};

// A run flat at 5 with a peak of 9 at x = 4..6: the peak selected on the graph, deleted and brought back.
// Only a bundle in the scope its page gave finds the points of a selection.
TEST_F(VNPlotAreaPictureTest, ASelectedRegionDeletedLeavesItsGapAndUndoneDrawsTheRunWhole)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());

    const QColor colour(200, 0, 100);
    VNLineGraph* graph = PlaceGraph(*Book().GetActivePage(),
        { { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 5, 5, 5, 5, 9, 9, 9, 5, 5, 5 } } }, { colour });
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(Renderers(*graph).size(), 1);
    ZData::IDataBundle2D* bundle = Renderers(*graph).first()->GetBundle();
    ASSERT_NE(bundle, nullptr);
    const auto pixelAt
        = [&](double x, double y) { return Picture(*graph).pixelColor(PixelOf(*graph, x, y)); };
    ASSERT_EQ(pixelAt(5, 9), colour) << "the peak";

    FoundPoints found(*bundle);
    ZSelection x;
    ZSelection y;
    bundle->MakeValueSelections(0, ZDataValue::MakeSet(3.5), ZDataValue::MakeSet(6.5), x, 1,
        ZDataValue::MakeSet(8.0), ZDataValue::MakeSet(10.0), y);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return found.mFound > 0; })) << "the selection found no points";
    ASSERT_EQ(bundle->DeleteSelectedData(), int(ZData::NoError));
    EXPECT_NE(pixelAt(5, 9), colour) << "the peak is gone";
    EXPECT_EQ(pixelAt(5, 5), colour) << "the line runs on from x = 3 to x = 7";
    EXPECT_EQ(bundle->GetNumberOfRows(), 7);

    ASSERT_EQ(bundle->UndoLastDeletion(), int(ZData::NoError));
    EXPECT_EQ(pixelAt(5, 9), colour) << "the peak is back";
    EXPECT_NE(pixelAt(5, 5), colour);
    EXPECT_EQ(bundle->GetNumberOfRows(), 10);
    Stop();
    HandOutPostedEvents();
}

// Two runs drawn, their page saved as an experiment saves it with the bundles of its graph, then opened
// on a second page, whose graph reads the bundles from their saved elements: the same runs in the same
// colours at the same pixels.
TEST_F(VNPlotAreaPictureTest, BundlesOpenedFromTheirSavedElementsDrawTheSamePicture)
{
    const std::vector<QColor> colours = { QColor(200, 0, 100), QColor(0, 60, 220) };
    WorkbookPage* first = Book().GetActivePage();
    VNLineGraph* graph = PlaceGraph(
        *first, { { { 1, 2, 5, 8 }, { 1, 3, 8, 2 } }, { { 1, 4, 6, 9 }, { 9, 6, 2, 5 } } }, colours);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(Renderers(*graph).size(), 2);
    const QImage before = Picture(*graph);

    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("WorkbookPage"));
    document.appendChild(saved);
    first->GetContentScene()->Save(saved);
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));

    Invoke("SlotAddNewPage");
    WorkbookPage* second = Book().GetActivePage();
    ASSERT_NE(second, first);
    QDomElement element = reread.documentElement();
    second->GetContentScene()->Load(element);
    ASSERT_EQ(second->GetContentScene()->GetItems().size(), 1);
    auto* opened
        = qobject_cast<VNLineGraph*>(second->GetContentScene()->GetItems().first()->GetContentWidget());
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(Renderers(*opened).size(), 2);
    HandOutPostedEvents();
    const QImage after = Picture(*opened);
    EXPECT_EQ(after.pixelColor(PixelOf(*opened, 2, 3)), colours[0]);
    EXPECT_EQ(after.pixelColor(PixelOf(*opened, 6, 2)), colours[1]);
    // The graph's data area, beside the frame a selected item shows.
    const QRect area = graph->GetPlotAreas().first()->GetDataArea()->sceneBoundingRect().toAlignedRect();
    EXPECT_EQ(opened->GetPlotAreas().first()->GetDataArea()->sceneBoundingRect().toAlignedRect(), area);
    EXPECT_TRUE(after.copy(area) == before.copy(area));
}

} // namespace
