#include "tests/support/Waiting.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/scope/VNScope.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QtTest/QTest>

#include <atomic>
#include <cmath>
#include <memory>

namespace {
constexpr int LiveProbe = 3006;
constexpr double RateHz = 100.0;
// The probe reads 10 V at its input as 0 V: the converter's code 4096, each code 40 / 16384 V, the
// volts rising as the codes fall.
constexpr int ZeroVoltCode = 4096;
constexpr double VoltsPerCode = 40.0 / 16384.0;
// Forty frames a period: the rising crossings fall on frames, the peaks 0.1 s after them.
constexpr int FramesPerPeriod = 40;
constexpr double PeakTime = 0.1;
const QSize FrameSize(640, 480);

// Each capture's sine has an amplitude of its own, so that one frame tells from another.
int AmplitudeCodes(int completedCaptures)
{
    return 400 + 200 * (completedCaptures % 6);
}

double PeakVolts(int completedCaptures)
{
    return (AmplitudeCodes(completedCaptures) + 1) * VoltsPerCode;
}

// Counts the hub's completed captures; its data poll raises them on the main thread, before it starts
// the stream of the next capture.
class CaptureCounter : public ZEventHandlerHost
{
public:
    explicit CaptureCounter(OrvikHardware& hub)
        : mHub(hub)
    {
        hub.OnFrameComplete.AddHandler(ZOneArgDelegate(this, &CaptureCounter::OnFrameComplete));
    }
    ~CaptureCounter() override
    {
        mHub.OnFrameComplete.RemoveHandler(ZOneArgDelegate(this, &CaptureCounter::OnFrameComplete));
    }
    // Read by the simulated interface's code source on the hub's reading thread.
    std::shared_ptr<std::atomic<int>> mCount = std::make_shared<std::atomic<int>>(0);

private:
    void OnFrameComplete(int) { ++*mCount; }
    OrvikHardware& mHub;
};

struct Row
{
    double time = 0;
    double value = 0;
};

// The rows the renderer's bundle holds now.
QVector<Row> TraceRows(ZTwoDimensionDataRender* renderer)
{
    QVector<Row> rows;
    ZData::IDataBundle2D* bundle = renderer->GetBundle();
    int count = bundle ? bundle->GetNumberOfRows() : 0;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    if (count <= 0 || bundle->GetRawDataRange2D(0, count, xs, ys) != int(ZData::NoError))
        return rows;
    for (int i = 0; i < xs.size() && i < ys.size(); ++i)
        rows.append({ xs[i].GetValue(), ys[i].GetValue() });
    return rows;
}

// The index of the row at the time, or -1.
int RowAt(const QVector<Row>& rows, double time)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (std::abs(rows[i].time - time) < 1e-9)
            return i;
    }
    return -1;
}

// A scope on a page shows a simulated universal interface's sine that the real controller monitors on
// the test clock, framed by the scope's trigger through the hub's capture.
class ScopeLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->setGeometry(QRectF(QPointF(0, 0), FrameSize));
        ASSERT_TRUE(mItem->CreateContent(DisplayClassNames::ScopeClass));
        mScope = qobject_cast<VNScope*>(mItem->GetContentWidget());
        ASSERT_NE(mScope, nullptr);
    }
    void TearDown() override
    {
        if (mControl)
            mControl->Stop();
        delete mItem;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    // The test clock moves on; the hub polls once its reading thread has taken what the device sent.
    void Step(qint64 ms)
    {
        mClock->AdvanceMs(ms);
        if (mSimulated)
            EXPECT_TRUE(WaitWithoutEvents([this] { return mSimulated->IsStreamCaughtUp(); }, 2000));
        mHub->PollForData();
        QCoreApplication::processEvents();
    }
    // 10 ms polls until the hub has completed that many captures, within a bounded span of test time.
    bool AdvanceToCapture(const std::atomic<int>& captures, int wanted)
    {
        for (int step = 0; step < 300 && captures.load() < wanted; ++step)
            Step(10);
        return captures.load() >= wanted;
    }
    // A bounded wait for the trace to show the frame whose peak is given: the samples come through the
    // hub's reading thread, and the bundle aligns them on its one-millisecond tick.
    bool WaitForFrame(ZTwoDimensionDataRender* renderer, double peak, QVector<Row>& rows)
    {
        return QTest::qWaitFor(
            [&] {
                rows = TraceRows(renderer);
                const int at = RowAt(rows, PeakTime);
                if (at >= 0 && std::abs(rows[at].value - peak) < 1e-9)
                    return true;
                Step(1);
                return false;
            },
            2000);
    }
    QPoint Pixel(ZLinearAxis* time, ZLinearAxis* level, double t, double v) const
    {
        return QPoint(int(time->mapToScene(time->ValueToPixel(t), 0).x()),
            int(level->mapToScene(0, level->ValueToPixel(v)).y()));
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    VNScope* mScope = nullptr;
};

} // namespace

TEST_F(ScopeLiveTest, ARisingTriggerAtZeroFramesTheSineAtTheLevelAndTheTraceHoldsTheNewestFrame)
{
    const ZDataToken volts = PlugProbeSampledAt(LiveProbe, RateHz, mSimulated);
    ASSERT_FALSE(volts.GetEUID().isNull());
    CaptureCounter counter(*mHub);
    const std::shared_ptr<std::atomic<int>> captures = counter.mCount;
    // About 0 V, one code above it at each rising crossing: the first sample past the level lies on it.
    mSimulated->SetCodeSource([captures](int, qint64 frame) {
        const double phase = 2.0 * M_PI * double(frame % FramesPerPeriod) / FramesPerPeriod;
        return quint16(ZeroVoltCode - 1 - std::lround(AmplitudeCodes(captures->load()) * std::sin(phase)));
    });

    // A window from 0.1 s before the trigger to 0.4 s after it in 50 points: 10 ms a point, the probe's
    // rate, slow enough for the hub to test the trigger itself rather than hand it to the device.
    mScope->SetIndependentSource(ZDataRepository::Instance()->GetMasterTimeToken().GetEUID().toString());
    VNPlotArea* plotArea = mScope->GetPlotAreas().first();
    ZLinearAxis* time = plotArea->GetIndependentAxis();
    ZLinearAxis* level = plotArea->GetAxis(ZPlotArea::LeftAxis, 0);
    time->SetRange(-0.1, 0.4);
    level->SetRange(-5.0, 5.0);
    mScope->OnDecrementDataPointCount();
    VNScopeTriggerControl* control = mScope->GetTriggerControl();
    ASSERT_EQ(control->GetPointsPerTrace(), VNScopeTriggerControl::MinimumPoints);
    EXPECT_NEAR(control->GetSamplePeriod(), 1.0 / RateHz, 1e-12);
    const ZListWithStateType choices = mScope->property("PropTriggerSettings").value<ZListWithStateType>();
    mScope->setProperty(
        "PropTriggerSettings", QVariant::fromValue(ZListWithStateType(0, choices.GetNames(), true)));
    ZTriggerManager* manager = control->GetTriggerManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->GetActive());
    ASSERT_EQ(manager->GetBehavior(), VNScopeTriggerControl::RisingEdge);
    ASSERT_EQ(manager->GetThreshold().GetValue(), 0.0);

    ASSERT_TRUE(mControl->StartMonitoring());
    const qint64 wait = mSimulated->StreamStartNs() - mClock->NowNs();
    if (wait > 0)
        mClock->AdvanceNs(wait);
    // The probe's voltage dropped on the scope while it monitors.
    mScope->SetDataSource(volts.GetEUID().toString());
    QCoreApplication::processEvents();
    ASSERT_NE(control->GetTriggerBundle(), nullptr);
    ZRenderSet* renderSet = plotArea->GetRenderSet(0);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = renderSet->GetRenderers().first();
    // The trace is framed by the trigger, not drawn as the samples come.
    EXPECT_TRUE(manager->GetDataBundles().contains(renderer->GetBundle()));

    ZDataRenderBasicProperties& look = renderer->GetBasicProperties();
    look.mApplyMasterOpacity = false;
    look.mAntialiasedDrawing = false;
    look.mShowDataPoints = false;
    look.mShowDataSymbol = false;
    look.mShowHeadOfDataWhenRecording = false;
    const QColor trace = look.GetRenderColor();
    plotArea->SetShowMajorGridLines(false);
    plotArea->SetShowMinorGridLines(false);
    const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
    const OrvikTriggerState& hardware = *static_cast<OrvikTriggerState*>(mHub->GetTriggerState());

    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_TRUE(AdvanceToCapture(*captures, frame));
        const qint64 completedNs = mClock->NowNs();
        const double peak = PeakVolts(frame - 1);
        QVector<Row> rows;
        ASSERT_TRUE(WaitForFrame(renderer, peak, rows));
        // The whole window of one capture and nothing of the stream that follows it. A capture that
        // the hub's poll releases only after its reading thread has passed the window keeps the first
        // sample past it.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_LE(rows.first().time, -0.09 + 1e-9);
        EXPECT_GE(rows.first().time, -0.1 - 1e-9);
        EXPECT_GE(rows.last().time, 0.4 - 1e-9);
        EXPECT_LE(rows.last().time, 0.4 + 1.0 / RateHz + 1e-9);
        // Time 0 is the first sample past the level.
        const int zero = RowAt(rows, 0.0);
        ASSERT_GT(zero, 0);
        EXPECT_LE(rows[zero - 1].value, 0.0);
        EXPECT_NEAR(rows[zero].value, 0.0, VoltsPerCode + 1e-9);
        EXPECT_GT(rows[zero].value, 0.0);

        // Drawn at the trigger point, where the arrow sits; the arrow is left out of the picture so
        // that the pixel shows the trace beneath it.
        const QPoint triggerPoint = Pixel(time, level, 0.0, 0.0);
        ASSERT_TRUE(dataArea.contains(triggerPoint));
        EXPECT_NEAR(control->sceneBoundingRect().center().x(), triggerPoint.x() + 1, 1.0);
        EXPECT_NEAR(control->sceneBoundingRect().center().y(), triggerPoint.y() + 1, 1.0);
        control->setVisible(false);
        renderer->ResetDrawing();
        QImage image = ScenePicture(mScene, FrameSize);
        control->setVisible(true);
        EXPECT_EQ(image.pixelColor(triggerPoint), trace) << triggerPoint.x() << "," << triggerPoint.y();
        const QPoint peakPoint = Pixel(time, level, PeakTime, peak);
        EXPECT_EQ(image.pixelColor(peakPoint), trace) << peakPoint.x() << "," << peakPoint.y();
        if (frame > 1) {
            // The frame before is gone from the picture.
            const QPoint before = Pixel(time, level, PeakTime, PeakVolts(frame - 2));
            EXPECT_NE(image.pixelColor(before), trace) << before.x() << "," << before.y();
        }

        // Part way into the next capture, its trigger found and its samples coming, the trace still
        // holds this frame.
        const qint64 nextHalfway = completedNs + 600 * 1000000LL;
        while (mClock->NowNs() < nextHalfway)
            Step(10);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                return hardware.mCaptureReleased;
            },
            2000));
        QCoreApplication::processEvents();
        ASSERT_EQ(captures->load(), frame);
        const QVector<Row> held = TraceRows(renderer);
        ASSERT_EQ(held.size(), rows.size());
        const int at = RowAt(held, PeakTime);
        ASSERT_GE(at, 0);
        EXPECT_NEAR(held[at].value, peak, 1e-9);
    }
}
