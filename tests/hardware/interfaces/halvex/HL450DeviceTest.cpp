#include "hardware/interfaces/halvex/HL450Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/halvex/HL450Driver.h"
#include "hardware/transports/halvex/HL450USBDriver.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HL450HubFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/SimulatedUsbHL450.h"
#include "tests/support/serial/SimulatedHL450.h"

#include <gtest/gtest.h>

namespace {

class HL450Device : public HL450HubFixture
{
protected:
    // The hub makes the interface from the device on the bus.
    HL450Interface* Arrive()
    {
        mBus.Plug(mDevice);
        mHub->PollForConnections();
        if (mHub->GetInterfaces().size() != 1)
            return nullptr;
        return dynamic_cast<HL450Interface*>(mHub->GetInterfaces().first());
    }
    OrvikSensor* Place(HL450Interface& iface, int channel, int sensorId)
    {
        return iface.AddSensorToChannel(iface.GetOrvikChannels()[channel], sensorId, false);
    }
    static OrvikOutput* OutputOf(HL450Interface& iface)
    {
        return iface.GetOrvikChannels()[HL450Interface::OutputChannel]->GetOrvikOutput();
    }

    std::shared_ptr<SimulatedUsbHL450> mDevice = std::make_shared<SimulatedUsbHL450>(Maker());
};

} // namespace

// Product 257 on the bus becomes an HL450 on its USB device; a run goes through the same block and
// records as on a serial port. Unplugged, the interface stays listed without the device.
TEST_F(HL450Device, AnHL450OnUsbRunsAndStaysListedWhenUnplugged)
{
    HL450Interface* iface = Arrive();
    ASSERT_TRUE(iface);
    ASSERT_TRUE(iface->GetUsbDriver());
    EXPECT_EQ(iface->GetUsbDriver()->GetProductId(), HL450USBDriver::Product);
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_FALSE(iface->GetSerialDriver());
    EXPECT_TRUE(iface->Connect(QString())) << "the identity answers over USB";

    OrvikSensor* sensor = Place(*iface, 0, 5001);
    ASSERT_TRUE(sensor);
    sensor->SetUserTurnedOn(true);
    sensor->SetSamplePeriod(0.01);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> values;
    run.Follow(sensor->FindMeasurementById(0), &times, &values);
    mDevice->ClearRequests();
    mHub->StartTimers();
    ASSERT_EQ(mHub->StartSampling(false), 0);
    mDevice->Stream(SimulatedHL450::FrameRecord({ 4096 }) + SimulatedHL450::FrameRecord({ -3277 }));
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        return values.size() >= 2;
    }));
    mHub->StopSampling(false, false);
    mHub->StopTimers();
    EXPECT_EQ(values, QVector<double>({ 4096 / 3276.8, -3277 / 3276.8 }));
    EXPECT_EQ(times, QVector<double>({ 0.0, 0.01 }));
    EXPECT_TRUE(run.mErrors.isEmpty());
    const QStringList commands = mDevice->Commands();
    ASSERT_GE(commands.size(), 3);
    EXPECT_EQ(commands[0], "800a " + iface->LastConfiguration().toHex());
    EXPECT_EQ(commands[1], "2");
    EXPECT_EQ(commands.last(), "5");

    mBus.Unplug(mDevice);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    EXPECT_FALSE(iface->GetUsbDriver());
    EXPECT_FALSE(iface->PrepareSampling()) << "no driver";
}

// The output's operations as commands: value first, then frequency and waveform unless DC; off when
// disabled; the amplitude halved while the dual-range sensor is on an analog channel.
TEST_F(HL450Device, OutputOperationsSendTheirCommands)
{
    HL450Interface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikOutput* output = OutputOf(*iface);
    ASSERT_TRUE(output);
    EXPECT_EQ(iface->GetOutputs().size(), 1);
    output->SetWaveType(1);
    output->SetFrequency(100.0);
    output->SetDCVoltage(2.5);

    struct Case
    {
        const char* name;
        bool enabled;
        int waveType;
        bool dualRange;
        QStringList commands;
    };
    const Case cases[] = {
        { "sine", true, 1, false, { "e 07ff", "d 000186a0", "f 00" } },
        { "square", true, 3, false, { "e 07ff", "d 000186a0", "f 02" } },
        { "dc", true, 9, false, { "11 c001" } },
        { "off", false, 1, false, { "10" } },
        { "halved", true, 1, true, { "e 03ff", "d 000186a0", "f 00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvikSensor* dual = c.dualRange ? Place(*iface, 1, HL450Interface::DualRangeSensorId) : nullptr;
        output->SetEnabled(c.enabled);
        output->SetWaveType(c.waveType);
        mDevice->ClearRequests();
        EXPECT_TRUE(iface->ApplyOutputState(output));
        EXPECT_EQ(mDevice->Commands(), c.commands);
        if (dual)
            iface->RemoveSensor(dual->GetChannels().first(), false, false, nullptr);
    }

    output->SetEnabled(true);
    output->SetWaveType(2);
    mDevice->ClearRequests();
    EXPECT_TRUE(iface->UpdateOutputFrequency(output));
    EXPECT_EQ(mDevice->Commands(), QStringList({ "d 000186a0", "f 01" }));
    output->SetEnabled(false);
    mDevice->ClearRequests();
    EXPECT_FALSE(iface->UpdateOutputDcVoltage(output)) << "a disabled output";
    EXPECT_FALSE(iface->UpdateOutputWaveType(nullptr));
    EXPECT_TRUE(mDevice->Commands().isEmpty());

    double value = -1.0;
    EXPECT_TRUE(iface->ReadOutputValue(output, 0, &value));
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(iface->ReadOutputValue(output, 1, &value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(iface->ReadOutputValue(output, 2, &value));
}

// The dual-range sensor widens the output's voltage limit to 10 V while it is placed.
TEST_F(HL450Device, TheDualRangeSensorWidensTheOutputsVoltageLimit)
{
    HL450Interface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikOutput* output = OutputOf(*iface);
    ASSERT_TRUE(output);
    const auto maximum = [output] {
        double low = 0.0;
        double high = 0.0;
        int exponent = 0;
        int digits = 0;
        output->GetParameterRange(OrvikOutput::VoltageLimitParameter, low, high, exponent, digits);
        return high;
    };
    EXPECT_EQ(maximum(), 5.0);
    OrvikSensor* other = Place(*iface, 0, 5001);
    EXPECT_EQ(maximum(), 5.0);
    OrvikSensor* dual = Place(*iface, 2, HL450Interface::DualRangeSensorId);
    ASSERT_TRUE(other && dual);
    EXPECT_EQ(maximum(), 10.0);
    iface->RemoveSensor(dual->GetChannels().first(), false, false, nullptr);
    EXPECT_EQ(maximum(), 5.0);
}

// A single reading: a one-channel block, the one-shot command and its reply decoded by the sensor.
TEST_F(HL450Device, SingleReadingsSendAOneChannelBlock)
{
    HL450Interface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikSensor* analog = Place(*iface, 1, 5001);
    OrvikSensor* timer = Place(*iface, 6, HL450Interface::TimerSensorId);
    OrvikSensor* last = Place(*iface, 4, 5001);
    ASSERT_TRUE(analog && timer && last);
    analog->SetGain(1);

    mDevice->SetReadOnceReply(QByteArray::fromHex("10 1000 0000"));
    mDevice->ClearRequests();
    EXPECT_DOUBLE_EQ(iface->ReadSingleSample(analog->FindMeasurementById(0)), 4096 / 3276.8);
    const QByteArray analogBlock = mDevice->LastData(HL450Driver::ConfigureCommand);
    ASSERT_EQ(analogBlock.size(), 32);
    EXPECT_EQ(analogBlock.left(16).toHex(), "00010104000000002710000000010000");
    EXPECT_TRUE(SimulatedHL450::ChecksumHolds(analogBlock));
    EXPECT_EQ(mDevice->Commands().last(), "2008");

    mDevice->SetReadOnceReply(QByteArray::fromHex("51 0064 00000000"));
    mDevice->ClearRequests();
    iface->ReadSingleSample(timer->FindMeasurementById(0));
    const QByteArray timerBlock = mDevice->LastData(HL450Driver::ConfigureCommand);
    ASSERT_EQ(timerBlock.size(), 32);
    EXPECT_EQ(timerBlock.mid(4, 12).toHex(),
        "00020000006400000000"
        "2710");

    mDevice->ClearRequests();
    EXPECT_EQ(iface->ReadSingleSample(last->FindMeasurementById(0)), 0.0);
    EXPECT_TRUE(mDevice->Commands().isEmpty()) << "channel 4 alone has no single reading";
    mDevice->SetReadOnceReply(QByteArray::fromHex("ff"));
    EXPECT_EQ(iface->ReadSingleSample(analog->FindMeasurementById(0)), 0.0) << "an unknown reply";
}

// What each channel offers and which sensors sample together.
TEST_F(HL450Device, ChannelChoicesAndRelatedSensors)
{
    HL450Interface* iface = Arrive();
    ASSERT_TRUE(iface);
    const auto choices = [iface](int channel) {
        QVector<QPair<QString, int>> found;
        iface->GetProbeChoices(channel, found);
        QVector<int> ids;
        for (const auto& choice : qAsConst(found))
            ids.append(choice.second);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(choices(0), QVector<int>({ 5001, 20129 }));
    EXPECT_EQ(choices(4), QVector<int>({ 5001, 20129 }));
    EXPECT_EQ(choices(3), QVector<int>({ 20302 }));
    EXPECT_EQ(choices(8), QVector<int>({ 21130 }));
    EXPECT_TRUE(choices(9).isEmpty());

    OrvikSensor* analog = Place(*iface, 0, 5001);
    OrvikSensor* other = Place(*iface, 1, 5002);
    OrvikSensor* paired = Place(*iface, 3, HL450Interface::PairedSensorId);
    OrvikSensor* firstTimer = Place(*iface, 5, HL450Interface::TimerSensorId);
    OrvikSensor* secondTimer = Place(*iface, 7, HL450Interface::TimerSensorId);
    ASSERT_TRUE(analog && other && paired && firstTimer && secondTimer);
    EXPECT_EQ(iface->GetRelatedSensors(analog), QVector<Korvel::ISensor*>({ paired }));
    EXPECT_TRUE(iface->GetRelatedSensors(other).isEmpty()) << "a sensor of no analog group";
    EXPECT_EQ(iface->GetRelatedSensors(firstTimer), QVector<Korvel::ISensor*>({ secondTimer }));
    EXPECT_EQ(iface->GetRelatedSensors(secondTimer), QVector<Korvel::ISensor*>({ firstTimer }));
}
