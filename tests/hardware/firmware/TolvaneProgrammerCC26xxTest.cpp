#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Segment = TolvaneProgrammer::Segment;

// A large chip's window, erased but for byte 0 and the byte at the offset.
QByteArray LargeImageUsedTo(int lastUsed)
{
    QByteArray image(0xB0000, char(0xFF));
    image[0] = 1;
    if (lastUsed > 0)
        image[lastUsed] = 2;
    return image;
}

TEST(CC26xxSegments, ASmallImageIsOneSegmentAndALargeOneItsUsedPagesAndTheLastPage)
{
    const struct
    {
        const char* mName;
        QByteArray mImage;
        QVector<Segment> mSegments;
    } cases[] = {
        { "the small chip's limit", QByteArray(0x21000, '\0'), { { 0, 0x21000 } } },
        { "one byte more", QByteArray(0x21001, '\0'), { { 0, 0x22000 }, { 0xAF000, 0x1000 } } },
        { "last used at 0x12000", LargeImageUsedTo(0x12000), { { 0, 0x13000 }, { 0xAF000, 0x1000 } } },
        { "last used at 0x12fff", LargeImageUsedTo(0x12FFF), { { 0, 0x13000 }, { 0xAF000, 0x1000 } } },
        { "last used at 0x11fff", LargeImageUsedTo(0x11FFF), { { 0, 0x12000 }, { 0xAF000, 0x1000 } } },
        { "erased from byte 1 on", LargeImageUsedTo(0), { { 0, 0 }, { 0xAF000, 0x1000 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_TRUE(TolvaneProgrammer::CC26xxSegments(c.mImage) == c.mSegments);
    }
}

class BleModuleTest : public FirmwareTargetFixture
{
protected:
    int Count(const QString& command) const { return mSimulated->BleCommands().count(command); }
};

TEST_F(BleModuleTest, TheChipIsIdentifiedInItsBootLoaderAndLetGo)
{
    mSimulated->SetBleChip(0x3102F000, false);
    LogCapture log;
    EXPECT_EQ(mProgrammer.GetBleModuleChipId(), 0x3102F000u);
    EXPECT_EQ(
        mSimulated->BleCommands(), QStringList({ "Reset 2", "AutoBaud", "Ping", "GetChipId", "Release" }));
    EXPECT_TRUE(log.Contains(QStringLiteral("CC26XX Chip ID: 0x3102f000")));
    EXPECT_FALSE(mSimulated->IsBleInBootLoader());
}

// A blank chip answers only after a release; its flash then holds the image's used segments.
TEST_F(BleModuleTest, ABlankChipTakesTheImageSegmentBySegment)
{
    mSimulated->SetBleChip(0x3102F000, true);
    QByteArray image = LargeImageUsedTo(0x12000);
    for (int i = 0; i < 0x13000; ++i)
        image[i] = char(i % 200);
    image.replace(0xAF000, 16, QByteArray(16, '\x33'));
    Give(image);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToCC26xx(false));
    EXPECT_EQ(mSimulated->BleFlash(0, 0x13000), image.left(0x13000));
    EXPECT_EQ(mSimulated->BleFlash(0xAF000, 0x1000), image.mid(0xAF000, 0x1000));
    EXPECT_EQ(mSimulated->BleFlash(0x13000, 16), QByteArray(16, char(0xFF)));
    const QStringList commands = mSimulated->BleCommands();
    EXPECT_EQ(commands.mid(0, 5), QStringList({ "Reset 2", "Release", "AutoBaud", "Ping", "BankErase" }));
    EXPECT_EQ(commands.last(), "Release");
    // 0x13000 bytes in 608 chunks of 128, then the last page in 32.
    EXPECT_EQ(Count("SendData 128"), 608 + 32);
    EXPECT_EQ(Count("Download 0x0 0x13000"), 1);
    EXPECT_EQ(Count("Download 0xaf000 0x1000"), 1);
    EXPECT_FALSE(mProgress.isEmpty());
    EXPECT_EQ(mProgress.last(), 100);
    EXPECT_TRUE(std::is_sorted(mProgress.begin(), mProgress.end()));
}

TEST_F(BleModuleTest, ASmallImageEndsInAShortChunkAndAFailedStepStillLetsTheChipGo)
{
    mSimulated->SetBleChip(1, false);
    Give(QByteArray(200, '\x5a'));
    ASSERT_TRUE(mProgrammer.WriteFirmwareToCC26xx(true));
    EXPECT_EQ(mSimulated->BleCommands().first(), "Reset 1");
    EXPECT_EQ(Count("SendData 128"), 1);
    EXPECT_EQ(Count("SendData 72"), 1);
    EXPECT_EQ(mSimulated->BleFlash(0, 200), QByteArray(200, '\x5a'));

    mSimulated->SetDownloadStatus(0x41);
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToCC26xx(true));
    EXPECT_TRUE(log.Contains(QStringLiteral("Status 0x41 from prep for download")));
    EXPECT_EQ(mSimulated->BleCommands().last(), "Release");
    EXPECT_FALSE(mSimulated->IsBleInBootLoader());
}

} // namespace
