#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/usb/SimulatedSpiSensorBootLoader.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "hardware/transports/usb/RQ940Device.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Programmer = TolvaneProgrammer;

constexpr int Port = 1;
constexpr int Start = 0x40;
constexpr quint16 FirmwareVersion = 5;

class SpiSensorFirmwareTest : public FirmwareTargetFixture
{
protected:
    void SetUp() override
    {
        FirmwareTargetFixture::SetUp();
        mSensor->AttachTo(*mSimulated, Port);
        mSensor->SetStartAddress(Start);
        QVector<quint16> flash(Start + 8, 0x1111);
        for (int w = 0; w < Start; ++w)
            flash[w] = BootLoaderWord(w);
        flash[Start + 6] = FirmwareVersion;
        mSensor->SetFlash(0, flash);
    }
    static quint16 BootLoaderWord(int w) { return quint16(0x2000 + w); }
    // An image of that many words: the sensor's boot loader, then a main firmware with its header.
    static QVector<quint16> ImageWords(int words)
    {
        QVector<quint16> image(words);
        for (int w = 0; w < words; ++w)
            image[w] = w < Start ? BootLoaderWord(w) : quint16((w * 37) & 0x3FFF);
        image[Start + 2] = 0x0123;
        image[Start + 3] = 0x0ABC;
        image[Start + 6] = FirmwareVersion;
        return image;
    }
    void GiveWords(const QVector<quint16>& words)
    {
        QByteArray bytes(2 * words.size(), '\0');
        for (int w = 0; w < words.size(); ++w)
            qToLittleEndian<quint16>(words[w], bytes.data() + 2 * w);
        Give(bytes);
    }
    // The writes to the port's sensor, with their test-clock times.
    QList<QPair<qint64, QByteArray>> SensorWrites() const
    {
        QList<QPair<qint64, QByteArray>> writes;
        for (const SimulatedUsbDevice::Request& request : mSimulated->Requests()) {
            if (!request.mIn && request.mRequest == 198 && request.mIndex == Port)
                writes.append({ request.mTimeMs, request.mData });
        }
        return writes;
    }

    std::shared_ptr<SimulatedSpiSensorBootLoader> mSensor = std::make_shared<SimulatedSpiSensorBootLoader>();
};

TEST_F(SpiSensorFirmwareTest, ASensorInItsMainFirmwareIsRestartedIntoItsBootLoaderAndProgrammed)
{
    const QVector<quint16> image = ImageWords(1001);
    GiveWords(image);
    LogCapture log;
    ASSERT_TRUE(mProgrammer.WriteFirmwareToSpiSensor(Port));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::NoError);
    const QList<QPair<qint64, QByteArray>> writes = SensorWrites();
    ASSERT_GE(writes.size(), 3);
    EXPECT_EQ(writes[0].second, QByteArray("\xF2", 1));
    EXPECT_EQ(writes[1].second, QByteArray("\xF3", 1));
    EXPECT_EQ(writes[2].second, QByteArray("\xF2", 1));
    EXPECT_EQ(writes[2].first - writes[1].first, 500);
    EXPECT_EQ(mSensor->Flash(Start, 1001 - Start), image.mid(Start));
    // The last row is filled up: seven words of 0xFFFF after word 1000.
    EXPECT_EQ(mSensor->Flash(1001, 7), QVector<quint16>(7, 0xFFFF));
    const QStringList steps = mSensor->Log();
    EXPECT_TRUE(steps.contains("write 0x3e9 7"));
    EXPECT_EQ(steps.last(), "reboot");
    EXPECT_EQ(steps.filter("erase").first(), "erase 0x40 32");
    EXPECT_TRUE(log.Contains("Successfully wrote firmware to SPI sensor"));
    EXPECT_FALSE(log.Contains("Bootloader differs"));

    // A whole number of rows gets no filling write; a boot loader that differs (beyond words 2 and 3,
    // which differ from unit to unit) is only reported, at its first difference.
    QVector<quint16> other = ImageWords(1000);
    other[2] = other[3] = 0x7777;
    other[10] = other[11] = 0x5555;
    GiveWords(other);
    mSensor->SetVersion('B', 1, 0);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToSpiSensor(Port));
    EXPECT_EQ(log.Count("Warning: Bootloader differs at flash addr"), 1);
    EXPECT_TRUE(log.Contains("Warning: Bootloader differs at flash addr 0xa (200a:5555)"));
    EXPECT_EQ(mSensor->Log().filter("write").last(), "write 0x3c0 40");
    EXPECT_EQ(mSensor->Flash(Start, 1000 - Start), other.mid(Start));
}

TEST_F(SpiSensorFirmwareTest, TheWriteStopsAtTheFirstFaultWithItsErrorNumber)
{
    QVector<quint16> mismatched = ImageWords(600);
    mismatched[Start + 6] = 6;
    QVector<quint16> unmarked = ImageWords(600);
    unmarked[Start + 3] = 0;
    const struct
    {
        const char* mName;
        QVector<quint16> mImage;
        char mBootLetter;
        int32_t mError;
        const char* mLine;
    } cases[] = {
        { "stays in its firmware", ImageWords(600), 'F', Programmer::SensorCommandError,
            "Failed to go into boot mode" },
        { "shorter than its header", ImageWords(Start + 7), 'B', Programmer::VerifyFailed,
            "Failed to validate new firmware" },
        { "without its marks", unmarked, 'B', Programmer::VerifyFailed, "Failed to validate new firmware" },
        { "another version", mismatched, 'B', Programmer::VerifyFailed,
            "Failed because file version 6 does not match sensor version 5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mSensor->SetVersion('F', 1, 0);
        mSensor->SetBootLetter(c.mBootLetter);
        GiveWords(c.mImage);
        LogCapture log;
        EXPECT_FALSE(mProgrammer.WriteFirmwareToSpiSensor(Port));
        EXPECT_EQ(mProgrammer.GetError(), c.mError);
        EXPECT_TRUE(log.Contains(c.mLine));
        EXPECT_TRUE(mSensor->Log().filter("erase").isEmpty());
    }

    // A flash that keeps its old firmware fails the blank check; one that takes no writes the verify.
    mSensor->SetBootLetter('B');
    GiveWords(ImageWords(600));
    const struct
    {
        bool mErases;
        int32_t mError;
        const char* mLine;
    } flashes[] = { { false, Programmer::BlankCheckFailed, "Blank check failed at addr 0x40" },
        { true, Programmer::VerifyFailed, "Verify failed at flash addr 0x40" } };
    for (const auto& f : flashes) {
        SCOPED_TRACE(f.mLine);
        mSensor->IgnoreErases(!f.mErases);
        mSensor->IgnoreWrites(f.mErases);
        mSensor->SetFlash(Start + 8, QVector<quint16>(600, 0x1111));
        LogCapture log;
        EXPECT_FALSE(mProgrammer.WriteFirmwareToSpiSensor(Port));
        EXPECT_EQ(mProgrammer.GetError(), f.mError);
        EXPECT_TRUE(log.Contains(f.mLine));
        EXPECT_NE(mSensor->Log().last(), "reboot");
    }
    mSensor->IgnoreErases(false);
    mSensor->IgnoreWrites(false);

    // A version answer shorter than its three bytes is no answer.
    mSimulated->PushAnswers(198, Port, { QByteArray("B", 1) });
    LogCapture log;
    GiveWords(ImageWords(600));
    EXPECT_FALSE(mProgrammer.WriteFirmwareToSpiSensor(Port));
    EXPECT_TRUE(log.Contains("Failed to read sensor version"));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::SensorCommandError);
}

TEST_F(SpiSensorFirmwareTest, TheSensorCommandsCarryTheirAddressLowByteFirst)
{
    quint16 words[3] = {};
    mSensor->SetFlash(0x1234, { 1, 2, 3 });
    ASSERT_TRUE(mProgrammer.ReadSensorFlash(Port, 0x1234, 3, words));
    EXPECT_EQ(QVector<quint16>({ words[0], words[1], words[2] }), QVector<quint16>({ 1, 2, 3 }));
    ASSERT_TRUE(mProgrammer.EraseSensorFlash(Port, 0x1234, 2));
    EXPECT_EQ(mSensor->Flash(0x1234, 3), QVector<quint16>({ 0x3FFF, 0x3FFF, 3 }));
    EXPECT_TRUE(mProgrammer.RebootSensor(Port));
    EXPECT_EQ(mProgrammer.GetSensorFirmwareStartAddress(Port), Start);
    const QList<QPair<qint64, QByteArray>> writes = SensorWrites();
    ASSERT_EQ(writes.size(), 4);
    EXPECT_EQ(writes[0].second, QByteArray("\xB7\xA1\x03\x34\x12", 5));
    EXPECT_EQ(writes[1].second, QByteArray("\xB7\x38\x02\x34\x12", 5));
    EXPECT_EQ(writes[2].second, QByteArray("\xB7\xF4", 2));
    EXPECT_EQ(writes[3].second, QByteArray("\xB7\x6E", 2));
    // More words than one command takes are refused before anything is sent.
    EXPECT_FALSE(mProgrammer.WriteSensorFlash(Port, 0, 129, words));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::SensorCommandError);
    EXPECT_EQ(SensorWrites().size(), 4);
}

// Without a sensor-bus interface the sensor is reached through a universal interface's channel.
class UniversalSensorTest : public SimulatedDeviceFixture<RQ940Device, SimulatedUniversalInterface>
{
};

TEST_F(UniversalSensorTest, TheSensorWritesGoThroughTheUniversalInterface)
{
    TolvaneProgrammer programmer;
    const quint8 bytes[2] = { 0xB7, 0xF4 };
    EXPECT_FALSE(programmer.WriteSensor(3, bytes, 2));
    programmer.SetUniversalDevice(&mDevice);
    mSimulated->ClearRequests();
    EXPECT_TRUE(programmer.RebootSensor(3));
    ASSERT_EQ(mSimulated->Requests().size(), 1);
    EXPECT_EQ(mSimulated->Requests().first().mRequest, 198);
    EXPECT_EQ(mSimulated->Requests().first().mValue, 3);
    EXPECT_EQ(mSimulated->Requests().first().mData, QByteArray("\xB7\xF4", 2));
}

} // namespace
