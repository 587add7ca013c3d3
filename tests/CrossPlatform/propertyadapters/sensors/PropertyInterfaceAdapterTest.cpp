#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/propertyadapters/sensors/PropertyInterfaceAdapter.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include <QSignalSpy>

namespace {

// A scripted interface plugged in by cable: a universal interface on a simulated bus.
class CabledInterface : public ScriptedInterface
{
public:
    explicit CabledInterface(int type)
        : ScriptedInterface(type)
    {
        mTarget->SetInfo(2, 0, "running");
        mBus.Plug(mTarget);
        mDriver = std::make_unique<SimulatedUsbDriver>(mTarget, mBus.Present().last());
    }
    UsbDriver* GetUsbDriver() override { return mDriver.get(); }
    QString GetConnectionInfo() override { return QStringLiteral("link 7"); }

private:
    SimulatedUsbBus mBus;
    std::shared_ptr<SimulatedFirmwareTarget> mTarget
        = std::make_shared<SimulatedFirmwareTarget>(UsbVendorSettings::MakerVendorId(), 12);
    std::unique_ptr<SimulatedUsbDriver> mDriver;
};

FirmwareInfo Component(int kind, FirmwareInfo::Version installed, FirmwareInfo::Version available,
    FirmwareInfo::Version reference = {})
{
    FirmwareInfo info;
    info.mFirmwareType = kind;
    info.mCurrentVersion = installed;
    info.mShippedVersion = available;
    info.mRequiredVersion = reference;
    return info;
}

class InterfaceAdapter : public SensorAdapters
{
protected:
    void SetUp() override
    {
        SensorAdapters::SetUp();
        if (HasFatalFailure())
            return;
        mCabled = new CabledInterface(13);
        mHub->AppendInterface(mCabled);
    }
    void TearDown() override
    {
        FirmwareUpgradeManager::Destroy();
        SensorAdapters::TearDown();
    }
    OrvikFirmwareDevice* ListFirmware(const QVector<FirmwareInfo>& components)
    {
        // Registered from its cable as the hub does; the records are the case's.
        FirmwareUpgradeManager* manager = FirmwareUpgradeManager::Instance();
        EXPECT_TRUE(manager->RegisterDevice(mCabled->GetUsbDriver(), nullptr));
        OrvikFirmwareDevice* device = manager->FindDeviceByInterface(mCabled->GetUsbDriver());
        EXPECT_NE(device, nullptr);
        if (device)
            device->SetRecords(components);
        return device;
    }

    // The row is hidden in the pop-up of the adapter.
    bool Hidden(const char* name) { return Meta(*mShown, name, "visible") == "false"; }

    CabledInterface* mCabled = nullptr;
    PropertyInterfaceAdapter* mShown = nullptr;
};

} // namespace

TEST_F(InterfaceAdapter, ShowsTheFirmwareVersionsOfItsEntryAndRequestsTheUpgrade)
{
    OrvikFirmwareDevice* device = ListFirmware(
        { Component(29, { 1, 2, 0, 0 }, { 1, 3, 0, 0 }), Component(1, { 2, 0, 0, 0 }, { 2, 0, 0, 0 }) });
    PropertyInterfaceAdapter adapter(mCabled);
    EXPECT_EQ(adapter.GetFirmwareVersion(), "2.0");
    EXPECT_EQ(adapter.GetFirmwareVersionUsbBridge(), "1.2");
    EXPECT_TRUE(adapter.IsUpdateAvailable());
    mShown = &adapter;
    EXPECT_EQ(Meta(adapter, "UpdateFirmwareCommand", "enabled"), "true");
    // The universal interface shows neither the device id nor the bridge row.
    EXPECT_TRUE(Hidden("InterfaceID"));
    EXPECT_TRUE(Hidden("FirmwareVersionUsbBridge"));

    emit adapter.SignalUpdateFirmwareCommand();
    EXPECT_TRUE(device->IsForced());
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::ToBeRequested);
}

TEST_F(InterfaceAdapter, TheUpgradeIsOfferedByTheVersionRule)
{
    struct Case
    {
        FirmwareInfo::Version installed;
        FirmwareInfo::Version available;
        FirmwareInfo::Version reference;
        bool offered;
    };
    const Case cases[] = {
        { { 3, 1, 0, 0 }, { 3, 0, 0, 0 }, { 0, 0, 0, 0 }, false },
        { { 3, 1, 0, 0 }, { 3, 0, 0, 0 }, { 3, 0, 0, 0 }, true },
        { { 3, 1, 0, 0 }, { 3, 0, 0, 0 }, { 3, 1, 0, 1 }, false },
        { { 3, 1, 0, 0 }, { 3, 1, 0, 0 }, { 0, 0, 0, 0 }, false },
        { { 3, 1, 0, 0 }, { 4, 0, 0, 0 }, { 0, 0, 0, 0 }, true },
        // A device's answer that is no version offers nothing.
        { { -1, 1, 0, 0 }, { 4, 0, 0, 0 }, { 0, 0, 0, 0 }, false },
    };
    for (const Case& c : cases) {
        FirmwareUpgradeManager::Destroy();
        ListFirmware({ Component(1, c.installed, c.available, c.reference) });
        PropertyInterfaceAdapter adapter(mCabled);
        EXPECT_EQ(adapter.IsUpdateAvailable(), c.offered)
            << c.installed[0] << "." << c.installed[1] << " to " << c.available[0] << "." << c.available[1];
    }
    FirmwareUpgradeManager::Destroy();
    PropertyInterfaceAdapter none(mCabled);
    EXPECT_FALSE(none.IsUpdateAvailable());
    EXPECT_TRUE(none.GetFirmwareVersion().isEmpty());
}

TEST_F(InterfaceAdapter, TheInterfaceFirmwareTextHasALinePerRecordAndTheBootMode)
{
    const ZHWResourceInfo& strings = ZHWResourceInfo::Instance();
    const QString dated = strings.TranslateInterfaceString(QStringLiteral("FWVersionFormat"));
    const QString plain = strings.TranslateInterfaceString(QStringLiteral("FWVersionFormatNoDate"));
    const QString boot = strings.TranslateInterfaceString(QStringLiteral("BootMode"));
    ASSERT_NE(dated, QStringLiteral("FWVersionFormat"));
    FirmwareInfo main = Component(8, { 2, 10, 0, 0 }, { 2, 11, 0, 0 });
    main.mName = QStringLiteral("Fennet A");
    main.mBuildDate = FirmwareInfo::FormatBuildDate(QStringLiteral("v2 Mar52019103000"));
    FirmwareInfo bridge = Component(29, { 1, 3, 0, 0 }, { 1, 3, 0, 0 });
    bridge.mName = QStringLiteral("Usb Bridge");
    OrvikFirmwareDevice* device = ListFirmware({ main, bridge });
    EXPECT_EQ(mCabled->GetFirmwareVersion(),
        dated.arg(QStringLiteral("Fennet A"), QStringLiteral("2"), QStringLiteral("10"),
            QStringLiteral("Mar 5 2019 10:30:00"))
            + QLatin1Char('\n')
            + plain.arg(QStringLiteral("Usb Bridge"), QStringLiteral("1"), QStringLiteral("3")));
    EXPECT_TRUE(mCabled->IsFirmwareUpdateNeeded());
    QVector<FirmwareInfo> records;
    EXPECT_TRUE(mCabled->GetFirmwareComponents(records));
    EXPECT_EQ(records.size(), 2);

    device->SetRecords({});
    device->SetBootMode(true);
    EXPECT_EQ(mCabled->GetFirmwareVersion(), QLatin1Char('\n') + boot);
    EXPECT_FALSE(mCabled->IsFirmwareUpdateNeeded());
    EXPECT_FALSE(mCabled->GetFirmwareComponents(records));
    // Starting an upgrade takes an idle device only.
    EXPECT_TRUE(mCabled->RequestFirmwareUpdate());
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::Upgrading);
    EXPECT_FALSE(mCabled->RequestFirmwareUpdate());
}

TEST_F(InterfaceAdapter, TheConnectionInfoShowsOnlyWhileShiftIsHeld)
{
    PropertyInterfaceAdapter adapter(mCabled);
    mShown = &adapter;
    EXPECT_TRUE(Hidden("BleConnectionInfo"));
    HeldModifiers shift(true);
    EXPECT_FALSE(Hidden("BleConnectionInfo"));
    EXPECT_EQ(Meta(adapter, "BleConnectionInfo", "displayName"), "Connection Info");
    EXPECT_EQ(adapter.GetBleConnectionInfo(), "link 7");
}

TEST_F(InterfaceAdapter, AfterRemovalTheTextsLastReadStayTheUpgradeDoesNothingAndThePopUpIsToldToClose)
{
    OrvikFirmwareDevice* device = ListFirmware({ Component(1, { 2, 0, 0, 0 }, { 2, 1, 0, 0 }) });
    PropertyInterfaceAdapter adapter(mCabled);
    const QString name = adapter.GetInterfaceName();
    EXPECT_EQ(adapter.GetFirmwareVersion(), "2.0");
    QSignalSpy gone(&adapter, &PropertyInterfaceAdapter::InterfaceGone);

    RaiseHubEvent(&Korvel::IKorvel::OnInterfaceRemoved, static_cast<Korvel::IInterface*>(mCabled), true);
    EXPECT_EQ(gone.count(), 1);
    EXPECT_TRUE(adapter.IsInterfaceRemoved());
    device->SetRecords({});
    EXPECT_EQ(adapter.GetInterfaceName(), name);
    EXPECT_EQ(adapter.GetFirmwareVersion(), "2.0");
    emit adapter.SignalUpdateFirmwareCommand();
    EXPECT_FALSE(device->IsForced());
    adapter.SetPreferredColor(Qt::red);
    EXPECT_EQ(Stack().ActiveIndex(), 0);
    EXPECT_EQ(adapter.GetPreferredColor(), QColor::fromRgba(QRgb(-1)));
}

TEST_F(InterfaceAdapter, AWirelessDeviceShowsItsIdOverTheRadioAndItsBridgeByCable)
{
    auto* radio = new ScriptedInterface(1045);
    mHub->AppendInterface(radio);
    PropertyInterfaceAdapter overRadio(radio);
    mShown = &overRadio;
    EXPECT_FALSE(Hidden("InterfaceID"));
    EXPECT_TRUE(Hidden("FirmwareVersionUsbBridge"));
    EXPECT_EQ(overRadio.GetInterfaceID(), radio->GetIdentifier());

    auto* cabled = new CabledInterface(1045);
    mHub->AppendInterface(cabled);
    PropertyInterfaceAdapter byCable(cabled);
    mShown = &byCable;
    EXPECT_TRUE(Hidden("InterfaceID"));
    EXPECT_FALSE(Hidden("FirmwareVersionUsbBridge"));
    EXPECT_EQ(byCable.GetInterfaceID(), cabled->GetName());
}
