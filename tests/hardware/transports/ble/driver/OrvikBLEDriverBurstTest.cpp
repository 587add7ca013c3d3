#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/WirelessSensorFixture.h"
#include "tests/support/LogCapture.h"

#include <QByteArray>
#include <QTest>

#include <thread>

namespace {

using DriverBurstTest = WirelessSensorFixture;

QByteArray BurstPattern(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    return bytes;
}

// Burst RAM out and back at each negotiated frame size, also when packets and chunks go missing on
// the way and must be asked for again.
TEST_F(DriverBurstTest, BurstRamRoundTripsAtEveryPacketSizeAndAcrossLosses)
{
    const struct
    {
        int mPacket;
        int mBlock;
        int mLost;
    } cases[] = { { 20, 256, 0 }, { 20, 256, 3 }, { 34, 512, 0 }, { 66, 1024, 2 }, { 244, 1024, 0 } };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mPacket);
        mDriver = std::make_unique<OrvikBLEDriver>();
        mDriver->SetEventSink(&mEvents);
        mSensor->SetGrantedPacketSize(testCase.mPacket);
        ASSERT_TRUE(Connect());
        EXPECT_EQ(mDriver->GetBurstBlockSize(true), testCase.mBlock);
        const QByteArray pattern = BurstPattern(OrvikBLEProtocol::BurstRamBytes);
        mSensor->LoseBurstPackets(testCase.mLost);
        ASSERT_TRUE(
            mDriver->BurstWrite(reinterpret_cast<const quint8*>(pattern.constData()), pattern.size()));
        EXPECT_EQ(mSensor->BurstRam(), pattern);
        mSensor->LoseBurstPackets(testCase.mLost);
        QByteArray read(pattern.size(), '\0');
        ASSERT_TRUE(mDriver->BurstRead(reinterpret_cast<quint8*>(read.data()), read.size()));
        EXPECT_EQ(read, pattern);
    }
}

TEST_F(DriverBurstTest, ABurstFailsWithItsMessageWhenTheDeviceDoesNotAnswerOrRefusesCounts)
{
    ASSERT_TRUE(Connect());
    quint8 buffer[8] = {};
    LogCapture log;
    EXPECT_FALSE(mDriver->BurstRead(buffer, 0));
    EXPECT_FALSE(mDriver->BurstWrite(buffer, OrvikBLEProtocol::BurstRamBytes + 1));
    // The device's end of the round never comes: the read gives up after its wait on the time source.
    mSensor->SetSilent(OrvikBLEProtocol::BURST_READ, true);
    mSensor->ClearCommands();
    bool read = true;
    std::thread reader([&] { read = mDriver->BurstRead(buffer, 8); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return mSensor->Commands().size() == 1; }, 5000));
    mClock->AdvanceMs(OrvikBLEDriver::BurstWaitMs + OrvikBLEDriver::BridgeAllowanceMs);
    reader.join();
    EXPECT_FALSE(read);
    EXPECT_TRUE(log.Contains("Failed read burst transfer due to DONE request not being received"));
    mSensor->SetSilent(OrvikBLEProtocol::BURST_READ, false);
    mSensor->FailCommand(OrvikBLEProtocol::BURST_READ, 5);
    EXPECT_FALSE(mDriver->BurstRead(buffer, 8));
    EXPECT_TRUE(log.Contains("Failed to start burst read transfer"));
    // A device that keeps losing every chunk gives up after the resend rounds.
    mSensor->LoseBurstPackets(1000);
    EXPECT_FALSE(mDriver->BurstWrite(buffer, 8));
    EXPECT_EQ(
        mSensor->Payloads(OrvikBLEProtocol::BURST_WRITE_END).size(), 1 + OrvikBLEDriver::BurstResendRounds);
}

// The copies between burst RAM and the memories, with the commands' exact bytes.
TEST_F(DriverBurstTest, TransfersAndErasesSendTheirRequests)
{
    mSensor->SetNvr(14, QByteArray("\x03\x05\x01", 3));
    mSensor->SetLogMemory(QByteArray("\x01\x01\x07", 3), 64);
    ASSERT_TRUE(Connect());
    mSensor->ClearCommands();
    int count = -1;
    EXPECT_TRUE(mDriver->ReadFlashIntoRam(true, OrvikBLEProtocol::NvrRegion, 14, 254, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(mSensor->BurstRam().left(3), QByteArray("\x03\x05\x01", 3));
    EXPECT_FALSE(mDriver->ReadFlashIntoRam(true, OrvikBLEProtocol::NvrRegion, 15, 254, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(mDriver->ReadFlashIntoRam(true, OrvikBLEProtocol::LogRegion, 1, 2, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(mDriver->ReadFlashIntoRam(false, OrvikBLEProtocol::FlashRegion, 0x22000, 2, count));
    EXPECT_TRUE(mDriver->EraseFlash(0x22000, 4096, 0));
    EXPECT_TRUE(mDriver->EraseLogMemory());
    EXPECT_TRUE(mDriver->StartLogging(0x0102030405060708, 1));
    EXPECT_TRUE(mDriver->StopLogging());
    EXPECT_EQ(mSensor->CommandTexts(),
        (QStringList { "XFER_BURST_RAM 83 0e 00 00 00 fe 00", "XFER_BURST_RAM 83 0f 00 00 00 fe 00",
            "XFER_BURST_RAM 84 01 00 00 00 02 00", "XFER_BURST_RAM 01 00 20 02 00 02 00",
            "ERASE_FLASH 00 20 02 00 00 10 00 00 00", "LOG_ERASE_MEM", "LOG_START 08 07 06 05 04 03 02 01 01",
            "LOG_STOP" }));
    EXPECT_EQ(mSensor->FlashErases(), (QVector<QPair<quint32, quint32>> { { 0x22000u, 4096u } }));
    ASSERT_EQ(mSensor->FlashWrites().size(), 1);
    // Burst RAM still held the two log bytes.
    EXPECT_EQ(mSensor->FlashWrites()[0].second, QByteArray("\x01\x07", 2));
    EXPECT_TRUE(mSensor->LogMemory().isEmpty());
}

TEST_F(DriverBurstTest, BoardAndProbeQueriesReadTheirAnswers)
{
    ASSERT_TRUE(Connect());
    mSensor->SetAnswer(OrvikBLEProtocol::READ_ORVCODE_STATUS, QByteArray("\x01\x2a\x00", 3));
    bool running = false;
    int code = 0;
    bool flag = true;
    EXPECT_TRUE(mDriver->ReadOrvcodeStatus(running, code, flag));
    EXPECT_TRUE(running);
    EXPECT_EQ(code, 42);
    EXPECT_FALSE(flag);
    mSensor->SetAnswer(OrvikBLEProtocol::READ_ORVCODE_STATUS, QByteArray("\x01\x2a", 2));
    EXPECT_FALSE(mDriver->ReadOrvcodeStatus(running, code, flag));

    int hardware = 0;
    int firmware = 0;
    QString serial;
    EXPECT_TRUE(mDriver->ReadProbeInfo(hardware, firmware, serial));
    EXPECT_EQ(hardware, 1);
    EXPECT_EQ(firmware, 2);
    EXPECT_EQ(serial, QStringLiteral("PROBE-1"));

    mSensor->SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray("\x01\x00\x00\x00\xfe\xff\x10\x00", 8));
    bool first = false;
    bool second = true;
    EXPECT_TRUE(mDriver->GetServoInfo(first, second));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    int a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(mDriver->GetStepperInfo(a, b, c, d));
    EXPECT_EQ(QVector<int>({ a, b, c, d }), QVector<int>({ 1, 0, -2, 16 }));
    mSensor->SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray("\x01\x00\x00", 3));
    LogCapture log;
    EXPECT_FALSE(mDriver->GetServoInfo(first, second));
    EXPECT_TRUE(log.Contains("while asking for servo info: cnt=3"));
}

} // namespace
