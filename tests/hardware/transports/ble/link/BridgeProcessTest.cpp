#include "hardware/transports/ble/BridgeProcess.h"

#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Processes of this user running the program file.
int Running(const QString& program)
{
    const QString canonical = QFileInfo(program).canonicalFilePath();
    int count = 0;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == canonical)
            ++count;
    }
    return count;
}

} // namespace

// A stand-in bridge that runs until it is ended: a copy of cat, which waits on its open input.
class BridgeProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        mProgram = mFolder.filePath(BridgeProcess::ProgramName);
        ASSERT_TRUE(QFile::copy("/bin/cat", mProgram));
        ASSERT_TRUE(QFile::setPermissions(mProgram, QFile::ReadOwner | QFile::ExeOwner));
    }

    QTemporaryDir mFolder;
    QString mProgram;
};

TEST_F(BridgeProgram, StaleCopiesOfTheProgramEndAndTheStartedBridgeEndsWithItsLauncher)
{
    QProcess stale;
    stale.start(mProgram, QStringList());
    ASSERT_TRUE(stale.waitForStarted(5000));
    QProcess other;
    other.start("/bin/cat", QStringList());
    ASSERT_TRUE(other.waitForStarted(5000));

    {
        BridgeProcess bridge(mProgram);
        LogCapture log;
        bridge.EndStaleBridges();
        EXPECT_TRUE(stale.waitForFinished(5000));
        EXPECT_TRUE(log.Contains("ended the stale bridge process"));
        EXPECT_EQ(other.state(), QProcess::Running) << "another program is left alone";

        ASSERT_TRUE(bridge.Start());
        EXPECT_EQ(Running(mProgram), 1);
        bridge.EndStaleBridges();
        EXPECT_EQ(Running(mProgram), 1) << "the bridge it started is not stale";
        bridge.End();
        EXPECT_EQ(Running(mProgram), 0);
        ASSERT_TRUE(bridge.Start());
    }
    EXPECT_EQ(Running(mProgram), 0) << "the launcher ends its bridge when it goes";
    other.kill();
    other.waitForFinished(5000);
}

TEST_F(BridgeProgram, ABridgeThatAnotherRunningCopyOfTheProgramStartedIsNotStale)
{
    // The other copy: a launcher program (a copy of the shell) that runs the bridge as its child.
    const QString launcher = mFolder.filePath(QStringLiteral("Velmarin"));
    ASSERT_TRUE(QFile::copy("/bin/sh", launcher));
    ASSERT_TRUE(QFile::setPermissions(launcher, QFile::ReadOwner | QFile::ExeOwner));
    QProcess copy;
    // The bridge keeps the launcher's input, which stays open: a job in the background would read
    // nothing and end at once.
    copy.start(launcher, { QStringLiteral("-c"), QStringLiteral("exec 3<&0; \"$0\" <&3 & wait"), mProgram });
    ASSERT_TRUE(copy.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Running(mProgram) == 1; }, 2000));

    BridgeProcess bridge(mProgram, launcher);
    LogCapture log;
    bridge.EndStaleBridges();
    EXPECT_EQ(Running(mProgram), 1) << "the other copy's bridge was ended";
    EXPECT_TRUE(log.Contains("is left alone"));
    // Once its launcher has gone, the bridge is stale.
    copy.kill();
    copy.waitForFinished(5000);
    bridge.EndStaleBridges();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Running(mProgram) == 0; }, 2000));
}

TEST_F(BridgeProgram, AMissingProgramDoesNotStartAndSaysSo)
{
    BridgeProcess bridge(mFolder.filePath("missing"));
    LogCapture log;
    bridge.EndStaleBridges();
    EXPECT_FALSE(bridge.Start());
    EXPECT_TRUE(log.Contains("did not start"));
    bridge.End();
}
