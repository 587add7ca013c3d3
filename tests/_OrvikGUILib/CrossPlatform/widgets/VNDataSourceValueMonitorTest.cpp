/*
 * Checks that a counting monitor adds one to a calculation's monitor count while connected and
 * takes it back on disconnecting or being destroyed. The fixture puts a fresh calculation into the
 * repository, the monitors find it by id, and the tests read the count from the calculation
 * itself. The count is shared by the monitors on that calculation, so two of them add up to 2.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"

#include <memory>

namespace {
class ValueMonitorCountTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because mRepository is used below.
        RepositoryTest::SetUp();
        mCalculation = new ZCalculationMeasurement(QUuid::createUuid());
        mRepository->AddDataSource(mCalculation);
    }
    QUuid CalculationID() const { return mCalculation->GetEUID(); }

    // Handed to the repository in SetUp; the fixture keeps the pointer for reading and does not
    // delete it.
    ZCalculationMeasurement* mCalculation = nullptr;
};
} // namespace

TEST_F(ValueMonitorCountTest, ACountingMonitorHoldsOneCountWhileConnected)
{
    {
        VNDataSourceValueMonitor monitor(true, CalculationID(), QUuid());
        ASSERT_TRUE(monitor.Connect());
        EXPECT_EQ(mCalculation->GetMonitorCount(), 1);
        EXPECT_TRUE(mCalculation->IsMonitored());
        // Connecting again succeeds but must not count twice, or the single Disconnect below would
        // leave 1 behind.
        ASSERT_TRUE(monitor.Connect());
        EXPECT_EQ(mCalculation->GetMonitorCount(), 1) << "one monitor is one count";
        ASSERT_TRUE(monitor.Disconnect());
        EXPECT_EQ(mCalculation->GetMonitorCount(), 0);
        EXPECT_FALSE(mCalculation->IsMonitored());
        // With nothing connected, Disconnect answers false and the count stays at 0 instead of
        // dropping to -1.
        EXPECT_FALSE(monitor.Disconnect());
        EXPECT_EQ(mCalculation->GetMonitorCount(), 0);

        // Connect, Disconnect, Connect: exactly one higher than before.
        ASSERT_TRUE(monitor.Connect());
        ASSERT_TRUE(monitor.Disconnect());
        ASSERT_TRUE(monitor.Connect());
        EXPECT_EQ(mCalculation->GetMonitorCount(), 1);
    }
    EXPECT_EQ(mCalculation->GetMonitorCount(), 0) << "a deleted connected monitor gives its count back";
}

TEST_F(ValueMonitorCountTest, NoCountChangesWithoutCountingOrWithoutACalculation)
{
    WatchedMeasurement* entered = Register(1001, QStringLiteral("Entered"));
    struct Case
    {
        const char* mName;
        bool mCount;
        QUuid mSource;
        bool mConnects;
    };
    // Built inside the test because the ids exist only after SetUp and Register have run.
    const Case cases[] = {
        { "counting off", false, CalculationID(), true },
        { "not a calculation", true, entered->GetEUID(), true },
        { "no such source", true, QUuid::createUuid(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Held by pointer so that the monitor can be destroyed within the round.
        auto monitor = std::make_unique<VNDataSourceValueMonitor>(c.mCount, c.mSource, QUuid());
        EXPECT_EQ(monitor->CountsMonitors(), c.mCount);
        EXPECT_EQ(monitor->Connect(), c.mConnects);
        EXPECT_EQ(mCalculation->GetMonitorCount(), 0);
        monitor->Disconnect();
        EXPECT_EQ(mCalculation->GetMonitorCount(), 0);
        // Connected once more so that the reset below destroys a connected monitor, which must not
        // push the count below 0.
        ASSERT_TRUE(monitor->Connect() == c.mConnects);
        monitor.reset();
        EXPECT_EQ(mCalculation->GetMonitorCount(), 0);
    }
    // A second counting monitor adds its own count.
    VNDataSourceValueMonitor first(true, CalculationID(), QUuid());
    // Takes the other way in: only the counting flag at construction, then the ids through Init
    // before Connect.
    VNDataSourceValueMonitor second(true);
    ASSERT_TRUE(second.Init(CalculationID(), QUuid()));
    ASSERT_TRUE(first.Connect());
    ASSERT_TRUE(second.Connect());
    EXPECT_EQ(mCalculation->GetMonitorCount(), 2);
}
