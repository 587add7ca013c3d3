#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/LogCapture.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <limits>

namespace {

const QString VoltageRunName = QStringLiteral("NimboVoltage 300-031");
const QString TemperatureRunName = QStringLiteral("NimboTemperature 300-025");
const QString DualRunName = QStringLiteral("DualVoltage 300-077");
const QString PortsRunName = QStringLiteral("Skerrit3 300-024");
constexpr int PortSensorId = 21977;

// The program's catalog with a two-channel wireless voltage sensor (1077) whose reading falls as its
// raw value rises, a sensor-bus sensor with a linear reading for the ports of 1024, the two motors
// of the control board's motor ports, and a counter (2086) whose cycle is the period of a 2079.
QByteArray CatalogWithTestDevices()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text = file.readAll();
    text.replace("</Interfaces>", R"(<Interface ID="1077" NameTag="DualVoltage" ListNameTag="DualVoltage">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="20977"/>
      <Channel ID="1" NameTag="WirelessChannel" SensorID="20977"/>
    </Interface>
  </Interfaces>)");
    text.replace("</Sensors>",
        R"xml(<Sensor ID="20977" Name="DualVoltage" Class="1" DefaultRate="20Hz" MaxRate="100000Hz" MinRate="86400s" SupportsTrigger="1" MaxBurstSamples="1000">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="-0.01,300" MeasType="Voltage" UnitType="V" Visible="1" SupportsTrigger="1"/>
    </Sensor>
    <Sensor ID="2501" Name="MotorA" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Turns" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2502" Name="MotorB" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Turns" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="21977" Name="PortProbe" Class="1" DefaultRate="100Hz" MaxRate="1000Hz" MinRate="3600s" SupportsTrigger="1" MaxBurstSamples="1000">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="0.01,0" MeasType="Voltage" UnitType="V" Visible="1" SupportsTrigger="1"/>
      <SupportedCmd ID="65"/>
    </Sensor>
    <Sensor ID="21978" Name="RangedProbe" Class="1" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s" SupportsRange="1">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
      <SupportedCmd ID="65"/>
    </Sensor>
    <Sensor ID="2086" Name="IntervalCounter" Class="1" DefaultRate="8Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Counts" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="CycleCounts" Equation="gmIntervalCount([0])" MeasType="Count" UnitType="counts" Visible="1"/>
    </Sensor>
    <Sensor ID="243" Name="TwoSlotProbe" Class="1" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s" SupportsRange="1" NumInputs="2">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>)xml");
    return text;
}

class WirelessSampling;

struct SamplingCase
{
    const char* mName;
    std::function<QString(WirelessSampling&)> mRun;
    const char* mExpected;
};

class WirelessSampling : public WirelessInterface, public ::testing::WithParamInterface<SamplingCase>
{
public:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        QByteArray catalog = CatalogWithTestDevices();
        QBuffer buffer(&catalog);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        SetBLEModelNames({ { QStringLiteral("Skerrit3"), 1024 }, { QStringLiteral("NimboTemperature"), 1025 },
            { QStringLiteral("NimboVoltage"), 1031 }, { QStringLiteral("DualVoltage"), 1077 },
            { QStringLiteral("NimboActuvo"), 1057 }, { QStringLiteral("KobriCart"), 1029 } });
    }
    void TearDown() override
    {
        WirelessInterface::TearDown();
        ZDatasheetCatalog::Instance().Load();
    }

    OrvikTriggerState& Trigger() { return *LiveTriggerState(); }

    // The command texts of the sensor that start with the prefix.
    static QString Sent(const SimulatedWirelessSensor& sensor, const QString& prefix)
    {
        return CommandsOf(sensor, { prefix }).join(QLatin1Char(','));
    }
    // The mode field of the last SET_TRIGGER_MODE the sensor received; -1 when none.
    static int LastTriggerMode(const SimulatedWirelessSensor& sensor)
    {
        int mode = -1;
        for (const SimulatedWirelessSensor::Command& command : sensor.Commands()) {
            if (command.mCode == OrvikBLEProtocol::SET_TRIGGER_MODE && command.mPayload.size() >= 2)
                mode = qFromLittleEndian<quint16>(command.mPayload.constData());
        }
        return mode;
    }
    // The dual sensor's interface with the trigger on channel 0's reading under the condition.
    int TriggerModeFor(int condition)
    {
        SimulatedWirelessSensor& device = AddSensor(DualRunName, 2);
        BLEInterface* iface = Connect(1077, DualRunName);
        OrvikSensor* sensor = SensorOn(iface, 0);
        sensor->SetSamplePeriods(0.001);
        OrvikTriggerState& trigger = Trigger();
        trigger.mTriggerMeasurement = sensor->FindMeasurementById(1);
        trigger.mTriggerCondition = condition;
        trigger.mTriggerLevel = 100.0;
        trigger.mPreTriggerTime = 0.01;
        trigger.mPostTriggerTime = 0.1;
        const bool prepared = iface->PrepareSampling();
        trigger.mTriggerMeasurement = nullptr;
        return prepared ? LastTriggerMode(device) : -2;
    }
};

TEST_P(WirelessSampling, EdgeCase)
{
    EXPECT_EQ(GetParam().mRun(*this), QString::fromUtf8(GetParam().mExpected));
}

const SamplingCase SamplingCases[] = {
    { "TwoMinutesOnASensorSlowerThanAnHourGoAsTenSecondsDecimated",
        [](WirelessSampling& f) {
            SimulatedWirelessSensor& device = f.AddSensor(DualRunName, 2);
            BLEInterface* iface = f.Connect(1077, DualRunName);
            f.SensorOn(iface, 0)->SetSamplePeriods(120.0);
            f.SensorOn(iface, 1)->SetUserTurnedOn(false);
            const bool prepared = iface->PrepareSampling();
            return QStringLiteral("%1 %2 decimation=%3")
                .arg(prepared)
                .arg(WirelessSampling::Sent(device, QStringLiteral("SET_SAMPLE_PERIOD ch0")))
                .arg(f.SensorOn(iface, 0)->GetDecimation());
        },
        "1 SET_SAMPLE_PERIOD ch0 10000000us size=2 decimation=12" },
    { "TwoMinutesOnASensorOfAnHourAtMostGoAsTheyAre",
        [](WirelessSampling& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageRunName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageRunName);
            f.SensorOn(iface, 0)->SetSamplePeriods(120.0);
            const bool prepared = iface->PrepareSampling();
            return QStringLiteral("%1 %2 decimation=%3")
                .arg(prepared)
                .arg(WirelessSampling::Sent(device, QStringLiteral("SET_SAMPLE_PERIOD")))
                .arg(f.SensorOn(iface, 0)->GetDecimation());
        },
        "1 SET_SAMPLE_PERIOD ch0 120000000us size=2 decimation=0" },
    { "TheFastestTableRoundsUpAndEndsAtATenthOfASecond",
        [](WirelessSampling& f) {
            f.AddSensor(PortsRunName, 2).SetSensorId(0, PortSensorId);
            BLEInterface* iface = f.Connect(1024, PortsRunName);
            f.PollConnections();
            OrvikSensor* sensor = f.SensorOn(iface, 0);
            if (!sensor)
                return QStringLiteral("no sensor");
            return QStringLiteral("%1 %2 %3")
                .arg(iface->CoerceSampleRate(sensor, 0.0021, true))
                .arg(iface->CoerceSampleRate(sensor, 0.15, true))
                .arg(iface->CoerceSampleRate(sensor, 0.0021, false));
        },
        "0.0025 0.1 0.002" },
    { "TheDualSensorRunsTwentyMicrosecondsWhenBothChannelsAreInUse",
        [](WirelessSampling& f) {
            f.AddSensor(DualRunName, 2);
            BLEInterface* iface = f.Connect(1077, DualRunName);
            OrvikSensor* sensor = f.SensorOn(iface, 0);
            const double both = iface->CoerceSampleRate(sensor, 0.000012, true);
            f.SensorOn(iface, 1)->SetUserTurnedOn(false);
            return QStringLiteral("%1 %2 %3")
                .arg(both)
                .arg(iface->CoerceSampleRate(sensor, 0.000012, true))
                .arg(iface->CoerceSampleRate(sensor, 0.000008, true));
        },
        "2e-05 1.2e-05 1e-05" },
    { "ANegativeScaleSwapsRisingAndFalling",
        [](WirelessSampling& f) {
            const int rising = f.TriggerModeFor(OrvikTriggerState::RisingCondition);
            return QStringLiteral("rising=%1").arg(rising);
        },
        "rising=3" },
    { "ANegativeScaleSwapsFallingAndRising",
        [](WirelessSampling& f) {
            return QStringLiteral("falling=%1").arg(f.TriggerModeFor(OrvikTriggerState::FallingCondition));
        },
        "falling=2" },
    { "OverTheRadioWithoutASyncBaseTheStartIsNow",
        [](WirelessSampling& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageRunName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageRunName, false);
            iface->PrepareSampling();
            iface->StartSampling(300);
            return WirelessSampling::Sent(device, QStringLiteral("START_SAMPLING"));
        },
        "START_SAMPLING 0xfffe" },
    { "WithASyncBaseTheStartAddsTheBaseAndTheDelayInElevenBits",
        [](WirelessSampling& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageRunName, 1);
            device.SetSyncBase(0x700);
            BLEInterface* iface = f.Connect(1031, VoltageRunName);
            iface->StartTimeSync();
            f.SettleDevices();
            f.SensorOn(iface, 0)->SetStartTimeOffset(0.010);
            iface->PrepareSampling();
            iface->StartSampling(300);
            return QStringLiteral("base=%1 %2 pending=%3")
                .arg(iface->GetSyncBase())
                .arg(WirelessSampling::Sent(device, QStringLiteral("START_SAMPLING")))
                .arg(iface->IsSyncPending());
        },
        "base=1792 START_SAMPLING 0x0036 pending=0" },
    { "AZeroPeriodIsRefusedWithALogLine",
        [](WirelessSampling& f) {
            LogCapture log;
            SimulatedWirelessSensor& device = f.AddSensor(VoltageRunName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageRunName);
            f.SensorOn(iface, 0)->SetSamplePeriods(0.0);
            const bool prepared = iface->PrepareSampling();
            return QStringLiteral("%1 sent=%2 logged=%3")
                .arg(prepared)
                .arg(WirelessSampling::Sent(device, QStringLiteral("SET_SAMPLE_PERIOD")))
                .arg(log.Count(QStringLiteral("out of range")));
        },
        "0 sent= logged=1" },
    { "APeriodThatIsNoNumberIsRefused",
        [](WirelessSampling& f) {
            f.AddSensor(VoltageRunName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageRunName);
            f.SensorOn(iface, 0)->SetSamplePeriods(std::numeric_limits<double>::quiet_NaN());
            return QStringLiteral("%1").arg(iface->PrepareSampling());
        },
        "0" },
    { "ATriggerLevelBeyondTheRawRangeIsRefused",
        [](WirelessSampling& f) {
            LogCapture log;
            f.AddSensor(DualRunName, 2);
            BLEInterface* iface = f.Connect(1077, DualRunName);
            OrvikSensor* sensor = f.SensorOn(iface, 0);
            OrvikTriggerState& trigger = f.Trigger();
            trigger.mTriggerMeasurement = sensor->FindMeasurementById(1);
            trigger.mTriggerCondition = OrvikTriggerState::RisingCondition;
            trigger.mTriggerLevel = 1.0e9;
            const bool prepared = iface->PrepareSampling();
            trigger.mTriggerMeasurement = nullptr;
            return QStringLiteral("%1 logged=%2 armed=%3")
                .arg(prepared)
                .arg(log.Count(QStringLiteral("Failed to set up hardware trigger")))
                .arg(trigger.mDeviceTriggered);
        },
        "0 logged=1 armed=0" },
};

INSTANTIATE_TEST_SUITE_P(BLEInterface, WirelessSampling, ::testing::ValuesIn(SamplingCases),
    [](const ::testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.mName); });

// The sensor-bus port of the 1024 with the port probe, its trigger on the probe's reading.
class WirelessPortTrigger : public WirelessSampling
{
protected:
    struct Transfer
    {
        QByteArray mWritten;
        int mReadCount = 0;
    };

    BLEInterface* ArmedPort(SimulatedWirelessSensor& device)
    {
        device.SetSensorId(0, PortSensorId);
        device.SetSpiResponder([this](int, const QByteArray& written, int readCount) {
            std::lock_guard<std::mutex> lock(mTransfersMutex);
            mTransfers.append({ written, readCount });
            return Reply(written, readCount);
        });
        // Without a synchronised clock the device starts at once.
        BLEInterface* iface = Connect(1024, PortsRunName, false);
        if (!iface)
            return nullptr;
        SettleDevices();
        iface->PollForConnections();
        OrvikSensor* sensor = iface ? SensorOn(iface, 0) : nullptr;
        if (!sensor)
            return nullptr;
        sensor->SetSamplePeriods(0.01);
        OrvikTriggerState& trigger = Trigger();
        trigger.mTriggerMeasurement = sensor->FindMeasurementById(1);
        trigger.mTriggerCondition = 1;
        trigger.mTriggerLevel = 12.0;
        trigger.mPreTriggerTime = 0.5;
        trigger.mPostTriggerTime = 1.5;
        trigger.mStopAfterCapture = true;
        return iface;
    }
    virtual QByteArray Reply(const QByteArray& written, int readCount)
    {
        return QByteArray(readCount, '\0') + written.left(0);
    }
    QVector<Transfer> Transfers()
    {
        std::lock_guard<std::mutex> lock(mTransfersMutex);
        return mTransfers;
    }

    std::mutex mTransfersMutex;
    QVector<Transfer> mTransfers;
};

TEST_F(WirelessPortTrigger, TheTriggerBlockOfAPortMatchesTheFixture)
{
    SimulatedWirelessSensor& device = AddSensor(PortsRunName, 2);
    BLEInterface* iface = ArmedPort(device);
    ASSERT_NE(iface, nullptr);
    device.ClearCommands();
    mTransfers.clear();
    ASSERT_TRUE(iface->PrepareSampling());
    EXPECT_TRUE(Trigger().mDeviceTriggered);
    Trigger().mTriggerMeasurement = nullptr;

    QFile file(
        qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/sensor-bus-trigger-blocks.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QByteArray expected;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("1200 50 150 0 1 :")) {
            expected = QByteArray::fromHex(line.mid(line.indexOf(':') + 1).replace(' ', ""));
            break;
        }
    }
    ASSERT_EQ(expected.size(), SensorBusTrigger::BlockBytes);
    QVector<QByteArray> written;
    for (const Transfer& transfer : Transfers())
        written << transfer.mWritten;
    // The rate command, then command 10 and the block.
    const int arm = written.indexOf(QByteArray(1, char(10)));
    ASSERT_GE(arm, 0);
    ASSERT_LT(arm + 1, written.size());
    EXPECT_EQ(written[arm + 1].toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(Sent(device, QStringLiteral("SET_SAMPLE_PERIOD ch0"))
                    .contains(QStringLiteral("1000us size=1 flag=1")));
}

// A device that sends 200 bytes of capture for the 400 asked for, and whose reply claims 65535.
class OverclaimingPort : public WirelessPortTrigger
{
protected:
    QByteArray Reply(const QByteArray& written, int readCount) override
    {
        QByteArray reply(readCount, '\0');
        if (written.startsWith(char(11)) && readCount >= 10)
            qToLittleEndian<qint32>(300, reply.data() + 6);
        if (written.startsWith(char(12)) && readCount >= 4) {
            for (int frame = 0; frame < 2; ++frame) {
                QByteArray data(100, char(0x10 + frame));
                data.prepend(char(frame)).prepend(char(0)).prepend(char(OrvikBLEProtocol::DataFrame));
                mDevice->SendFrame(data);
            }
            qToLittleEndian<quint16>(0xFFFF, reply.data() + 2);
        }
        return reply;
    }

    SimulatedWirelessSensor* mDevice = nullptr;
};

TEST_F(OverclaimingPort, ACaptureReplyClaimingMoreThanHeldDecodesOnlyWhatArrived)
{
    SimulatedWirelessSensor& device = AddSensor(PortsRunName, 2);
    mDevice = &device;
    device.SetSignal(0, [](qint64 index) { return index; });
    BLEInterface* iface = ArmedPort(device);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    OrvikSensor* sensor = SensorOn(iface, 0);
    ASSERT_TRUE(Trigger().mDeviceTriggered);
    Run(200);
    mHub->StopSampling(false, false);

    EXPECT_TRUE(Trigger().mTriggerFound);
    EXPECT_DOUBLE_EQ(Trigger().mTriggerTime, 0.01 * (300 - 150));
    // The capture starts at the trigger index less the window and holds the 100 samples that came.
    EXPECT_EQ(sensor->GetSampleCount(), (300 - 200) + 100);
    Trigger().mTriggerMeasurement = nullptr;
}

class ControlBoardMotors : public WirelessSampling
{
};

TEST_F(ControlBoardMotors, AMotorPutOnTheOtherMotorPortTakesOnTheUsesOfTheFirst)
{
    const QString name = QStringLiteral("NimboActuvo 300-057");
    SimulatedWirelessSensor& device = AddSensor(name, 3);
    device.SetSensorId(0, 2501);
    BLEInterface* iface = Connect(1057, name, false);
    ASSERT_NE(iface, nullptr);
    SettleDevices();
    iface->PollForConnections();
    OrvikSensor* first = SensorOn(iface, 0);
    ASSERT_NE(first, nullptr);
    first->AddUse();
    first->AddUse();
    device.SetSensorId(1, 2502);
    SettleDevices();
    iface->PollForConnections();
    OrvikSensor* second = SensorOn(iface, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSensorID(), 2502);
    EXPECT_EQ(second->GetUseCount(), first->GetUseCount());
    EXPECT_EQ(iface->ExpectedSensorId(1), 2502);
}

} // namespace

namespace {

// The set-up steps of a run, each as the command the simulated sensor received, in order.
class WirelessRunSetup : public WirelessSampling
{
protected:
    BLEInterface* PortWith(SimulatedWirelessSensor& device, int sensorId)
    {
        device.SetSensorId(0, sensorId);
        BLEInterface* iface = Connect(1024, PortsRunName, false);
        if (!iface)
            return nullptr;
        SettleDevices();
        iface->PollForConnections();
        return SensorOn(iface, 0) ? iface : nullptr;
    }
    static QStringList ChannelCommands(const SimulatedWirelessSensor& device, int channel)
    {
        QStringList texts;
        for (const SimulatedWirelessSensor::Command& command : device.Commands()) {
            if (command.mTarget == channel + 1)
                texts << command.Text();
        }
        return texts;
    }
};

TEST_F(WirelessRunSetup, APortSensorGetsItsStartPrimingRateAndRangeInOrder)
{
    SimulatedWirelessSensor& device = AddSensor(PortsRunName, 2);
    BLEInterface* iface = PortWith(device, 21978);
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensor = SensorOn(iface, 0);
    sensor->SetSamplePeriods(0.01);
    sensor->SetGain(2);
    const struct
    {
        const char* mName;
        bool mFlush;
        bool mStart;
        QStringList mExpected;
    } cases[] = {
        { "start flag and priming", true, true,
            { "XFER_SPI ch0 00 41 05 00 00 00", "SET_SAMPLE_SIZE ch0 02 00",
                "SET_SAMPLE_PERIOD ch0 10000us size=2", "XFER_SPI ch0 02 21",
                "XFER_SPI ch0 00 41 64 00 00 00", "XFER_SPI ch0 00 09 02" } },
        // Priming needs the start flag too.
        { "priming alone", true, false,
            { "SET_SAMPLE_SIZE ch0 02 00", "SET_SAMPLE_PERIOD ch0 10000us size=2",
                "XFER_SPI ch0 00 41 64 00 00 00", "XFER_SPI ch0 00 09 02" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        sensor->SetRunSetup(testCase.mFlush, false, testCase.mStart);
        device.ClearCommands();
        ASSERT_TRUE(iface->PrepareSampling());
        EXPECT_EQ(ChannelCommands(device, 0), testCase.mExpected);
    }
}

TEST_F(WirelessRunSetup, ATwoSlotSensorGetsEachRangeWithItsSlot)
{
    SimulatedWirelessSensor& device = AddSensor(PortsRunName, 2);
    BLEInterface* iface = PortWith(device, 243);
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensor = SensorOn(iface, 0);
    sensor->SetGain(1);
    sensor->SetGain2(3);
    device.ClearCommands();
    ASSERT_TRUE(iface->PrepareSampling());
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("XFER_SPI ch0 00 09") }),
        (QStringList { "XFER_SPI ch0 00 09 01 00", "XFER_SPI ch0 00 09 03 01" }));
}

TEST_F(WirelessRunSetup, TheCartSendsItsStartFlagAndTheAccessoryUnit)
{
    const QString name = QStringLiteral("KobriCart 300-029");
    SimulatedWirelessSensor& device = AddSensor(name, 2);
    device.SetAccessoryId(2);
    BLEInterface* iface = Connect(1029, name);
    ASSERT_NE(iface, nullptr);
    device.SetAccessoryPortOn(true);
    SettleDevices();
    iface->PollForConnections();
    EXPECT_EQ(iface->GetAccessoryType(), 2);
    OrvikSensor* sensor = SensorOn(iface, 0);
    ASSERT_NE(sensor, nullptr);
    sensor->SetRunSetup(false, false, true);
    const struct
    {
        int mMode;
        double mValue;
        const char* mUnit;
    } cases[] = {
        { 1, 2.5, "CUSTOM_CMD 02 82 19 00" },
        { 2, 1.25, "CUSTOM_CMD 02 83 e2 04" },
        { 0, 7.0, "CUSTOM_CMD 02 00 00 00" },
        // Only the low 16 bits of a value too large for them travel.
        { 2, 70.0, "CUSTOM_CMD 02 83 70 11" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mUnit);
        iface->SetAccessoryUnitMode(testCase.mMode, testCase.mValue);
        device.ClearCommands();
        ASSERT_TRUE(iface->PrepareSampling());
        EXPECT_EQ(CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }),
            (QStringList { "CUSTOM_CMD 01 01", testCase.mUnit }));
    }
    // Without an accessory that takes a unit, none is sent.
    device.SetAccessoryPortOn(false);
    SettleDevices();
    iface->PollForConnections();
    device.ClearCommands();
    ASSERT_TRUE(iface->PrepareSampling());
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }), (QStringList { "CUSTOM_CMD 01 01" }));
}

TEST_F(WirelessRunSetup, ATimingAdapterRunsAtThePeriodOfTheTimerOnItsFirstPort)
{
    SimulatedWirelessSensor& device = AddSensor(PortsRunName, 2);
    BLEInterface* iface = PortWith(device, 1129);
    ASSERT_NE(iface, nullptr);
    OrvikSensor* adapter = SensorOn(iface, 0);
    TolvaneDigitalInterface* adapters = Hub().FindTolvaneDigitalInterface();
    ASSERT_NE(adapters, nullptr);
    adapter->SetSamplePeriods(0.01);
    const struct
    {
        int mSensorId;
        int mPort;
        const char* mPeriod;
    } cases[] = {
        { 1130, 0, "50000us" },
        { 1131, 0, "50000us" },
        { 21131, 0, "50000us" },
        // Only the first port's timer sets the adapter's mode, and only a timer does.
        { 1130, 1, "10000us" },
        { 22136, 0, "10000us" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mSensorId);
        OrvikInterfaceChannel* port = adapters->GetPortChannel(adapter, testCase.mPort);
        ASSERT_NE(port, nullptr);
        OrvikSensor* timer = adapters->AddSensorToChannel(port, testCase.mSensorId, false);
        ASSERT_NE(timer, nullptr);
        timer->SetSamplePeriods(0.05);
        timer->SetRunSetup(false, false, true);
        device.ClearCommands();
        ASSERT_TRUE(iface->PrepareSampling());
        const QString periods = Sent(device, QStringLiteral("SET_SAMPLE_PERIOD ch0"));
        EXPECT_TRUE(periods.startsWith(QStringLiteral("SET_SAMPLE_PERIOD ch0 %1 ").arg(testCase.mPeriod)))
            << periods.toStdString();
        // The timers have no rate register: their start sends nothing.
        EXPECT_EQ(Sent(device, QStringLiteral("XFER_SPI ch0 00 41")), QString());
        ASSERT_TRUE(adapters->RemoveSensor(port, false, false, nullptr));
    }
}

TEST_F(WirelessRunSetup, TheCounterOnChannelOneCountsInCyclesOfTheOtherSensorsPeriod)
{
    SimulatedWirelessSensor& device = AddSensor(PortsRunName, 2);
    device.SetSensorId(1, 2086);
    BLEInterface* iface = PortWith(device, 2079);
    ASSERT_NE(iface, nullptr);
    SettleDevices();
    iface->PollForConnections();
    OrvikSensor* source = SensorOn(iface, 0);
    OrvikSensor* counter = SensorOn(iface, 1);
    ASSERT_TRUE(source && counter);
    ASSERT_EQ(counter->GetSensorID(), 2086);
    source->SetSamplePeriods(0.375);
    counter->SetSamplePeriods(0.125);
    const struct
    {
        const char* mName;
        bool mSourceOn;
        QVector<double> mExpected;
    } cases[] = {
        // A source out of the run hands nothing on: the counter counts on.
        { "source off", false, { 1, 2, 3, 4, 5, 6 } },
        { "source on", true, { 1, 2, 3, 1, 2, 3 } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        source->SetUserTurnedOn(testCase.mSourceOn);
        ASSERT_TRUE(iface->PrepareSampling());
        QVector<double> values;
        const quint8 one[] = { 1, 0 };
        for (int sample = 0; sample < testCase.mExpected.size(); ++sample) {
            counter->DeliverRawSamples(one, int(sizeof one), false);
            values << counter->FindMeasurementById(1)->GetMacro()->GetValue();
        }
        EXPECT_EQ(values, testCase.mExpected);
    }
}

} // namespace
