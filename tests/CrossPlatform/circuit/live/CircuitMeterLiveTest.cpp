/*
 * Runs meters of the circuit diagram against a recording from a simulated probe and checks that
 * the recorded rows reach the meters and the flow animation. A meter is bound with
 * SlotChangeMeasurement, after which the diagram's view model holds a bundle for that measurement.
 * The run then fills the bundle while the test steps the clock, polls the hub and lets Qt deliver
 * its events. Rows read straight from the bundle are compared with what the diagram heard and what
 * it reports for a meter. Binding comes before the run starts, and meters on one measurement share
 * one counted bundle.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitViewModel.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {
constexpr int MeterLiveProbe = 3006;
// At 10 Hz a row is due every 100 ms, which equals the poll period, so a pass brings about one new
// row and 3000 ms makes 30 passes. The thresholds at the end of the first test depend on these
// numbers, so change them together.
constexpr double MeterLiveRateHz = 10.0;
constexpr qint64 MeterLiveRecordMs = 3000;
constexpr int PollPeriodMs = 100;

// A diagram that keeps every row it hears of its bound measurements.
class ListeningDiagram : public VNCircuitDiagram
{
public:
    ListeningDiagram()
        : VNCircuitDiagram(nullptr, nullptr)
    {
    }
    void OnMeasurementValue(const QUuid& bundleId, double x, double y) override
    {
        // The row is kept first and the call is still forwarded, so the diagram's own handling
        // runs as it would without the listener.
        mRows.append({ bundleId, x, y });
        VNCircuitDiagram::OnMeasurementValue(bundleId, x, y);
    }
    struct Row
    {
        QUuid mBundle;
        double mX;
        double mY;
    };
    QVector<Row> mRows;
};

class CircuitMeterLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be checked here before anything is built on top of it.
        if (HasFatalFailure())
            return;
        // The undo stack is a single shared instance; dropping one left by earlier code gives the
        // test an empty history.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        CircuitComponentLibrary::Instance().RegisterComponents();
        SimulatorRegistry::Create();
        mCircuit = new ListeningDiagram;
        mScene.addItem(mCircuit);
    }
    void TearDown() override
    {
        // The diagram goes while the scene and the simulator registry still exist. Objects queued
        // with deleteLater are then destroyed by hand, since no event loop is running that would
        // do it before the registry goes.
        delete mCircuit;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }
    VoltmeterGraphicsItem* Voltmeter(double x)
    {
        return dynamic_cast<VoltmeterGraphicsItem*>(
            mCircuit->CreateComponent(VNCircuitLibrary::CircuitItemVoltmeterType, QPointF(x, 0)));
    }
    // The bundle's newest row as the view model reads it.
    static bool LastRow(ZData::IDataBundle2D* bundle, double& x, double& y)
    {
        ZDataValue vx;
        ZDataValue vy;
        // A non-zero result means there is no row to read; x and y then keep the caller's values.
        if (!bundle || bundle->GetLastRawData2D(vx, vy) != 0)
            return false;
        x = vx.GetValue();
        y = vy.GetValue();
        return true;
    }

    QGraphicsScene mScene;
    ListeningDiagram* mCircuit = nullptr;
};
} // namespace

TEST_F(CircuitMeterLiveTest, ABoundMeterReportsEachNewRowOfARecordingAndASecondOutlivesTheFirst)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    const ZDataToken token = PlugProbeSampledAt(MeterLiveProbe, MeterLiveRateHz, simulated);
    ASSERT_FALSE(token.GetEUID().isNull());
    VoltmeterGraphicsItem* first = Voltmeter(0);
    VoltmeterGraphicsItem* second = Voltmeter(400);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Picked from the menu: the symbol turns into digits, and the diagram binds the measurement.
    first->SlotChangeMeasurement(token.GetEUID().toString());
    second->SlotChangeMeasurement(token.GetEUID().toString());
    ASSERT_EQ(first->GetDisplayType(), DisplayGraphicsItem::Digits);
    const QUuid id = mCircuit->GetMeterBundle(first);
    ASSERT_FALSE(id.isNull());
    ASSERT_EQ(mCircuit->GetMeterBundle(second), id) << "one bundle for one measurement";
    CircuitViewModel* model = mCircuit->GetViewModel();
    // The count follows the meters: 2 here, 1 once the first meter returns to its symbol, and the
    // bundle is gone when the second does too.
    ASSERT_EQ(model->GetUseCount(id), 2);
    ZData::IDataBundle2D* bundle = model->GetBundle(id);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    int checked = 0;
    // Starts below any row number, so that row 0 already counts as new.
    int reported = -1;
    for (qint64 elapsed = 0; elapsed < MeterLiveRecordMs; elapsed += PollPeriodMs) {
        SCOPED_TRACE(elapsed);
        // Reached at 1500 ms, a multiple of the poll period; with a period that does not divide
        // it, this step would never run.
        if (elapsed == MeterLiveRecordMs / 2) {
            // The first meter goes back to its symbol: the second keeps the bundle and its rows.
            first->ChangeDisplay(DisplayGraphicsItem::Digits, DisplayGraphicsItem::Symbol);
            EXPECT_TRUE(mCircuit->GetMeterBundle(first).isNull());
            EXPECT_EQ(model->GetUseCount(id), 1);
            EXPECT_EQ(model->GetBundle(id), bundle);
        }
        // Emptied on every pass, so the last row heard below must have arrived during this pass.
        mCircuit->mRows.clear();
        EXPECT_TRUE(PollThroughRefreshPeriod(bundle, elapsed, PollPeriodMs, MeterLiveRateHz, 1));
        mClock->AdvanceMs(10);
        mHub->PollForData();
        QCoreApplication::processEvents();
        double x = 0;
        double y = 0;
        // A pass without a new row proves nothing about delivery and is skipped; the counts after
        // the loop make sure that not too many are.
        if (!LastRow(bundle, x, y) || bundle->GetLastAlignedRow() == reported)
            continue;
        reported = bundle->GetLastAlignedRow();
        // New rows: the diagram heard of them, the newest last.
        ASSERT_FALSE(mCircuit->mRows.isEmpty());
        const ListeningDiagram::Row& heard = mCircuit->mRows.last();
        EXPECT_EQ(heard.mBundle, id);
        EXPECT_DOUBLE_EQ(heard.mX, x);
        EXPECT_DOUBLE_EQ(heard.mY, y);
        EXPECT_EQ(mCircuit->GetMeterMeasurement(second), qMakePair(x, y));
        ++checked;
    }
    EXPECT_GE(reported, 25) << "the recording's rows reached the bundle";
    EXPECT_GE(checked, 12) << "and the diagram, before and after the first meter let go";
    mControl->Stop();
    second->ChangeDisplay(DisplayGraphicsItem::Digits, DisplayGraphicsItem::Symbol);
    EXPECT_EQ(model->GetBundleCount(), 0);
}

TEST_F(CircuitMeterLiveTest, AnAmmeterBoundToARecordingDrivesTheSpeedOfItsFlow)
{
    // A battery, an ammeter and a lamp in one loop.
    auto between = [this](int kind, double x, double y) {
        return mCircuit->CreateComponent(kind, QPointF(x, y - 80));
    };
    between(VNCircuitLibrary::CircuitItemSourceType, 0, 80);
    auto* ammeter
        = dynamic_cast<AmmeterGraphicsItem*>(between(VNCircuitLibrary::CircuitItemAmmeterType, 320, 80));
    between(VNCircuitLibrary::CircuitItemLampType, 320, 400);
    // These four wires close the loop: source to ammeter along the top, ammeter down to the lamp
    // on the right, and source down and across to the lamp on the left.
    for (const QLineF& line : { QLineF(160, 80, 320, 80), QLineF(480, 80, 480, 400), QLineF(0, 80, 0, 400),
             QLineF(0, 400, 320, 400) }) {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(line.x1() == line.x2() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        wire->SetEnds(line.p1(), line.p2());
    }
    ASSERT_NE(ammeter, nullptr);
    mCircuit->Simulate();
    ASSERT_EQ(mCircuit->GetFlows().size(), 1);
    AnimatedCircuitFlow* flow = mCircuit->GetFlows().first();
    ASSERT_EQ(flow->GetComponent(), ammeter);
    // The simulated current is kept so that the end of the test can tell it from the recorded one.
    const double fromRun = flow->GetCurrent();

    std::shared_ptr<SimulatedUniversalInterface> simulated;
    const ZDataToken token = PlugProbeSampledAt(MeterLiveProbe, MeterLiveRateHz, simulated);
    ASSERT_FALSE(token.GetEUID().isNull());
    ammeter->SlotChangeMeasurement(token.GetEUID().toString());
    const QUuid id = mCircuit->GetMeterBundle(ammeter);
    ASSERT_FALSE(id.isNull());
    ASSERT_TRUE(mCircuit->GetMeterPaths().contains(ammeter));
    ZData::IDataBundle2D* bundle = mCircuit->GetViewModel()->GetBundle(id);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    int driven = 0;
    for (qint64 elapsed = 0; elapsed < 1000; elapsed += PollPeriodMs) {
        EXPECT_TRUE(PollThroughRefreshPeriod(bundle, elapsed, PollPeriodMs, MeterLiveRateHz, 1));
        mClock->AdvanceMs(10);
        mHub->PollForData();
        QCoreApplication::processEvents();
        double x = 0;
        double y = 0;
        // The first passes may come before any row; the count after the loop demands at least five
        // of the ten passes with data.
        if (!LastRow(bundle, x, y))
            continue;
        // The flow runs at the recorded current, not at the simulated one.
        EXPECT_NEAR(flow->GetCurrent(), std::abs(y), 0.001) << elapsed;
        ++driven;
    }
    EXPECT_GE(driven, 5);
    // Without this check the test could pass on a recorded current that happens to equal the
    // simulated one.
    EXPECT_GT(std::abs(flow->GetCurrent() - fromRun), 0.001);
    mControl->Stop();
}
