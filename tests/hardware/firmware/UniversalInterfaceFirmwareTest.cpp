#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedUniversalFirmwareTarget.h"

#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/usb/RQ940Device.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Target = SimulatedUniversalFirmwareTarget;

class UniversalInterfaceFirmwareTest : public SimulatedDeviceFixture<RQ940Device, Target>
{
protected:
    void SetUp() override
    {
        SimulatedDeviceFixture::SetUp();
        mProgrammer.SetUniversalDevice(&mDevice);
        mSimulated->ClearRequests();
    }
    void Give(const QByteArray& data)
    {
        FirmwareImage image;
        image.mData = data;
        mProgrammer.SetImage(image);
    }
    static QByteArray Pattern(int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 13 + 5) % 241);
        return bytes;
    }

    TestClock mClock;
    TolvaneProgrammer mProgrammer;
};

TEST_F(UniversalInterfaceFirmwareTest, TheProgramFlashTakesThePaddedImageWithItsTrailer)
{
    Give(Pattern(5000));
    ASSERT_TRUE(mProgrammer.WriteUniversalInterfaceFirmware());
    const QByteArray image = mProgrammer.GetImage();
    ASSERT_EQ(image.size(), 6144);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 0xF00), 0xBAADF00Du);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 0xF04), 6144u);
    quint32 sum = 0;
    for (int i = 0; i < image.size(); i += 4)
        sum += qFromLittleEndian<quint32>(image.constData() + i);
    EXPECT_EQ(sum, 0xFFFFFFFFu);
    EXPECT_EQ(mSimulated->FlashLog(), QStringList({ "erase 0x9d000000 0x4000" }));
    EXPECT_EQ(mSimulated->Memory(Target::ProgramFlash, 6144), image);
    int writes = 0;
    for (const auto& request : mSimulated->Requests())
        writes += !request.mIn && request.mRequest == 160 ? 1 : 0;
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(mSimulated->Modes(), QList<int>({ 2 }));
    EXPECT_EQ(mSimulated->Restarts(), QList<int>({ 0 }));
}

TEST_F(UniversalInterfaceFirmwareTest, EachBlockIsReadUpToThreeTimesAndAShortImageIsRefused)
{
    const QByteArray wrong(2048, '\0');
    Give(Pattern(5000));
    mSimulated->PushAnswers(160, 0x9D00, { wrong, wrong });
    EXPECT_TRUE(mProgrammer.WriteUniversalInterfaceFirmware());
    Give(Pattern(5000));
    mSimulated->PushAnswers(160, 0x9D00, { wrong, wrong, wrong });
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteUniversalInterfaceFirmware());
    EXPECT_EQ(mProgrammer.GetError(), TolvaneProgrammer::VerifyFailed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to verify firmware at addr 0x9d000000")));

    // Padded to 2048 bytes, it has no room for its trailer at 0xF00 to 0xF0B.
    Give(Pattern(1000));
    mSimulated->ClearRequests();
    EXPECT_FALSE(mProgrammer.WriteUniversalInterfaceFirmware());
    EXPECT_EQ(mProgrammer.GetError(), TolvaneProgrammer::BadImageSize);
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
}

TEST_F(UniversalInterfaceFirmwareTest, TheEepromCopyGoesThroughReservedRamAndIsWaitedFor)
{
    const QByteArray image = Pattern(4097);
    Give(image);
    mSimulated->SetBusyReads(3);
    const qint64 startMs = mClock.NowMs();
    ASSERT_TRUE(mProgrammer.CopyFirmwareToConfigEeprom());
    EXPECT_EQ(mSimulated->ReservedLength(), 4200u);
    QList<int> chunks;
    for (const auto& request : mSimulated->Requests()) {
        if (!request.mIn && request.mRequest == 160)
            chunks << request.mData.size();
    }
    EXPECT_EQ(chunks, QList<int>({ 4096, 4 }));
    const QByteArray padded = image + QByteArray(3, '\0');
    EXPECT_EQ(mSimulated->Eeprom(4100), padded);
    quint32 sum = 0;
    for (int i = 0; i < padded.size(); i += 4)
        sum += qFromLittleEndian<quint32>(padded.constData() + i);
    EXPECT_EQ(mSimulated->CopyWords(), QList<quint32>({ 0xA0001000, 0, 4100, ~sum }));
    // A second before the copy, then three waits for the interface to answer again.
    EXPECT_EQ(mClock.NowMs() - startMs, 4000);
    EXPECT_EQ(mSimulated->Restarts(), QList<int>({ 0 }));

    mSimulated->SetReservedAddress(0);
    Give(image);
    EXPECT_FALSE(mProgrammer.CopyFirmwareToConfigEeprom());
    EXPECT_EQ(mProgrammer.GetError(), TolvaneProgrammer::NoMemory);
    mSimulated->SetReservedAddress(0xA0001000);
    mSimulated->SetBusyReads(30);
    Give(image);
    LogCapture log;
    EXPECT_FALSE(mProgrammer.CopyFirmwareToConfigEeprom());
    EXPECT_TRUE(log.Contains(QStringLiteral("timed out while waiting")));
}

} // namespace
