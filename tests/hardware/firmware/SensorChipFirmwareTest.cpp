#include "tests/hardware/firmware/WirelessProgrammerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ble/sensor/SimulatedCo2Module.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Programmer = TolvaneProgrammer;
using SensorChipFirmwareTest = WirelessProgrammerFixture;

// The addresses of the burst RAM copies into the spectral chip's flash, in order.
QList<quint32> ChipWrites(const SimulatedWirelessSensor& sensor)
{
    QList<quint32> addresses;
    for (const QByteArray& payload : sensor.Payloads(OrvikBLEProtocol::XFER_BURST_RAM)) {
        if (payload.size() >= 7 && payload[0] == 5)
            addresses << qFromLittleEndian<quint32>(payload.constData() + 1);
    }
    return addresses;
}

TEST_F(SensorChipFirmwareTest, TheSpectralChipIsWrittenFromTheTopDownWithoutItsBlankBlocks)
{
    QByteArray image(0x80000, char(0xFF));
    image.replace(0, 5, "ams\x01\x02");
    image.replace(0x500, 0x100, Pattern(0x100));
    image.replace(0x7FF00, 0x100, Pattern(0x100, 3));
    Give(image);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToAS7262());
    EXPECT_EQ(ChipWrites(*mSensor), QList<quint32>({ 0x7FF00, 0x500, 0 }));
    EXPECT_EQ(mSensor->ChipFlash(0, 0x80000), image);
    EXPECT_EQ(mSensor->FlashErases().size(), 128);
    EXPECT_EQ(mSensor->FlashErases().last(), qMakePair(quint32(0x7F000), quint32(4096)));
    EXPECT_EQ(CustomCommands(), QStringList({ "0a 01", "0a 00" }));
    ASSERT_FALSE(mProgress.isEmpty());
    EXPECT_EQ(mProgress.first(), 0);
    EXPECT_EQ(mProgress.last(), 90);

    EXPECT_TRUE(mProgrammer.DoesAS7262HaveFirmware());
    LogCapture log;
    mSensor->SetChipFlash(0, QByteArray("\xFF\xFF\xFF\xFF\xFF", 5));
    EXPECT_FALSE(mProgrammer.DoesAS7262HaveFirmware());
    EXPECT_TRUE(log.Contains("DoesAS7262HaveFirmware: Firmware not detected in flash"));
    EXPECT_EQ(CustomCommands().last(), "0a 00");

    Give(image.left(0x7FFFF));
    EXPECT_FALSE(mProgrammer.WriteFirmwareToAS7262());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    EXPECT_TRUE(log.Contains("WriteFirmwareToAS7262: Invalid firmware size: 0x7ffff"));
}

TEST_F(SensorChipFirmwareTest, AFailedEraseReleasesTheChipAndEndsWithError7)
{
    Give(QByteArray(0x80000, char(0xFF)));
    mSensor->FailCommand(OrvikBLEProtocol::ERASE_FLASH, 3);
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToAS7262());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::EraseFailed);
    EXPECT_TRUE(log.Contains("WriteFirmwareToAS7262: Erase failed at addr 0x00000000"));
    EXPECT_EQ(CustomCommands(), QStringList({ "0a 01", "0a 00" }));
}

TEST(YmodemCrc, IsTheXmodemCrc)
{
    EXPECT_EQ(TolvaneProgrammer::YmodemCrc(reinterpret_cast<const quint8*>("123456789"), 9), 0x31C3);
    EXPECT_EQ(TolvaneProgrammer::YmodemCrc(nullptr, 0), 0);
}

class Co2ModuleFirmwareTest : public WirelessProgrammerFixture
{
protected:
    void SetUp() override
    {
        WirelessProgrammerFixture::SetUp();
        mSensor->AttachCo2Module(mModule);
    }
    std::shared_ptr<SimulatedCo2Module> mModule = std::make_shared<SimulatedCo2Module>();
};

TEST_F(Co2ModuleFirmwareTest, TheImageGoesOutInKilobyteBlocksAfterItsNameAndSize)
{
    const QByteArray image = Pattern(5000);
    Give(image);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToCO2Module());
    EXPECT_EQ(mModule->FileName(), "WinsenCO2.bin");
    EXPECT_EQ(mModule->AnnouncedSize(), 5000);
    EXPECT_EQ(mModule->Blocks(), QList<int>({ 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ(mModule->File(), image + QByteArray(120, char(0xFF)));
    EXPECT_EQ(mModule->Naks(), 0);
    EXPECT_EQ(mModule->EndsOfTransmission(), 2);
    EXPECT_EQ(mProgrammer.GetImage().size(), 5120);
    const QStringList log = mModule->Log();
    EXPECT_EQ(log.mid(0, 4), QStringList({ "discard", "baud 115200", "five", "six" }));
    EXPECT_EQ(log.mid(log.size() - 3), QStringList({ "baud 9600", "five", "six" }));
    EXPECT_FALSE(mModule->IsInBootLoader());
    // The raw writes carry at most 16 bytes each.
    for (const QByteArray& payload : mSensor->Payloads(OrvikBLEProtocol::RW_CO2_RAW_CMD))
        ASSERT_LE(payload.size(), 17);
}

TEST_F(Co2ModuleFirmwareTest, ABlockRefusedThreeTimesEndsTheUpload)
{
    mModule->RefuseBlock(2);
    Give(Pattern(3000));
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToCO2Module());
    EXPECT_TRUE(log.Contains("Failed to write ymodem packet #2"));
    EXPECT_TRUE(log.Contains("ymodem response 0x15 (Nak)"));
    EXPECT_EQ(mModule->Naks(), 3);
    EXPECT_EQ(mModule->Blocks(), QList<int>({ 0, 1 }));
    EXPECT_EQ(mModule->EndsOfTransmission(), 0);
    EXPECT_EQ(mProgrammer.GetError(), Programmer::NoError);
}

TEST_F(Co2ModuleFirmwareTest, AModuleWhoseBootLoaderNeverPromptsIsNotWritten)
{
    // Without the module the sensor's raw reads bring nothing.
    mSensor->AttachCo2Module(nullptr);
    Give(Pattern(100));
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToCO2Module());
    EXPECT_TRUE(log.Contains("Failed to detect bootloader"));
    const QVector<QByteArray> raw = mSensor->Payloads(OrvikBLEProtocol::RW_CO2_RAW_CMD);
    EXPECT_EQ(std::count(raw.cbegin(), raw.cend(), QByteArray("\x01\x10", 2)), 200);
}

} // namespace
