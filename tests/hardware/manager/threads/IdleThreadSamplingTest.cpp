#include "hardware/manager/OrvikHardware.h"
#include "tests/hardware/manager/SampledDataSet.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include <gtest/gtest.h>

namespace {

// The data poll on the idle thread of a manager in thread mode, which sleeps on the test clock that
// only this thread moves: this thread touches the interfaces and the data set only while the idle
// thread sleeps.
class IdleThreadSampling : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        ASSERT_TRUE(SamplingCatalog::Load());
    }

    void TearDown() override
    {
        EXPECT_TRUE(DestroyHardwareWhileAdvancing()) << "the idle thread did not end";
        HardwareFixture::TearDown();
    }

    bool IdleThreadSleepsAfter(const RecordingInterface& iface, int polls)
    {
        return WaitWithoutEvents(
            [&] { return iface.DataPollCount() == polls && mClock->SleepingThreadCount() == 1; });
    }
};

TEST_F(IdleThreadSampling, ADataSetReceivesExactlyTheSamplesOfEveryPollOfTheIdleThread)
{
    OrvikHardware& hub = CreateHardware(false);
    RecordingInterface* iface = AddInterface(QStringLiteral("S"), 4);
    iface->SetConnected(true);
    ASSERT_TRUE(iface->BuildChannels(SamplingCatalog::InterfaceId));
    OrvikSensor* probe = iface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
    ASSERT_TRUE(probe);
    SampledDataSet sampled(*iface, *probe);
    ASSERT_TRUE(IdleThreadSleepsAfter(*iface, 0));
    ASSERT_EQ(hub.StartSampling(false), 0);

    // The first step ends the idle thread's first sleep; it then polls every 50 ms.
    ASSERT_TRUE(mClock->AdvanceMs(OrvikHardware::ConnectionPollMs));
    ASSERT_TRUE(IdleThreadSleepsAfter(*iface, 1));
    for (int poll = 2; poll <= 10; ++poll) {
        ASSERT_TRUE(mClock->AdvanceMs(OrvikHardware::DataPollMs));
        ASSERT_TRUE(IdleThreadSleepsAfter(*iface, poll));
    }
    hub.StopSampling(false, false);

    sampled.ExpectSamplesOf(10);
}

} // namespace
