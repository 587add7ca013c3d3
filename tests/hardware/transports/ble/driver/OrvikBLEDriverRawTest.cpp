#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/WirelessSensorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ble/sensor/SimulatedAccessoryBootLoader.h"

#include <QByteArray>

#include <memory>

namespace {

using namespace OrvikBLEProtocol;
using DriverRawTest = WirelessSensorFixture;

TEST_F(DriverRawTest, RawDataGoesToTheModuleInPiecesAndComesBackNoLongerThanAsked)
{
    ASSERT_TRUE(Connect());
    mSensor->ClearCommands();
    const QByteArray bytes(40, 'x');
    const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
    ASSERT_TRUE(mDriver->WriteRawData(data, 40));
    ASSERT_TRUE(mDriver->WriteRawData(data, 3, true));
    EXPECT_TRUE(mDriver->WriteRawData(data, 0));
    EXPECT_FALSE(mDriver->WriteRawData(data, -1));
    QVector<QByteArray> pieces = mSensor->Payloads(RW_CO2_RAW_CMD);
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], QByteArray(1, '\0') + QByteArray(16, 'x'));
    EXPECT_EQ(pieces[2], QByteArray(1, '\0') + QByteArray(8, 'x'));
    EXPECT_EQ(pieces[3], QByteArray(1, '\x0a') + QByteArray(3, 'x'));

    // The module's answer is the device's: no more than the buffer takes is copied.
    mSensor->SetAnswer(RW_CO2_RAW_CMD, QByteArray("abcdefgh"));
    quint8 buffer[4] = {};
    int length = -1;
    ASSERT_TRUE(mDriver->ReadRawData(buffer, 4, length));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 4), "abcd");
    EXPECT_EQ(mSensor->Payloads(RW_CO2_RAW_CMD).last(), QByteArray("\x01\x04", 2));
    EXPECT_FALSE(mDriver->ReadRawData(buffer, 0, length));
    EXPECT_FALSE(mDriver->SendRawCommand(RawWrite, data, MaxRawBytes + 1));

    LogCapture log;
    mSensor->FailCommand(RW_CO2_RAW_CMD, 5);
    EXPECT_FALSE(mDriver->SendRawCommand(RawDiscard, nullptr, 0));
    EXPECT_TRUE(log.Contains("Error 5 response to generic BLE cmd 0x35 (error answer)"));
    EXPECT_FALSE(mDriver->ReadRawData(buffer, 4, length));
    EXPECT_EQ(length, 0);
}

TEST_F(DriverRawTest, AnAccessoryTransferChecksItsLengthsBeforeAnythingIsSent)
{
    ASSERT_TRUE(Connect());
    auto accessory = std::make_shared<SimulatedAccessoryBootLoader>(0, 0x1000, 256);
    accessory->SetBootInfo(4, 2, 7);
    mSensor->AttachAccessoryBootLoader(accessory);
    mSensor->ClearCommands();
    quint8 command[1 + 4 + 256] = { 0xC5 };
    quint8 answer[256] = {};
    ASSERT_TRUE(mDriver->SendAccessoryTransfer(2, 100, command, 1, answer, 3, 0));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(answer), 3), QByteArray("\x04\x02\x07", 3));
    EXPECT_EQ(mSensor->Payloads(XFER_ACCESSORY_PORT_CMD).last(), QByteArray("\x02\x03\x00\x00\xC5", 5));

    // A write through burst RAM, then its read back the same way.
    command[0] = 0xC2;
    for (int i = 0; i < 256; ++i)
        command[5 + i] = quint8(i);
    ASSERT_TRUE(mDriver->SendAccessoryTransfer(2, 100, command, 5, nullptr, 0, 256));
    EXPECT_EQ(accessory->Flash(0, 4), QByteArray("\x00\x01\x02\x03", 4));
    const quint8 read[9] = { 0xC3, 0, 0, 0, 0, 0, 1, 0, 0 };
    ASSERT_TRUE(mDriver->SendAccessoryTransfer(2, 100, read, 9, answer, 0, 256));
    EXPECT_EQ(answer[255], 255);

    mSensor->ClearCommands();
    EXPECT_FALSE(mDriver->SendAccessoryTransfer(2, 100, command, 18, nullptr, 0, 0));
    EXPECT_FALSE(mDriver->SendAccessoryTransfer(2, 100, command, 1, answer, 257, 0));
    EXPECT_FALSE(mDriver->SendAccessoryTransfer(2, 100, command, 1, nullptr, 3, 0));
    EXPECT_FALSE(mDriver->SendAccessoryTransfer(2, 100, command, 5, nullptr, 0, BurstRamBytes + 1));
    EXPECT_FALSE(mDriver->SendAccessoryTransfer(-1, 100, command, 1, nullptr, 0, 0));
    EXPECT_TRUE(mSensor->Commands().isEmpty());

    // Without an accessory on the port the device refuses the command.
    mSensor->SetAnswer(XFER_ACCESSORY_PORT_CMD, QByteArray());
    mSensor->AttachAccessoryBootLoader(nullptr);
    EXPECT_FALSE(mDriver->SendAccessoryTransfer(2, 100, command, 1, answer, 3, 0));
}

} // namespace
