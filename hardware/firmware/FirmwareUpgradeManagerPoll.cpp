#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"

#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>

// The poll: which device is served, the step of a device and its family procedure on the worker.

namespace {
constexpr int DirectUsbConnectionKind = 1;
// The Fennet, whose first generation keeps its CPLD when only the main image could change.
constexpr uint32_t FennetDeviceId = 2;

bool IsUpgradeDue(const OrvikFirmwareDevice& device)
{
    for (const FirmwareInfo& record : device.GetRecords()) {
        if (record.IsUpgradeDue())
            return true;
    }
    return device.IsBootMode();
}

uint32_t DeviceIdOf(const OrvikFirmwareDevice& device)
{
    if (UsbDriver* usb = device.GetUsbDriver())
        return uint32_t(usb->GetProductId());
    return device.GetBleDriver() ? uint32_t(device.GetBleDriver()->GetDeviceId()) : 0;
}

// A first-generation Fennet whose only change would be its main image goes on without asking.
bool SkipsRequest(const OrvikFirmwareDevice& device, uint32_t deviceId)
{
    const QVector<FirmwareInfo>& records = device.GetRecords();
    if (deviceId != FennetDeviceId || device.IsForced() || records.first().mCurrentVersion[0] != 1)
        return false;
    return records.size() == 1
        || FirmwareInfo::CompareVersions(records[1].mCurrentVersion, records[1].mShippedVersion) >= 0;
}

OrvikFirmwareUpgradeStatusEventArgs StatusOf(const OrvikFirmwareDevice& device, int32_t progress)
{
    OrvikFirmwareUpgradeStatusEventArgs status;
    status.mDeviceName = device.GetDeviceName();
    status.mDeviceId = device.GetDeviceId();
    status.mProgress = progress;
    return status;
}

bool IsServed(int32_t state)
{
    return state == OrvikFirmwareDevice::ToBeRequested || state == OrvikFirmwareDevice::WaitingForReturn
        || state == OrvikFirmwareDevice::Upgrading;
}
} // namespace

void FirmwareUpgradeManager::Poll(UsbDriverEventHandler& listener)
{
    if (mBusy)
        return;
    mBusy = true;
    DeliverQueuedStatus();
    if (mStepRunning) {
        // One step at a time: the devices wait until the running one has ended.
        if (mStepEnded.load())
            CollectStep(listener);
        mBusy = false;
        return;
    }

    quint64 chosen = 0;
    int32_t chosenState = OrvikFirmwareDevice::Idle;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        OrvikFirmwareDevice* served = nullptr;
        for (OrvikFirmwareDevice* device : qAsConst(mDevices)) {
            if (IsServed(device->GetState())) {
                served = device;
                break;
            }
        }
        for (int i = 0; !served && i < mDevices.size(); ++i) {
            if (mDevices[i]->GetState() == OrvikFirmwareDevice::Idle)
                served = mDevices[i];
        }
        if (served) {
            chosen = served->GetIdentity();
            chosenState = served->GetState();
        }
    }

    if (chosen != 0 && chosenState != OrvikFirmwareDevice::ToBeRequested) {
        OrvikFirmwareUpgradeStatusEventArgs heartbeat = StatusOf(*FindListed(chosen), -1);
        UpgradeStatus.Raise(*this, heartbeat);
        OrvikFirmwareDevice* device = FindListed(chosen);
        if (device && heartbeat.mCancel) {
            qDebug().noquote() << QStringLiteral("FirmwareUpgradeManager::Poll : %1 was cancelled")
                                      .arg(device->GetTypeName());
            OrvikFirmwareUpgradeStatusEventArgs cancelled = StatusOf(*device, -1);
            cancelled.mFinished = true;
            cancelled.mFailed = true;
            UpgradeStatus.Raise(*this, cancelled);
            RemoveDevice(FindListed(chosen));
            device = nullptr;
        }
        if (!device)
            chosen = 0;
    }

    if (chosen != 0) {
        const int32_t state = FindListed(chosen)->GetState();
        if (state == OrvikFirmwareDevice::ToBeRequested || state == OrvikFirmwareDevice::Upgrading) {
            const StepOutcome outcome = RunStep(chosen);
            if (outcome == StepOutcome::Started) {
                // The driver to release waits for the end of the step.
                mBusy = false;
                return;
            }
            ApplyStepResult(chosen, outcome == StepOutcome::Finished);
        }
    }
    ReleaseDriver(listener);
    mBusy = false;
}

FirmwareUpgradeManager::StepOutcome FirmwareUpgradeManager::RunStep(quint64 identity)
{
    OrvikFirmwareDevice* device = FindListed(identity);
    if ((!device->GetUsbDriver() && !device->GetBleDriver()) || device->GetRecords().isEmpty())
        return StepOutcome::Finished;
    const bool due = IsUpgradeDue(*device);
    const uint32_t deviceId = DeviceIdOf(*device);
    if (!device->IsForced() && (!due || device->GetState() == OrvikFirmwareDevice::Declined))
        return StepOutcome::Finished;

    if (SkipsRequest(*device, deviceId) || device->GetState() != OrvikFirmwareDevice::ToBeRequested) {
        OrvikFirmwareUpgradeStatusEventArgs status = StatusOf(*device, device->GetProgress());
        RaiseStatusFor(identity, status);
    } else {
        OrvikFirmwareUpgradeRequestEventArgs request;
        request.mRecords = device->GetRecords();
        request.mWireless = device->IsWirelessConnection();
        if (OrvikBLEDriver* ble = device->GetBleDriver())
            request.mDeviceIdentifier = ble->GetDeviceIdentifier();
        request.mDeviceId = int32_t(deviceId);
        request.mMandatory = device->IsForced() || device->IsBootMode();
        UpgradeRequest.Raise(*this, request);
        // The request's handlers run nested event loops: the device may have gone meanwhile.
        device = FindListed(identity);
        if (!device)
            return StepOutcome::Finished;
        UsbDriver* usb = device->GetUsbDriver();
        if (!request.mAccepted || (usb && usb->GetConnectionKind() != DirectUsbConnectionKind)) {
            device->SetState(OrvikFirmwareDevice::Declined);
            qDebug().noquote() << QStringLiteral("FirmwareUpgradeManager : the upgrade of %1 was declined")
                                      .arg(device->GetTypeName());
            return StepOutcome::Finished;
        }
        device->SetCancelRequested(false);
        OrvikFirmwareUpgradeStatusEventArgs status = StatusOf(*device, 0);
        RaiseStatusFor(identity, status);
    }
    // A status handler may have unplugged it too.
    device = FindListed(identity);
    if (!device || (!device->GetUsbDriver() && !device->GetBleDriver()))
        return StepOutcome::Finished;
    if (!FirmwareProcedureTable::Find(deviceId))
        return StepOutcome::Finished;
    StartProcedure(*device, deviceId);
    return StepOutcome::Started;
}

void FirmwareUpgradeManager::StartProcedure(OrvikFirmwareDevice& device, uint32_t deviceId)
{
    FirmwareProcedureTable::Procedure procedure = FirmwareProcedureTable::Find(deviceId);
    mStepRunning = true;
    mStepEnded.store(false);
    mStepFinished = false;
    mStepDevice = device.GetIdentity();
    OrvikFirmwareDevice* served = &device;
    // The next poll ends the step; the reports reach the window as they come.
    mWorker = std::thread([this, procedure, served] {
        FirmwareStepWait::WorkerScope worker;
        try {
            mStepFinished = procedure(*served);
        } catch (const FirmwareStepWait::Stopped&) {
            qWarning().noquote() << QStringLiteral(
                "FirmwareUpgradeManager : the program stopped the upgrade of %1 "
                "in the middle; the device may need its upgrade again")
                                        .arg(served->GetTypeName());
            served->ReportResult(true);
            mStepFinished = true;
        }
        mStepEnded.store(true);
    });
}

void FirmwareUpgradeManager::CollectStep(UsbDriverEventHandler& listener)
{
    // The program's exit may have waited for the worker already.
    if (mWorker.joinable())
        mWorker.join();
    mStepRunning = false;
    FirmwareStepWait::ClearStop();
    DeliverQueuedStatus();
    qDeleteAll(mRetired);
    mRetired.clear();
    mHeldBleDrivers.clear();
    ApplyStepResult(mStepDevice, mStepFinished);
    if (mUnbindAfterStep) {
        mUnbindAfterStep = false;
        if (OrvikFirmwareDevice* device = FindListed(mStepDevice)) {
            device->SetUsbDriver(nullptr);
            device->SetBleDriver(nullptr);
            const int32_t state = device->GetState();
            if (state != OrvikFirmwareDevice::WaitingForReturn && state != OrvikFirmwareDevice::Upgrading)
                RemoveDevice(device);
        }
    }
    ReleaseDriver(listener);
}

void FirmwareUpgradeManager::ApplyStepResult(quint64 identity, bool finished)
{
    OrvikFirmwareDevice* device = FindListed(identity);
    if (!device)
        return;
    if (!finished) {
        device->SetState(OrvikFirmwareDevice::WaitingForReturn);
        return;
    }
    const int32_t state = device->GetState();
    if (state == OrvikFirmwareDevice::ToBeRequested || state == OrvikFirmwareDevice::Upgrading)
        device->SetState(OrvikFirmwareDevice::Finished);
}

void FirmwareUpgradeManager::ReleaseDriver(UsbDriverEventHandler& listener)
{
    UsbDriver* driver = mDriverToRelease.exchange(nullptr);
    if (driver)
        UsbDriverMgrList::ReleaseDevice(&listener, driver);
}

void FirmwareUpgradeManager::RaiseDeviceStatus(
    OrvikFirmwareDevice& device, OrvikFirmwareUpgradeStatusEventArgs& status)
{
    if (std::this_thread::get_id() == mMainThread) {
        // A listed device may be removed by a handler; one that is not listed stays the caller's.
        if (FindListed(device.GetIdentity())) {
            RaiseStatusFor(device.GetIdentity(), status);
            return;
        }
        UpgradeStatus.Raise(*this, status);
        if (status.mCancel)
            device.SetCancelRequested(true);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue.append({ device.GetIdentity(), status });
    }
    QMetaObject::invokeMethod(
        mMainThreadContext.get(), [this] { DeliverQueuedStatus(); }, Qt::QueuedConnection);
}

void FirmwareUpgradeManager::RaiseStatusFor(quint64 identity, OrvikFirmwareUpgradeStatusEventArgs& status)
{
    UpgradeStatus.Raise(*this, status);
    if (!status.mCancel)
        return;
    if (OrvikFirmwareDevice* device = FindListed(identity))
        device->SetCancelRequested(true);
}

void FirmwareUpgradeManager::DeliverQueuedStatus()
{
    // A handler's nested event loop (a progress dialog's, a box's) must not hand it the next report,
    // which may end the very dialog it is still drawing: the reports go out one after the other.
    if (mDelivering)
        return;
    mDelivering = true;
    for (;;) {
        QueuedStatus queued;
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            if (mQueue.isEmpty())
                break;
            queued = mQueue.takeFirst();
        }
        RaiseStatusFor(queued.mDevice, queued.mStatus);
    }
    mDelivering = false;
}
