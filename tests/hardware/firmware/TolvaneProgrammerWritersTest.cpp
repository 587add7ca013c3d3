#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/PrintQString.h"

#include <QtEndian>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Programmer = TolvaneProgrammer;

quint32 SumOfWords(const QByteArray& image)
{
    quint32 sum = 0;
    for (int i = 0; i + 4 <= image.size(); i += 4)
        sum += qFromLittleEndian<quint32>(image.constData() + i);
    return sum;
}

quint32 WordAt(const QByteArray& image, int offset)
{
    return qFromLittleEndian<quint32>(image.constData() + offset);
}

using TolvaneProgrammerWritersTest = FirmwareTargetFixture;

TEST_F(TolvaneProgrammerWritersTest, TheSensorBridgesTakePaddedImagesWithTheirChecksumWords)
{
    // Generation 2: memory-mapped flash from 0xC000, written only while unlocked.
    mSimulated->SetFlashWindow(0xC000, 0x20000);
    mSimulated->SetEraseBlock(512);
    mSimulated->SetUnlockValue(Programmer::UsbBridgeUnlockValue);
    Give(Pattern(10000));
    ASSERT_TRUE(mProgrammer.WriteFirmwareToUsbBridge());
    const QByteArray image = mProgrammer.GetImage();
    ASSERT_EQ(image.size(), 10240);
    EXPECT_EQ(WordAt(image, 0x1F84), 10240u);
    EXPECT_EQ(SumOfWords(image), 0xFFFFFFFFu);
    EXPECT_EQ(mSimulated->Flash(0xC000, 10240), image);
    EXPECT_EQ(mSimulated->LockValue(), 0);
    EXPECT_EQ(mSimulated->FlashLog().count(QStringLiteral("erase 0xc000")), 1);
    EXPECT_EQ(mSimulated->RunAddresses(), QList<quint32>({ 0 }));
    EXPECT_EQ(mProgress.last(), 100);

    // Generation 1: flash pages from 0x2000, its words at 0xC0 and 0xC4.
    mSimulated->SetFlashWindow(0x2000, 0x20000);
    mSimulated->SetUnlockValue(-1);
    mSimulated->SetEraseBlock(4096);
    Give(Pattern(1000, 3));
    ASSERT_TRUE(mProgrammer.WriteFirmwareToUsbBridgeGen1());
    const QByteArray first = mProgrammer.GetImage();
    ASSERT_EQ(first.size(), 1024);
    EXPECT_EQ(WordAt(first, 0xC4), 1024u);
    EXPECT_EQ(SumOfWords(first), 0xFFFFFFFFu);
    EXPECT_EQ(mSimulated->Flash(0x2000, 1024), first);

    Give(QByteArray());
    EXPECT_FALSE(mProgrammer.WriteFirmwareToUsbBridge());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
}

TEST_F(TolvaneProgrammerWritersTest, TheBleBridgeImageSumsToZeroAndGoesInKilobyteBlocks)
{
    Give(Pattern(256));
    mSimulated->ClearRequests();
    EXPECT_FALSE(mProgrammer.WriteFirmwareToBleBridge());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    EXPECT_TRUE(mSimulated->Requests().isEmpty());

    mProgrammer.SetUnlockValue(0x4242);
    Give(Pattern(2001));
    ASSERT_TRUE(mProgrammer.WriteFirmwareToBleBridge());
    const QByteArray image = mProgrammer.GetImage();
    ASSERT_EQ(image.size(), 2048);
    EXPECT_EQ(WordAt(image, 0x400), 0xF00DFACEu);
    EXPECT_EQ(WordAt(image, 0x404), 2004u);
    EXPECT_EQ(SumOfWords(image.left(2004)), 0u);
    EXPECT_EQ(mSimulated->Ram(0x6000, 2048), image);
    EXPECT_EQ(mSimulated->EmptyRequests(), 1);
    EXPECT_EQ(mSimulated->LockValue(), 0);
    EXPECT_TRUE(mSimulated->RequestTexts().contains("OUT 163 v=0x4242 i=0x0000"));
}

TEST_F(TolvaneProgrammerWritersTest, TheConfigurationEepromTakesTheImageFromItsOffset)
{
    Give(Pattern(0x18000));
    ASSERT_TRUE(mProgrammer.WriteFirmwareToConfigEeprom());
    EXPECT_EQ(mSimulated->Copies(), QStringList({ "0x1100 0x100000 0x18000 0x18000" }));
    EXPECT_EQ(mSimulated->FlashData(0x18000, 16), QByteArray(16, char(0xFF)));

    const QByteArray image = Pattern(0x19800);
    Give(image);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToConfigEeprom());
    EXPECT_EQ(mSimulated->FlashData(0x18000, 0x1800), image.mid(0x18000));
    EXPECT_EQ(mSimulated->FlashData(0x17000, 16), QByteArray(16, char(0xFF)));
}

TEST_F(TolvaneProgrammerWritersTest, TheDataloggerIsWrittenOnlyWhereItsBankMaskSays)
{
    mSimulated->SetFlash(0x4000, QByteArray(16, '\x11'));
    FirmwareImage loaded;
    loaded.mData = Pattern(0x10000);
    loaded.mBankMask = 0x0D;
    mProgrammer.SetImage(loaded);
    ASSERT_TRUE(mProgrammer.WriteStranoMainFirmware());
    EXPECT_EQ(mSimulated->Flash(0, 0x4000), loaded.mData.left(0x4000));
    EXPECT_EQ(mSimulated->Flash(0x4000, 0x4000), QByteArray(0x4000, char(0xFF)));
    EXPECT_EQ(mSimulated->Flash(0x8000, 0x8000), loaded.mData.mid(0x8000));
    for (const auto& request : mSimulated->Requests()) {
        const bool flashRead = request.mIn && request.mRequest == 251 && (request.mIndex & 0xFF00) == 0x0400;
        EXPECT_FALSE(flashRead && request.mValue >= 0x4000 && request.mValue < 0x8000)
            << request.Text().toStdString();
    }
    const QStringList texts = mSimulated->Texts();
    EXPECT_EQ(texts.first(), "0:Erasing");
    EXPECT_TRUE(texts.contains("0:Program"));
    EXPECT_EQ(texts.at(texts.size() - 2), "0:Success!");
    EXPECT_EQ(mSimulated->FlashData(0x1C000, 4096), QByteArray(4096, '\0'));
}

TEST_F(TolvaneProgrammerWritersTest, TheHandheldCopiesItsImagesFromRamAndItsWaitsAreBounded)
{
    constexpr qint32 Busy = SimulatedFirmwareTarget::BusyErasing;
    const QByteArray main = Pattern(0x3000);
    Give(main);
    mSimulated->SetStatusScript({ Busy, 0x2000, 0x100 });
    ASSERT_TRUE(mProgrammer.WriteHVXMainFirmware());
    EXPECT_EQ(mSimulated->Flash(0x10000000, main.size()), main);
    EXPECT_EQ(mSimulated->Copies().last(), "0x1100 0x10000000 0x20040000 0x3004");

    // The whole main window is written; a byte more is refused before anything is sent.
    const QByteArray full = Pattern(int(TolvaneProgrammer::HandheldMainImageBytes));
    Give(full);
    mSimulated->SetStatusScript({ Busy, 0x100 });
    ASSERT_TRUE(mProgrammer.WriteHVXMainFirmware());
    EXPECT_EQ(mSimulated->Flash(0x10000000, full.size()), full);
    Give(full + 'x');
    const int copies = mSimulated->Copies().size();
    EXPECT_FALSE(mProgrammer.WriteHVXMainFirmware());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
    EXPECT_EQ(mSimulated->Copies().size(), copies);

    const QByteArray manager = Pattern(0x2000, 9);
    Give(manager);
    mSimulated->SetStatusScript({ Busy, 100 });
    ASSERT_TRUE(mProgrammer.WriteHVXPowerManagerFirmware());
    EXPECT_EQ(mSimulated->Flash(0x8000, manager.size()), manager);
    EXPECT_EQ(mSimulated->Copies().last(), "0x1b00 0x8000 0x20040000 0x2004");

    const struct
    {
        const char* mName;
        bool (Programmer::*mWrite)();
        QList<qint32> mStatuses;
        qint64 mSeconds;
    } stuck[] = {
        { "main, still erasing", &Programmer::WriteHVXMainFirmware, QList<qint32>(), 180 },
        { "power manager, still erasing", &Programmer::WriteHVXPowerManagerFirmware, QList<qint32>(), 15 },
        // A write still going after forty seconds is no success.
        { "power manager, never done", &Programmer::WriteHVXPowerManagerFirmware, QList<qint32>(), 39 },
    };
    for (const auto& c : stuck) {
        SCOPED_TRACE(c.mName);
        QList<qint32> statuses;
        for (int i = 0; i < 400; ++i)
            statuses << (c.mSeconds == 39 ? (i == 0 ? 5 : 7) : Busy);
        mSimulated->SetStatusScript(statuses);
        Give(Pattern(0x1000));
        const qint64 startMs = mClock.NowMs();
        EXPECT_FALSE((mProgrammer.*c.mWrite)());
        EXPECT_EQ(mProgrammer.GetError(), Programmer::StillBusy);
        EXPECT_EQ(mClock.NowMs() - startMs, c.mSeconds * 1000);
    }
    mSimulated->SetStatusScript({});
}

} // namespace
