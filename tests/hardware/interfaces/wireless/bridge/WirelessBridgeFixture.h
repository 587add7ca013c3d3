#pragma once
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/bridge/server/BridgeLoopbackFixture.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

// The hub whose bridge scanner is the main program's client of the bridge, which runs on the
// simulated air in this process.
class WirelessThroughBridge : public ::testing::Test, public BridgeLoopbackFixture
{
protected:
    void SetUp() override
    {
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
        ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
        SetBLEModelNames({ { QStringLiteral("NimboVoltage"), 1031 } });
        UsbDriverMgrList::DeleteManagers();
        UsbDriverMgrList::CreateManagers(true);
        Start(WaitMs);
        HardwareBuses buses;
        buses.mBridgeScanner = [this] { return static_cast<ZBLEScanner*>(mClient.get()); };
        OrvikHardware::Create(true, std::move(buses));
        mHub = OrvikHardware::Instance();
    }
    void TearDown() override
    {
        OrvikHardware::Destroy();
        Stop();
        UsbDriverMgrList::DeleteManagers();
    }

    // The hub's interface of the type, connected through the bridge to the device, which is put on
    // the air under the name at the address and advertised, and confirmed by its connection poll.
    BLEInterface* ConnectThroughBridge(
        int type, quint64 address, const QString& name, SimulatedWirelessSensor& device)
    {
        std::shared_ptr<SimulatedPeripheral> peripheral = mRadio->AddPeripheral(address, name);
        device.AttachTo(*peripheral);
        if (!mClient->StartScan() || !Advertise(address))
            return nullptr;
        mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
        if (!QTest::qWaitFor([&] { return ClientNames().contains(name); }, WaitMs))
            return nullptr;
        auto* iface = dynamic_cast<BLEInterface*>(mHub->AddInterface(type, 0));
        if (!iface || !iface->ConnectToHardware(name))
            return nullptr;
        iface->PollForConnections();
        return iface->IsConnectionConfirmed() ? iface : nullptr;
    }

    OrvikHardware* mHub = nullptr;
};
