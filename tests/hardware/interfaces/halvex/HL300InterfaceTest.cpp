#include "hardware/interfaces/halvex/HL300Interface.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/halvex/HL300SerialDriver.h"
#include "hardware/transports/halvex/HL450Driver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/serial/MemorySerialPort.h"
#include "tests/support/serial/ScriptedSerialPeer.h"
#include "tests/support/serial/SimulatedHL450.h"
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const QByteArray& HL300TestCatalog()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups>
    <Group ID="6" NameTag="Analog" SensorIDs="5001"/>
    <Group ID="8" NameTag="Digital" SensorIDs="21130"/>
  </SensorGroups>
  <Interfaces>
    <Interface ID="10" NameTag="HL300">
      <Channel ID="0" Type="CIAnalog" NameTag="A"/>
      <Channel ID="1" Type="CIAnalog" NameTag="B"/>
      <Channel ID="2" Type="CIAnalog" NameTag="C"/>
      <Channel ID="3" Type="CIDigital" NameTag="1"/>
      <Channel ID="4" Type="CIDigital" NameTag="2"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="5001" NameTag="Voltage" Class="1" DefaultRate="100Hz" MaxRate="100000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Voltage" Type="RawDigital" DataSize="8" Visible="1" IsDefaultMeas="1"/>
    </Sensor>
    <Sensor ID="21130" NameTag="Timer" Class="1" DefaultRate="20Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Time" Type="RawDigital" DataSize="4" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

QByteArray HL300Command(int code, const char* hex)
{
    return HL450Driver::Frame(code, QByteArray::fromHex(hex));
}

class HL300Hub : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(HL300TestCatalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        mHub = &CreateHardware();
    }

    OrvikHardware* mHub = nullptr;
};

class HL300Run : public HL300Hub
{
protected:
    void SetUp() override
    {
        HL300Hub::SetUp();
        if (HasFatalFailure())
            return;
        mIface = dynamic_cast<HL300Interface*>(mHub->AddInterface(HL300Interface::HL300Type, 0));
        ASSERT_TRUE(mIface);
        mPort = std::make_unique<MemorySerialPort>(QStringLiteral("ttyS3"), mPeer);
        ASSERT_TRUE(mIface->SetSerialDriver(mPort.get()));
    }
    void TearDown() override
    {
        HL300Hub::TearDown();
        mPort.reset();
    }

    void AnswerIdentity(const char* identity)
    {
        mPeer->Answer(
            HL450Driver::Frame(HL450Driver::IdentityCommand, QByteArray()), SimulatedHL450::Answer(identity));
    }
    OrvikSensor* Place(int channel, int sensorId)
    {
        return mIface->AddSensorToChannel(mIface->GetOrvikChannels()[channel], sensorId, false);
    }

    HL300Interface* mIface = nullptr;
    std::shared_ptr<ScriptedSerialPeer> mPeer = std::make_shared<ScriptedSerialPeer>();
    std::unique_ptr<MemorySerialPort> mPort;
};

} // namespace

// The connection procedure: an HL300 answering its identity connects at 19200 baud on a plain port;
// a silent one would need the RAM image, which is not shipped: a failure with a log line, the port
// closed again.
TEST_F(HL300Run, ConnectionNeedsTheDevicesAnswer)
{
    AnswerIdentity("HL300 1.4");
    LogCapture log;
    EXPECT_TRUE(mIface->Connect(QString()));
    EXPECT_TRUE(log.Contains("Connecting to HL300..."));
    EXPECT_EQ(mPeer->Settings().mBaudRate, HL300SerialDriver::BaudRate);
    EXPECT_TRUE(mPort->IsOpen());

    mPort->Close();
    AnswerIdentity("HL450 2.1");
    EXPECT_FALSE(mIface->Connect(QString())) << "another device";
    EXPECT_TRUE(log.Contains("HL300Ram.S28"));
    EXPECT_FALSE(mPort->IsOpen());
    mIface->SetSerialDriver(nullptr);
    EXPECT_FALSE(mIface->Connect(QString())) << "no port";
}

// From the sensors to the commands and back: channel 0 at range 2 steps down to range 1 (divisor 10),
// channel 2 at range 2 down to range 0; a run's frames become values at 1 ms.
TEST_F(HL300Run, SetUpCommandsAndFramesOfARun)
{
    AnswerIdentity("HL300 1.4");
    ASSERT_TRUE(mIface->Connect(QString()));
    OrvikSensor* first = Place(0, 5001);
    OrvikSensor* third = Place(2, 5001);
    ASSERT_TRUE(first && third);
    for (OrvikSensor* sensor : { first, third }) {
        sensor->SetGain(2);
        sensor->SetUserTurnedOn(true);
        sensor->SetSamplePeriods(0.001);
    }
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> firstValues;
    QVector<double> thirdTimes;
    QVector<double> thirdValues;
    run.Follow(first->FindMeasurementById(0), &times, &firstValues);
    run.Follow(third->FindMeasurementById(0), &thirdTimes, &thirdValues);
    mHub->StartTimers();
    ASSERT_EQ(mHub->StartSampling(false), 0);
    EXPECT_EQ(first->GetGain(), 1);
    EXPECT_EQ(third->GetGain(), 0);
    const QByteArray setup = HL300Command(0x13, "00000000") + HL300Command(0x11, "1200")
        + HL300Command(0x12, "000003e8 00000001 0000 00") + HL300Command(0x14, "00") + HL300Command(0x21, "");
    EXPECT_TRUE(mPeer->Received().endsWith(setup)) << mPeer->Received().toHex().toStdString();
    mPeer->Send(SimulatedHL450::FrameRecord({ 4096, 4096 }) + SimulatedHL450::FrameRecord({ -4096, 8192 }));
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        return firstValues.size() >= 2 && thirdValues.size() >= 2;
    }));
    mHub->StopSampling(false, false);
    mHub->StopTimers();
    EXPECT_EQ(firstValues, QVector<double>({ 4096 / 3276.8 / 10, -4096 / 3276.8 / 10 }));
    EXPECT_EQ(thirdValues, QVector<double>({ 4096 / 3276.8, 8192 / 3276.8 }));
    EXPECT_EQ(times, QVector<double>({ 0.0, 0.001 }));
    EXPECT_TRUE(run.mErrors.isEmpty());
    EXPECT_TRUE(mPeer->Received().endsWith(HL300Command(0x22, "")));
}

// Timing and digital set-up: a timer on the first digital channel with an analog sensor counts in
// 100 us units; a timer alone runs on the 100 us base without a count.
TEST_F(HL300Run, TimerChannelsSetTheTimingBase)
{
    AnswerIdentity("HL300 1.4");
    ASSERT_TRUE(mIface->Connect(QString()));
    OrvikSensor* timer = Place(3, 21130);
    ASSERT_TRUE(timer);
    timer->SetSamplePeriods(0.01);
    ASSERT_TRUE(mIface->PrepareSampling());
    EXPECT_EQ(mIface->LastSetup().mDigitalSetup, 0x80);
    EXPECT_EQ(mIface->LastSetup().mBase, 100u);
    EXPECT_EQ(mIface->LastSetup().mCount, 0u);
    EXPECT_EQ(mIface->LastSetup().mTimerValue, 99);

    OrvikSensor* analog = Place(1, 5001);
    ASSERT_TRUE(analog);
    analog->SetSamplePeriods(0.002);
    ASSERT_TRUE(mIface->PrepareSampling());
    EXPECT_EQ(mIface->LastSetup().mBase, 100u);
    EXPECT_EQ(mIface->LastSetup().mCount, 20u);
    EXPECT_EQ(mIface->LastSetup().mRangeBits, 1 << 2);
    EXPECT_TRUE(mPeer->Received().endsWith(
        HL300Command(0x12, "00000064 00000014 0063 00") + HL300Command(0x14, "00")));
}

// A single reading sets up, asks once and decodes the frame as a single reading.
TEST_F(HL300Run, SingleReadingDecodesOneFrame)
{
    AnswerIdentity("HL300 1.4");
    ASSERT_TRUE(mIface->Connect(QString()));
    OrvikSensor* sensor = Place(0, 5001);
    ASSERT_TRUE(sensor);
    sensor->SetGain(1);
    mPeer->Send(SimulatedHL450::FrameRecord({ 8192 }));
    EXPECT_DOUBLE_EQ(mIface->ReadSingleSample(sensor->FindMeasurementById(0)), 8192 / 3276.8 / 10);
    EXPECT_TRUE(mPeer->Received().endsWith(HL300Command(0x27, "")));
    EXPECT_EQ(mIface->ReadSingleSample(nullptr), 0.0);
}

// Sample periods as the device runs them; the overflow stops a run with error 3.
TEST_F(HL300Run, SamplePeriodsAndOverflow)
{
    OrvikSensor* first = Place(0, 5001);
    ASSERT_TRUE(first);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 1e-6), 50e-6);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 0.0123456789), 0.012345);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 4000.0), 3600.0);
    Place(1, 5001);
    EXPECT_EQ(mIface->RoundSamplePeriod(first, 1e-6), 100e-6);
    OrvikSensor stray;
    EXPECT_EQ(mIface->RoundSamplePeriod(&stray, 0.01), 0.0);

    RunListener run(*mHub);
    LogCapture log;
    const quint8 overflow = 0x62;
    mIface->DecodeStream(&overflow, 1);
    EXPECT_TRUE(log.Contains("HL300 hardware overflow error"));
    EXPECT_EQ(run.mErrors, QStringList({ "3 1" }));
}

// The maker's adapter with an HL300 behind it: the HL450 probe finds nothing, the HL300 connects at
// 125000 baud and a new interface of type 10 takes the port.
TEST_F(HL300Hub, AnAdapterWithAnHL300MakesTheInterface)
{
    auto adapter = std::make_shared<SimulatedSerialAdapter>(Maker());
    adapter->AnswerOnLine(
        HL450Driver::Frame(HL450Driver::IdentityCommand, QByteArray()), SimulatedHL450::Answer("HL300 1.4"));
    mBus.Plug(adapter);
    LogCapture log;
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    auto* iface = dynamic_cast<HL300Interface*>(mHub->GetInterfaces().first());
    ASSERT_TRUE(iface);
    EXPECT_TRUE(log.Contains("Detected HL300 on serial port"));
    EXPECT_FALSE(log.Contains("Detected HL450 on serial port"));
    ASSERT_EQ(mHub->GetOpenSerialPorts().size(), 1);
    EXPECT_EQ(iface->GetSerialDriver(), mHub->GetOpenSerialPorts().first());
    EXPECT_EQ(adapter->LineSettings().mBaudRate, HL300SerialDriver::AdapterBaudRate);

    QVector<QPair<QString, int>> choices;
    iface->GetProbeChoices(1, choices);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.first().second, 5001);
    choices.clear();
    iface->GetProbeChoices(4, choices);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.first().second, 21130);
}
