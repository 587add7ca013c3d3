#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/WirelessSensorFixture.h"
#include "tests/support/LogCapture.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using DriverCommandsTest = WirelessSensorFixture;

TEST_F(DriverCommandsTest, ConnectsThroughTheScannerWithNotificationsAndALargerPacket)
{
    mSensor->SetGrantedPacketSize(64);
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(Device().IsInUse());
    EXPECT_TRUE(Device().AreNotificationsOn(OrvikBLEProtocol::NotifyCharacteristicId));
    EXPECT_EQ(mDriver->GetPacketSize(), 64);
    EXPECT_EQ(mDriver->GetDeviceId(), VoltageType);
    EXPECT_EQ(mDriver->GetDeviceIdentifier(), Name());
    EXPECT_EQ(mDriver->GetUsbContext(), nullptr);
    EXPECT_EQ(mSensor->CommandTexts(), QStringList { "NEGOTIATE_PACKET_SIZE f4 00" });

    mDriver.reset();
    EXPECT_FALSE(Device().IsInUse());
    EXPECT_FALSE(Device().HasEventSink());
}

TEST_F(DriverCommandsTest, AnUnknownAddressOrAFailedConnectionGivesFalse)
{
    LogCapture log;
    EXPECT_FALSE(mDriver->ConnectToAddress("NimboVoltage 999-999"));
    EXPECT_TRUE(log.Contains("no scanner knows the device"));

    Device().SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Fail);
    EXPECT_FALSE(Connect());
    EXPECT_EQ(mDriver->GetDevice(), nullptr);
    EXPECT_FALSE(Device().IsInUse());
    EXPECT_FALSE(mDriver->DisconnectDevice());
}

TEST_F(DriverCommandsTest, TheDongleScannerIsAskedWhenTheBridgeDoesNotKnowTheDevice)
{
    SimulatedBLEScanner bridge;
    OrvikBLEDriver::SetScanners([&] { return static_cast<ZBLEScanner*>(&bridge); },
        [this] { return static_cast<ZBLEScanner*>(&mScanner); });
    ASSERT_TRUE(Connect());
    EXPECT_EQ(mDriver->GetDevice(), &Device());
    OrvikBLEDriver::ConnectionInfo info;
    ASSERT_TRUE(mDriver->GetConnectionInfo(info));
    EXPECT_TRUE(info.mConnectedOverBle);
    EXPECT_EQ(info.mConnectionIntervalMs, 30);
    mDriver.reset();
}

// Each operation against the sensor: what it sent and what it made of the answer.
TEST_F(DriverCommandsTest, OperationsSendTheirCommandsAndReadTheAnswers)
{
    mSensor->SetGrantedPacketSize(64);
    mSensor->SetFirmware(2, 7, "2.07 beta");
    mSensor->SetLogStatus(true, 0x012345, 64, true);
    mSensor->SetNvr(10, QByteArray("\x02\x09", 2));
    // Record 287 shares its low byte with the new-data flag, record 31.
    mSensor->SetNvr(287, QByteArray("\x06", 1));
    mSensor->SetAnswer(OrvikBLEProtocol::SET_ACCESSORY_PORT, QByteArray(1, char(0x85)));
    mSensor->SetAnswer(OrvikBLEProtocol::XFER_ACCESSORY_CMD, QByteArray("\xA5\x03\x00\x00", 4));
    ASSERT_TRUE(Connect());
    mSensor->ClearCommands();

    struct Case
    {
        const char* mName;
        std::function<QString()> mRun;
        QString mResult;
        QStringList mSent;
    };
    const std::vector<Case> cases {
        { "device name", [&] { return mDriver->ReadDeviceName(); }, Name(), { "READ_DEVICE_NAME 00" } },
        { "firmware",
            [&] {
                int major = 0;
                int minor = 0;
                QString text;
                const bool ok = mDriver->GetFirmwareVersion(major, minor, &text);
                return QStringLiteral("%1 %2.%3 %4").arg(ok).arg(major).arg(minor).arg(text);
            },
            "1 2.7 2.07 beta", { "GET_FIRMWARE_VERSION" } },
        { "log status",
            [&] {
                bool logging = false;
                bool newData = false;
                int length = 0;
                int memory = 0;
                const bool ok = mDriver->GetLogStatus(logging, newData, length, memory);
                return QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(ok)
                    .arg(logging)
                    .arg(newData)
                    .arg(length, 0, 16)
                    .arg(memory);
            },
            "1 1 1 12345 65536", { "READ_NVR 1f 00 01", "LOG_STATUS" } },
        { "nvr",
            [&] {
                quint8 bytes[4] = {};
                int length = 0;
                const bool ok = mDriver->ReadNVR(10, bytes, 4, length);
                return QStringLiteral("%1 %2 %3 %4").arg(ok).arg(length).arg(bytes[0]).arg(bytes[1]);
            },
            "1 2 2 9", { "READ_NVR 0a 00 04" } },
        { "nvr past 255",
            [&] {
                quint8 bytes[1] = {};
                int length = 0;
                const bool ok = mDriver->ReadNVR(287, bytes, 1, length);
                return QStringLiteral("%1 %2 %3").arg(ok).arg(length).arg(bytes[0]);
            },
            "1 1 6", { "READ_NVR 1f 01 01" } },
        { "nvr written",
            [&] {
                const quint8 bytes[2] = { 7, 8 };
                return QString::number(mDriver->WriteNVR(12, bytes, 2));
            },
            "1", { "WRITE_NVR 0c 00 07 08" } },
        { "accessory port", [&] { return QString::number(mDriver->SetAccessoryPort(0)); }, "133",
            { "SET_ACCESSORY_PORT 00" } },
        { "accessory command",
            [&] {
                quint8 frame[4] = { 0xA5, 0, 0, 0 };
                const bool ok = mDriver->SendAccessoryCommand(frame, 4);
                return QStringLiteral("%1 %2").arg(ok).arg(frame[1]);
            },
            "1 3", { "XFER_ACCESSORY_CMD a5 00 00 00" } },
        { "sample period", [&] { return QString::number(mDriver->SetSamplePeriod(0, 10000, 2, 0)); }, "1",
            { "SET_SAMPLE_PERIOD ch0 10000us size=2" } },
        { "trigger mode", [&] { return QString::number(mDriver->SetTriggerMode(1, 2, -5, 3, 4, 0)); }, "1",
            { "SET_TRIGGER_MODE ch1 02 00 fb ff 03 00 04 00 00" } },
        { "start now", [&] { return QString::number(mDriver->StartSampling(0xFFFE)); }, "1",
            { "START_SAMPLING 0xfffe" } },
        { "range", [&] { return QString::number(mDriver->SetRange(1, 3)); }, "1", { "SET_RANGE ch1 03" } },
        { "nop", [&] { return QString::number(mDriver->SendNop()); }, "1", { "NOP" } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mName);
        mSensor->ClearCommands();
        EXPECT_EQ(each.mRun(), each.mResult);
        EXPECT_EQ(mSensor->CommandTexts(), each.mSent);
    }
}

TEST_F(DriverCommandsTest, SensorIdsBatteryAndSynchronisationArriveAsEvents)
{
    mSensor->SetSensorId(1, 2002);
    mSensor->SetBattery(4012, 77, 3);
    mSensor->SetSyncBase(0x9AB);
    ASSERT_TRUE(Connect());

    // The ids are there when the request returns.
    ASSERT_TRUE(mDriver->RequestSensorId(0));
    EXPECT_TRUE(mEvents.Contains("sensor-id 0 2001"));
    EXPECT_TRUE(mEvents.Contains("sensor-id 1 2002"));
    mEvents.Clear();
    ASSERT_TRUE(mDriver->RequestSensorId(1, 0));
    EXPECT_EQ(mEvents.Lines(), QStringList { "sensor-id 1 2002" });

    ASSERT_TRUE(mDriver->RequestBatteryInfo());
    EXPECT_TRUE(mEvents.WaitFor("battery 4012 77 3"));

    EXPECT_TRUE(mDriver->SendSyncEvents(200, 31000, 0));
    EXPECT_TRUE(mEvents.WaitFor("time-synced"));
    // The device's clock counts in 11 bits.
    EXPECT_EQ(mDriver->GetSyncBase(), 0x1AB);
}

TEST_F(DriverCommandsTest, ErrorAnswersAndBadCountsFailWithTheirLogLines)
{
    ASSERT_TRUE(Connect());
    mSensor->FailCommand(OrvikBLEProtocol::LOG_STATUS, 5);
    mSensor->FailCommand(OrvikBLEProtocol::SET_ACCESSORY_PORT, 9);
    LogCapture log;
    bool logging = false;
    bool newData = false;
    int length = 0;
    int memory = 0;
    EXPECT_FALSE(mDriver->GetLogStatus(logging, newData, length, memory));
    EXPECT_TRUE(log.Contains("Error 5 while getting log status"));
    EXPECT_EQ(mDriver->SetAccessoryPort(1), -1);
    EXPECT_TRUE(log.Contains("Error 9 while setting accessory port"));

    quint8 bytes[20] = {};
    EXPECT_FALSE(mDriver->ReadNVR(3, bytes, 17, length));
    EXPECT_TRUE(log.Contains("Invalid count 17 while reading NVR"));
    EXPECT_FALSE(mDriver->WriteNVR(3, bytes, 0));
    EXPECT_TRUE(log.Contains("Invalid count 0 while writing NVR"));
    // An unknown record is the device's error.
    EXPECT_FALSE(mDriver->ReadNVR(99, bytes, 1, length));
    EXPECT_TRUE(log.Contains("Error 2 while reading NVR"));
    EXPECT_FALSE(mDriver->SetTriggerMode(0, 1, 70000, 0, 0, 0));
    EXPECT_FALSE(mDriver->SetSamplePeriod(OrvikBLEProtocol::MaxChannels, 1000, 2, 0));
}

TEST_F(DriverCommandsTest, LongSensorBusTransfersGoInPiecesOfSixteenBytes)
{
    ASSERT_TRUE(Connect());
    mSensor->SetSpiResponder([](int, const QByteArray& written, int readCount) {
        return written.isEmpty() ? QByteArray(readCount, 'r') : QByteArray(readCount, 'a');
    });
    mSensor->ClearCommands();
    QByteArray command(20, 'w');
    EXPECT_TRUE(
        mDriver->XferTolvaneSpiData(0, reinterpret_cast<const quint8*>(command.constData()), 20, nullptr, 0));
    EXPECT_EQ(mSensor->Commands().size(), 2);

    LogCapture log;
    quint8 reply[20] = {};
    EXPECT_FALSE(
        mDriver->XferTolvaneSpiData(0, reinterpret_cast<const quint8*>(command.constData()), 17, reply, 4));
    EXPECT_TRUE(log.Contains("XferTolvaneSpiData: Write count 17 is too long"));

    mSensor->ClearCommands();
    const quint8 ask = 0x21;
    ASSERT_TRUE(mDriver->XferTolvaneSpiData(1, &ask, 1, reply, 20));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(reply), 20), QByteArray(16, 'a') + QByteArray(4, 'r'));
    EXPECT_EQ(mSensor->CommandTexts(), (QStringList { "XFER_SPI ch1 10 21", "XFER_SPI ch1 04" }));
}

} // namespace
