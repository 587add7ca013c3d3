/*
 * Records one simulated second from a simulated voltage sensor, carried through the bridge to the
 * hub. The test's clock makes the device produce samples, and polling the hub brings them into the
 * sensor. The order matters: connect, start sampling, step the clock, then poll until the samples
 * have arrived.
 */
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/wireless/bridge/WirelessBridgeFixture.h"

#include <memory>

namespace {

TEST_F(WirelessThroughBridge, AVoltageSensorOnTheSimulatedAirRecordsOneSecondOfSamples)
{
    const QString name = QStringLiteral("NimboVoltage 500-031");
    SimulatedWirelessSensor device(name, 1);
    device.SetSignal(0, [](qint64 index) { return 1000 + index; });
    BLEInterface* iface = ConnectThroughBridge(1031, 31, name, device);
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensor = iface->GetOrvikChannels()[0]->GetOrvikSensor();
    ASSERT_NE(sensor, nullptr);
    sensor->SetSamplePeriod(0.01);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    // The start command has to reach the device first; clock steps taken earlier would leave fewer
    // than 100 samples.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.IsSampling(); }, WaitMs));
    for (int step = 0; step < 100; ++step)
        mClock.AdvanceMs(10);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            return sensor->GetSampleCount() >= 100;
        },
        WaitMs));
    mHub->StopSampling(false, false);
    EXPECT_EQ(device.SamplesSent(0), 100);
    EXPECT_EQ(sensor->GetSampleCount(), 100);
    // The signal is 1000 plus the index, and the last of 100 samples has index 99, hence 1099.
    EXPECT_EQ(sensor->FindMeasurementById(0)->GetMacro()->GetValue(), 1099.0);

    iface->ConnectToHardware(QString());
    device.Detach();
}

} // namespace
