// The firmware device's records, version rule, progress and result reports, and its version text.
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QBuffer>
#include <QVector>
#include <gtest/gtest.h>

namespace {

FirmwareInfo Record(
    FirmwareInfo::Version current, FirmwareInfo::Version required, FirmwareInfo::Version shipped)
{
    FirmwareInfo record;
    record.mCurrentVersion = current;
    record.mRequiredVersion = required;
    record.mShippedVersion = shipped;
    return record;
}

class ProductDriver : public UsbDriver
{
public:
    int GetProductId() const override { return 9; }
};

class StatusListener : public ZEventHandlerHost
{
public:
    void OnStatus(FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& status)
    {
        mSeen.append(status);
        status.mCancel = mCancel;
    }
    QVector<OrvikFirmwareUpgradeStatusEventArgs> mSeen;
    bool mCancel = false;
};

class FirmwareDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = FirmwareUpgradeManager::Instance();
        mManager->UpgradeStatus.AddHandler(ZTwoArgDelegate(&mListener, &StatusListener::OnStatus));
    }
    void TearDown() override
    {
        FirmwareUpgradeManager::Destroy();
        OrvikFirmwareDevice::SetInterfaceTypeLookup(nullptr);
    }

    FirmwareUpgradeManager* mManager = nullptr;
    StatusListener mListener;
};

} // namespace

TEST(FirmwareRecord, UpgradeDueRule)
{
    const struct
    {
        const char* what;
        FirmwareInfo record;
        bool older;
        bool meets;
        bool due;
    } cases[] = {
        { "no required version and older than shipped", Record({ 1, 2 }, {}, { 1, 3 }), true, false, true },
        { "no required version and as new as shipped", Record({ 1, 3 }, {}, { 1, 3 }), false, false, false },
        { "meets the required version below the shipped one", Record({ 1, 6 }, { 1, 5 }, { 1, 8 }), true,
            true, false },
        { "below the required version", Record({ 1, 4 }, { 1, 5 }, { 1, 8 }), true, false, true },
        { "the fourth part decides", Record({ 1, 8, 0, 1 }, {}, { 1, 8, 0, 2 }), true, false, true },
        { "the first differing part decides", Record({ 2, 0 }, {}, { 1, 9 }), false, false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.IsOlderThanShipped(), c.older) << c.what;
        EXPECT_EQ(c.record.MeetsRequiredVersion(), c.meets) << c.what;
        EXPECT_EQ(c.record.IsUpgradeDue(), c.due) << c.what;
    }
}

TEST(FirmwareRecord, BuildDateText)
{
    const struct
    {
        const char* text;
        const char* date;
    } cases[] = {
        { "Mar52019103000", "Mar 5 2019 10:30:00" },
        { "v1 Oct152021093000", "Oct 15 2021 09:30:000" },
        // A day of the 20th finds "20" at position 3 and is left as it is.
        { "Mar202019103000", "Mar202019103000" },
        { "Jun 7 2018", "Jun 7 2018" },
        { "Dec and Jan12020", "Jan 1 2020 ::" },
        { "no month", "" },
        { "mar52019", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirmwareInfo::FormatBuildDate(QString::fromLatin1(c.text)), QString::fromLatin1(c.date))
            << c.text;
}

TEST_F(FirmwareDevice, ConstructionAndDrivers)
{
    OrvikFirmwareDevice device(mManager);
    EXPECT_EQ(device.GetManager(), mManager);
    EXPECT_EQ(device.GetState(), OrvikFirmwareDevice::Idle);
    EXPECT_EQ(device.GetProgressStart(), 0);
    EXPECT_EQ(device.GetProgressEnd(), 100);
    EXPECT_EQ(device.GetProgress(), 0);
    EXPECT_TRUE(device.GetRecords().isEmpty());
    EXPECT_TRUE(device.GetVersionText().isEmpty());

    OrvikFirmwareDevice::SetInterfaceTypeLookup([](int productId) { return productId == 9 ? 7 : 0; });
    ProductDriver driver;
    device.SetUsbDriver(&driver);
    EXPECT_EQ(device.GetUsbDriver(), &driver);
    EXPECT_EQ(device.GetDeviceId(), 9u);
    EXPECT_EQ(device.GetInterfaceType(), 7u);
    device.SetUsbDriver(nullptr);
    EXPECT_EQ(device.GetUsbDriver(), nullptr);
    EXPECT_EQ(device.GetDeviceId(), 9u);
}

TEST_F(FirmwareDevice, StagesProgressAndResults)
{
    OrvikFirmwareDevice device(mManager);
    device.SetDeviceName(QStringLiteral("sensor"));
    device.SetDeviceId(1025);
    device.SetStage(1025);
    EXPECT_EQ(device.GetStatusMessage(), QStringLiteral("Temp"));
    device.SetStage(99999);
    EXPECT_EQ(device.GetStageType(), 99999u);
    EXPECT_TRUE(device.GetStatusMessage().isEmpty());

    device.SetStage(1025);
    device.SetProgressRange(20, 60);
    device.ReportProgress(50);
    device.ReportProgress(33);
    ASSERT_EQ(mListener.mSeen.size(), 2);
    const OrvikFirmwareUpgradeStatusEventArgs& half = mListener.mSeen[0];
    EXPECT_EQ(half.mProgress, 40);
    EXPECT_EQ(half.mDeviceName, QStringLiteral("sensor"));
    EXPECT_EQ(half.mDeviceId, 1025u);
    EXPECT_EQ(half.mMessage, QStringLiteral("Temp"));
    EXPECT_EQ(half.mFirmwareType, 1025u);
    EXPECT_FALSE(half.mFinished);
    // Integer arithmetic truncates: 33 × 40 / 100 = 13.
    EXPECT_EQ(mListener.mSeen[1].mProgress, 33);
    EXPECT_FALSE(device.IsCancelRequested());
    mListener.mCancel = true;
    device.ReportProgress(100);
    EXPECT_TRUE(device.IsCancelRequested());
    EXPECT_EQ(device.GetProgress(), 60);

    const struct
    {
        int state;
        bool failed;
        int after;
    } results[] = { { 3, true, 5 }, { 3, false, 4 }, { 1, false, 4 }, { 2, true, 5 }, { 0, true, 0 },
        { 6, false, 6 } };
    for (const auto& r : results) {
        mListener.mSeen.clear();
        device.SetState(r.state);
        device.ReportResult(r.failed);
        EXPECT_EQ(device.GetState(), r.after) << r.state;
        ASSERT_EQ(mListener.mSeen.size(), 1);
        const OrvikFirmwareUpgradeStatusEventArgs& end = mListener.mSeen[0];
        EXPECT_EQ(end.mProgress, 100);
        EXPECT_TRUE(end.mFinished);
        EXPECT_EQ(end.mFailed, r.failed);
        EXPECT_TRUE(end.mMessage.isEmpty());
        EXPECT_EQ(end.mFirmwareType, 0u);
    }
}

TEST_F(FirmwareDevice, VersionTextTakesTheCatalogFormats)
{
    QByteArray strings = "<?xml version=\"1.0\"?><DatasheetStrings Language=\"enu\"><InterfaceStrings>"
                         "<String Tag=\"FWVersionFormat\">[%1|%2|%3|%4]</String>"
                         "<String Tag=\"FWVersionFormatNoDate\">{%1|%2|%3}</String>"
                         "<String Tag=\"BootMode\">BOOT</String>"
                         "</InterfaceStrings></DatasheetStrings>";
    QBuffer file(&strings);
    ASSERT_TRUE(ZHWResourceInfo::Instance().LoadStrings(file));

    OrvikFirmwareDevice device(mManager);
    device.SetBootMode(true);
    EXPECT_EQ(device.GetVersionText(), QStringLiteral("\nBOOT"));

    FirmwareInfo dated = Record({ 2, 10, 3, 4 }, {}, {});
    dated.mName = QStringLiteral("Main %2");
    dated.mBuildDate = QStringLiteral("Mar 5 2019 10:30:00");
    FirmwareInfo plain = Record({ 1, 0 }, {}, {});
    plain.mName = QStringLiteral("Bridge");
    device.SetRecords({ dated, plain });
    EXPECT_EQ(
        device.GetVersionText(), QStringLiteral("[Main %2|2|10|Mar 5 2019 10:30:00]\n{Bridge|1|0}\nBOOT"));
    device.SetBootMode(false);
    EXPECT_EQ(device.GetVersionText(), QStringLiteral("[Main %2|2|10|Mar 5 2019 10:30:00]\n{Bridge|1|0}"));
}
