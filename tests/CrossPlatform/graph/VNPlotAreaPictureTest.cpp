#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/ScenePicture.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

ZDataToken RecordGraphRun(const std::vector<double>& values)
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(1);
    for (size_t index = 0; index < values.size(); ++index)
        run->AppendValue(ZDataValue::MakeSet(index * 0.1), ZDataValue::MakeSet(values[index]),
            ZDataSet::EditPolicy::Forced);
    return run->GetToken();
}

// A graph pane of 600 by 400 pixels in a scene, both axes from 0 to 10, over a repository of its own.
class VNPlotAreaPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mPane = new VNPlotArea(nullptr, &mOwner, nullptr, true);
        mScene.addItem(mPane);
        mPane->setGeometry(0, 0, 600, 400);
        mRenderSet = mPane->GetRenderSet(0);
        mAxis = mPane->GetLeftAxes().first();
        mAxis->SetRange(0, 10);
        mPane->GetIndependentAxis()->SetRange(0, 10);
    }
    void TearDown() override
    {
        delete mPane;
        ZDataRepository::DestroyInstance();
    }
    QImage Picture() { return ScenePicture(mScene, QSize(600, 400)); }
    // Where a point maps through the axes.
    QPoint PixelOf(double x, double y) const
    {
        return QPoint(
            int(mPane->GetIndependentAxis()->mapToScene(mPane->GetIndependentAxis()->ValueToPixel(x), 0).x()),
            int(mAxis->mapToScene(0, mAxis->ValueToPixel(y)).y()));
    }

    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
    ZRenderSet* mRenderSet = nullptr;
    ZLinearAxis* mAxis = nullptr;
};

// Two recorded runs in their own colours, drawn without antialiasing into a fixed-size picture; the
// samples looked at lie clear of the legend in the upper right corner.
TEST_F(VNPlotAreaPictureTest, EachRunsColourLiesWhereItsSamplesMapThroughTheAxes)
{

    struct Run
    {
        std::vector<double> xs, ys;
        QColor colour;
        std::pair<double, double> sample;
    };
    const Run runs[] = {
        { { 1, 2, 5, 8 }, { 1, 3, 8, 2 }, QColor(200, 0, 100), { 2, 3 } },
        { { 1, 4, 6, 9 }, { 9, 6, 2, 5 }, QColor(0, 60, 220), { 6, 2 } },
    };
    for (const Run& r : runs) {
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        ASSERT_NE(bundle, nullptr);
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, RecordGraphRun(r.xs));
        bundle->SetInput(1, RecordGraphRun(r.ys));
        auto* renderer = new ZTwoDimensionDataRender(mPane->GetDataArea(), bundle, mRenderSet, nullptr,
            mPane->GetIndependentAxis(), mAxis, mPane, mRenderSet->GetRendererAggregator(), false, true);
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        properties.mBaseColor = r.colour;
        properties.mApplyMasterOpacity = false;
        properties.mAntialiasedDrawing = false;
        renderer->ResetDrawing();
    }

    const QImage image = Picture();
    for (const Run& r : runs) {
        SCOPED_TRACE(r.colour.name().toStdString());
        EXPECT_EQ(image.pixelColor(PixelOf(r.sample.first, r.sample.second)), r.colour);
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
TEST_F(VNPlotAreaPictureTest, ASelectedRegionDeletedLeavesItsGapAndUndoneDrawsTheRunWhole)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());

    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetAlignmentMode(1);
    bundle->SetInput(0, RecordGraphRun({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    bundle->SetInput(1, RecordGraphRun({ 5, 5, 5, 5, 9, 9, 9, 5, 5, 5 }));
    auto* renderer = new ZTwoDimensionDataRender(mPane->GetDataArea(), bundle, mRenderSet, nullptr,
        mPane->GetIndependentAxis(), mAxis, mPane, mRenderSet->GetRendererAggregator(), false, true);
    renderer->SetBundleSelectionGroup(QUuid(QStringLiteral("{aa000000-0000-4000-8000-000000000001}")));
    const QColor colour(200, 0, 100);
    ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
    properties.mBaseColor = colour;
    properties.mApplyMasterOpacity = false;
    properties.mAntialiasedDrawing = false;
    auto* base = dynamic_cast<ZDataBundle*>(bundle);
    ASSERT_NE(base, nullptr);
    const auto pixelAt = [&](double x, double y) {
        bundle->CompleteAlignment(100, false);
        EXPECT_TRUE(WaitHandingOutEvents([&] { return base->IsAlignmentComplete(); }));
        renderer->ResetDrawing();
        return Picture().pixelColor(PixelOf(x, y));
    };
    ASSERT_EQ(pixelAt(5, 9), colour) << "the peak";

    FoundPoints found(*bundle);
    ZSelection x;
    ZSelection y;
    bundle->MakeValueSelections(0, ZDataValue::MakeSet(3.5), ZDataValue::MakeSet(6.5), x, 1,
        ZDataValue::MakeSet(8.0), ZDataValue::MakeSet(10.0), y);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return found.mFound > 0; }));
    ASSERT_EQ(bundle->DeleteSelectedData(), int(ZData::NoError));
    EXPECT_NE(pixelAt(5, 9), colour) << "the peak is gone";
    EXPECT_EQ(pixelAt(5, 5), colour) << "the line runs on from x = 3 to x = 7";
    EXPECT_EQ(bundle->GetNumberOfRows(), 7);

    ASSERT_EQ(bundle->UndoLastDeletion(), int(ZData::NoError));
    EXPECT_EQ(pixelAt(5, 9), colour) << "the peak is back";
    EXPECT_NE(pixelAt(5, 5), colour);
    EXPECT_EQ(bundle->GetNumberOfRows(), 10);
    delete mPane;
    mPane = nullptr;
    HandOutPostedEvents();
}
} // namespace

// Two runs drawn, their bundles saved as an experiment saves them, then opened into new bundles that a
// second graph of the same size and ranges draws: the same runs in the same colours at the same pixels.
TEST_F(VNPlotAreaPictureTest, BundlesOpenedFromTheirSavedElementsDrawTheSamePicture)
{
    const std::pair<std::vector<double>, std::vector<double>> runs[] = {
        { { 1, 2, 5, 8 }, { 1, 3, 8, 2 } },
        { { 1, 4, 6, 9 }, { 9, 6, 2, 5 } },
    };
    const QColor colours[] = { QColor(200, 0, 100), QColor(0, 60, 220) };
    const auto draw = [](VNPlotArea& pane, ZData::IDataBundle2D* bundle, const QColor& colour) {
        ZRenderSet* renderSet = pane.GetRenderSet(0);
        auto* renderer = new ZTwoDimensionDataRender(pane.GetDataArea(), bundle, renderSet, nullptr,
            pane.GetIndependentAxis(), pane.GetLeftAxes().first(), &pane, renderSet->GetRendererAggregator(),
            false, true);
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        properties.mBaseColor = colour;
        properties.mApplyMasterOpacity = false;
        properties.mAntialiasedDrawing = false;
        renderer->ResetDrawing();
    };
    QDomDocument document;
    QList<QDomElement> saved;
    for (int i = 0; i < 2; ++i) {
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        ASSERT_NE(bundle, nullptr);
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, RecordGraphRun(runs[i].first));
        bundle->SetInput(1, RecordGraphRun(runs[i].second));
        draw(*mPane, bundle, colours[i]);
        QDomElement element = document.createElement(QStringLiteral("Bundle"));
        bundle->Save(element);
        saved << element;
    }
    const QImage before = Picture();

    QGraphicsScene scene;
    auto* opened = new VNPlotArea(nullptr, &mOwner, nullptr, true);
    scene.addItem(opened);
    opened->setGeometry(0, 0, 600, 400);
    opened->GetLeftAxes().first()->SetRange(0, 10);
    opened->GetIndependentAxis()->SetRange(0, 10);
    for (int i = 0; i < 2; ++i) {
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        ASSERT_NE(bundle, nullptr);
        bundle->Load(saved[i]);
        draw(*opened, bundle, colours[i]);
    }
    const QImage after = ScenePicture(scene, QSize(600, 400));
    EXPECT_EQ(after.pixelColor(PixelOf(2, 3)), colours[0]);
    EXPECT_EQ(after.pixelColor(PixelOf(6, 2)), colours[1]);
    EXPECT_TRUE(after == before);
    delete opened;
}
