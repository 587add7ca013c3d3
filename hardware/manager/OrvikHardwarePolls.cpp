#include "hardware/manager/OrvikHardware.h"

#include "framework/core/events/ZEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/HardwarePollLock.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/BLETimeSynceEventArgs.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/ZBLEScanner.h"
#include "hardware/transports/serial/ISerialportManagerList.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <algorithm>

namespace {

// At most this many Bluetooth LE devices are connected per connection poll.
constexpr int MaxAutoConnectionsPerPoll = 2;

} // namespace

void OrvikHardware::StartTimers()
{
    if (!mTimerMode)
        return;
    StartPollTimer(PollTimer::Connection, ConnectionPollMs);
    StartPollTimer(PollTimer::Data, DataPollMs);
    StartPollTimer(PollTimer::Offer, OfferDelayMs);
}

void OrvikHardware::StartPollTimer(PollTimer which, int intervalMs)
{
    std::unique_ptr<ZTimer>& timer = TimerOf(which);
    if (!timer) {
        switch (which) {
        case PollTimer::Connection:
            timer = std::make_unique<ZTimer>();
            timer->Elapsed.AddHandler(ZTwoArgDelegate(this, &OrvikHardware::OnConnectionTimer));
            break;
        case PollTimer::Data:
            timer = std::make_unique<ZTimer>();
            timer->Elapsed.AddHandler(ZTwoArgDelegate(this, &OrvikHardware::OnDataTimer));
            break;
        case PollTimer::Offer:
            timer = std::make_unique<ZTimer>(ZTimer::SingleShot);
            timer->Elapsed.AddHandler(ZTwoArgDelegate(this, &OrvikHardware::OnOfferTimer));
            break;
        }
    }
    timer->SetInterval(intervalMs);
    timer->Start();
}

std::unique_ptr<ZTimer>& OrvikHardware::TimerOf(PollTimer timer)
{
    switch (timer) {
    case PollTimer::Data:
        return mDataTimer;
    case PollTimer::Offer:
        return mOfferTimer;
    case PollTimer::Connection:
        break;
    }
    return mConnectionTimer;
}

void OrvikHardware::StopTimers()
{
    if (!mTimerMode)
        return;
    for (ZTimer* timer : { mConnectionTimer.get(), mDataTimer.get(), mOfferTimer.get() }) {
        if (timer)
            timer->Stop();
    }
}

bool OrvikHardware::IsPolling()
{
    return mTimerMode
        && ((mConnectionTimer && mConnectionTimer->IsActive()) || (mDataTimer && mDataTimer->IsActive()));
}

void OrvikHardware::OnConnectionTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (mInTimerHandler)
        return;
    mInTimerHandler = true;
    PollForConnections();
    mInTimerHandler = false;
}

void OrvikHardware::OnDataTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (mInTimerHandler)
        return;
    mInTimerHandler = true;
    PollForData();
    mInTimerHandler = false;
}

void OrvikHardware::OnOfferTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    mOfferTimer->Stop();
    if (!IsInterfaceSupported(OnBoardSensorInterfaceType))
        return;
    const bool listed = std::any_of(mInterfaces.begin(), mInterfaces.end(),
        [](OrvikInterface* iface) { return iface->GetType() == OnBoardSensorInterfaceType; });
    if (!listed)
        AddInterface(OnBoardSensorInterfaceType, 0);
}

void OrvikHardware::PollForConnections()
{
    if (IsSampling() || mHoldPolling.load())
        return;
    HardwarePollLock pollLock;
    if (!pollLock.IsTaken())
        return;
    int32_t count = mConnectionPollCount.load();
    if (count >= 0)
        mConnectionPollCount.store(++count);
    {
        std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
        if (mSuspended && mWindowOpen && IsWindowPastDeadline(TickCount()))
            CloseKeepAliveWindow();
        KeepAliveStep();
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    PollDevices();
}

void OrvikHardware::PollDevices()
{
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    // A firmware step writes through its drivers on the firmware worker: no removal may delete them
    // and no interface may talk to its device meanwhile.
    if (firmware->IsStepRunning()) {
        firmware->Poll(*this);
        return;
    }
    UsbDriverMgrList::PollForConnections(*this);
    mBuses.mSerialManagers->PollForConnections(*this);
    AutoConnectBLEDevices();
    firmware->Poll(*this);
    // An interface's poll may remove and delete another (a reset after an error, a purge): poll only
    // those still listed.
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces)) {
        if (mInterfaces.contains(iface))
            iface->PollForConnections();
    }
    SyncBLETimeStep();
    if (mConnectionPollCount.load() == StartupPollCount) {
        mConnectionPollCount.store(-1);
        OnStartupPollsDone.Raise(*this);
    }
}

void OrvikHardware::AutoConnectBLEDevices()
{
    QVector<BLEDeviceRecord> entries;
    for (const std::function<ZBLEScanner*()>& scanner : { mBuses.mBridgeScanner, mBuses.mDongleScanner }) {
        ZBLEScanner* found = scanner ? scanner() : nullptr;
        if (!found)
            continue;
        QVector<BLEDeviceRecord> snapshot;
        found->GetDeviceSnapshot(snapshot);
        entries += snapshot;
    }
    int connections = 0;
    for (const BLEDeviceRecord& entry : entries) {
        if (!entry.mToBeConnected || entry.mConnected)
            continue;
        Korvel::IInterface* iface
            = CreateBLEInterface(entry.mDeviceType, entry.mSubType, entry.mName, true, false);
        if (!iface)
            continue;
        // A device that was connected starts the count of start-up polls again.
        if (mConnectionPollCount.load() > 0)
            mConnectionPollCount.store(0);
        iface->Connect(entry.mName);
        if (++connections == MaxAutoConnectionsPerPoll)
            break;
    }
}

void OrvikHardware::SyncBLETimeStep()
{
    const qint64 nowMs = ZTimeSource::NowNs() / 1000000;
    bool outOfDate = false;
    bool syncing = false;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (auto* wireless = dynamic_cast<BLEInterface*>(iface)) {
            outOfDate = outOfDate || nowMs - wireless->GetSyncTimeMs() > BLEInterface::SyncMaxAgeMs;
            syncing = syncing || wireless->IsSyncPending();
        }
    }
    if (mTimeSyncPending && !syncing) {
        mTimeSyncPending = false;
        Korvel::BLETimeSynceEventArgs arguments;
        OnBLETimeSynced.Raise(*this, arguments);
    }
    if (outOfDate)
        SyncBLETime();
}

bool OrvikHardware::SyncBLETime()
{
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces)) {
        if (auto* wireless = dynamic_cast<BLEInterface*>(iface))
            wireless->StartTimeSync();
    }
    mTimeSyncPending = true;
    return true;
}

bool OrvikHardware::IsWindowPastDeadline(uint32_t now) const
{
    return uint32_t(now - mWindowStart) > KeepAliveWindowMs;
}

void OrvikHardware::CloseKeepAliveWindow()
{
    if (!mWindowOpen)
        return;
    mWindowOpen = false;
    mWindowStart = 0;
    OnSuspendEnded.Raise(*this);
    StopTimers();
}

void OrvikHardware::SetNextKeepAlive(uint32_t now, uint32_t delayMs)
{
    mKeepAliveFrom = now;
    mKeepAliveDelayMs = delayMs;
}

void OrvikHardware::KeepAliveStep()
{
    const uint32_t now = TickCount();
    if (uint32_t(now - mKeepAliveFrom) < mKeepAliveDelayMs)
        return;
    if (mSuspended) {
        if (!mWindowOpen)
            return;
        SetNextKeepAlive(now, SuspendedPollMs);
    } else {
        SetNextKeepAlive(now, AwakeKeepAliveMs);
    }
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->SendKeepAlive();
}

void OrvikHardware::TellScanners(void (*action)(ZBLEScanner&))
{
    for (const std::function<ZBLEScanner*()>& scanner : { mBuses.mBridgeScanner, mBuses.mDongleScanner }) {
        if (ZBLEScanner* found = scanner ? scanner() : nullptr)
            action(*found);
    }
}

void OrvikHardware::Suspend()
{
    {
        std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
        if (mSuspended)
            return;
    }
    StopSampling(false, false);
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->Suspend();
    TellScanners([](ZBLEScanner& scanner) { scanner.Sleep(); });
    if (mTimerMode && mConnectionTimer && mDataTimer) {
        mConnectionTimer->Stop();
        mConnectionTimer->SetInterval(SuspendedPollMs);
        mConnectionTimer->Start();
        mDataTimer->Stop();
    }
    std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
    const uint32_t now = TickCount();
    mSuspended = true;
    mWindowOpen = true;
    mWindowStart = now;
    SetNextKeepAlive(now, 0);
    KeepAliveStep();
}

void OrvikHardware::Resume()
{
    {
        std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
        if (!mSuspended)
            return;
    }
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->Resume();
    TellScanners([](ZBLEScanner& scanner) { scanner.Resume(); });
    {
        std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
        SetNextKeepAlive(TickCount(), AwakeKeepAliveMs);
        CloseKeepAliveWindow();
        mSuspended = false;
    }
    mSuspendCondition.notify_all();
    if (mTimerMode && mConnectionTimer && mDataTimer) {
        mConnectionTimer->Stop();
        mConnectionTimer->SetInterval(ConnectionPollMs);
        mConnectionTimer->Start();
        mDataTimer->Start();
    }
}
