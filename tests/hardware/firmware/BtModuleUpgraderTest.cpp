#include "tests/hardware/firmware/BtModuleFixture.h"
#include "tests/support/LogCapture.h"

#include "hardware/firmware/BluetoothModuleFirmware.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class BtModuleUpgraderTest : public BtModuleFixture
{
protected:
    // A ".dfu" file: the image and a 16-byte suffix.
    QString DfuFile(const QByteArray& image)
    {
        const QString path = mFolder.filePath(QStringLiteral("module.dfu"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(image + QByteArray(16, 'S'));
        return path;
    }
    QTemporaryDir mFolder;
};

TEST_F(BtModuleUpgraderTest, AnImageGoesDownInBlocksAndIsStored)
{
    mModule->SetDfuState(BtModuleUpgrader::DfuIdle);
    const QByteArray image = Pattern(2047);
    ASSERT_TRUE(mUpgrader.OpenImage(DfuFile(image)));
    LogCapture log;
    const qint64 startMs = mClock.NowMs();
    ASSERT_TRUE(mUpgrader.Upgrade());
    EXPECT_TRUE(log.Contains(QStringLiteral("BT Upgrade Complete!")));
    EXPECT_EQ(mModule->Image(), image);
    EXPECT_TRUE(mModule->IsImageStored());
    EXPECT_EQ(
        mModule->Downloads(), (QList<QPair<int, int>> { { 0, 1023 }, { 1, 1023 }, { 2, 1 }, { 3, 0 } }));
    EXPECT_EQ(mModule->Commands().first(), "BOOT 0001");
    // Back to the module's command firmware: no parity, iAP on.
    EXPECT_EQ(mModule->Parity(), 0);
    EXPECT_EQ(mModule->IapState(), 1);
    EXPECT_GE(mClock.NowMs() - startMs, 100000);

    ASSERT_FALSE(mProgress.isEmpty());
    EXPECT_TRUE(std::is_sorted(mProgress.begin(), mProgress.end()));
    EXPECT_EQ(mProgress.last(), 100);
    const auto finishing = std::find(mProgress.begin(), mProgress.end(), 50);
    ASSERT_NE(finishing, mProgress.end());
    EXPECT_EQ(QVector<int>(mProgress.begin(), finishing), QVector<int>({ 0, 24, 49 }));
}

TEST_F(BtModuleUpgraderTest, TheDownloadMachineIsBroughtToIdleFirst)
{
    const struct
    {
        const char* mName;
        int mState;
        QList<int> mFirstRequests;
    } cases[] = {
        // Cleared and aborted, then asked again.
        { "in error", BtModuleUpgrader::DfuError, { 3, 4, 6, 3 } },
        // Detached and reset: the module comes back in download mode and builds the link again.
        { "running its application", BtModuleUpgrader::AppIdle, { 3, 0, 3, 7, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        auto module = std::make_shared<SimulatedBtModule>(LocalPairingWriteGuard);
        module->SetDfuState(c.mState);
        mSimulated->AttachBtModule(module);
        BtModuleUpgrader upgrader;
        upgrader.Bind(&mDevice);
        ASSERT_TRUE(upgrader.OpenImage(DfuFile(Pattern(100))));
        ASSERT_TRUE(upgrader.Upgrade());
        EXPECT_EQ(module->DfuRequests().mid(0, c.mFirstRequests.size()), c.mFirstRequests);
        EXPECT_EQ(module->Image(), Pattern(100));
    }
}

TEST_F(BtModuleUpgraderTest, AModuleThatCannotBeBroughtToIdleEndsTheRunAfterTenSeconds)
{
    mModule->SetDfuState(4);
    ASSERT_TRUE(mUpgrader.OpenImage(DfuFile(Pattern(100))));
    LogCapture log;
    const qint64 startMs = mClock.NowMs();
    EXPECT_FALSE(mUpgrader.Upgrade());
    EXPECT_TRUE(log.Contains(QStringLiteral("Device is not idle, can't detach it (state 4)")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error!!!: Init failed")));
    EXPECT_GE(mClock.NowMs() - startMs, 10000);
    EXPECT_LT(mClock.NowMs() - startMs, 13000);
    EXPECT_TRUE(mModule->Downloads().isEmpty());
}

TEST_F(BtModuleUpgraderTest, AnEmptyImageSendsOnlyTheClosingDownloadAndAShortFileIsRefused)
{
    mModule->SetDfuState(BtModuleUpgrader::DfuIdle);
    ASSERT_TRUE(mUpgrader.OpenImage(DfuFile(QByteArray())));
    ASSERT_TRUE(mUpgrader.Upgrade());
    EXPECT_EQ(mModule->Downloads(), (QList<QPair<int, int>> { { 0, 0 } }));

    const QString shortFile = mFolder.filePath(QStringLiteral("short.dfu"));
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(15, 'S'));
    file.close();
    BtModuleUpgrader other;
    other.Bind(&mDevice);
    EXPECT_FALSE(other.OpenImage(shortFile));
    // Without an image the download cannot go on: the run ends instead of turning for ever.
    mModule->SetDfuState(BtModuleUpgrader::DfuIdle);
    EXPECT_FALSE(other.Upgrade());
}

TEST_F(BtModuleUpgraderTest, TheModuleFirmwareRoutineReportsThroughTheFirmwareDevice)
{
    OrvikFirmwareDevice device(nullptr);
    device.SetProgressRange(0, 100);
    LogCapture log;
    EXPECT_FALSE(
        UpdateBluetoothModuleFirmware(device, mDevice, mFolder.filePath(QStringLiteral("missing.dfu"))));
    EXPECT_TRUE(log.Contains(QStringLiteral("Could not open Bluetooth firmware file")));

    mModule->SetDfuState(BtModuleUpgrader::DfuIdle);
    ASSERT_TRUE(UpdateBluetoothModuleFirmware(device, mDevice, DfuFile(Pattern(3000))));
    EXPECT_EQ(device.GetProgress(), 100);
    EXPECT_EQ(mModule->Image(), Pattern(3000));
}

} // namespace
