#include "tests/support/hardware/HardwareFixture.h"

#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/transports/serial/ISerialportManagerList.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/RecordingInterface.h"

#include <atomic>
#include <thread>

void HardwareFixture::SetUp()
{
    SimulatedBusFixture::SetUp();
    mClock = std::make_unique<TestClock>(ClockOriginMs());
}

void HardwareFixture::TearDown()
{
    OrvikHardware::Destroy();
    FirmwareUpgradeManager::Destroy();
    InterfaceMakers::Clear();
    mClock.reset();
    SimulatedBusFixture::TearDown();
}

HardwareBuses HardwareFixture::MakeBuses()
{
    HardwareBuses buses;
    std::vector<std::unique_ptr<SerialPortMgr>> managers;
    managers.push_back(std::make_unique<ScriptedSerialPortMgr>(mSerialPorts));
    buses.mSerialManagers = std::make_unique<ISerialportManagerList>(std::move(managers));
    buses.mBridgeScanner = [this] { return static_cast<ZBLEScanner*>(&mBridgeScanner); };
    buses.mDongleScanner = [this] { return static_cast<ZBLEScanner*>(&mDongleScanner); };
    buses.mEndScanners = [this] { ++mScannerEnds; };
    return buses;
}

OrvikHardware& HardwareFixture::CreateHardware(bool timerMode)
{
    OrvikHardware::Create(timerMode, MakeBuses());
    return *OrvikHardware::Instance();
}

RecordingInterface* HardwareFixture::AddInterface(const QString& name, int type)
{
    auto* iface = new RecordingInterface(mJournal, name, type);
    OrvikHardware::Instance()->AppendInterface(iface);
    return iface;
}

void HardwareFixture::AddSerialPort(const QString& portName)
{
    mSerialPorts->Add(ScriptedSerialPortMgr::MakeInfo(portName, false));
}

bool HardwareFixture::DestroyHardwareWhileAdvancing()
{
    if (!OrvikHardware::Instance())
        return true;
    std::atomic<bool> destroyed { false };
    std::thread destroyer([&destroyed] {
        OrvikHardware::Destroy();
        destroyed.store(true);
    });
    const bool ended = WaitWithoutEvents([&] {
        mClock->AdvanceMs(OrvikHardware::ConnectionPollMs);
        return destroyed.load();
    });
    destroyer.join();
    return ended;
}
