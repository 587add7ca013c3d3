/*
 * Makes, publishes and tears down the process-wide hardware manager and answers the simpler hub
 * operations from its fields. Create stores the manager in an atomic pointer, then registers four
 * helper objects through which the data model and the repository reach it; Destroy undoes this in
 * reverse. The constructor wires up scanners and drivers and, in thread mode, starts the idle
 * thread. The destructor ends polling first, then deletes what the manager owns in a fixed order.
 * Both interface lists own their raw pointers, so an interface may stand in only one of them at a
 * time.
 */
#include "hardware/manager/OrvikHardware.h"

#include "hardware/firmware/OrvikFirmwareDevice.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/firmware/FirmwareProcedures.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/FaceList.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/HardwareIdleThread.h"
#include "hardware/manager/OrvikConnectedSensors.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHubEvents.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensorHardware.h"
#include "hardware/manager/RepositoryHubLink.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/InterfaceSupportQueryEventArgs.h"
#include "hardware/manager/events/SensorSupportQueryEventArgs.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/ISerialportManagerList.h"
#include "hardware/transports/serial/USBToSerialDriver.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QDebug>

#include <algorithm>

namespace {

// Atomic because the accessors below read it without taking a mutex.
std::atomic<OrvikHardware*> gOrvikHardware { nullptr };
// Carries the singleton's events to the repository; it lives as long as the singleton.
RepositoryHubLink* gRepositoryHubLink = nullptr;
// The singleton's answers to the data model's reads of sensors and measurements; they live as long as
// the singleton.
OrvikSensorHardware* gSensorHardware = nullptr;
OrvikConnectedSensors* gConnectedSensors = nullptr;
// The singleton's interface and camera events for the data selectors; as long as the singleton.
OrvikHubEvents* gHubEvents = nullptr;

// Interface types of the two Halvex analog interfaces.
constexpr int HL450InterfaceType = 9;
constexpr int HL300InterfaceType = 10;

} // namespace

void OrvikHardware::Create(bool timerMode)
{
    // Tested here as well as in the overload, so that a repeated call does not build a set of
    // buses only to throw it away.
    if (!gOrvikHardware.load())
        Create(timerMode, HardwareBuses::ForProgram());
}

void OrvikHardware::Create(bool timerMode, HardwareBuses buses)
{
    if (gOrvikHardware.load())
        return;
    auto* hardware = new OrvikHardware(timerMode, std::move(buses));
    // Published only once the constructor has returned: whatever the constructor calls, and the
    // idle thread it starts, may still find Instance() null.
    gOrvikHardware.store(hardware);
    // The four helpers are built on a reference to the manager, so they are made after it and must
    // be deleted before it.
    gSensorHardware = new OrvikSensorHardware(*hardware);
    ZData::ISensorHardware::Register(gSensorHardware);
    gConnectedSensors = new OrvikConnectedSensors(*hardware);
    ZData::IConnectedSensors::Register(gConnectedSensors);
    gHubEvents = new OrvikHubEvents(*hardware);
    ZData::IHardwareHubEvents::Register(gHubEvents);
    gRepositoryHubLink = new RepositoryHubLink(*hardware);
    ZData::IHardwareHubLink::Register(gRepositoryHubLink);
    // A repository made first hears the hub from now on.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        gRepositoryHubLink->Subscribe(*repository);
}

OrvikHardware* OrvikHardware::Instance()
{
    return gOrvikHardware.load();
}

OrvikHardware* OrvikHardware::GetInstance()
{
    return gOrvikHardware.load();
}

// With no singleton the pointers are null and the deletes do nothing. Each registration is cleared
// only while it is still this file's own object, so one that someone else has put in its place
// stays.
void OrvikHardware::Destroy()
{
    // The repository stops hearing the hub before the manager starts to go.
    if (ZData::IHardwareHubLink::Current() == gRepositoryHubLink)
        ZData::IHardwareHubLink::Register(nullptr);
    delete gRepositoryHubLink;
    gRepositoryHubLink = nullptr;
    if (ZData::IHardwareHubEvents::Current() == gHubEvents)
        ZData::IHardwareHubEvents::Register(nullptr);
    delete gHubEvents;
    gHubEvents = nullptr;
    // The data model stops reading the hardware before it goes.
    if (ZData::IConnectedSensors::Current() == gConnectedSensors)
        ZData::IConnectedSensors::Register(nullptr);
    delete gConnectedSensors;
    gConnectedSensors = nullptr;
    if (ZData::ISensorHardware::Current() == gSensorHardware)
        ZData::ISensorHardware::Register(nullptr);
    delete gSensorHardware;
    gSensorHardware = nullptr;
    // The pointer stays valid while the manager goes: interfaces being deleted still reach it.
    delete gOrvikHardware.load();
    gOrvikHardware.store(nullptr);
}

bool OrvikHardware::IsHardwareAvailable()
{
    OrvikHardware* hardware = gOrvikHardware.load();
    // Two tests, because the pointer outlasts the flag: during the destructor Instance() still
    // returns the manager while this answers false and AvailableInstance() gives null.
    return hardware && hardware->mAlive.load();
}

OrvikHardware::OrvikHardware(bool timerMode, HardwareBuses buses)
    : mTimerMode(timerMode)
    , mBuses(std::move(buses))
    , mDerivativeSettings(std::make_unique<ZDerivativeSettings>())
    , mTriggerState(std::make_unique<OrvikTriggerState>(this))
{
    // ReleaseDevices uses the serial managers without a null test, so buses that bring none get a
    // default list.
    if (!mBuses.mSerialManagers)
        mBuses.mSerialManagers = std::make_unique<ISerialportManagerList>();
    // The wireless sensors' drivers find their devices on this manager's scanners.
    OrvikBLEDriver::SetScanners(mBuses.mBridgeScanner, mBuses.mDongleScanner);
    // Firmware devices name their interface type by this manager's mapping of USB product ids.
    OrvikFirmwareDevice::SetInterfaceTypeLookup(&OrvikInterface::TypeForUsbProductCode);
    // The interface families' upgrade procedures, by device id.
    RegisterFirmwareProcedures();
    // The first poll keeps the devices alive.
    SetNextKeepAlive(TickCount(), 0);
    UsbDriverMgrList::CreateManagers();
    // Timer mode gets no thread here; its poll timers stay null until StartTimers.
    if (!mTimerMode) {
        mIdleThread = std::make_unique<HardwareIdleThread>(*this);
        mIdleThread->start(QThread::InheritPriority);
    }
    StopSampling(false, false);
    // Set last, so all the set-up above, StopSampling included, runs while the manager still
    // counts as unavailable.
    mAlive.store(true);
}

OrvikHardware::~OrvikHardware()
{
    {
        // Scoped so that the suspend mutex is released before the manager mutex is taken; the two
        // must not be held in that order.
        std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
        CloseKeepAliveWindow();
    }
    // Held to the end of the body, except while StopIdleThread waits for the thread.
    std::unique_lock<std::recursive_mutex> lock(mMutex);
    mAlive.store(false);
    if (mTimerMode) {
        StopTimers();
        // Handlers come off before a timer is deleted, so no tick can reach a manager that is half
        // gone. A timer that was never started is null and skipped.
        for (std::unique_ptr<ZTimer>* timer : { &mConnectionTimer, &mDataTimer, &mOfferTimer }) {
            if (!*timer)
                continue;
            (*timer)->Stop();
            (*timer)->Elapsed.RemoveAllHandlers();
            timer->reset();
        }
    } else if (mIdleThread) {
        StopIdleThread(lock);
    }
    StopSampling(false, false);
    // Goes before the sensor deletion: a photogate timer sensor left in a record moves to the
    // unconnected list, and the next step then deletes it there.
    ClearPendingChannelRecords();
    DeleteSensorsOffChannels();
    // This interface has its own owning pointer and may be listed too. It has to leave the list
    // before the loop below, which would otherwise delete it a second time.
    DeleteTolvaneDigitalInterface();
    mRemovingInterfaces = true;
    while (!mInterfaces.isEmpty()) {
        // Taken off the list before it is deleted, so code that reaches the manager from the
        // interface's destructor does not find it listed.
        OrvikInterface* iface = mInterfaces.takeLast();
        // Types from 1024 up, where the wireless models begin, skip this block: type 9 is zeroed
        // and loses its drivers, type 1024 is just deleted. Outputs are zeroed while the drivers
        // are still attached.
        if (iface->GetType() < 1024) {
            iface->ZeroOutputs();
            iface->SetUsbDriver(nullptr);
            iface->SetSerialDriver(nullptr);
        }
        delete iface;
    }
    mRemovingInterfaces = false;
    while (!mRemovedInterfaces.isEmpty()) {
        OrvikInterface* iface = mRemovedInterfaces.takeFirst();
        iface->ResetInterface();
        if (iface->GetType() < 1024) {
            // Raised before the delete, so handlers still get a live interface; they must not keep
            // the pointer. Types from 1024 up go without the event.
            Korvel::InterfaceRemovedEventArgs arguments(iface, false);
            OnInterfaceRemoved.Raise(*this, arguments);
        }
        delete iface;
    }
    // Each port's own destruction stops and joins its reader.
    mOpenSerialPorts.clear();
    DeleteDigitalInterface();
    DeleteRemovedSensors();
    DeleteRemovedVideoSensors();
    DeleteRemovedAccessories();
    // The drivers let go of the scanners before the buses end them.
    OrvikBLEDriver::SetScanners(nullptr, nullptr);
    if (mBuses.mEndScanners)
        mBuses.mEndScanners();
}

// The caller must hold the manager mutex exactly once. It is recursive and the unlock gives up one
// level only, so with a second level held the idle thread could stay blocked and the wait would
// not end.
void OrvikHardware::StopIdleThread(std::unique_lock<std::recursive_mutex>& managerLock)
{
    qDebug() << "Killing Hardware Idle Thread";
    // The idle thread takes this mutex for its polls; joining it with the mutex held could
    // deadlock.
    managerLock.unlock();
    {
        // The stop is requested under the mutex that goes with the condition, so a thread about to
        // wait cannot miss both the request and the notification.
        std::lock_guard<std::mutex> suspendLock(mSuspendMutex);
        mIdleThread->RequestStop();
    }
    mSuspendCondition.notify_one();
    mIdleThread->wait();
    // Taken again before the thread object goes, so the caller gets its lock back in the state it
    // passed it in.
    managerLock.lock();
    mIdleThread.reset();
}

void OrvikHardware::ReleaseDevices()
{
    // Adapter readers are all stopped before the first port is deleted; other kinds of port need
    // no step of their own here.
    for (const std::unique_ptr<ISerialPort>& port : mOpenSerialPorts) {
        if (auto* adapter = dynamic_cast<USBToSerialDriver*>(port.get()))
            adapter->StopReader();
    }
    mOpenSerialPorts.clear();
    // A running upgrade step writes through its device's driver until it ends (a new or opened
    // experiment meanwhile): that one stays on its bus, and the step hands it back when it is done.
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    // Null both when no upgrade manager exists and when no step is using a USB driver; either way
    // everything is released at once.
    UsbDriver* held = firmware ? firmware->GetStepUsbDriver() : nullptr;
    if (!held) {
        UsbDriverMgrList::ReleaseDevices(this, nullptr);
    } else {
        QList<UsbDriver*> drivers;
        // -1 asks for the devices of all driver managers. With drivers A, B and C and B held by
        // the step, A and C are released here and B is left to the upgrade manager.
        UsbDriverMgrList::GetDevices(drivers, -1);
        for (UsbDriver* driver : qAsConst(drivers)) {
            if (driver != held)
                UsbDriverMgrList::ReleaseDevice(this, driver);
        }
        firmware->SetDriverToRelease(held);
        qInfo("OrvikHardware::ReleaseDevices : the device of the running firmware upgrade keeps its driver "
              "until the upgrade step ends");
    }
    mBuses.mSerialManagers->ReleaseDevices(this);
}

bool OrvikHardware::IsHalvexInterfaceConnected(int type)
{
    // Other types get false even when listed, for example 23. For 9 and 10 being listed is enough:
    // whether a device is attached is not tested.
    if (type != HL450InterfaceType && type != HL300InterfaceType)
        return false;
    return std::any_of(mInterfaces.begin(), mInterfaces.end(),
        [type](OrvikInterface* iface) { return iface->GetType() == type; });
}

void OrvikHardware::AppendInterface(OrvikInterface* iface)
{
    // A null or repeated pointer is ignored; a repeated one would be deleted twice by the
    // destructor.
    if (iface && !mInterfaces.contains(iface))
        mInterfaces.append(iface);
}

// The interface must have left the interface list first, since the destructor deletes the members
// of both lists.
void OrvikHardware::KeepRemovedInterface(OrvikInterface* iface)
{
    if (iface && !mRemovedInterfaces.contains(iface))
        mRemovedInterfaces.append(iface);
}

void OrvikHardware::AddOpenSerialPort(std::unique_ptr<ISerialPort> port)
{
    if (port)
        mOpenSerialPorts.push_back(std::move(port));
}

// The pointers are borrowed: they dangle once ReleaseDevices or the destructor has cleared the
// open ports.
QVector<ISerialPort*> OrvikHardware::GetOpenSerialPorts() const
{
    QVector<ISerialPort*> ports;
    for (const std::unique_ptr<ISerialPort>& port : mOpenSerialPorts)
        ports.append(port.get());
    return ports;
}

int OrvikHardware::GetStatus()
{
    return 0;
}

bool OrvikHardware::IsSampling()
{
    return mSampling.load();
}

QDateTime OrvikHardware::GetStartTime()
{
    return mStartTime;
}

bool OrvikHardware::SetWatchedMeasurement(const QUuid& measurement)
{
    mWatchedMeasurement = measurement;
    return true;
}

bool OrvikHardware::ClearWatchedMeasurement()
{
    // A null id stands for no watched measurement.
    mWatchedMeasurement = QUuid();
    return true;
}

QUuid OrvikHardware::GetWatchedMeasurement()
{
    return mWatchedMeasurement;
}

bool OrvikHardware::IsInterfaceSupported(int type)
{
    // The handlers share this one query object and its flag is read as soon as Raise returns, so a
    // handler has to answer before it returns.
    Korvel::InterfaceSupportQueryEventArgs query(type);
    OnInterfaceSupportQuery.Raise(*this, query);
    return query.mSupported;
}

bool OrvikHardware::IsSensorSupported(int sensorId)
{
    Korvel::SensorSupportQueryEventArgs query(sensorId);
    OnSensorSupportQuery.Raise(*this, query);
    return query.mSupported;
}

QUuid OrvikHardware::GetSoundInputDevice()
{
    // Kept in HardwareGlobals rather than in the manager, so it is shared by all managers, like
    // the texts further down.
    return HardwareGlobals::GetSoundInputDevice();
}

void OrvikHardware::SetSoundInputDevice(const QUuid& device)
{
    HardwareGlobals::SetSoundInputDevice(device);
}

QVector<Korvel::IInterface*> OrvikHardware::GetInterfaces()
{
    return AsFaces<Korvel::IInterface>(mInterfaces);
}

Korvel::IInterface* OrvikHardware::GetInterfaceByEUID(const QUuid& euid)
{
    for (OrvikInterface* iface : mInterfaces) {
        if (iface->GetEUID() == euid)
            return iface;
    }
    return nullptr;
}

// The first match in list order wins, and the result stays owned by the manager.
Korvel::IInterface* OrvikHardware::GetInterfaceByPortName(const QString& portName)
{
    for (OrvikInterface* iface : mInterfaces) {
        if (iface->GetPortName() == portName)
            return iface;
    }
    return nullptr;
}

QVector<UsbDriver*> OrvikHardware::GetUnusedUsbDevices() const
{
    QList<UsbDriver*> present;
    UsbDriverMgrList::GetDevices(present, -1);
    QVector<UsbDriver*> unused;
    for (UsbDriver* device : qAsConst(present)) {
        // Only listed interfaces count as holders; a driver still set on an interface in the
        // removed list is reported as unused. With devices A, B and C and a listed interface on B,
        // the result is A and C.
        const bool held = std::any_of(mInterfaces.cbegin(), mInterfaces.cend(),
            [device](OrvikInterface* iface) { return iface->GetUsbDriver() == device; });
        if (!held)
            unused.append(device);
    }
    return unused;
}

Korvel::IFrameMode* OrvikHardware::GetTriggerState()
{
    return mTriggerState.get();
}

void OrvikHardware::SetSamplingStopFlag(bool stop)
{
    mSamplingStopFlag = stop;
}

void OrvikHardware::SetLoadMode(bool holdPolling, bool dropPendingSensors)
{
    // Atomic, unlike the flag below it, because the idle thread may read it. Both hold until
    // ClearLoadMode; SetDropPendingSensors changes the second alone.
    mHoldPolling.store(holdPolling);
    mDropPendingSensors = dropPendingSensors;
}

void OrvikHardware::SetDropPendingSensors(bool drop)
{
    mDropPendingSensors = drop;
}

void OrvikHardware::ClearLoadMode()
{
    mHoldPolling.store(false);
    mDropPendingSensors = false;
}

void OrvikHardware::SetNoUnitText(const QString& text)
{
    HardwareGlobals::SetText(HardwareGlobals::NoUnitText, text);
}

void OrvikHardware::SetInputNamePattern(const QString& pattern)
{
    HardwareGlobals::SetText(HardwareGlobals::InputNamePattern, pattern);
}

void OrvikHardware::SetUsbPortName(const QString& text)
{
    HardwareGlobals::SetText(HardwareGlobals::UsbPortName, text);
}

void OrvikHardware::SetNoUsbPortName(const QString& text)
{
    HardwareGlobals::SetText(HardwareGlobals::NoUsbPortName, text);
}

void OrvikHardware::SetGatePortTemplate(const QString& pattern)
{
    HardwareGlobals::SetText(HardwareGlobals::GatePortTemplate, pattern);
}

QString OrvikHardware::GetUsbPortName()
{
    return HardwareGlobals::GetText(HardwareGlobals::UsbPortName);
}

QString OrvikHardware::GetNoUsbPortName()
{
    return HardwareGlobals::GetText(HardwareGlobals::NoUsbPortName);
}

QString OrvikHardware::GetGatePortTemplate()
{
    return HardwareGlobals::GetText(HardwareGlobals::GatePortTemplate);
}

void OrvikHardware::ConnectNamedDevice(const QString&)
{
}

bool OrvikHardware::IsKnownUsbDevicePresent()
{
    // The list of known device names is empty.
    return false;
}

bool OrvikHardware::CanScanThroughBridge()
{
    // The bridge scanner answers that it can always be asked to scan.
    return true;
}

bool OrvikHardware::ReleaseUsbDevices()
{
    UsbDriverMgrList::ReleaseDevice(this, nullptr);
    return true;
}

// The answer tells whether the name was known before: the first call with a name adds it and
// returns false, the next returns true and adds nothing.
bool OrvikHardware::AddRememberedName(const QString& name)
{
    if (mRememberedNames.contains(name))
        return true;
    mRememberedNames.append(name);
    return false;
}

bool OrvikHardware::RemoveRememberedName(const QString& name)
{
    // Removing one entry is enough, since AddRememberedName lets no duplicate in.
    return mRememberedNames.removeOne(name);
}

bool OrvikHardware::ContainsRememberedName(const QString& name)
{
    return mRememberedNames.contains(name);
}

OrvikVideo::ZVideoServices* OrvikHardware::GetVideoServices()
{
    return mVideoServices;
}

// Borrowed: the destructor does not delete the services, so their owner must keep them alive or
// set null here first.
void OrvikHardware::SetVideoServices(OrvikVideo::ZVideoServices* services)
{
    mVideoServices = services;
}

IDerivativeSettings* OrvikHardware::GetDerivativeSettings()
{
    return mDerivativeSettings.get();
}

// Copies the three values into the existing object instead of replacing it, so a pointer from
// GetDerivativeSettings stays valid and shows the new values.
void OrvikHardware::SetDerivativeSettings(const IDerivativeSettings& settings)
{
    mDerivativeSettings->SetAlgorithm(settings.GetAlgorithm());
    mDerivativeSettings->SetSpan(settings.GetSpan());
    mDerivativeSettings->SetIsAdaptive(settings.GetIsAdaptive());
}

const ZTimer* OrvikHardware::GetPollTimer(PollTimer timer) const
{
    switch (timer) {
    case PollTimer::Connection:
        return mConnectionTimer.get();
    case PollTimer::Data:
        return mDataTimer.get();
    case PollTimer::Offer:
        return mOfferTimer.get();
    }
    // Reached only by a value outside the enumeration; a timer not yet made gives null from its
    // own case.
    return nullptr;
}
