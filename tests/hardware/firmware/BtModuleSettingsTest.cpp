#include "tests/hardware/firmware/BtModuleFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "framework/core/settings/ZSettings.h"
#include "hardware/firmware/BtModuleInfo.h"
#include "hardware/transports/bt/BluetoothPairingSettings.h"

#include <gtest/gtest.h>

namespace {

const QByteArray Key = "00112233445566778899aabbccddeeff";

class BtModuleSettingsTest : public BtModuleFixture
{
protected:
    void Prepare() override { mSimulated = std::make_shared<SimulatedFirmwareTarget>(Maker(), 32); }
    void SetUp() override
    {
        BtModuleFixture::SetUp();
        mInfo.mDevice = &mDevice;
        mModule->SetSettings("SET BT BDADDR 00:11:22:33:44:55\r\nSET BT NAME Lab interface\r\n"
                             "SET CONTROL BAUD 115200,8N1\r\n");
    }
    void TearDown() override
    {
        ZSettings().remove(BluetoothPairingSettings::PairingPinKey);
        BtModuleFixture::TearDown();
    }
    static QByteArray PairLine(const QByteArray& address, const QByteArray& key, const QByteArray& type = {})
    {
        return "SET BT PAIR " + address + " " + key + (type.isEmpty() ? QByteArray() : " " + type) + "\r\n";
    }
    void Version(const QByteArray& banner) { mModule->SetInfoText("WRAP THOR AI (" + banner + ")\r\n"); }

    BtModuleInfo mInfo;
};

TEST_F(BtModuleSettingsTest, TheModuleSaysItsVersionAddressAndName)
{
    mModule->SetSettings("SET BT BDADDR 00:11:22:33:44:55\r\nSET BT NAME " + QByteArray(40, 'n') + "\r\n");
    ASSERT_TRUE(ReadBtModuleInfo(mInfo));
    EXPECT_EQ(mInfo.mMajor, 5);
    EXPECT_EQ(mInfo.mMinor, 0);
    EXPECT_EQ(mInfo.mPatch, 2);
    EXPECT_EQ(mInfo.mBuild, 901);
    EXPECT_EQ(mInfo.VersionNumber(), 5020901);
    EXPECT_EQ(mInfo.mAddressText, "00:11:22:33:44:55");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mInfo.mAddress.data()), 6),
        QByteArray("\x00\x11\x22\x33\x44\x55", 6));
    EXPECT_EQ(mInfo.mName, QByteArray(31, 'n'));

    Version("4.9.9");
    mModule->SetSettings("SET BT BDADDR 00-11-22-33-44-55\r\nSET BT NAME x\r\n");
    LogCapture log;
    EXPECT_FALSE(ReadBtModuleInfo(mInfo));
    EXPECT_TRUE(log.Contains(QStringLiteral("FAILED: Invalid BT Module MAC Address")));
    EXPECT_EQ(mInfo.mBuild, 0);
    mModule->SetSettings("SET BT BDADDR 00:11:22:33:44:55\r\n");
    EXPECT_FALSE(ReadBtModuleInfo(mInfo));
    EXPECT_TRUE(log.Contains(QStringLiteral("FAILED: Could not find BT Module Name")));
}

TEST_F(BtModuleSettingsTest, SettingsAreWrittenWithTheConfiguredPinAndChecked)
{
    for (const QByteArray& pin : { QByteArray("9583"), QByteArray("2468") }) {
        SCOPED_TRACE(pin.constData());
        if (pin != "9583")
            ZSettings().setValue(BluetoothPairingSettings::PairingPinKey, QString::fromLatin1(pin));
        mInfo.mName = "Bench 7";
        LogCapture log;
        ASSERT_TRUE(WriteBtModuleSettings(mInfo));
        EXPECT_TRUE(mModule->Settings().contains("SET BT AUTH * " + pin + "\r\n"));
        EXPECT_TRUE(mModule->Settings().contains("SET BT NAME Bench 7\r\n"));
        EXPECT_TRUE(log.Contains(QStringLiteral("SET BT AUTH * ****")));
        EXPECT_FALSE(log.Contains(QString::fromLatin1(pin)));
        EXPECT_TRUE(mModule->Commands().contains("SET BT PAIR *"));
    }

    mModule->Refuse("SET BT PAGEMODE");
    mModule->SetSettings("SET BT BDADDR 00:11:22:33:44:55\r\n");
    LogCapture log;
    EXPECT_FALSE(WriteBtModuleSettings(mInfo));
    EXPECT_TRUE(log.Contains(QStringLiteral("FAILED: Could not find BT cmd 'SET BT PAGEMODE 3 2000 1'")));
}

TEST_F(BtModuleSettingsTest, TheModulesPairingListIsAskedForByItsVersion)
{
    const struct
    {
        const char* mBanner;
        const char* mCommand;
    } cases[] = {
        { "4.9.9", "SET" },
        { "5.0.2 build 900", "SET BT PAIR" },
        { "5.0.2 build 901", "SET BT PAIR KEYTYPE" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mBanner);
        Version(c.mBanner);
        ASSERT_TRUE(ReadBtModuleInfo(mInfo));
        QList<BtPairingEntry> entries;
        EXPECT_TRUE(ReadModulePairingTable(mInfo, entries));
        EXPECT_EQ(mModule->Commands().last(), c.mCommand);
    }
    Version("5.0.2 build 900");
    LogCapture log;
    EXPECT_FALSE(TransferPairingTable(mInfo));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Local pairing table not supported on Bluetooth module ver 5.0.2.900")));
}

TEST_F(BtModuleSettingsTest, PairingLinesOfTheRightShapeBecomeEntries)
{
    mModule->SetPairLines(PairLine("00:11:22:33:44:55", Key) + PairLine("66:77:88:99:aa:bb", Key, "4")
        + PairLine("00:11:22:33:44:56", Key.left(31)) + PairLine("zz:11:22:33:44:57", Key) + "SET BT PAIR "
        + QByteArray(48, 'a') + "\r\n");
    ASSERT_TRUE(ReadBtModuleInfo(mInfo));
    QList<BtPairingEntry> entries;
    LogCapture log;
    ASSERT_TRUE(ReadModulePairingTable(mInfo, entries));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].KeyType(), 255);
    EXPECT_EQ(entries[1].KeyType(), 4);
    EXPECT_EQ(entries[1].Address()[5], 0xBB);
    EXPECT_EQ(entries[0].Key()[15], 0xFF);
    EXPECT_EQ(log.Count(QStringLiteral("Warning: Invalid pairing table entry")), 1);
}

TEST_F(BtModuleSettingsTest, TheLocalTableIsReadWithinItsBoundsAndTakesTheModulesNewEntries)
{
    mModule->SetLocalTable(0xA55A, 900, 7, 3);
    BtPairingEntry held;
    held.SetSignature(0xA55A);
    held.mBytes[6] = 0x66;
    held.mBytes[7] = 0x77;
    held.mBytes[8] = 0x88;
    held.mBytes[9] = 0x99;
    held.mBytes[10] = 0xAA;
    held.mBytes[11] = 0xBB;
    mModule->SetLocalSlot(1, QByteArray(reinterpret_cast<const char*>(held.mBytes.data()), 32));
    mModule->SetLocalSlot(2, QByteArray(32, '\x01'));
    QList<BtPairingEntry> local;
    mSimulated->ClearRequests();
    ASSERT_TRUE(ReadLocalPairingTable(mInfo, local));
    ASSERT_EQ(local.size(), 1);
    EXPECT_EQ(local[0].Slot(), 1);
    EXPECT_EQ(mSimulated->Requests().size(), 1 + MaxLocalPairingSlots);

    mModule->SetPairLines(PairLine("00:11:22:33:44:55", Key, "4") + PairLine("66:77:88:99:aa:bb", Key)
        + PairLine("01:02:03:04:05:06", Key));
    ASSERT_TRUE(TransferPairingTable(mInfo));
    EXPECT_EQ(mModule->WrittenSlots(), QList<int>({ 3, 4 }));
    BtPairingEntry written;
    const QByteArray slot = mModule->LocalSlot(3);
    std::copy(slot.begin(), slot.end(), written.mBytes.begin());
    EXPECT_EQ(written.Signature(), 0xA55A);
    EXPECT_EQ(written.Sequence(), 7);
    EXPECT_EQ(written.Slot(), 3);
    EXPECT_EQ(written.KeyType(), 4);

    ASSERT_TRUE(ClearLocalPairingTable(mInfo));
    EXPECT_EQ(mModule->LocalSlot(1), QByteArray(32, '\0'));
    EXPECT_TRUE(DumpPairingTables(mInfo));
}

TEST_F(BtModuleSettingsTest, TheBaudRateChangesOnlyToASupportedOtherRate)
{
    mSimulated->ClearRequests();
    LogCapture log;
    EXPECT_FALSE(SetModuleBaudRate(mInfo, 230400));
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
    EXPECT_EQ(ReadModuleBaudRate(mInfo), 115200);

    EXPECT_TRUE(SetModuleBaudRate(mInfo, 115200));
    EXPECT_FALSE(mModule->Commands().join('|').contains("SET CONTROL BAUD"));
    EXPECT_TRUE(SetModuleBaudRate(mInfo, 460800));
    EXPECT_EQ(mModule->Commands().last(), "SET CONTROL");
    EXPECT_TRUE(mModule->Commands().contains("SET CONTROL BAUD 460800,8N1"));
    EXPECT_EQ(mModule->UartBaud(), 460800);
    EXPECT_EQ(ReadModuleBaudRate(mInfo), 460800);
    EXPECT_FALSE(log.Contains(QStringLiteral("incorrect new baud rate")));
}

} // namespace
