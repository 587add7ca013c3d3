/*
 * Drives the experiment set-up view over simulated wireless sensors, from a found sensor's row to
 * the block of the connected interface. Clicking a row asks for the connection and PollConnections
 * then carries it through, so the tests look for the interface and its block after polling. One
 * test goes on to disconnect through the block's title, the other raises firmware status events
 * and watches the block go. Widgets deleted later are flushed by hand, because no event loop runs
 * between the steps.
 */
#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/sensorsetup/VNHardwareSetupDisplayWidget.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/OrvikInterface.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QString ViewVoltage = QStringLiteral("NimboVoltage 100-031");
constexpr int ViewVoltageType = 1031;

// The set-up view over the hub of the simulated air.
class ExperimentSetupViewWireless : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        mAsker = std::make_unique<ScriptedAsker>();
    }
    void TearDown() override
    {
        mAsker.reset();
        // Widgets still waiting for deletion go now, while the hub set up by the base class is
        // still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WirelessInterface::TearDown();
        // The texts are loaded through a static call and would outlive this test, so an empty
        // source is loaded in their place.
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    // Gives the first interface of the type, or null when the hub has none, so callers assert on
    // the result before using it.
    Korvel::IInterface* FindInterface(int type)
    {
        for (Korvel::IInterface* iface : Hub().GetInterfaces()) {
            if (iface->GetType() == type)
                return iface;
        }
        return nullptr;
    }

    std::unique_ptr<ScriptedAsker> mAsker;
};

} // namespace

TEST_F(ExperimentSetupViewWireless, AFoundSensorConnectsByItsRowAndItsTitleDisconnectsIt)
{
    AddSensor(ViewVoltage, 1);
    ExperimentSetupView view(nullptr);
    // Scanning has to be reported and the list refreshed before the sensor has a row to click.
    view.ScanningStarted();
    view.RefreshWirelessSensors();
    BleSensorListItem* row = view.GetDisplayWidget()->FindRow(ViewVoltage);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    PollConnections();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Korvel::IInterface* iface = FindInterface(ViewVoltageType);
    ASSERT_NE(iface, nullptr);
    ASSERT_TRUE(iface->IsConnected());
    InterfaceWidgetContainer* block = view.GetMainWidget()->FindBlock(iface);
    ASSERT_NE(block, nullptr);
    // One channel: the title stands for the sensor and the block has no rows.
    const quint32 flags = block->GetInfo()->mFlags;
    EXPECT_TRUE(flags & SetupInterfaceInfo::SingleSensorFlag);
    EXPECT_TRUE(flags & SetupInterfaceInfo::DisconnectFlag);
    EXPECT_TRUE(flags & SetupInterfaceInfo::DeviceIdFlag);
    // The connected sensor has moved from the list of found sensors to a block, so its row is
    // gone.
    EXPECT_EQ(view.GetDisplayWidget()->FindRow(ViewVoltage), nullptr);
    QToolButton* disconnect = block->GetTitle()->GetDisconnectButton();
    ASSERT_NE(disconnect, nullptr);
    // The view is not shown in this test, so isVisible() would be false for any child; isHidden()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(disconnect->isHidden());

    disconnect->click();
    PollConnections();
    EXPECT_FALSE(iface->IsConnected());
    // Disconnecting keeps the very same block, now with a warning icon, instead of removing it or
    // making a new one.
    ASSERT_EQ(view.GetMainWidget()->FindBlock(iface), block);
    EXPECT_TRUE(block->GetTitle()->ShowsWarningIcon());
    ASSERT_NE(block->GetTitle()->GetDeviceIdLabel(), nullptr);
    EXPECT_EQ(block->GetTitle()->GetDeviceIdLabel()->text(), QStringLiteral("000-000"));
}

// The sensor whose firmware upgrade starts leaves the panel; it comes back as a new block when it
// connects again after the upgrade.
TEST_F(ExperimentSetupViewWireless, AnUpgradeStartTakesTheSensorsBlockAway)
{
    AddSensor(ViewVoltage, 1);
    ExperimentSetupView view(nullptr);
    view.ScanningStarted();
    view.RefreshWirelessSensors();
    BleSensorListItem* row = view.GetDisplayWidget()->FindRow(ViewVoltage);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    PollConnections();
    // Cast because the advertised name below is read through OrvikInterface, while the hub lists
    // the general interface type.
    auto* iface = dynamic_cast<OrvikInterface*>(FindInterface(ViewVoltageType));
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(view.GetMainWidget()->FindBlock(iface), nullptr);

    FirmwareUpgradeManager* upgrades = FirmwareUpgradeManager::Instance();
    OrvikFirmwareUpgradeStatusEventArgs status;
    // The event carries the name and type of the connected sensor, which tie the status to its
    // block.
    status.mDeviceName = iface->GetAdvertisedName();
    status.mDeviceId = ViewVoltageType;
    // Sent before the start on purpose: the block must survive a status from the middle of an
    // upgrade, and once it was gone this could no longer be checked.
    status.mProgress = 50;
    // Raised directly on the shared manager, so the view sees a status without an upgrade having
    // to run.
    upgrades->UpgradeStatus.Raise(*upgrades, status);
    EXPECT_NE(view.GetMainWidget()->FindBlock(iface), nullptr) << "only the start counts";
    status.mProgress = 0;
    upgrades->UpgradeStatus.Raise(*upgrades, status);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.GetMainWidget()->FindBlock(iface), nullptr);
    EXPECT_TRUE(view.GetMainWidget()->GetBlocks().isEmpty());
}
