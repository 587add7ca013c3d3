#include "tests/hardware/firmware/FirmwareUpgradeManagerFixture.h"

#include "tests/support/HeldModifiers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <atomic>
#include <thread>

namespace {

using FirmwareUpgradeManagerTest = FirmwareUpgradeManagerFixture;

QByteArray Pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) % 251);
    return bytes;
}

// The image as a flash write leaves it: its length at 0x44 and the complement of its byte sum at 0x40.
QByteArray Stamped(QByteArray image)
{
    qToLittleEndian<quint32>(0, image.data() + 0x40);
    qToLittleEndian<quint32>(quint32(image.size()), image.data() + 0x44);
    quint32 sum = 0;
    for (char byte : image)
        sum += quint8(byte);
    qToLittleEndian<quint32>(~sum, image.data() + 0x40);
    return image;
}

// States in the order they were seen, each once per stay.
void Note(QList<int32_t>& seen, int32_t state)
{
    if (seen.isEmpty() || seen.last() != state)
        seen.append(state);
}

// A connection that carries USB requests over a wireless link.
class TunnelledDriver : public UsbDriver
{
public:
    int GetConnectionKind() const override { return 2; }
};

} // namespace

// The first step stamps the id and resets into the boot loader; the device comes back as a new driver
// with that id, is known again without a second question, and the second step writes its flash.
TEST_F(FirmwareUpgradeManagerTest, AnOldInterfaceIsUpgradedAcrossItsResetIntoTheBootLoader)
{
    Listen();
    auto target = Plug(2, 0);
    const QByteArray image = Pattern(300);
    QList<uint32_t> stampedIds;
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        if (!device.IsBootMode()) {
            EXPECT_TRUE(device.WriteUniqueId());
            stampedIds.append(uint32_t(device.GetUniqueId()));
            target->SetInfo(2, 0, "B boot loader");
            mBus.Unplug(target);
            mBus.Plug(target);
            return false;
        }
        TolvaneDevice usb(device.GetUsbDriver());
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb);
        programmer.Progress.AddHandler(ZOneArgDelegate(&device, &OrvikFirmwareDevice::ReportProgress));
        FirmwareImage written;
        written.mData = image;
        programmer.SetImage(written);
        const bool ok = programmer.WriteFirmwareToFlash();
        usb.Shutdown();
        target->SetInfo(2, 5, "running");
        device.ReportResult(!ok);
        return true;
    });

    QList<int32_t> states;
    ASSERT_TRUE(CycleUntil([&] {
        Note(states, StateOfOnly());
        return StateOfOnly() >= OrvikFirmwareDevice::Finished;
    }));
    EXPECT_EQ(states, QList<int32_t>({ 1, 2, 3, 4 }));
    ASSERT_EQ(mRequests.size(), 1);
    EXPECT_EQ(mRequests.first().mDeviceId, 10);
    EXPECT_FALSE(mRequests.first().mMandatory);
    ASSERT_EQ(mRequests.first().mRecords.size(), 1);
    EXPECT_EQ(mRequests.first().mRecords.first().mFirmwareType, 18);
    EXPECT_EQ(mClaims, QList<bool>({ false, true }));
    EXPECT_EQ(Only()->GetTypeName(), "Function Generator");
    EXPECT_EQ(stampedIds.size(), 1);

    const QList<int32_t> progress = Progress();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 0);
    EXPECT_EQ(progress.last(), 100);
    for (int i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]) << i;
    ASSERT_FALSE(mStatuses.isEmpty());
    EXPECT_TRUE(mStatuses.last().mFinished);
    EXPECT_FALSE(mStatuses.last().mFailed);
    EXPECT_EQ(target->Flash(0x3000, 512), Stamped(image) + QByteArray(212, char(0xFF)));
}

TEST_F(FirmwareUpgradeManagerTest, WithoutAListenerNothingIsAskedAndANoIsNotAskedAgain)
{
    std::atomic<int> steps { 0 };
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice&) {
        ++steps;
        return true;
    });
    Plug(2, 0);
    for (int i = 0; i < 3; ++i)
        Cycle();
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Idle);

    // Plugged in again while someone listens, and answered no.
    FirmwareUpgradeManager::Destroy();
    UsbDriverMgrList::DeleteManagers();
    UsbDriverMgrList::AddManager(mBus.MakeManager());
    mManager = FirmwareUpgradeManager::Instance();
    Listen();
    mAccept = false;
    for (int i = 0; i < 4; ++i)
        Cycle();
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Declined);
    EXPECT_EQ(mRequests.size(), 1);
    EXPECT_EQ(steps.load(), 0);
}

TEST_F(FirmwareUpgradeManagerTest, ControlWithF6OrUWhilePluggingForcesACurrentDevice)
{
    const struct
    {
        const char* mName;
        bool mControl;
        QList<int> mKeys;
        bool mForced;
    } cases[] = {
        { "Ctrl+U", true, { Qt::Key_U }, true },
        { "Ctrl+F6", true, { Qt::Key_F6 }, true },
        { "U alone", false, { Qt::Key_U }, false },
        { "Ctrl alone", true, {}, false },
    };
    Listen();
    mAccept = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mRequests.clear();
        auto target = Plug(2, 5);
        {
            HeldModifiers held(false, c.mControl, c.mKeys);
            UsbDriverMgrList::PollForConnections(*this);
        }
        EXPECT_EQ(mManager->IsForced(), c.mForced);
        ASSERT_NE(Only(), nullptr);
        EXPECT_EQ(Only()->IsForced(), c.mForced);
        mManager->Poll(*this);
        ASSERT_EQ(mRequests.size(), c.mForced ? 1 : 0);
        if (c.mForced)
            EXPECT_TRUE(mRequests.first().mMandatory);
        mBus.Unplug(target);
        UsbDriverMgrList::PollForConnections(*this);
        EXPECT_TRUE(mManager->CopyDevices().isEmpty());
    }
}

TEST_F(FirmwareUpgradeManagerTest, ADeviceThatComesBackWithAnotherIdIsANewDevice)
{
    Listen();
    auto target = Plug(2, 0);
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        device.WriteUniqueId();
        target->SetRam(0x7FD00000, QByteArray("\x11\x22\x33\x44", 4));
        mBus.Unplug(target);
        mBus.Plug(target);
        return false;
    });
    ASSERT_TRUE(CycleUntil([&] { return mManager->CopyDevices().size() == 2; }));
    const QVector<OrvikFirmwareDevice*> devices = mManager->CopyDevices();
    EXPECT_EQ(devices[0]->GetState(), OrvikFirmwareDevice::WaitingForReturn);
    EXPECT_EQ(devices[0]->GetUsbDriver(), nullptr);
    EXPECT_EQ(devices[1]->GetState(), OrvikFirmwareDevice::ToBeRequested);
    EXPECT_EQ(mClaims, QList<bool>({ false, false }));
    // The waiting one comes first in the list: the new one waits behind it.
    Cycle();
    EXPECT_EQ(mRequests.size(), 1);
}

TEST_F(FirmwareUpgradeManagerTest, UnpluggingKeepsOnlyADeviceWaitingForItsReturnOrUpgrading)
{
    const struct
    {
        int32_t mState;
        bool mKept;
    } cases[]
        = { { 0, false }, { 1, false }, { 2, true }, { 3, true }, { 4, false }, { 5, false }, { 6, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mState);
        FirmwareUpgradeManager::Destroy();
        mManager = FirmwareUpgradeManager::Instance();
        auto target = Plug(2, 0);
        UsbDriverMgrList::PollForConnections(*this);
        ASSERT_NE(Only(), nullptr);
        Only()->SetState(c.mState);
        mBus.Unplug(target);
        UsbDriverMgrList::PollForConnections(*this);
        ASSERT_EQ(mManager->CopyDevices().size(), c.mKept ? 1 : 0);
        if (c.mKept) {
            EXPECT_EQ(Only()->GetUsbDriver(), nullptr);
            EXPECT_EQ(Only()->GetBleDriver(), nullptr);
        }
    }
}

TEST_F(FirmwareUpgradeManagerTest, ACancelInTheIdleHeartbeatRemovesTheDeviceAsFailed)
{
    Plug(2, 5);
    UsbDriverMgrList::PollForConnections(*this);
    ASSERT_EQ(StateOfOnly(), OrvikFirmwareDevice::Idle);
    Listen();
    mCancelHeartbeat = true;
    mManager->Poll(*this);
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());
    ASSERT_EQ(mStatuses.size(), 2);
    EXPECT_EQ(mStatuses[0].mProgress, -1);
    EXPECT_EQ(mStatuses[0].mDeviceId, 10u);
    EXPECT_FALSE(mStatuses[0].mFinished);
    EXPECT_TRUE(mStatuses[1].mFinished);
    EXPECT_TRUE(mStatuses[1].mFailed);
}

// The question's box runs a nested loop in which the hardware manager may hear the device leave.
TEST_F(FirmwareUpgradeManagerTest, ADeviceUnpluggedDuringItsQuestionEndsTheStepAndTheNextIsServed)
{
    Listen();
    auto first = Plug(2, 0);
    UsbDriverMgrList::PollForConnections(*this);
    Plug(2, 1);
    UsbDriverMgrList::PollForConnections(*this);
    ASSERT_EQ(mManager->CopyDevices().size(), 2);
    QList<QString> served;
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        served.append(device.GetRecords().first().mName);
        device.ReportResult(false);
        return true;
    });
    mInsideRequest = [&] {
        mInsideRequest = nullptr;
        mBus.Unplug(first);
        UsbDriverMgrList::PollForConnections(*this);
        // A handler may look at the list while the question is open: no lock is held across it.
        EXPECT_EQ(mManager->CopyDevices().size(), 1);
    };
    mManager->Poll(*this);
    EXPECT_EQ(mManager->CopyDevices().size(), 1);
    EXPECT_TRUE(served.isEmpty());
    EXPECT_EQ(mRequests.size(), 1);

    ASSERT_TRUE(CycleUntil([&] { return StateOfOnly() == OrvikFirmwareDevice::Finished; }));
    EXPECT_EQ(mRequests.size(), 2);
    EXPECT_EQ(served.size(), 1);
    EXPECT_EQ(Only()->GetRecords().first().mCurrentVersion[1], 1);
}

// A step waits on the worker: the main thread goes on answering its events meanwhile.
TEST_F(FirmwareUpgradeManagerTest, TheWindowAnswersWhileAStepWaitsAHundredSeconds)
{
    Listen();
    Plug(2, 0);
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        ZTimeSource::SleepMs(100000);
        device.ReportResult(false);
        return true;
    });
    Cycle();
    ASSERT_TRUE(mManager->IsStepRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock.SleepingThreadCount() == 1; }, 5000));

    bool answered = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { answered = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    // Polls go on; nothing else is served while the step runs.
    const int heard = mStatuses.size();
    Cycle();
    EXPECT_TRUE(mManager->IsStepRunning());
    EXPECT_EQ(mStatuses.size(), heard);
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::ToBeRequested);

    ASSERT_TRUE(mClock.AdvanceMs(100000));
    ASSERT_TRUE(CycleUntil([&] { return !mManager->IsStepRunning(); }));
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Finished);
    EXPECT_TRUE(mStatuses.last().mFinished);
}

// The program's exit during a step that waits three minutes for a device's erase: the step ends at its
// next wait, within a blink of the clock, the device reported failed and logged for a new upgrade, and
// the manager goes at once.
TEST_F(FirmwareUpgradeManagerTest, ShutDownStopsAStepWaitingForItsDeviceAtItsNextWait)
{
    Listen();
    Plug(2, 0);
    std::atomic<bool> wokeNormally { false };
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        FirmwareStepWait::SleepMs(180000);
        wokeNormally = true;
        device.ReportResult(false);
        return true;
    });
    Cycle();
    ASSERT_TRUE(mManager->IsStepRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock.SleepingThreadCount() == 1; }, 5000));

    LogCapture log;
    const qint64 stoppedAt = mClock.NowMs();
    mManager->StopRunningStep();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (mClock.SleepingThreadCount() > 0)
                mClock.AdvanceMs(10);
            mManager->Poll(*this);
            return !mManager->IsStepRunning();
        },
        5000));
    EXPECT_LE(mClock.NowMs() - stoppedAt, 2000);
    EXPECT_FALSE(wokeNormally.load());
    EXPECT_TRUE(log.Contains(QStringLiteral("may need its upgrade again")));
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Failed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mStatuses.isEmpty() && mStatuses.last().mFinished; }, 2000));
    EXPECT_TRUE(mStatuses.last().mFailed);
    EXPECT_FALSE(FirmwareStepWait::IsStopRequested());

    // Nothing is left for the manager's destruction, which stops a running step the same way, to wait for.
    Listen(false);
    QElapsedTimer exit;
    exit.start();
    FirmwareUpgradeManager::Destroy();
    EXPECT_LT(exit.elapsed(), 2000);
    mManager = FirmwareUpgradeManager::Instance();
}

TEST_F(FirmwareUpgradeManagerTest, AnAcceptedDeviceWithoutAProcedureIsFinished)
{
    Listen();
    Plug(2, 0);
    Cycle();
    EXPECT_FALSE(mManager->IsStepRunning());
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Finished);
    EXPECT_EQ(mRequests.size(), 1);
}

TEST_F(FirmwareUpgradeManagerTest, ADriverTheStepHandsBackIsReportedRemovedAndComesAgain)
{
    Listen();
    Plug(2, 0);
    bool released = false;
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        if (!released)
            mManager->SetDriverToRelease(device.GetUsbDriver());
        released = true;
        device.ReportResult(false);
        return true;
    });
    ASSERT_TRUE(CycleUntil([&] { return !mManager->IsStepRunning() && mClaims.size() == 2; }));
    // Released as removed (the finished device went with it), then found anew on the bus and served.
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Finished);
    EXPECT_EQ(mRequests.size(), 2);
}

TEST_F(FirmwareUpgradeManagerTest, ADeviceThatCannotBeServedIsNotListed)
{
    TunnelledDriver tunnelled;
    EXPECT_FALSE(mManager->RegisterDevice(nullptr, nullptr));
    EXPECT_FALSE(mManager->RegisterDevice(&tunnelled, nullptr));

    auto unreadable = Plug(2, 0);
    unreadable->FailRequest(242);
    UsbDriverMgrList::PollForConnections(*this);
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());

    // A blank wireless sensor on its cable whose chip is not one it knows.
    SetBLEModelNames({ { "NimboVoltage", 1031 } });
    SimulatedWirelessSensor sensor("NimboVoltage 123-456", 1);
    sensor.SetFirmware(0, 0, QString());
    auto cable = sensor.MakeUsbDevice(Maker(), 0x0420);
    std::unique_ptr<SimulatedUsbDriver> usb = Attach(cable);
    OrvikBLEDriver ble;
    ASSERT_TRUE(ble.AttachUsbContext(usb.get(), true));
    cable->PushAnswers(251, 0x3200, { QByteArray("\x06\x14\x12\x34\x56\x78", 6) });
    LogCapture log;
    EXPECT_TRUE(mManager->RegisterDevice(usb.get(), &ble));
    EXPECT_TRUE(log.Contains(QStringLiteral("Invalid Chip ID: 0x12345678")));
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());
    ble.AttachUsbContext(nullptr, false);
}

// A registration reads its device for seconds; the list stays free meanwhile for the window and the
// worker.
TEST_F(FirmwareUpgradeManagerTest, ARegistrationReadingItsDeviceDoesNotHoldUpTheList)
{
    auto first = Plug(2, 0);
    UsbDriverMgrList::PollForConnections(*this);
    ASSERT_EQ(mManager->CopyDevices().size(), 1);

    auto slow = std::make_shared<SimulatedFirmwareTarget>(Maker(), FunctionGenerator);
    slow->SetInfo(2, 0, "running");
    std::unique_ptr<SimulatedUsbDriver> driver = Attach(slow);
    slow->SetStalled(true);
    std::atomic<bool> registered { false };
    std::thread registering([&] {
        mManager->RegisterDevice(driver.get(), nullptr);
        registered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow->StalledWaiters() > 0; }, 2000));
    std::atomic<int> copied { -1 };
    std::thread copying([&] { copied = mManager->CopyDevices().size(); });
    const bool free = QTest::qWaitFor([&] { return copied.load() >= 0; }, 500);
    slow->SetStalled(false);
    copying.join();
    registering.join();
    EXPECT_TRUE(free) << "the list was held while the device was read";
    EXPECT_EQ(copied.load(), 1);
    EXPECT_TRUE(registered.load());
    EXPECT_EQ(mManager->CopyDevices().size(), 2);
    mManager->UnregisterDevice(driver.get(), nullptr);
}

// The Bluetooth LE link of a sensor drops in the middle of its step: the owner lets go of the driver,
// which the manager keeps until the step has ended; the step fails on the dropped link, not on freed
// memory, and the sensor is found again when it comes back.
TEST_F(FirmwareUpgradeManagerTest, ALinkDroppedInTheMiddleOfAStepKeepsItsDriverUntilTheStepEnds)
{
    SetBLEModelNames({ { "NimboVoltage", 1031 } });
    SimulatedWirelessSensor sensor("NimboVoltage 123-456", 1);
    sensor.SetFirmware(1, 4, QStringLiteral("Mar52019103000"));
    auto cable = sensor.MakeUsbDevice(Maker(), 0x0420);
    std::unique_ptr<SimulatedUsbDriver> usb = Attach(cable);
    auto ble = std::make_unique<OrvikBLEDriver>();
    ASSERT_TRUE(ble->AttachUsbContext(usb.get(), true));
    Listen();
    {
        HeldModifiers held(false, true, { Qt::Key_F6 });
        ASSERT_TRUE(mManager->RegisterDevice(usb.get(), ble.get()));
    }
    ASSERT_NE(Only(), nullptr);
    std::atomic<bool> heldAlive { false };
    Procedure(0x0420, [&](OrvikFirmwareDevice& device) {
        OrvikBLEDriver* driver = device.GetBleDriver();
        FirmwareStepWait::SleepMs(1000);
        // Read after the owner let go: still the same, living driver.
        heldAlive = driver && device.GetBleDriver() == driver && !driver->GetDeviceIdentifier().isEmpty();
        device.ReportResult(true);
        return true;
    });
    mManager->Poll(*this);
    ASSERT_TRUE(mManager->IsStepRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock.SleepingThreadCount() == 1; }, 5000));

    // The link drops: the interface unregisters the device and lets go of its driver.
    OrvikBLEDriver* dropped = ble.get();
    mManager->UnregisterDevice(nullptr, dropped);
    EXPECT_TRUE(mManager->TakeOverHeldDriver(ble));
    EXPECT_EQ(ble, nullptr);
    ASSERT_TRUE(CycleUntil([&] { return !mManager->IsStepRunning(); }));
    EXPECT_TRUE(heldAlive.load());
    EXPECT_TRUE(mManager->CopyDevices().isEmpty()) << "a failed device whose link went is not kept";

    // A driver no step holds stays its owner's.
    auto again = std::make_unique<OrvikBLEDriver>();
    ASSERT_TRUE(again->AttachUsbContext(usb.get(), true));
    EXPECT_FALSE(mManager->TakeOverHeldDriver(again));
    ASSERT_NE(again, nullptr);
    // Back in range: found again as a new device.
    mAccept = false;
    {
        HeldModifiers held(false, true, { Qt::Key_F6 });
        EXPECT_TRUE(mManager->RegisterDevice(usb.get(), again.get()));
    }
    EXPECT_EQ(mManager->FindDeviceByDriver(again.get()), Only());
    mManager->UnregisterDevice(usb.get(), again.get());
    again->AttachUsbContext(nullptr, false);
}

TEST_F(FirmwareUpgradeManagerTest, ADeviceIsNamedByItsId)
{
    Plug(2, 0, 13);
    Plug(2, 0, 0x63);
    UsbDriverMgrList::PollForConnections(*this);
    const QVector<OrvikFirmwareDevice*> devices = mManager->CopyDevices();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0]->GetTypeName(), "BrenxLink Air");
    EXPECT_EQ(devices[1]->GetTypeName(), "Interface 0x0063");
    EXPECT_EQ(mManager->FindDeviceByInterface(devices[1]->GetUsbDriver()), devices[1]);
    EXPECT_EQ(mManager->FindDeviceByDriver(nullptr), nullptr);
}

// A wireless sensor on its cable is registered with both drivers and asked for by its identifier.
TEST_F(FirmwareUpgradeManagerTest, AWirelessSensorOnItsCableIsAskedForByItsIdentifier)
{
    SetBLEModelNames({ { "NimboVoltage", 1031 } });
    SimulatedWirelessSensor sensor("NimboVoltage 123-456", 1);
    sensor.SetFirmware(1, 4, QStringLiteral("Mar52019103000"));
    auto cable = sensor.MakeUsbDevice(Maker(), 0x0420);
    std::unique_ptr<SimulatedUsbDriver> usb = Attach(cable);
    OrvikBLEDriver ble;
    ASSERT_TRUE(ble.AttachUsbContext(usb.get(), true));
    Listen();
    mAccept = false;
    {
        // Forced, so that it is asked although no version is shipped for it here.
        HeldModifiers held(false, true, { Qt::Key_F6 });
        EXPECT_TRUE(mManager->RegisterDevice(usb.get(), &ble));
    }
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(mManager->FindDeviceByDriver(&ble), Only());
    EXPECT_EQ(mManager->FindDeviceByInterface(usb.get()), Only());
    EXPECT_EQ(Only()->GetIdentityText(), ble.GetDeviceIdentifier());
    EXPECT_EQ(Only()->GetTypeName(), "Interface 0x0420");
    mManager->Poll(*this);
    ASSERT_EQ(mRequests.size(), 1);
    EXPECT_EQ(mRequests.first().mDeviceIdentifier, ble.GetDeviceIdentifier());
    EXPECT_EQ(mRequests.first().mDeviceId, 0x0420);
    EXPECT_FALSE(mRequests.first().mWireless);
    EXPECT_TRUE(mRequests.first().mMandatory);
    EXPECT_EQ(StateOfOnly(), OrvikFirmwareDevice::Declined);

    // Unplugged through its wireless driver: it goes with both.
    mManager->UnregisterDevice(nullptr, &ble);
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());
    ble.AttachUsbContext(nullptr, false);
}

// A wireless interface's reset may unregister the device whose step is writing: it goes once the step
// has ended, and the step's result touches nothing listed.
TEST_F(FirmwareUpgradeManagerTest, ADeviceUnregisteredWhileItsStepRunsGoesWhenTheStepEnds)
{
    Listen();
    Plug(2, 0);
    Procedure(FunctionGenerator, [&](OrvikFirmwareDevice& device) {
        ZTimeSource::SleepMs(1000);
        device.ReportProgress(50);
        device.ReportResult(false);
        return true;
    });
    Cycle();
    ASSERT_TRUE(mManager->IsStepRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock.SleepingThreadCount() == 1; }, 5000));
    mManager->UnregisterDevice(Only()->GetUsbDriver(), nullptr);
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());

    ASSERT_TRUE(mClock.AdvanceMs(1000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mManager->Poll(*this);
            return !mManager->IsStepRunning();
        },
        5000));
    EXPECT_TRUE(mManager->CopyDevices().isEmpty());
    ASSERT_FALSE(mStatuses.isEmpty());
    EXPECT_TRUE(mStatuses.last().mFinished);
}
