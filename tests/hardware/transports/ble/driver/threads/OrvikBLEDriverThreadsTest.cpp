#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/WirelessSensorFixture.h"

#include <atomic>
#include <thread>

namespace {

using DriverThreadsTest = WirelessSensorFixture;

// Data and removal come on the device's thread while the owner reads and commands on its own.
TEST_F(DriverThreadsTest, DataAndRemovalOnTheTransportThreadWhileTheOwnerPollsAndCommands)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(mDriver->SetSamplePeriod(0, 1000, 2, 0));
    ASSERT_TRUE(mDriver->StartSampling(OrvikBLEProtocol::StartNow));
    std::atomic<bool> stop { false };
    std::atomic<qint64> taken { 0 };
    // A second owner thread polls and sends while the clock runs here.
    std::thread poller([&] {
        quint8 buffer[4096];
        while (!stop.load()) {
            int count = 0;
            if (mDriver->ReadChannelData(0, buffer, int(sizeof buffer), 2, count))
                taken += count;
            mDriver->SendNop();
        }
    });
    for (int step = 0; step < 200; ++step)
        mClock->AdvanceMs(5);
    mSensor->PowerOff();
    EXPECT_TRUE(mEvents.WaitFor("removed"));
    stop = true;
    poller.join();
    ASSERT_TRUE(Device().WaitUntilDelivered());
    EXPECT_FALSE(mEvents.CameOn(std::this_thread::get_id()));
    EXPECT_EQ(mEvents.Lines(), (QStringList { "removed", "disconnected -1" }));
    EXPECT_EQ(taken.load() + TakeChannel(0).size(), mSensor->SamplesSent(0) * 2);
    // The owner lets go while nothing more comes.
    mDriver.reset();
}

} // namespace
