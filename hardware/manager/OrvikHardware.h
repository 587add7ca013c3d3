#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/PendingChannelRecord.h"
#include "hardware/transports/serial/ISerialPortEventHandler.h"
#include "hardware/transports/usb/UsbDriverEventHandler.h"

#include <QPair>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ComputerInterface;
class HardwareIdleThread;
class ISensorChannelIDAcquirer;
class OrvikBLEDriverSensorIDAcquirer;
class ISerialPort;
class OrvikInterface;
class OrvikInterfaceChannel;
class OrvikMeasurement;
class OrvikSensor;
class QDomElement;
class OrvikTriggerState;
class TolvaneDigitalInterface;
class StressStrainInterface;
class ZDerivativeSettings;
class ZTimer;
class ZTimerElapsedEventArgs;
struct WirelessDeviceInfo;

namespace Korvel {
class IDataStreamProvider;
class ILoggedDataDownload;
class MeasurementEventArgs;
} // namespace Korvel

// The one process-wide hardware manager and the only implementation of the hardware event hub. It
// owns every interface, the open serial ports and the serial-port managers, polls connections every
// 1000 ms and data every 50 ms, offers the computer's on-board sensor interface once, keeps devices
// alive while suspended, resets all hardware and shuts it down in a fixed order. Timer mode (the
// program's) runs every poll on the timers of the thread that made it; thread mode runs them on the
// HardwareIdleThread instead.
// Threading: the thread that made it calls every operation. The manager mutex (recursive) is held by
// the connection poll while it talks to devices, by the data poll, by the start and stop of sampling,
// by the interface choice, by destruction and, in thread mode, by the reset. The suspend mutex guards
// the suspend state and is never held while the manager mutex is taken; OnSuspendEnded is raised
// under it. Handlers of events raised under the suspend mutex must not call an operation that takes
// it.
class OrvikHardware : public Korvel::IKorvel,
                      public UsbDriverEventHandler,
                      public ISerialPortEventHandler,
                      public ZEventHandlerHost
{
public:
    static constexpr int ConnectionPollMs = 1000;
    static constexpr int DataPollMs = 50;
    static constexpr int OfferDelayMs = 1000;
    // The connection poll and the keep-alives while suspended.
    static constexpr int SuspendedPollMs = 240000;
    // How long a suspension keeps the devices alive.
    static constexpr uint32_t KeepAliveWindowMs = 3300000;
    static constexpr uint32_t AwakeKeepAliveMs = 15000;
    // The computer's on-board sensor interface, offered once after the timers start.
    static constexpr int OnBoardSensorInterfaceType = 23;
    static constexpr int StartupPollCount = 3;

    enum class PollTimer { Connection, Data, Offer };

    // Makes the singleton unless one exists (which keeps its mode and buses).
    static void Create(bool timerMode);
    static void Create(bool timerMode, HardwareBuses buses);
    // The singleton; null before Create and after Destroy.
    static OrvikHardware* Instance();
    static OrvikHardware* GetInstance();
    static void Destroy();
    // The singleton exists and is not being destroyed.
    static bool IsHardwareAvailable();
    // The singleton while it is available; null otherwise (the hub the hardware objects raise on).
    static OrvikHardware* AvailableInstance() { return IsHardwareAvailable() ? Instance() : nullptr; }

    // A manager that is not the singleton; Create makes the program's one.
    OrvikHardware(bool timerMode, HardwareBuses buses);
    ~OrvikHardware() override;

#define KORVEL_OVERRIDE_OPERATION(result, name, parameters) result name parameters override;
    KORVEL_OPERATIONS(KORVEL_OVERRIDE_OPERATION)
#undef KORVEL_OVERRIDE_OPERATION

    // UsbDriverEventHandler and ISerialPortEventHandler: the devices the managers report.
    bool OnUsbDeviceArrived(UsbDriver* driver) override;
    bool OnUsbDeviceRemoved(UsbDriver* driver) override;
    bool OnSerialPortArrived(ISerialPort* port) override;
    bool OnSerialPortRemoved(ISerialPort* port) override;

    // The data poll: every 50 ms from the data timer, or from the idle thread while sampling. Under the
    // manager mutex it drains every interface, releases a found trigger, ends a complete capture
    // (restarting sampling unless one capture was asked for) and announces the watched measurement.
    // Nothing while not sampling.
    void PollForData();
    // A stop asked at that moment of the program clock (nanoseconds): each interface keeps no data
    // taken after it. Answers how long at most (ms) the data taken before it may still take to come,
    // 0 when every interface has it already. Nothing while not sampling.
    int PrepareStop(qint64 stopNs);
    // Whether every interface has delivered the data taken up to the prepared stop; delivers what came.
    bool HasDataUpToStop();
    // Stops the readers of the maker's USB-to-serial adapters, deletes every open serial port, and has
    // the USB and serial-port managers let go of the devices they handed to this manager.
    void ReleaseDevices();
    // Asks the hub's subscribers whether a sensor an interface identified is supported; true unless
    // one answers false.
    bool IsSensorSupported(int sensorId);
    // For the HL450 and HL300 types only (9, 10): an interface of that type, other than the computer's
    // own interface, is listed.
    bool IsHalvexInterfaceConnected(int type);

    // Takes an interface into the interface list (last), owned from now on.
    void AppendInterface(OrvikInterface* iface);
    // Keeps an interface that left the list for the final reset, removal event and deletion.
    void KeepRemovedInterface(OrvikInterface* iface);
    // Takes a serial port into the open serial ports (last), owned from now on.
    void AddOpenSerialPort(std::unique_ptr<ISerialPort> port);
    QVector<ISerialPort*> GetOpenSerialPorts() const;
    // The Bluetooth LE scanners of the buses, made on first use; null when the buses give none.
    ZBLEScanner* GetBridgeScanner() const;
    ZBLEScanner* GetDongleScanner() const;

    // Whether a sensor of that id on an interface of that type was turned on when the last reset let go
    // of the interfaces; the answer is given once. An interface that places its sensors turned off keeps
    // such a sensor on: a new experiment does not undo what the user switched on.
    bool TakeTurnedOnBeforeReset(int interfaceType, int sensorId);
    // Forgets the sensors that were on at the last reset: an opened file's set-up says which are on.
    void ForgetTurnedOnBeforeReset();

    // The experiment-open routine sets it around its immediate connection poll; interfaces read it.
    void SetPollAfterOpen(bool pollAfterOpen)
    {
        mPollAfterOpen = pollAfterOpen;
    }
    bool IsPollAfterOpen() const
    {
        return mPollAfterOpen;
    }

    // Set while a saved hardware set-up is read; sensors then hold back some announcements.
    bool IsLoading() const
    {
        return mLoading;
    }
    void SetLoading(bool loading)
    {
        mLoading = loading;
    }
    // Empty adapters are neither saved nor kept waiting for placement.
    bool IsDropPendingSensors() const
    {
        return mDropPendingSensors;
    }
    // The "Version" of the hardware set-up being read.
    int32_t GetFileVersion() const
    {
        return mFileVersion;
    }
    void SetFileVersion(int32_t version)
    {
        mFileVersion = version;
    }
    // The measurements of every sensor: the unconnected sensors' first, then each interface's in
    // list order.
    void CollectMeasurements(QVector<OrvikMeasurement*>& measurements);

    // The data suppression of hub operation SetSamplingStopFlag, which measurements take before a run.
    bool GetSamplingStopFlag() const
    {
        return mSamplingStopFlag;
    }

    // Downloads the data logged on the devices when a listener of the download query agrees. False
    // when nobody agreed, no download is available, it failed, or it did not end within the time.
    bool HarvestLoggedData(const QVector<Korvel::ISensor*>& devices, int timeoutMs);
    // The transfer the harvest uses in place of the manager's own (the caller keeps it); null for the
    // manager's own.
    static void SetLoggedDataDownload(Korvel::ILoggedDataDownload* download);
    // The distinct interfaces of the list that hold the sensors, in the order the sensors first name
    // them; a sensor on none of them is skipped.
    QVector<OrvikInterface*> InterfacesOfSensors(const QVector<Korvel::ISensor*>& sensors) const;
    bool HoldsInterface(const OrvikInterface* iface) const;

    // The experiment controller leaves idle polling while it acquires and returns to it after.
    void SetIdlePolling(bool idle)
    {
        mIdlePolling = idle;
    }
    bool IsIdlePolling() const
    {
        return mIdlePolling;
    }

    // The interface whose Connect waits for its device; a USB device of its type that arrives meanwhile
    // is given to it. Null when none.
    void SetConnectingInterface(OrvikInterface* iface)
    {
        mConnectingInterface = iface;
    }
    OrvikInterface* GetConnectingInterface() const
    {
        return mConnectingInterface;
    }
    // The present USB devices of every USB driver manager, in the managers' order, less those that a
    // listed interface holds.
    QVector<UsbDriver*> GetUnusedUsbDevices() const;

    // The sensor registry. A sensor lives in one place at a time: on channels of one interface, in the
    // unconnected list, or in the removed-sensor store (kept for undo with the channels it held).
    // Null for an id the catalog does not know; the sensor is in no list and nothing is announced.
    OrvikSensor* CreateSensor(int sensorId);
    OrvikSensor* CreateSensorFromElement(const QDomElement& element);
    // Nothing for null or a listed sensor; otherwise appended, with a display-name event.
    void AddToUnconnectedList(OrvikSensor* sensor);
    // Takes the sensor out without an event; whether it was listed.
    bool RemoveFromUnconnectedList(OrvikSensor* sensor);
    // The first unconnected sensor of the id (22128 also takes the photogate timers 21001 to 21010
    // and 21030 to 21035), out of the list; null when none.
    OrvikSensor* TakeUnconnectedSensor(int sensorId);
    // The same for a sensor a device reports (221 also takes a sensor behind the analog adapter).
    OrvikSensor* TakeUnconnectedSensorForChannel(int sensorId);
    bool IsUnconnectedSensorId(int sensorId);
    // A placed sensor of the id that is not present, with its interface and channel positions (left
    // untouched when none).
    OrvikSensor* FindAbsentPlacedSensor(int sensorId, int* interfaceIndex, int* channelIndex);
    // Empties channel j of interface i, and every other channel that holds the same sensor.
    void ClearChannelSensor(int interfaceIndex, int channelIndex);
    void RememberRemovedSensor(OrvikSensor* sensor, const QVector<Korvel::IInterfaceChannel*>& channels);
    // Forgets the store's entry without deleting the sensor; whether there was one.
    bool ForgetRemovedSensor(OrvikSensor* sensor);
    // An adapter or analog-adapter sensor announced while a set-up is read; the end of the read
    // announces it.
    void QueueSensorAnnouncement(OrvikSensor* sensor);
    bool IsRemovedSensor(OrvikSensor* sensor) const
    {
        return mRemovedSensors.contains(sensor);
    }
    // The sensor of that EUID in the removed-sensor store; null when the store holds none.
    OrvikSensor* FindRemovedSensor(const QUuid& euid) const;
    // The channels a removed sensor held, for undo; empty when it is not in the store.
    QVector<Korvel::IInterfaceChannel*> GetRemovedChannels(OrvikSensor* sensor) const
    {
        return mRemovedSensors.value(sensor);
    }
    // Channels that are being deleted leave the store's entries.
    void ForgetRemovedChannels(const QVector<OrvikInterfaceChannel*>& channels);
    // Unconnected sensors, then each interface's sensors in list order.
    void GetAllSensors(QVector<OrvikSensor*>& sensors);
    void GetInterfaceSensors(QVector<OrvikSensor*>& sensors);
    bool CopyInterfaceList(QVector<Korvel::IInterface*>& interfaces);
    // A sensor is being deleted: no collection of the registry may keep it.
    void ForgetDeletedSensor(OrvikSensor* sensor);
    // Interfaces call it whenever the sensor of a channel changes; either may be null.
    virtual void SensorAssignmentChanged(OrvikSensor* added, OrvikSensor* removed);
    // Spreads the first sample times of the present sensors over one sample period, at most 0.5 s apart.
    virtual void StaggerSensorStartTimes();
    // The sorted fixed rates the sensors offer; a sensor model offers none.
    virtual QList<double> GetSensorSampleRateUnion();
    // Every sensor is asked for the period, whatever it answers; true.
    virtual bool SetAllSensorsSamplePeriod(double seconds);
    // On a channel of a listed interface.
    bool IsSensorOnInterface(Korvel::ISensor* sensor);
    // More than one connected sensor has the datasheet id or its twin: their names then need their
    // channels.
    bool IsSensorTypeRepeated(int sensorId);
    // The interface types of the sensor-bus hardware mode.
    static bool IsTolvaneInterfaceType(int type);
    // The two Halvex analog interfaces, 9 and 10.
    static bool IsHalvexInterfaceType(int type);
    // The Bluetooth LE types: 24, 29 and the wireless models 1024 to 1279.
    static bool IsBleInterfaceType(int type);
    // Those but the wireless sensor-bus interface 1024 and the control board 1057.
    static bool IsBleTypeOtherThan1024Or1057(int type);
    // The type a wireless device name tells, by the first of its known parts it contains; 0 for none.
    static int InterfaceTypeFromName(const QString& name);

    // The interface factory: an unlisted object for the type, with its construction flag set, or none
    // for a type without an object and for one that conflicts with the current interface type (logged),
    // unless forced or while the interfaces are being chosen.
    OrvikInterface* CreateInterfaceObject(int type, int subtype, bool force);
    // Creates, lists and announces an interface without a device; naming it gives a wireless sensor
    // model the next virtual device name.
    OrvikInterface* AddNewInterface(int type, int subtype, bool force, bool nameIt);
    // The start-up choice from the connected hardware and the last used kind (0 none, 1 sensor-bus
    // hardware, 2 HL300, 3 HL450).
    void ChooseInterfaces(int lastUsedKind);
    bool IsChoosingInterfaces() const
    {
        return mChoosingInterfaces;
    }
    // Deletes every listed interface that is neither connected nor in use.
    void PurgeDisconnectedInterfaces();
    // Takes the interface off the removed-interface list; whether it was there.
    bool TakeBackRemovedInterface(OrvikInterface* iface);
    // The interface of that EUID on the removed-interface list; null when none is there.
    OrvikInterface* FindRemovedInterface(const QUuid& euid) const;
    // Mode 0 after an addition, 1 after a removal, 2 after a Bluetooth LE connection; force sets every
    // identifier even when unchanged.
    void UpdateInterfaceIdentifiers(int mode, bool force);
    // "xxx-000" ending in the virtual wireless sensor index, which then advances (1 to 999).
    QString NextVirtualDeviceName();

    int GetCurrentInterfaceType() const
    {
        return mCurrentInterfaceType;
    }
    // Types 1, 2, 11 and 14 never become current.
    void SetCurrentInterfaceType(int type);
    bool ConflictsWithTolvaneMode(int type) const;
    bool ConflictsWithHalvexMode(int type) const;
    // The add-sensor dialog's mode: 2 for a current Halvex interface, else 3.
    int GetAddSensorMode() const;
    static bool IsStressStrainForceSensorId(int sensorId);
    static bool IsStressStrainRotarySensorId(int sensorId);
    static bool IsStressStrainSensorId(int sensorId);

    // Lookups over the interface list, in list order.
    OrvikInterface* FindInterfaceByType(int type) const;
    // The connected interface with that identifier; null when none is.
    OrvikInterface* FindInterface(const QString& identifier) const;
    int CountInterfacesOfType(int type) const;
    QVector<OrvikInterface*> GetInterfacesOfType(int type, bool onlyNotConnected) const;
    // Of every type when the type is 0.
    QVector<OrvikInterface*> GetSavedInterfaces(int type, bool onlyNotConnected) const;
    // The unconnected sensors, then the sensors of the saved interfaces.
    QVector<OrvikSensor*> GetSavedSensors() const;

    // A USB device the manager learns of: bound to an interface waiting for it or to a listed one of
    // its type without a device, else made into a new interface; ignored when nothing takes it.
    virtual void HandleUsbDeviceArrival(UsbDriver* device);
    // The listed cart that best fits a wireless cart: the one on the port at once, else among those
    // not connected the highest score (accessory kind 10, or 7 when it holds one of the kind; colour
    // 5), the first on a tie; none when nothing scores.
    OrvikInterface* FindCartInterface(int subtype, const QString& portName, int accessoryKind);
    // A cart or control board on a cable bound to a waiting interface of its type through the
    // Bluetooth LE hardware matcher; none with failed set when the matcher found none.
    OrvikInterface* CreateBLEInterfaceThroughMatcher(int type, int subtype, const QString& portName,
        int accessoryKind, ISensorChannelIDAcquirer* acquirer, bool& failed);
    // The devices that can be connected now, appended: the classic Bluetooth devices whose names give a
    // known type, then what the Bluetooth LE scanners found. A restricting balance (18) lists the serial
    // ports instead. No record names an interface.
    virtual void GetAvailableDevices(Korvel::IInterface* restrictTo, QVector<WirelessDeviceInfo>& devices);
    // The interface object that will stand for the named device, as CreateBLEInterface finds or makes it;
    // none while a matcher takes the device or when nothing can be made.
    virtual Korvel::IInterface* CreateWirelessInterface(
        int type, int subtype, const QString& name, bool useMatcher, bool matcherFlag);
    // Whether to connect an interface whose sensor holds logged data; asked tells whether the
    // subscribers were asked at all.
    virtual bool AskConnectAndHarvest(OrvikInterface* iface, bool pollFirst, bool& asked);
    // The sensor and channel events of every channel that holds a sensor or has items attached.
    void AnnounceChannels(OrvikInterface* iface, bool connected);
    // Releases a present USB device of the interface's type that no interface holds, so that the next
    // poll binds it to the interface; false when there is none.
    bool OfferUnusedUsbDevice(OrvikInterface* iface);

    // A poll timer, or null before the first StartTimers (and always in thread mode).
    const ZTimer* GetPollTimer(PollTimer timer) const;

    // The computer's own interface, only while the video services are set: the listed one (its
    // position in the list, 0 when none), or one made and listed without announcement.
    ComputerInterface* FindComputerInterface(int* index = nullptr) const;
    ComputerInterface* GetComputerInterface();
    // A video sensor the computer interface removed with keep, held for a later restore.
    bool KeepRemovedVideoSensor(VideoSensor* sensor);
    // Deletes the first kept video sensor with the id; false when none has it.
    virtual bool DeleteRemovedVideoSensor(const QUuid& euid);
    // The digital interfaces. The OrvikDigitalInterface (hub operation GetDigitalInterface) and the
    // TolvaneDigitalInterface are each made on first use and owned here; the latter is listed among
    // the interfaces only when asked.
    bool HasDigitalInterface() const
    {
        return mDigitalInterface != nullptr;
    }
    TolvaneDigitalInterface* GetTolvaneDigitalInterface(bool addToList);
    bool HasTolvaneDigitalInterface() const
    {
        return mTolvaneDigitalInterface != nullptr;
    }
    // Null when there is none; none is made.
    TolvaneDigitalInterface* FindTolvaneDigitalInterface() const
    {
        return mTolvaneDigitalInterface;
    }
    // The adapter interface is being deleted, by whoever holds it.
    void ForgetTolvaneDigitalInterface(TolvaneDigitalInterface* adapters);
    // A digital adapter sensor leaves its record for undo (the record's index is remembered) and comes
    // back to the same record, or to the first free one when none is remembered.
    void DetachRemovedAdapter(OrvikSensor* adapter);
    void ReattachRemovedAdapter(OrvikSensor* adapter);
    // The custom timers on the channels: taken off every channel that lists them (the user deletes a
    // timer), put back on the digital ones among the channels (undo), and a probe on a digital channel.
    bool RemoveCustomTimer(Korvel::ICustomTimer* timer);
    bool ReattachCustomTimer(
        Korvel::ICustomTimer* timer, const QVector<Korvel::IInterfaceChannel*>& channels);
    bool SetDigitalChannelProbe(int probe, Korvel::IInterfaceChannel* channel);
    // Appends the digital interface's "Interface" element to the "Hardware" element, after every other
    // interface; nothing when there is no digital interface.
    void SaveDigitalInterface(QDomElement& hardware);
    // An attached adapter sensor leaves the listed adapter interface. False otherwise.
    virtual bool RemoveFromAdapter(Korvel::ISensor* sensor);

    // Whole interfaces with their sensors: the redo of adding one, and the switch between the
    // sensor-bus and the analog interface families (every interface down, the digital inputs' timers,
    // probes and custom timers carried onto the new interface's free digital inputs).
    bool ReAddInterface(Korvel::IInterface* iface);
    void DetachAllInterfaces();
    void DetachUnconnectedAdapterSensors();
    void AttachPendingChannels(Korvel::IInterface* iface);
    // Whether the inputs in use fit the analog interface of the type (10 or 9).
    bool CanSwitchToHalvex(int type);
    const QVector<PendingChannelRecord>& GetPendingChannelRecords() const
    {
        return mPendingChannels;
    }
    // A record's photogate timer sensor that no channel took goes to the unconnected sensors.
    void ClearPendingChannelRecords();

private:
    friend class HardwareIdleThread;

    void OnConnectionTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnDataTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnOfferTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    std::unique_ptr<ZTimer>& TimerOf(PollTimer timer);
    void StartPollTimer(PollTimer timer, int intervalMs);

    // The poll's steps after the manager mutex is taken.
    void PollDevices();
    void AutoConnectBLEDevices();
    void SyncBLETimeStep();
    // Under the suspend mutex.
    bool IsWindowPastDeadline(uint32_t now) const;
    void CloseKeepAliveWindow();
    void KeepAliveStep();
    void SetNextKeepAlive(uint32_t now, uint32_t delayMs);
    void ResetHardwareDevices();
    void TellScanners(void (*action)(ZBLEScanner&));
    void StopIdleThread(std::unique_lock<std::recursive_mutex>& managerLock);
    // The arrival's binding to a listed interface, and its firmware registration.
    void BindUsbDevice(OrvikInterface* iface, UsbDriver* device);
    // The sensors of an interface that stays listed without its device wait on the unconnected list,
    // keeping their channels, until the device reports them again.
    void DisplaceSensorsOfLostDevice(OrvikInterface* iface);
    void RegisterFirmwareDevice(OrvikInterface* iface, UsbDriver* device);
    // What a wireless sensor on a cable tells over a temporary driver: false when it holds a
    // Bluetooth LE connection already (the arrival ends); a cart's accessory kind and colour (probed
    // when either is known); a control board's sensor ids into the acquirer.
    bool ProbeWirelessUsbDevice(UsbDriver* device, int type, int& accessoryKind, int& colour, bool& probed,
        OrvikBLEDriverSensorIDAcquirer& acquirer);
    // The interface with its new identifier, and its sensors' display names announced.
    void ApplyInterfaceIdentifier(OrvikInterface* iface, const QString& identifier);
    // Takes a chosen-out interface off the list and deletes it.
    void DropChosenOutInterface(OrvikInterface* iface, const char* keptHardware);
    // Every sensor that is on and received data has passed the post-trigger time.
    bool IsCaptureComplete();
    // One of the capture events of every measurement whose data is not suppressed, unless muted.
    void RaiseCaptureEvent(const QVector<OrvikMeasurement*>& measurements,
        ZEvent<Korvel::IKorvel&, Korvel::MeasurementEventArgs&> Korvel::IDataStreamProvider::*event);
    // Reset and destruction: every sensor off the channels is removed and deleted.
    void DeleteSensorsOffChannels();
    // Then the store's sensors and the special sensor, once the interfaces are gone.
    void DeleteRemovedSensors();
    // The removal shared by RemoveSensor, UnplugSensor (toUnconnected) and DisconnectSensor.
    bool TakeSensorAway(OrvikSensor* sensor, bool keep, Korvel::IInterfaceChannel* probeChannel,
        bool toUnconnected, bool disconnect);
    void DeleteRemovedVideoSensors();
    // A new video sensor of the kind, with its measurements, on the computer interface.
    template <typename Sensor> VideoSensor* AddVideoSensorOfKind(const QUuid& camera, bool on, bool announce);
    // Reset and destruction: the adapter interface (reset, unlisted, deleted), and the digital
    // interface with the custom timers.
    void DeleteTolvaneDigitalInterface();
    void RecordPendingChannel(int position, OrvikInterfaceChannel* channel);
    QVector<Korvel::ICustomTimer*> CollectPendingTimers() const;
    static OrvikInterfaceChannel* FirstFreeDigitalChannel(OrvikInterface* iface);
    void AttachPendingTimers(OrvikInterfaceChannel* channel, const PendingChannelRecord& record,
        QVector<Korvel::ICustomTimer*>& attached);
    void DropPendingTimers(const PendingChannelRecord& record, QVector<Korvel::ICustomTimer*>& attached);
    void FinishTimerTransfer(
        const QVector<Korvel::ICustomTimer*>& collected, const QVector<Korvel::ICustomTimer*>& attached);
    // One interface of DetachAllInterfaces; the keep flag once set stays set.
    void DetachInterfaceSensors(OrvikInterface* iface, bool& keep);
    // The Tolvane digital interface last in the list, when listed.
    void MoveAdapterInterfaceLast();
    // Load's first steps: every sensor off the channels, devices released, every interface but the
    // adapter interface removed and deleted.
    void LoadStripHardware();
    // One "Interface" element of Load; the stress-strain interface it made, for the last step.
    StressStrainInterface* LoadInterfaceElement(const QDomElement& element);

    const bool mTimerMode;
    HardwareBuses mBuses;

    std::atomic<bool> mAlive { false };
    bool mRemovingInterfaces = false;
    // Read by the idle thread, written by the thread that owns the manager.
    std::atomic<bool> mSampling { false };
    std::atomic<bool> mHoldPolling { false };
    bool mDropPendingSensors = false;
    bool mSamplingStopFlag = false;
    bool mPollAfterOpen = false;
    bool mLoading = false;
    // Until a file says otherwise, the format this program writes.
    int32_t mFileVersion = 1;
    bool mIdlePolling = true;
    int32_t mCurrentInterfaceType = 0;
    // While the start-up choice polls: no conflict rule applies and arrivals leave the current type.
    bool mChoosingInterfaces = false;
    // Counts connection polls up to StartupPollCount; -1 once the start-up polls are done.
    std::atomic<int32_t> mConnectionPollCount { 0 };
    QUuid mWatchedMeasurement;
    QDateTime mStartTime;
    bool mTimeSyncPending = false;
    int32_t mVirtualWirelessSensorIndex = 1;
    OrvikVideo::ZVideoServices* mVideoServices = nullptr;

    QVector<OrvikInterface*> mInterfaces;
    QVector<OrvikSensor*> mUnconnectedSensors;
    QMap<OrvikSensor*, QVector<Korvel::IInterfaceChannel*>> mRemovedSensors;
    // Sensors whose announcement waits for the end of a set-up read.
    QVector<OrvikSensor*> mAnnounceList;
    QVector<PendingChannelRecord> mPendingChannels;
    // The one sensor of id 33002, owned here.
    OrvikSensor* mSpecialSensor = nullptr;
    std::unique_ptr<OrvikDigitalInterface> mDigitalInterface;
    // Owned here, also while it is listed.
    TolvaneDigitalInterface* mTolvaneDigitalInterface = nullptr;
    // The record index each adapter sensor removed for undo had.
    QMap<OrvikSensor*, int32_t> mRemovedAdapterPorts;
    QVector<OrvikInterface*> mRemovedInterfaces;
    // Video sensors removed for undo, owned here.
    QVector<VideoSensor*> mRemovedVideoSensors;
    OrvikInterface* mConnectingInterface = nullptr;
    std::vector<std::unique_ptr<ISerialPort>> mOpenSerialPorts;
    std::unique_ptr<ZDerivativeSettings> mDerivativeSettings;
    std::unique_ptr<OrvikTriggerState> mTriggerState;
    // Device names the user interface has acted on once; they survive a reset.
    QStringList mRememberedNames;
    // (interface type, sensor id) of the sensors that were turned on at the last reset.
    QSet<QPair<int, int>> mTurnedOnBeforeReset;

    std::unique_ptr<ZTimer> mConnectionTimer;
    std::unique_ptr<ZTimer> mDataTimer;
    std::unique_ptr<ZTimer> mOfferTimer;
    // One guard for the connection and data timers: neither poll starts while the other runs on this
    // thread (a poll that opens a dialog runs a nested event loop).
    bool mInTimerHandler = false;
    std::unique_ptr<HardwareIdleThread> mIdleThread;

    // A thread that holds it may take it again: the data poll stops a run whose capture is complete,
    // and listeners of the events raised meanwhile may start or stop one.
    std::recursive_mutex mMutex;
    std::mutex mSuspendMutex;
    std::condition_variable mSuspendCondition;
    // Under mSuspendMutex. Ticks are TickCount() milliseconds, compared by unsigned difference so that
    // the wrap of the 32-bit count changes nothing.
    bool mSuspended = false;
    bool mWindowOpen = false;
    uint32_t mWindowStart = 0;
    uint32_t mKeepAliveFrom = 0;
    uint32_t mKeepAliveDelayMs = 0;

    // Outputs and the cart's accessories in the registry.
public:
    // Announces every output on an output channel of the interface (added again, loaded).
    void AnnounceInterfaceOutputs(OrvikInterface* iface);
    // The carts of one colour get their identifiers: numbered, or the colour's qualifier.
    void UpdateCartIdentifiers(const QVector<OrvikInterface*>& carts, bool numbered);
    // A cart added beside carts of the other colour: each colour gets its preferred colour.
    void UpdateCartColors(OrvikInterface* iface);

private:
    // Reset and destruction.
    void DeleteRemovedAccessories();
    // Accessory outputs removed for undo, owned here, with the channel that held each (null for none).
    QMap<Korvel::IOutput*, Korvel::IInterfaceChannel*> mRemovedAccessories;
};
