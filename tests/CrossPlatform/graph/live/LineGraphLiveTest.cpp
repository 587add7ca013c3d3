/*
 * Records a simulated probe through the real controller and checks what a line graph and its
 * legend make of the run. Samples pass from the simulated interface through the hub to the data
 * bundle, from which the graph's renderer draws. The fixture moves the test clock and polls the
 * hub by hand, then waits for the rows, because they arrive through another thread. The first test
 * compares pixels of the rendered scene with the newest sample, and the second compares the
 * legend's row with the recorded data set. In both, the measurement is dropped onto the graph only
 * after the run has started.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "CrossPlatform/tables/ZDataSymbolDelegate.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {
constexpr int LiveProbe = 3006;
constexpr double LiveRateHz = 10.0;
// At 10 Hz these 3000 ms give 30 samples, and the row counts expected below follow from the two
// constants.
constexpr qint64 LiveRecordMs = 3000;
const QSize FrameSize(640, 480);

struct Sample
{
    double x = 0;
    double y = 0;
};

// The newest row that the renderer's bundle holds.
bool NewestSample(ZTwoDimensionDataRender* renderer, int& rows, Sample& sample)
{
    // The row count is written even when the function returns false, while the sample changes only
    // on success. An empty bundle stops before the read, as the index rows - 1 would be -1.
    ZData::IDataBundle2D* bundle = renderer->GetBundle();
    rows = bundle->GetNumberOfRows();
    if (rows <= 0)
        return false;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    int count = 1;
    if (bundle->GetRawDataRange2D(rows - 1, count, xs, ys) != int(ZData::NoError) || xs.isEmpty())
        return false;
    sample.x = xs.first().GetValue();
    sample.y = ys.first().GetValue();
    return true;
}

// A graph on a page shows a recording from a simulated universal interface that the real controller
// makes on the test clock.
class LineGraphLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the code would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->setGeometry(QRectF(QPointF(0, 0), FrameSize));
        ASSERT_TRUE(mItem->CreateContent(DisplayClassNames::LineGraphClass));
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        ASSERT_NE(mGraph, nullptr);
    }
    void TearDown() override
    {
        // Deleting the item also takes it out of the scene, which is destroyed later with the
        // fixture and would otherwise delete it itself. If set-up stopped early the pointer is
        // still null and the delete does nothing.
        delete mItem;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    void Advance(qint64 ms)
    {
        // Time moves in 10 ms steps with a poll and event processing after each, so 1000 ms makes
        // 100 steps. A remainder below 10 ms is dropped.
        for (qint64 step = 0; step < ms / 10; ++step) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
            QCoreApplication::processEvents();
        }
    }
    // Waits, bounded, for the samples to come through the hub's reading thread, then lets the bundle
    // align them on its one-millisecond tick.
    bool WaitForRows(ZTwoDimensionDataRender* renderer, int expected, int& rows, Sample& newest)
    {
        // The limit of 2000 ms is real time, whereas the test clock gains one millisecond for each
        // unsuccessful try. Success means at least the expected rows, so a caller that needs an
        // exact count must compare it afterwards. The two output arguments keep the values of the
        // last try.
        return QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                if (NewestSample(renderer, rows, newest) && rows >= expected)
                    return true;
                mClock->AdvanceMs(1);
                return false;
            },
            2000);
    }
    QImage Frame() { return ScenePicture(mScene, FrameSize); }

    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    // Points at the content of the item above; tear-down deletes only the item.
    VNLineGraph* mGraph = nullptr;
};

} // namespace

// Three frames are taken during one run, after 10, 20 and 30 samples. Each must show the trace at
// the newest sample and bare background to the right of it.
TEST_F(LineGraphLiveTest, ARecordingReachesTheGraphAndEachFrameShowsItsNewestSample)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    OrvikMeasurement* volts = PlugUniversalProbe(*mHub, mBus, Maker(), LiveProbe, simulated);
    ASSERT_NE(volts, nullptr);
    ZData::IDataSource* source = ZDataRepository::Instance()->GetDataSource(volts->GetEUID());
    ASSERT_NE(source, nullptr);
    // The rate is set before the run starts, because the row counts below assume 10 Hz.
    mControl->GetActiveSettings()->SetCommonSamplingRate(
        SamplingRate(LiveRateHz, int32_t(SamplingRate::Hertz)));

    ASSERT_TRUE(StartRunAtStream(*simulated));

    // The measurement dragged onto the graph while the run records.
    ZDataToken token = source->GetDataToken();
    // With a null data set ID the dropped token names the measurement's source but no particular
    // run.
    token.SetDataSetID(QUuid());
    QMimeData mime;
    token.WriteToMimeData(mime);
    ASSERT_TRUE(mGraph->ApplyDroppedData(&mime));
    VNPlotArea* plotArea = mGraph->GetPlotAreas().first();
    ZRenderSet* renderSet = plotArea->GetRenderSet(0);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = renderSet->GetRenderers().first();
    ZDataRenderBasicProperties& look = renderer->GetBasicProperties();
    // Opacity or antialiasing would blend the trace with the background, and the exact colour
    // comparison below would fail.
    look.mApplyMasterOpacity = false;
    look.mAntialiasedDrawing = false;
    // The line alone, so that the pixel of a sample carries the trace colour rather than a symbol.
    look.mShowDataPoints = false;
    look.mShowDataSymbol = false;
    look.mShowHeadOfDataWhenRecording = false;
    const QColor trace = look.GetRenderColor();
    ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
    ZLinearAxis* vertical = plotArea->GetLeftAxes().first();
    // The run ends near 3 s, so a range up to 4 leaves empty space to the right of even the last
    // frame's newest sample.
    horizontal->SetRange(0, 4);
    // No grid line may cross the places the frames are read at.
    plotArea->SetShowMajorGridLines(false);
    plotArea->SetShowMinorGridLines(false);

    const int perFrame = int(LiveRecordMs / 3000.0 * LiveRateHz);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        Advance(LiveRecordMs / 3);
        int rows = 0;
        Sample newest;
        ASSERT_TRUE(WaitForRows(renderer, frame * perFrame, rows, newest));
        // Centres the newest value vertically, with one unit on either side, so the pixel read
        // lies well inside the data area whatever the value is.
        vertical->SetRange(newest.y - 1.0, newest.y + 1.0);
        renderer->ResetDrawing();
        const QImage image = Frame();
        // Each axis supplies one coordinate: the value becomes a position on the axis, then a
        // scene position. The conversion to int cuts off the fraction, which can shift the point
        // by up to a pixel.
        const QPoint at(int(horizontal->mapToScene(horizontal->ValueToPixel(newest.x), 0).x()),
            int(vertical->mapToScene(0, vertical->ValueToPixel(newest.y)).y()));
        const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
        ASSERT_TRUE(dataArea.contains(at));
        // The line's end, drawn without antialiasing, may stop a pixel short of the sample's place.
        bool near = false;
        // Looks at the 3 by 3 block of pixels around the point; one match is enough.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy)
                near = near || image.pixelColor(at + QPoint(dx, dy)) == trace;
        }
        EXPECT_TRUE(near) << at.x() << "," << at.y();
        // Twenty pixels is far beyond the one-pixel tolerance above, so the line's own end cannot
        // be mistaken for data drawn too far. The assertion that follows keeps the check from
        // reading outside the data area.
        const QPoint right(at.x() + 20, at.y());
        ASSERT_TRUE(dataArea.contains(right));
        // Nothing is drawn yet right of the newest sample: the frame's white background shows.
        EXPECT_EQ(image.pixelColor(right), QColor(Qt::white)) << right.x();
    }
    mControl->Stop();
    int rows = 0;
    Sample newest;
    ASSERT_TRUE(WaitForRows(renderer, 3 * perFrame, rows, newest));
    // The wait accepts more rows than asked for, so this equality is what shows that stopping
    // neither lost nor added samples: 3 * 10 = 30.
    EXPECT_EQ(rows, 3 * perFrame);

    // Scaling fits the graph to the whole run, which is then drawn row by row.
    mGraph->OnAutoScale();
    // The fitted range must take in 0 to 3 s, otherwise part of the run would lie outside the view
    // and the drawn count below could fall short of 30.
    EXPECT_LE(horizontal->GetMinimum(), 0.0);
    EXPECT_GE(horizontal->GetMaximum(), 3.0);
    renderer->ResetDrawing();
    Frame();
    EXPECT_EQ(renderer->GetDrawnCount(), 3 * perFrame);
}

// The legend is shown while still empty, so its single row can only come from the drop made during
// the run.
TEST_F(LineGraphLiveTest, TheRecordedRunJoinsTheShownLegendWithItsSymbolColour)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    OrvikMeasurement* volts = PlugUniversalProbe(*mHub, mBus, Maker(), LiveProbe, simulated);
    ASSERT_NE(volts, nullptr);
    ZData::IDataSource* source = ZDataRepository::Instance()->GetDataSource(volts->GetEUID());
    ASSERT_NE(source, nullptr);
    mControl->GetActiveSettings()->SetCommonSamplingRate(
        SamplingRate(LiveRateHz, int32_t(SamplingRate::Hertz)));
    VNPlotArea* plotArea = mGraph->GetPlotAreas().first();
    plotArea->SetShowLegend(true);
    VNDataLegend* legend = plotArea->GetLegend();
    ASSERT_TRUE(plotArea->IsLegendShown());
    ASSERT_EQ(legend->GetRowCount(), 0);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    // The measurement dragged onto the graph as the run starts.
    ZDataToken token = source->GetDataToken();
    token.SetDataSetID(QUuid());
    QMimeData mime;
    token.WriteToMimeData(mime);
    ASSERT_TRUE(mGraph->ApplyDroppedData(&mime));
    ASSERT_EQ(legend->GetColumnCount(), 1);
    ASSERT_EQ(legend->GetRowCount(), 1);
    ZRenderSet* renderSet = plotArea->GetRenderSet(0);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    // The data set is looked up through the renderer's token, because the dropped one carries a
    // null data set ID. The name and colour expected in the legend are taken from this data set.
    ZDataSet* run
        = ZDataRepository::Instance()->GetDataSetOfToken(renderSet->GetRenderers().first()->GetDataToken());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(legend->GetIndexTable()->GetCellText(0, 0), run->GetName());
    // The cast yields null if the cell holds another kind of widget, which the assertion catches
    // before the colour is read.
    auto* symbol = qobject_cast<ZDataSymbolDelegate*>(legend->GetContent()->GetCellWidget(0, 0));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetSymbolColor(), QColor::fromRgba(run->GetColor()));

    // Recording on keeps the one row.
    Advance(LiveRecordMs);
    mControl->Stop();
    // The samples that arrived in the meantime belong to the same run, so they must not add legend
    // rows of their own.
    EXPECT_EQ(legend->GetRowCount(), 1);
}
