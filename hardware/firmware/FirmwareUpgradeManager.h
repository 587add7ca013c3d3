#pragma once
#include "framework/core/events/ZEvent.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"

#include <QList>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class OrvikBLEDriver;
class OrvikFirmwareDevice;
class UsbDriver;
class UsbDriverEventHandler;
class OrvikFirmwareUpgradeRequestEventArgs;
class QObject;

// The process-wide keeper of the devices whose firmware can be upgraded: it takes each device's
// inventory, asks through its request event, runs the family procedure one step per poll and knows a
// device again by its unique id when it comes back from a reset. The hardware manager registers and
// unregisters devices as they come and go and drives it with Poll from its connection poll.
// Threading: every entry point on the main thread. A procedure's step runs on a worker thread, so the
// window keeps answering during its waits; its status reports are raised on the main thread. While a
// step runs, Poll serves no other device and the hardware manager leaves the USB buses alone, so the
// step's drivers stay valid.
class FirmwareUpgradeManager
{
public:
    // Made on first use.
    static FirmwareUpgradeManager* Instance();
    // The manager when it was made, else null: for callers that must not make it.
    static FirmwareUpgradeManager* Existing();
    // Deletes the manager with its devices, when there is one, and forgets it; a running step is
    // stopped at its next wait and waited for.
    static void Destroy();

    // False without a driver, and for a USB driver alone that is tunnelled over a wireless link.
    // Otherwise true, also when the device's inventory cannot be taken (nothing is listed then).
    bool RegisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);
    // A device waiting for its return or upgrading stays listed with its drivers cleared. The device
    // of the running step keeps its drivers until the step has ended (its worker reads them).
    void UnregisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);
    // An owner letting go of a Bluetooth LE driver that the running step holds hands it over here: it
    // is deleted once the step has ended, so the step fails on its dropped link, never on freed memory.
    // False, the driver left to its owner, when no running step holds it.
    bool TakeOverHeldDriver(std::unique_ptr<OrvikBLEDriver>& driver);
    // The first listed device bound to the driver; none for a null driver. No lock.
    OrvikFirmwareDevice* FindDeviceByInterface(UsbDriver* usbDriver) const;
    OrvikFirmwareDevice* FindDeviceByDriver(OrvikBLEDriver* bleDriver) const;
    // Whether a newly arrived device is one in the middle of an upgrade or sits in its boot loader.
    bool IsDeviceInUpgrade(UsbDriver* usbDriver);
    // One step of work for the listed devices. The listener is the hardware manager's USB handler, to
    // which a released driver is reported as removed.
    void Poll(UsbDriverEventHandler& listener);
    // A procedure's step is running on the worker (until the Poll after it ended).
    bool IsStepRunning() const { return mStepRunning; }
    // The USB driver the running step's device writes through; null when no step runs or its device
    // has none. Main thread.
    UsbDriver* GetStepUsbDriver() const;
    // The one upgrade guard that every writer asks (the code tool, the outputs, the sampling start):
    // whether the running step's device writes through either driver, whatever its transport. A null
    // driver matches nothing. Main thread.
    bool IsWritingThrough(const UsbDriver* usbDriver, const OrvikBLEDriver* bleDriver) const;
    // The same of the manager when it was made; false otherwise.
    static bool IsUnderUpgrade(const UsbDriver* usbDriver, const OrvikBLEDriver* bleDriver);
    // The program's exit: asks the running step to stop, as StopRunningStep, and waits for its worker
    // to end, so that the hardware can be torn down under no step. The manager stays.
    void FinishRunningStep();
    // The program's shut-down: the running step ends at its next wait (or at once when it waits
    // now), its device reported failed and logged as one that may need its upgrade again. Returns at
    // once; the next Poll, or the destruction, collects the step.
    void StopRunningStep();
    // A copy of the list, in registration order, taken under the lock.
    QVector<OrvikFirmwareDevice*> CopyDevices() const;
    // The number two device names are matched by: hyphens are ignored, the last six characters count
    // as a decimal number and the others by the sum of their code units; 0 for fewer than 7
    // characters, so that short names match every short identity (no caller passes one).
    static int64_t NameNumber(const QString& name);
    // Whether a device whose identity text (without its last two characters) has the name's number
    // is asked for, upgrading, failed or declined; over a copy of the list.
    bool IsUpgradeActiveFor(const QString& name);
    // Every device whose identity text (without its last two characters) has the name's number is to
    // be asked for its upgrade again.
    void RequestUpgradeFor(const QString& name);
    // Clears the flags and the driver to release and deletes every device. Refused (false, logged)
    // while a poll or a step runs, whose devices must stay.
    bool Reset();

    // A USB driver that Poll hands back to the USB driver managers after the current step; any thread.
    void SetDriverToRelease(UsbDriver* driver);
    // Once set, the interfaces' main images are followed by their Bluetooth module's firmware.
    bool IsModuleStageSet() const { return mModuleStage.load(); }
    void SetModuleStage() { mModuleStage.store(true); }
    // The force-upgrade keys were held at the latest registration.
    bool IsForced() const { return mForced; }

    // Raises the status event for the device on the main thread (from the worker it is queued there)
    // and passes a handler's cancel on to the device: a listed one only while it is still listed.
    void RaiseDeviceStatus(OrvikFirmwareDevice& device, OrvikFirmwareUpgradeStatusEventArgs& status);

    // Asked before an upgrade starts: handlers answer whether to go ahead.
    ZEvent<FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs&> UpgradeRequest;
    // The progress of a running upgrade and the idle heartbeat; handlers may ask for cancellation.
    ZEvent<FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs&> UpgradeStatus;

    FirmwareUpgradeManager(const FirmwareUpgradeManager&) = delete;
    FirmwareUpgradeManager& operator=(const FirmwareUpgradeManager&) = delete;

private:
    enum class StepOutcome { Finished, NotFinished, Started };
    struct QueuedStatus
    {
        quint64 mDevice;
        OrvikFirmwareUpgradeStatusEventArgs mStatus;
    };

    // Reads the shipped versions into the firmware table, once per process.
    FirmwareUpgradeManager();
    ~FirmwareUpgradeManager();

    // A listed device waiting for its return (or the datalogger's loader) takes the new drivers and
    // goes on with its upgrade; false when none is waiting for this one. The lock is held only to
    // find it; the device is read after.
    bool ResumeReturnedDevice(
        UsbDriver* usbDriver, OrvikBLEDriver* bleDriver, uint32_t uniqueId, int product);
    // The listed device of that identity; null once it is gone.
    OrvikFirmwareDevice* FindListed(quint64 identity) const;
    // Takes the device off the list and deletes it (later, when it is the running step's).
    void RemoveDevice(OrvikFirmwareDevice* device);
    // Raises the status for the device of that identity and passes a cancel on; main thread.
    void RaiseStatusFor(quint64 identity, OrvikFirmwareUpgradeStatusEventArgs& status);
    // The step of a device, up to the start of its family procedure on the worker.
    StepOutcome RunStep(quint64 identity);
    void StartProcedure(OrvikFirmwareDevice& device, uint32_t deviceId);
    // Ends a step whose worker has finished: the device's state and the driver to release.
    void CollectStep(UsbDriverEventHandler& listener);
    void ApplyStepResult(quint64 identity, bool finished);
    void ReleaseDriver(UsbDriverEventHandler& listener);
    void DeliverQueuedStatus();

    mutable std::recursive_mutex mLock;
    QVector<OrvikFirmwareDevice*> mDevices;
    // Set by a procedure on the worker.
    std::atomic<UsbDriver*> mDriverToRelease { nullptr };
    std::atomic<bool> mModuleStage { false };
    bool mForced = false;
    bool mBusy = false;

    std::thread::id mMainThread;
    // Lives on the main thread: the worker's reports are delivered through its event queue.
    std::unique_ptr<QObject> mMainThreadContext;
    std::thread mWorker;
    std::atomic<bool> mStepRunning { false };
    std::atomic<bool> mStepEnded { false };
    bool mStepFinished = false;
    quint64 mStepDevice = 0;
    // Devices removed while their step ran, deleted once it has ended.
    QVector<OrvikFirmwareDevice*> mRetired;
    // Drivers let go by their owners while the step held them, deleted once it has ended.
    std::vector<std::unique_ptr<OrvikBLEDriver>> mHeldBleDrivers;
    // The step's device was unregistered: its drivers are cleared once the step has ended.
    bool mUnbindAfterStep = false;
    std::mutex mQueueMutex;
    QList<QueuedStatus> mQueue;
    bool mDelivering = false;
};
