#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include <QtEndian>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using Programmer = TolvaneProgrammer;

QList<qint32> Repeated(int count, qint32 status)
{
    QList<qint32> statuses;
    for (int i = 0; i < count; ++i)
        statuses << status;
    return statuses;
}

class TolvaneProgrammerTest : public FirmwareTargetFixture
{
protected:
    bool ProgressRisesTo100() const
    {
        return !mProgress.isEmpty() && mProgress.last() == 100
            && std::is_sorted(mProgress.begin(), mProgress.end());
    }
};

TEST_F(TolvaneProgrammerTest, EachProcedureTakesOnlyImagesOfItsSizesAndNeedsADevice)
{
    using Procedure = bool (Programmer::*)();
    const struct
    {
        const char* mName;
        Procedure mProcedure;
        int mRefused;
        int mAccepted;
    } cases[] = {
        { "flash with trailer", &Programmer::WriteFirmwareToFlash, 256, 257 },
        { "boot loader rows", &Programmer::WriteFirmwareRows, 256, 257 },
        { "through RAM", &Programmer::WriteFirmwareThroughRam, 0x80000, 0x7FFFF },
        { "controller RAM", &Programmer::LoadControllerRam, 8193, 8192 },
        { "controller RAM, empty", &Programmer::LoadControllerRam, 0, 1 },
        { "RAM image", &Programmer::RunRamImage, 0, 4096 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Programmer unbound;
        FirmwareImage image;
        image.mData = Pattern(c.mAccepted);
        unbound.SetImage(image);
        EXPECT_FALSE((unbound.*c.mProcedure)());
        EXPECT_EQ(unbound.GetError(), Programmer::NoDevice);

        Give(Pattern(c.mRefused));
        EXPECT_FALSE((mProgrammer.*c.mProcedure)());
        EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
        Give(Pattern(c.mAccepted));
        EXPECT_TRUE((mProgrammer.*c.mProcedure)());
    }
}

// 300 bytes: one erased block, two pages (the second padded), the length and checksum stamped in.
TEST_F(TolvaneProgrammerTest, FlashWithATrailerHoldsTheStampedImageAndRuns)
{
    const QByteArray original = Pattern(300);
    Give(original);
    ASSERT_TRUE(mProgrammer.WriteFirmwareToFlash());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::NoError);
    EXPECT_EQ(mSimulated->FlashLog(), QStringList({ "erase 0x3000", "page 0x3000", "page 0x3100" }));

    QByteArray stamped = original;
    qToLittleEndian<quint32>(0, stamped.data() + 0x40);
    qToLittleEndian<quint32>(300, stamped.data() + 0x44);
    quint32 sum = 0;
    for (char byte : stamped)
        sum += quint8(byte);
    qToLittleEndian<quint32>(~sum, stamped.data() + 0x40);
    EXPECT_EQ(mSimulated->Flash(0x3000, 512), stamped + QByteArray(212, char(0xFF)));
    EXPECT_EQ(mSimulated->RunAddresses(), QList<quint32>({ 0 }));
    EXPECT_TRUE(ProgressRisesTo100());
}

TEST_F(TolvaneProgrammerTest, AFlashPageThatReadsBackOtherwiseFailsTheWrite)
{
    Give(Pattern(300));
    // The first page read answers with zeros.
    mSimulated->PushAnswers(251, 0x0400, { QByteArray(256, '\0') });
    LogCapture log;
    EXPECT_FALSE(mProgrammer.WriteFirmwareToFlash());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::VerifyFailed);
    EXPECT_TRUE(log.Contains(QStringLiteral("TolvaneProgrammer error #6")));
    EXPECT_TRUE(mSimulated->RunAddresses().isEmpty());
}

// The interface erases (busy), then counts down the bytes left to program, then copies the RAM.
TEST_F(TolvaneProgrammerTest, ThroughRamTheInterfaceProgramsItsOwnFlash)
{
    const QByteArray image = Pattern(0x20000);
    Give(image);
    constexpr qint32 Busy = SimulatedFirmwareTarget::BusyErasing;
    mSimulated->SetStatusScript({ Busy, Busy, 0x10000, 0x100 });
    const qint64 startMs = mClock.NowMs();
    ASSERT_TRUE(mProgrammer.WriteFirmwareThroughRam());
    EXPECT_EQ(mSimulated->Flash(0, image.size()), image);
    EXPECT_EQ(mSimulated->Ram(0x20040000, image.size()), image);
    // Two erase waits and one programming wait of a second each.
    EXPECT_EQ(mClock.NowMs() - startMs, 3000);
    EXPECT_TRUE(ProgressRisesTo100());
    // 32 chunks written, 32 read back, then the start of the programming: target 0, source, length.
    EXPECT_EQ(mSimulated->Requests().at(64).Text(),
        "OUT 251 v=0x0000 i=0x1700 [00 00 00 00 00 00 04 20 04 00 02 00]");
}

TEST_F(TolvaneProgrammerTest, ThroughRamStatusesEndTheWriteWithTheirErrors)
{
    const struct
    {
        const char* mName;
        std::function<void(SimulatedFirmwareTarget&)> mArrange;
        int mError;
    } cases[] = {
        { "busy erasing at all fifteen polls",
            [](SimulatedFirmwareTarget& t) {
                t.SetStatusScript(Repeated(15, SimulatedFirmwareTarget::BusyErasing));
            },
            Programmer::StillBusy },
        { "a failure while erasing",
            [](SimulatedFirmwareTarget& t) {
                t.SetStatusScript({ SimulatedFirmwareTarget::BusyErasing, -3 });
            },
            Programmer::EraseFailed },
        { "a failure while programming",
            [](SimulatedFirmwareTarget& t) {
                t.SetStatusScript({ 500, 200, -1 });
            },
            Programmer::ReadBackFailed },
        // Restarting on half-programmed flash is no success.
        { "bytes left after forty polls",
            [](SimulatedFirmwareTarget& t) { t.SetStatusScript(Repeated(60, 7)); }, Programmer::StillBusy },
        { "a RAM chunk not taken", [](SimulatedFirmwareTarget& t) { t.FailRequest(160); },
            Programmer::RamWriteFailed },
        { "the staged copy reads back otherwise",
            [](SimulatedFirmwareTarget& t) { t.PushAnswers(160, 0x2004, { QByteArray(4096, '\0') }); },
            Programmer::VerifyFailed },
        { "the staged copy comes back short",
            [](SimulatedFirmwareTarget& t) { t.PushAnswers(160, 0x2004, { QByteArray(100, '\1') }); },
            Programmer::StagedReadFailed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Give(Pattern(0x3000));
        c.mArrange(*mSimulated);
        EXPECT_FALSE(mProgrammer.WriteFirmwareThroughRam());
        EXPECT_EQ(mProgrammer.GetError(), c.mError);
        mSimulated->FailRequest(160, false);
        mSimulated->SetStatusScript({});
    }
}

TEST_F(TolvaneProgrammerTest, ControllerRamIsLoadedWithItsCpuHeldAndRamImagesRun)
{
    const QByteArray controller = Pattern(3000, 5);
    Give(controller);
    ASSERT_TRUE(mProgrammer.LoadControllerRam());
    EXPECT_EQ(mSimulated->Ram(0, controller.size()), controller);
    EXPECT_FALSE(mSimulated->IsControllerHeld());
    const QStringList texts = mSimulated->RequestTexts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts.first(), "OUT 160 v=0x7f92 i=0x0000 [01]");
    EXPECT_EQ(texts.last(), "OUT 160 v=0x7f92 i=0x0000 [00]");
    // Chunks of 1008 bytes: 0, 1008, 2016.
    EXPECT_TRUE(texts.at(3).startsWith("OUT 160 v=0x07e0 i=0x0000"));

    const QByteArray ram = Pattern(9000, 3);
    Give(ram);
    ASSERT_TRUE(mProgrammer.RunRamImage());
    EXPECT_EQ(mSimulated->Ram(0x20000000, ram.size()), ram);
    EXPECT_EQ(mSimulated->RunAddresses(), QList<quint32>({ 0x20000000 }));
}

TEST_F(TolvaneProgrammerTest, BootLoaderRowsRunFromRow96AcrossTheirArrays)
{
    for (const int rows : { 10, 200 }) {
        SCOPED_TRACE(rows);
        mSimulated->ClearRequests();
        const int before = mSimulated->Rows().size();
        const QByteArray image = Pattern(288 * rows);
        Give(image);
        ASSERT_TRUE(mProgrammer.WriteFirmwareRows());
        const auto written = mSimulated->Rows().mid(before);
        ASSERT_EQ(written.size(), rows);
        for (int k = 0; k < rows; ++k) {
            const int row = 96 + k;
            ASSERT_EQ(written[k].first, ((row / 256) << 16) | (row % 256)) << k;
            ASSERT_EQ(written[k].second, image.mid(288 * k, 288)) << k;
        }
    }
    EXPECT_EQ(mSimulated->Rows().last().first, (1 << 16) | 39);
    EXPECT_EQ(mSimulated->RunAddresses().size(), 2);

    mSimulated->SetRowChecksumValid(false);
    Give(Pattern(288 * 2));
    EXPECT_FALSE(mProgrammer.WriteFirmwareRows());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::VerifyFailed);
    EXPECT_EQ(mSimulated->RunAddresses().size(), 2);
}

} // namespace
