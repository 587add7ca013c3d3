/*
 * Checks how the upgrade manager finds devices by name, when it may be reset, and how versions
 * compare. The device cases start with PlugTwo(), which plugs two targets into the simulated bus,
 * polls so that the manager lists them, and gives them distinct identity texts. The reset case
 * hooks ResetDuringStatus() into the manager's status event, so that the reset is tried from
 * inside a running poll. The name number and version cases need no bus.
 */
#include "tests/hardware/firmware/FirmwareUpgradeManagerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include <gtest/gtest.h>

namespace {

class FirmwareManagerLookupsTest : public FirmwareUpgradeManagerFixture
{
protected:
    // Two function generators, listed with the identity texts the lookups shorten by two characters.
    QVector<OrvikFirmwareDevice*> PlugTwo()
    {
        Plug(2, 0);
        Plug(2, 0);
        UsbDriverMgrList::PollForConnections(*this);
        const QVector<OrvikFirmwareDevice*> devices = mManager->CopyDevices();
        // With any other count the texts stay unset and the list is returned as it is, so callers
        // check the size before they index it.
        if (devices.size() == 2) {
            devices[0]->SetIdentityText(QStringLiteral("Nimbo 123-456:A"));
            devices[1]->SetIdentityText(QStringLiteral("Nimbo 654-321:A"));
        }
        return devices;
    }

public:
    // Public because a test body belongs to a class derived from this one, and C++ does not let it
    // form a pointer to a protected member through the base class name.
    void ResetDuringStatus(FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeStatusEventArgs&)
    {
        mResetDuringPoll = manager.Reset();
        ++mResetTries;
    }

protected:
    // Starts as true, so the later check for false can pass only if the handler ran and was
    // refused.
    bool mResetDuringPoll = true;
    int mResetTries = 0;
};

TEST(FirmwareNameNumber, HyphensAreIgnoredAndShortNamesGiveZero)
{
    // The letters' character codes add up to 501, so "Nimbo123456" gives 501 * 65536 + 123456 =
    // 32956992. The cast comes before the multiplication, which is therefore done in 64 bits.
    const int64_t nimbo = int64_t('N' + 'i' + 'm' + 'b' + 'o') * 65536;
    const struct
    {
        const char* mName;
        int64_t mNumber;
    } cases[] = {
        { "Nimbo123456", nimbo + 123456 },
        { "Nimbo-123-456", nimbo + 123456 },
        { "N-i-m-b-o-1-2-3-4-5-6", nimbo + 123456 },
        // The last six characters are no number: only the others count.
        { "NimboX12345", nimbo },
        { "abcdef", 0 },
        { "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(FirmwareUpgradeManager::NameNumber(QString::fromLatin1(c.mName)), c.mNumber);
    }
}

TEST_F(FirmwareManagerLookupsTest, ARequestByNameMarksOnlyTheMatchingDevice)
{
    const QVector<OrvikFirmwareDevice*> devices = PlugTwo();
    ASSERT_EQ(devices.size(), 2);
    // Matches "Nimbo 123-456:A": the last two characters of the identity text are left off and
    // hyphens do not count.
    mManager->RequestUpgradeFor(QStringLiteral("Nimbo 123456"));
    EXPECT_EQ(devices[0]->GetState(), OrvikFirmwareDevice::ToBeRequested);
    EXPECT_EQ(devices[1]->GetState(), OrvikFirmwareDevice::Idle);
    // A device that is only waiting to be requested already counts as active, and hyphens in other
    // places still find it.
    EXPECT_TRUE(mManager->IsUpgradeActiveFor(QStringLiteral("Nimbo 12-34-56")));
    EXPECT_FALSE(mManager->IsUpgradeActiveFor(QStringLiteral("Nimbo 654-321")));

    // Failed and declined upgrades stay active, while a finished one and one waiting for its
    // device to return do not.
    const struct
    {
        int32_t mState;
        bool mActive;
    } states[] = { { OrvikFirmwareDevice::Idle, false }, { OrvikFirmwareDevice::WaitingForReturn, false },
        { OrvikFirmwareDevice::Upgrading, true }, { OrvikFirmwareDevice::Finished, false },
        { OrvikFirmwareDevice::Failed, true }, { OrvikFirmwareDevice::Declined, true } };
    for (const auto& s : states) {
        SCOPED_TRACE(s.mState);
        devices[1]->SetState(s.mState);
        EXPECT_EQ(mManager->IsUpgradeActiveFor(QStringLiteral("Nimbo 654-321")), s.mActive);
    }
}

TEST_F(FirmwareManagerLookupsTest, ResetEmptiesTheListButNotWhileAPollRuns)
{
    ASSERT_EQ(PlugTwo().size(), 2);
    mManager->SetModuleStage();
    // The heartbeat of a poll asks for a reset: the devices the poll serves stay.
    const ZTwoArgDelegate onStatus(this, &FirmwareManagerLookupsTest::ResetDuringStatus);
    mManager->UpgradeStatus.AddHandler(onStatus);
    // Has to exist before the poll, as the refusal is logged while the poll runs.
    LogCapture log;
    mManager->Poll(*this);
    // Removed before the second reset, so that the handler's results stay those of the one poll.
    mManager->UpgradeStatus.RemoveHandler(onStatus);
    // Proves that the event was raised exactly once; without it the checks below would say nothing
    // about a reset during a poll.
    ASSERT_EQ(mResetTries, 1);
    EXPECT_FALSE(mResetDuringPoll);
    EXPECT_TRUE(log.Contains("FirmwareUpgradeManager::Reset : refused"));
    EXPECT_EQ(mManager->CopyDevices().size(), 2);

    // The same call succeeds once the poll has returned, and clears the module stage along with
    // the devices.
    EXPECT_TRUE(mManager->Reset());
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());
    EXPECT_FALSE(mManager->IsModuleStageSet());
    EXPECT_FALSE(mManager->IsUpgradeActiveFor(QStringLiteral("Nimbo 123456")));
    // Devices come back as they are plugged again.
    UsbDriverMgrList::DeleteManagers();
    // New USB managers over the same bus find both targets again, and the poll puts them back on
    // the manager's list.
    UsbDriverMgrList::CreateManagers(true);
    UsbDriverMgrList::AddManager(mBus.MakeManager());
    UsbDriverMgrList::PollForConnections(*this);
    EXPECT_EQ(mManager->CopyDevices().size(), 2);
}

TEST_F(FirmwareManagerLookupsTest, TheConnectionKindIsTheUsbDriversOrNone)
{
    const QVector<OrvikFirmwareDevice*> devices = PlugTwo();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0]->GetConnectionKind(), devices[0]->GetUsbDriver()->GetConnectionKind());
    // Rules out that the two kinds above were equal only because both were 0, the value for a
    // device without a USB driver.
    EXPECT_NE(devices[0]->GetConnectionKind(), 0);
    OrvikFirmwareDevice alone(mManager);
    EXPECT_EQ(alone.GetConnectionKind(), 0);
}

TEST(FirmwareInfoComparisons, TheCurrentVersionAgainstTheShippedOneAndATextVersion)
{
    FirmwareInfo record;
    EXPECT_TRUE(record.mName.isEmpty());
    EXPECT_EQ(record.mCurrentVersion, FirmwareInfo::Version({ 0, 0, 0, 0 }));
    EXPECT_FALSE(record.mWirelessOnly);
    record.SetWirelessOnly(true);
    EXPECT_TRUE(record.mWirelessOnly);
    record.mShippedVersion = { 2, 1, 0, 0 };
    const struct
    {
        FirmwareInfo::Version mCurrent;
        bool mSame, mAtLeast, mNewer, mAtMost;
    } shipped[] = {
        { { 2, 1, 0, 0 }, true, true, false, true },
        { { 2, 0, 9, 9 }, false, false, false, true },
        { { 2, 1, 0, 1 }, false, true, true, false },
    };
    for (const auto& c : shipped) {
        record.SetCurrentVersion(c.mCurrent[0], c.mCurrent[1], c.mCurrent[2], c.mCurrent[3]);
        SCOPED_TRACE(c.mCurrent[3]);
        EXPECT_EQ(record.mCurrentVersion, c.mCurrent);
        EXPECT_EQ(record.IsSameAsShipped(), c.mSame);
        EXPECT_EQ(record.IsAtLeastShipped(), c.mAtLeast);
        EXPECT_EQ(record.IsNewerThanShipped(), c.mNewer);
        EXPECT_EQ(record.IsAtMostShipped(), c.mAtMost);
    }
    record.SetCurrentVersion(2, 1, 0, 0);
    EXPECT_TRUE(record.IsVersionEqualTo(QStringLiteral("2.1")));
    EXPECT_TRUE(record.IsVersionLessThan(QStringLiteral("2.1.1")));
    EXPECT_TRUE(record.IsVersionAtMost(QStringLiteral("2.1.0.0")));
    EXPECT_TRUE(record.IsVersionGreaterThan(QStringLiteral("2.0.9.9")));
    EXPECT_TRUE(record.IsVersionAtLeast(QStringLiteral("2.1")));
    EXPECT_FALSE(record.IsVersionAtLeast(QStringLiteral("3")));
    EXPECT_FALSE(record.IsVersionGreaterThan(QStringLiteral("2.1")));
}

} // namespace
