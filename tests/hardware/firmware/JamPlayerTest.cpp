#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/hardware/firmware/ScriptedStaplPlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "hardware/firmware/CJam.h"
#include "hardware/firmware/JamPlayer.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace {

class JamPlayerTest : public FirmwareTargetFixture
{
protected:
    void SetUp() override
    {
        FirmwareTargetFixture::SetUp();
        mProgramPath = mFolder.filePath(QStringLiteral("cpld.jam")).toLocal8Bit();
        QFile file(QString::fromLocal8Bit(mProgramPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ACTION PROGRAM = DO_PROGRAM;\n");
        file.close();
        SetStaplPlayer(&mPlayer);
        mJam.mUsbDevice = &mDevice;
    }
    void TearDown() override
    {
        SetStaplPlayer(nullptr);
        FirmwareTargetFixture::TearDown();
    }
    int Run(std::vector<const char*> arguments)
    {
        arguments.insert(arguments.begin(), "exe");
        return JamPlayerMain(mJam, int(arguments.size()), arguments.data());
    }

    QTemporaryDir mFolder;
    QByteArray mProgramPath;
    ScriptedStaplPlayer mPlayer;
    CJam mJam;
};

TEST_F(JamPlayerTest, ArgumentsAreTakenLikeThePlayersCommandLine)
{
    const char* path = mProgramPath.constData();
    ASSERT_EQ(Run({ "/A\"PROGRAM", "-dX=1", "-m4096", path }), 0);
    EXPECT_EQ(mPlayer.mAction, "PROGRAM");
    EXPECT_EQ(mPlayer.mInitialisations, QList<QByteArray>({ "X=1" }));
    EXPECT_EQ(mPlayer.mWorkspace, 4096);
    EXPECT_EQ(mPlayer.mProgram, "ACTION PROGRAM = DO_PROGRAM;\n");

    const struct
    {
        const char* mName;
        std::vector<const char*> mArguments;
        bool mIllegal;
    } refused[] = {
        { "a second file", { "-aPROGRAM", path, path }, true },
        { "an unknown switch", { "-x", path }, true },
        { "a workspace of 0", { "-m0", path }, true },
        { "no file", { "-aPROGRAM" }, false },
        { "help", { "-h", path }, false },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.mName);
        LogCapture log;
        const int runs = mPlayer.mRuns;
        EXPECT_EQ(Run(c.mArguments), 1);
        EXPECT_EQ(mPlayer.mRuns, runs);
        EXPECT_EQ(log.Contains(QStringLiteral("Illegal argument")), c.mIllegal);
        EXPECT_TRUE(log.Contains(QStringLiteral("Usage:  jam")));
    }
    LogCapture log;
    EXPECT_EQ(Run({ "-aPROGRAM", "/no/such/file.jam" }), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: can't access file")));
}

TEST_F(JamPlayerTest, ResultsBecomeReturnCodesAndADamagedProgramIsNeverRun)
{
    const char* path = mProgramPath.constData();
    mPlayer.mResult.mExitCode = 3;
    EXPECT_EQ(Run({ "-aPROGRAM", path }), 203);
    mPlayer.mResult = { 5, 17, 0 };
    LogCapture log;
    EXPECT_EQ(Run({ "-aPROGRAM", path }), 105);
    EXPECT_TRUE(log.Contains(QStringLiteral("Error on line 17: undefined symbol.")));

    // No CRC in the file: runs.
    mPlayer.mResult = {};
    mPlayer.mCrc = 4;
    EXPECT_EQ(Run({ "-aPROGRAM", path }), 0);

    mPlayer.mCrc = 9;
    mPlayer.mRun = [](CJAM& context) {
        quint8 bits[1] = { 1 };
        context.JtagIoBits(1, bits, bits, nullptr);
    };
    mSimulated->ClearRequests();
    const int runs = mPlayer.mRuns;
    EXPECT_EQ(Run({ "-aPROGRAM", path }), 109);
    EXPECT_TRUE(log.Contains(QStringLiteral("CRC mismatch: expected 1234, actual 4321")));
    EXPECT_EQ(mPlayer.mRuns, runs);
    EXPECT_TRUE(mSimulated->Requests().isEmpty());

    SetStaplPlayer(nullptr);
    EXPECT_EQ(Run({ "-aPROGRAM", path }), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("STAPL player not available")));
}

// The interface's port passes TDI back as TDO.
TEST_F(JamPlayerTest, ShiftsOverUsbGoIn128BitChunksAndStopAtTheFirstFailure)
{
    quint8 tms[17] = {};
    quint8 tdi[17] = {};
    for (int i = 0; i < 129; ++i)
        tdi[i / 8] |= quint8(((i * 7) % 3 == 0 ? 1 : 0) << (i % 8));
    quint8 tdo[17] = {};
    EXPECT_EQ(mJam.JtagIoBits(129, tms, tdi, tdo), 0);
    EXPECT_TRUE(mJam.mIoGood);
    EXPECT_EQ(mSimulated->JtagShifts(), QList<int>({ 128, 1 }));
    EXPECT_TRUE(std::equal(tdo, tdo + 16, tdi));
    EXPECT_EQ(tdo[16] & 1, tdi[16] & 1);
    EXPECT_EQ(mJam.JtagIo(0, 1, 1), 1);

    mSimulated->FailRequest(245);
    mJam.JtagIoBits(8, tms, tdi, tdo);
    EXPECT_FALSE(mJam.mIoGood);
    mSimulated->ClearRequests();
    mSimulated->FailRequest(245, false);
    mJam.JtagIoBits(8, tms, tdi, tdo);
    EXPECT_EQ(mJam.JtagIo(1, 1, 1), 0);
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
}

TEST_F(JamPlayerTest, TrafficBecomesProgressInStepsOfTwoPercent)
{
    OrvikFirmwareDevice device(nullptr);
    device.SetProgressRange(0, 100);
    mJam.mFirmwareDevice = &device;
    mJam.mExpectedCallCount = 820;
    quint8 bits[1] = { 0 };
    QVector<int> seen;
    for (int call = 0; call < 900; ++call) {
        mJam.JtagIoBits(1, bits, bits, nullptr);
        if (seen.isEmpty() || seen.last() != device.GetProgress())
            seen << device.GetProgress();
    }
    ASSERT_FALSE(seen.isEmpty());
    for (int i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i] - seen[i - 1], 2) << i;
    // More calls than expected go on past 100.
    EXPECT_GT(seen.last(), 100);
}

} // namespace
