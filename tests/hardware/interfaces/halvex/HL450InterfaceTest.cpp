#include "hardware/interfaces/halvex/HL450Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/halvex/HL450Driver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HL450HubFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/serial/MemorySerialPort.h"
#include "tests/support/serial/ScriptedSerialPeer.h"
#include "tests/support/serial/SimulatedHL450.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include <gtest/gtest.h>

namespace {

// The hardware manager over the HL450 catalog.
using HL450Hub = HL450HubFixture;

class HL450Run : public HL450Hub
{
protected:
    void SetUp() override
    {
        HL450Hub::SetUp();
        if (HasFatalFailure())
            return;
        mIface = dynamic_cast<HL450Interface*>(mHub->AddInterface(HL450Interface::HL450Type, 0));
        ASSERT_TRUE(mIface);
        mPort = std::make_unique<MemorySerialPort>(QStringLiteral("ttyS7"), mDevice.Peer());
    }
    void TearDown() override
    {
        HL450Hub::TearDown();
        mPort.reset();
    }

    OrvikSensor* Place(int channel, int sensorId)
    {
        return mIface->AddSensorToChannel(mIface->GetOrvikChannels()[channel], sensorId, false);
    }

    HL450Interface* mIface = nullptr;
    SimulatedHL450 mDevice;
    std::unique_ptr<MemorySerialPort> mPort;
};

class HL450Arrival : public HL450Hub
{
protected:
    std::shared_ptr<SimulatedSerialAdapter> PlugAdapter(bool withHL450)
    {
        auto adapter = std::make_shared<SimulatedSerialAdapter>(Maker());
        if (withHL450) {
            adapter->AnswerOnLine(HL450Driver::Frame(HL450Driver::IdentityCommand, QByteArray()),
                SimulatedHL450::Answer("HL450 2.1"));
        }
        mBus.Plug(adapter);
        return adapter;
    }
};

} // namespace

// The maker's USB-to-serial adapter with an HL450 behind it: the probe finds it and a new interface
// takes the adapter's port. Unplugged, the interface stays listed without its port; a silent adapter
// stays unclaimed among the open ports, and the next adapter with an HL450 binds the waiting interface.
TEST_F(HL450Arrival, AnAdapterWithAnHL450MakesTheInterfaceWhichStaysListedWhenUnplugged)
{
    auto adapter = PlugAdapter(true);
    LogCapture log;
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    auto* iface = dynamic_cast<HL450Interface*>(mHub->GetInterfaces().first());
    ASSERT_TRUE(iface);
    EXPECT_TRUE(log.Contains("Detected HL450 on serial port"));
    EXPECT_TRUE(log.Contains("Created new interface for serial device"));
    ASSERT_EQ(mHub->GetOpenSerialPorts().size(), 1);
    EXPECT_EQ(iface->GetSerialDriver(), mHub->GetOpenSerialPorts().first());

    mBus.Unplug(adapter);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1) << "the interface is always in use";
    EXPECT_FALSE(iface->GetSerialDriver());
    EXPECT_TRUE(mHub->GetOpenSerialPorts().isEmpty());

    auto silent = PlugAdapter(false);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetOpenSerialPorts().size(), 1);
    EXPECT_FALSE(iface->GetSerialDriver()) << "no HL450 answers behind the silent adapter";
    auto second = PlugAdapter(true);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetOpenSerialPorts().size(), 2);
    EXPECT_EQ(mHub->GetInterfaces().size(), 1);
    EXPECT_EQ(iface->GetSerialDriver(), mHub->GetOpenSerialPorts().last());
    EXPECT_TRUE(log.Contains("Attached serial device to interface"));
}

// From the simulated device to a measurement's values: the handshake, the configuration block
// byte-identical to the fixture (range 1 on channel 0, 10 ms), then frames of code 4096 giving
// 4096 / 3276.8 / 10 through the sensor's macro, one of them cut across two reads.
TEST_F(HL450Run, FramesOfTheSimulatedDeviceBecomeValuesDividedByTheRangeGain)
{
    ASSERT_TRUE(mIface->SetSerialDriver(mPort.get()));
    EXPECT_EQ(mIface->GetSerialDriver(), mPort.get());
    mDevice.AnswerIdentity();
    ASSERT_TRUE(mIface->Connect(QString()));
    OrvikSensor* sensor = Place(0, 5001);
    ASSERT_TRUE(sensor);
    sensor->SetGain(1);
    sensor->SetUserTurnedOn(true);
    sensor->SetSamplePeriod(0.01);
    ASSERT_EQ(sensor->GetSamplePeriod(true), 0.01);
    const QByteArray fixture = QByteArray::fromHex(
        "0000 01 01 00 00 00002710 00000001 0001 00 00 00 0000 00000000000000000000 c4");
    mDevice.AnswerConfiguration(fixture);

    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> values;
    run.Follow(sensor->FindMeasurementById(0), &times, &values);
    mHub->StartTimers();
    ASSERT_EQ(mHub->StartSampling(false), 0);
    EXPECT_EQ(mIface->LastConfiguration(), fixture);
    const QByteArray frames = SimulatedHL450::FrameRecord({ 4096 }) + SimulatedHL450::FrameRecord({ -8192 })
        + SimulatedHL450::FrameRecord({ 4096 });
    mDevice.Stream(frames.left(4));
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        return values.size() >= 1;
    }));
    mDevice.Stream(frames.mid(4));
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        return values.size() >= 3;
    }));
    mHub->StopSampling(false, false);
    mHub->StopTimers();
    EXPECT_EQ(values, QVector<double>({ 4096 / 3276.8 / 10, -8192 / 3276.8 / 10, 4096 / 3276.8 / 10 }));
    EXPECT_EQ(times, QVector<double>({ 0.0, 0.01, 0.02 }));
    EXPECT_TRUE(run.mErrors.isEmpty());
    const QByteArray sent = mDevice.Received();
    EXPECT_TRUE(sent.contains(HL450Driver::Frame(HL450Driver::StartCommand, QByteArray())));
    EXPECT_TRUE(sent.endsWith(HL450Driver::Frame(HL450Driver::StopCommand, QByteArray())));
}

// A block the device refuses three times fails the preparation; no driver fails it at once.
TEST_F(HL450Run, ARefusedOrUnansweredConfigurationFailsThePreparation)
{
    EXPECT_FALSE(mIface->PrepareSampling());
    ASSERT_TRUE(mIface->SetSerialDriver(mPort.get()));
    mDevice.AnswerIdentity();
    ASSERT_TRUE(mIface->Connect(QString()));
    Place(1, 5001)->SetSamplePeriods(0.5);
    LogCapture log;
    EXPECT_FALSE(mIface->PrepareSampling());
    EXPECT_TRUE(log.Contains("the device did not take the configuration"));
    const QByteArray frame = HL450Driver::Frame(HL450Driver::ConfigureCommand, mIface->LastConfiguration());
    EXPECT_EQ(mDevice.Received().count(frame), 3);
}

// The dual-range sensor takes two scan entries and stops the scan after channel 2, so a sensor on
// channel 3 is not scanned; its two values per frame are decoded as one row.
TEST_F(HL450Run, DualRangeSensorLeavesChannelThreeUnscanned)
{
    OrvikSensor* dual = Place(1, HL450Interface::DualRangeSensorId);
    OrvikSensor* other = Place(3, 5001);
    ASSERT_TRUE(dual && other);
    dual->SetSamplePeriods(0.001);
    dual->SetGain(2);
    // A closed port refuses at once; the block is built all the same.
    ASSERT_TRUE(mIface->SetSerialDriver(mPort.get()));
    EXPECT_FALSE(mIface->PrepareSampling());
    const QVector<HL450Interface::ScanEntry>& scan = mIface->GetScan();
    ASSERT_EQ(scan.size(), 2);
    EXPECT_EQ(scan[0].mCode, 5);
    EXPECT_EQ(scan[0].mDivisor, 1);
    EXPECT_EQ(scan[1].mCode, 1);
    EXPECT_EQ(scan[1].mDivisor, 100);
    EXPECT_EQ(mIface->GetPeriodUs(), 1000);
    const QByteArray block = mIface->LastConfiguration();
    EXPECT_EQ(quint8(block[2]), 2);
    EXPECT_EQ(quint8(block[3]), 2 << 2) << "range 2 of the entry with code 1";
    EXPECT_TRUE(SimulatedHL450::ChecksumHolds(block));
}

// Rounding of sample periods, the timer pair included.
TEST_F(HL450Run, SamplePeriodsAsTheDeviceRunsThem)
{
    OrvikSensor* first = Place(0, 5001);
    OrvikSensor* timer = Place(5, HL450Interface::TimerSensorId);
    ASSERT_TRUE(first && timer);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 1e-6), 4e-6);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 0.0123456789), 0.012345);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 4000.0), 3600.0);
    EXPECT_EQ(mIface->RoundSamplePeriod(timer, 0.01), 0.01) << "one timer alone";
    OrvikSensor* second = Place(7, HL450Interface::TimerSensorId);
    ASSERT_TRUE(second);
    EXPECT_EQ(mIface->RoundSamplePeriod(timer, 0.01), 0.025);
    EXPECT_EQ(mIface->RoundSamplePeriod(second, 0.01), 0.025);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 0.01), 0.01);
    Place(2, 5001);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 1e-6), 10e-6);
    OrvikSensor stray;
    EXPECT_EQ(mIface->RoundSamplePeriod(&stray, 0.01), 0.0);
}

// The device's overflow outside a triggered capture stops the run with error 3 and a log line.
TEST_F(HL450Run, HardwareOverflowStopsTheRun)
{
    OrvikSensor* sensor = Place(0, 5001);
    ASSERT_TRUE(sensor);
    RunListener run(*mHub);
    LogCapture log;
    const quint8 overflow = 0x62;
    mIface->DecodeStream(&overflow, 1);
    EXPECT_TRUE(log.Contains("HL450 hardware overflow error"));
    EXPECT_EQ(run.mErrors, QStringList({ "3 1" }));
}
