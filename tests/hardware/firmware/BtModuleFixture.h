#pragma once
#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/usb/SimulatedBtModule.h"

#include "hardware/firmware/BtModulePairing.h"
#include "hardware/firmware/BtModuleUpgrader.h"

// An upgrader bound to an interface whose classic Bluetooth module is simulated.
class BtModuleFixture : public FirmwareTargetFixture
{
protected:
    void SetUp() override
    {
        FirmwareTargetFixture::SetUp();
        mSimulated->AttachBtModule(mModule);
        mUpgrader.Bind(&mDevice);
        mUpgrader.AddHandler(ZOneArgDelegate(this, &BtModuleFixture::OnProgress));
        mSimulated->ClearRequests();
    }
    // Through "BOOT 0001" and the link messages to the download state; false when it does not get
    // there within a bounded number of steps.
    bool EstablishLink()
    {
        for (int step = 0; step < 2000 && mUpgrader.GetState() < 2; ++step) {
            if (!mUpgrader.ProcessPackets())
                return false;
        }
        return mUpgrader.GetState() == 2;
    }
    // The bytes the upgrader last wrote to the module.
    QByteArray LastWrite() const
    {
        const auto requests = mSimulated->Requests();
        for (int i = requests.size() - 1; i >= 0; --i) {
            if (!requests[i].mIn && requests[i].mIndex == 0x1400)
                return requests[i].mData;
        }
        return QByteArray();
    }

    std::shared_ptr<SimulatedBtModule> mModule = std::make_shared<SimulatedBtModule>(LocalPairingWriteGuard);
    BtModuleUpgrader mUpgrader;
};
