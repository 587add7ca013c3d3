#include "tests/hardware/firmware/WirelessProgrammerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ble/sensor/SimulatedAccessoryBootLoader.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Programmer = TolvaneProgrammer;

class AccessoryFirmwareTest : public WirelessProgrammerFixture
{
protected:
    std::shared_ptr<SimulatedAccessoryBootLoader> Plug(quint32 base, int size, int eraseBlock)
    {
        auto bootLoader = std::make_shared<SimulatedAccessoryBootLoader>(base, size, eraseBlock);
        mSensor->AttachAccessoryBootLoader(bootLoader);
        return bootLoader;
    }
};

TEST_F(AccessoryFirmwareTest, TheActuvoAccessoryIsWrittenOnTheThirdPassAfterTwoFailedBlankChecks)
{
    auto accessory = Plug(0xF000, 0x1000, 512);
    accessory->FailErasesAtSweepStart(2);
    const QByteArray image = Pattern(4096);
    Give(image);
    LogCapture log;
    ASSERT_TRUE(mProgrammer.WriteFirmwareToActuvoAccessory(2));
    EXPECT_TRUE(log.Contains("WriteFirmwareToActuvoAccessory: Updating firmware - Pass 2"));
    EXPECT_FALSE(log.Contains("WriteFirmwareToActuvoAccessory: Updating firmware - Pass 3"));
    EXPECT_TRUE(
        log.Contains("WriteFirmwareToActuvoAccessory: Failed due to blank check failure at addr 0xf200"));
    EXPECT_EQ(accessory->Count("C4"), 1);
    EXPECT_EQ(accessory->Log().last(), "C4");
    EXPECT_EQ(accessory->Flash(0xF200, 0xE00), image.mid(0x200));
    // Only the application part is written: the boot loader's 0xF000 to 0xF1FF stay.
    EXPECT_EQ(accessory->Flash(0xF000, 0x200), QByteArray(0x200, char(0xFF)));
    EXPECT_EQ(CustomCommands().first(), "0b 00");
    EXPECT_EQ(CustomCommands().last(), "0b 01");
    // The transfers go to the given port.
    for (const QByteArray& payload : mSensor->Payloads(OrvikBLEProtocol::XFER_ACCESSORY_PORT_CMD))
        ASSERT_EQ(payload.at(0), 2);
}

TEST_F(AccessoryFirmwareTest, TheActuvoAccessoryWritersRefuseBadInputAndAlwaysTurnPollingBackOn)
{
    auto accessory = Plug(0xF000, 0x1000, 512);
    LogCapture log;
    Give(Pattern(4095));
    EXPECT_FALSE(mProgrammer.WriteFirmwareToActuvoAccessory(0));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    EXPECT_TRUE(log.Contains("WriteFirmwareToActuvoAccessory: Invalid firmware size 0xfff/0x1000"));
    Give(Pattern(0x1FFFF));
    EXPECT_FALSE(mProgrammer.WriteLargeAccessoryFirmware(0));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    Give(Pattern(511));
    EXPECT_FALSE(mProgrammer.WriteFirmwareToActuvoAccessoryMSPM0(0));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    EXPECT_TRUE(mSensor->Commands().isEmpty());

    // Five passes whose erases leave the first block dirty: no C4, polling on again.
    accessory->FailErasesAtSweepStart(5);
    Give(Pattern(4096));
    EXPECT_FALSE(mProgrammer.WriteFirmwareToActuvoAccessory(0));
    EXPECT_TRUE(log.Contains("WriteFirmwareToActuvoAccessory: Failed to upgrade firmware"));
    EXPECT_EQ(accessory->Count("C4"), 0);
    EXPECT_EQ(CustomCommands(), QStringList({ "0b 00", "0b 01" }));

    // An accessory that does not answer its boot information.
    mSensor->FailCommand(OrvikBLEProtocol::XFER_ACCESSORY_PORT_CMD, 4);
    EXPECT_FALSE(mProgrammer.WriteFirmwareToActuvoAccessory(0));
    EXPECT_TRUE(
        log.Contains("WriteFirmwareToActuvoAccessory: Failed to tell device to go into program mode"));
    EXPECT_EQ(CustomCommands().last(), "0b 01");

    TolvaneProgrammer alone;
    EXPECT_FALSE(alone.WriteFirmwareToActuvoAccessory(0));
    EXPECT_EQ(alone.GetError(), Programmer::NoDevice);
}

TEST_F(AccessoryFirmwareTest, TheMspm0AccessoryGetsItsStampedImageInSixteenByteChunks)
{
    auto accessory = Plug(0x1800, 0x8000, 1024);
    // Still in its application: C4 01 starts its boot loader.
    accessory->SetVersionInfo(9, 1, 3, false);
    Give(Pattern(1024));
    LogCapture log;
    ASSERT_TRUE(mProgrammer.WriteFirmwareToActuvoAccessoryMSPM0(1));
    EXPECT_TRUE(log.Contains("WriteFirmwareToActuvoAccessoryMSPM0: Get Info: id=2509 ver=1.3 boot=0"));
    EXPECT_EQ(accessory->Count("C4 01"), 1);
    EXPECT_EQ(accessory->Count("C1"), 1);
    EXPECT_EQ(accessory->Count("C2"), 64);
    // One blank check of the block, then 64 reads for the verify.
    EXPECT_EQ(accessory->Count("C3"), 65);
    EXPECT_EQ(accessory->Log().last(), "C4");
    const QByteArray written = accessory->Flash(0x1800, 1024);
    EXPECT_EQ(written, mProgrammer.GetImage());
    EXPECT_EQ(qFromLittleEndian<quint32>(written.constData() + 0xC0), 1024u);
    quint32 sum = 0;
    for (int i = 0; i < written.size(); i += 4)
        sum += qFromLittleEndian<quint32>(written.constData() + i);
    EXPECT_EQ(sum, 0xFFFFFFFFu);

    // An image whose end is no whole chunk goes out padded with erased bytes.
    Give(Pattern(1030));
    ASSERT_TRUE(mProgrammer.WriteFirmwareToActuvoAccessoryMSPM0(1));
    EXPECT_EQ(mProgrammer.GetImage().size(), 1040);
    EXPECT_EQ(mProgrammer.GetImage().right(10), QByteArray(10, char(0xFF)));
    EXPECT_EQ(qFromLittleEndian<quint32>(mProgrammer.GetImage().constData() + 0xC0), 1030u);

    accessory->SetVersionInfo(4, 1, 0, true);
    EXPECT_FALSE(mProgrammer.WriteFirmwareToActuvoAccessoryMSPM0(1));
    EXPECT_TRUE(log.Contains("WriteFirmwareToActuvoAccessory: Incorrect version information"));
    EXPECT_EQ(CustomCommands().last(), "0b 01");
}

TEST_F(AccessoryFirmwareTest, TheLargeAccessorySkipsBlankBlocksAndReadsBackTheOnesBefore)
{
    auto accessory = Plug(0, 0x20000, 4096);
    QByteArray image(0x20000, char(0xFF));
    image.replace(0x100, 0x200, Pattern(0x200));
    image.replace(0x1F000, 0x100, Pattern(0x100, 5));
    Give(image);
    LogCapture log;
    ASSERT_TRUE(mProgrammer.WriteLargeAccessoryFirmware(3));
    EXPECT_EQ(accessory->Flash(0, 0x20000), image);
    EXPECT_EQ(accessory->Count("C1"), 32);
    // A burst holds 512 bytes: three blocks carry data, and the two after the first are followed by
    // a read of the block before them.
    EXPECT_EQ(accessory->Count("C2"), 3);
    EXPECT_EQ(accessory->Log().filter("C3"), QStringList({ "C3 0x0", "C3 0x1ee00" }));
    EXPECT_TRUE(log.Contains("Write Page @ 0x01000 (blank)"));
    EXPECT_TRUE(log.Contains("Write Page @ 0x1f000"));
    quint32 sum = 0;
    for (int i = 0; i < image.size(); i += 4)
        sum += qFromLittleEndian<quint32>(image.constData() + i);
    EXPECT_EQ(accessory->Log().last(), QString::asprintf("A7 finish 0x%08x", ~sum));
}

TEST_F(AccessoryFirmwareTest, TheKobriCartAccessoryRefusesAWrongSizeAndRetriesAFailedPass)
{
    auto accessory = Plug(0xF000, 0x1000, 512);
    LogCapture log;
    Give(Pattern(4095));
    EXPECT_FALSE(mProgrammer.WriteFirmwareToKobriCartAccessory());
    EXPECT_TRUE(log.Contains("WriteFirmwareToKobriCartAccessory: Invalid firmware size 0xfff/0x1000"));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    EXPECT_TRUE(mSensor->Commands().isEmpty());

    accessory->FailErasesAtSweepStart(1);
    const QByteArray image = Pattern(4096, 9);
    Give(image);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToKobriCartAccessory());
    EXPECT_TRUE(
        log.Contains("WriteFirmwareToKobriCartAccessory: Failed due to blank check failure at addr 0xf200"));
    EXPECT_TRUE(log.Contains("WriteFirmwareToKobriCartAccessory: Updating firmware - Pass 1"));
    EXPECT_FALSE(log.Contains("WriteFirmwareToKobriCartAccessory: Updating firmware - Pass 2"));
    EXPECT_TRUE(log.Contains("Accessory found: ID=7, bootloader version=1.2"));
    EXPECT_EQ(accessory->Count("C4"), 1);
    EXPECT_EQ(accessory->Flash(0xF200, 0xE00), image.mid(0x200));
    EXPECT_EQ(CustomCommands(), QStringList({ "03 00", "03 01" }));
    // Every frame but the program-mode request has the cart's 17 bytes.
    const QVector<QByteArray> frames = mSensor->Payloads(OrvikBLEProtocol::XFER_ACCESSORY_CMD);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.first().size(), 5);
    for (int i = 1; i < frames.size(); ++i)
        ASSERT_EQ(frames[i].size(), 17) << i;
}

TEST_F(AccessoryFirmwareTest, ACartAnswerShortOfItsFrameIsNoAcceptance)
{
    auto accessory = Plug(0xF000, 0x1000, 512);
    accessory->CutFrameAnswers(0xC2);
    // Every chunk's last byte is the cart's acceptance code: a short answer must not leave it as the
    // result.
    QByteArray image = Pattern(4096);
    for (int i = 15; i < image.size(); i += 16)
        image[i] = char(0xA5);
    Give(image);
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToKobriCartAccessory());
    EXPECT_EQ(
        log.Count("WriteFirmwareToKobriCartAccessory: Failed to write firmware data to addr 0xf200"), 5);
    EXPECT_EQ(accessory->Count("C4"), 0);
    EXPECT_EQ(CustomCommands().last(), "03 01");
}

} // namespace
