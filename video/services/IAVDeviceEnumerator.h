#pragma once
#include "framework/avdevices/AVDeviceInfo.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <memory>

namespace OrvikVideo {

using ::AVDeviceInfo;
using ::AVDeviceList;

class ZAVDeviceAddRemoveEventArgs;
class ZAVDeviceNotificationEventArgs;
class ZAVDeviceSavingEventArgs;

namespace DeviceType {
enum Enum { Video = 0, Audio = 1, VCompression = 2, ACompression = 3, AudioOutput = 4 };
}

// The status of a listed device; saved in experiment files as its number.
namespace DeviceStatus {
enum Enum {
    Connected = 0,
    Removed = 1,
    Unconnected = 2,
    UnconnectedRemoved = 3,
    Ignored = 4,
    NullDevice = 5,
    Busy = 6,
    External = 7
};
}

// The no-device entry of every list, and the default device still to be chosen.
extern const QUuid NullDeviceUID;
extern const QUuid DefaultDeviceUID;

// The program's lists of capture devices by kind (cameras, microphones, video and audio
// compressors, audio outputs): each device's status and use count, the default device of a kind,
// hidden devices, numbered duplicate names, camera-microphone pairs and the devices an experiment
// names that are not here. Every device keeps its id across unplugging and experiment files, so
// holders of an id find the device again. Saved as the experiment's "AVDeviceEnumerator" section.
// Operations with a kind work on that kind's list; any other kind means cameras. An id no record
// has gives an empty or zero answer and changes nothing. Main thread only; no lock; events are
// raised on the calling thread.
class IAVDeviceEnumerator : public ISavable
{
public:
    using DeviceEvent = ZEvent<IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs&>;
    using NotificationEvent = ZEvent<IAVDeviceEnumerator&, ZAVDeviceNotificationEventArgs&>;
    using SavingEvent = ZEvent<IAVDeviceEnumerator&, ZAVDeviceSavingEventArgs&>;
    // The native window that device notifications go to; 0 for none.
    using NativeWindow = quintptr;

    // The system reported a device change; a back end consumes it.
    NotificationEvent DeviceNotification;
    // A record entered a list.
    DeviceEvent DeviceAdded;
    // A record left a list or its device was unplugged.
    DeviceEvent DeviceRemoved;
    DeviceEvent DeviceNameChanged;
    // A device is being written to an experiment file.
    SavingEvent DeviceSaving;

    // Lists the devices again, then RescanFinished.
    virtual void Rescan() = 0;
    virtual int GetBackendType() = 0;
    virtual void RescanFinished() = 0;
    // Connected or Unconnected records nobody holds.
    virtual int CountFreeDevices(int kind) = 0;
    virtual int CountExternalDevices(int kind) = 0;
    // Copies of the Connected records; hidden ones only when asked.
    virtual AVDeviceList GetConnectedDevices(int kind, bool includeHidden) = 0;
    // The list as the user sees it: never UnconnectedRemoved records, Removed and NullDevice ones
    // only when asked, hidden ones only when the kind shows them.
    virtual AVDeviceList GetDeviceList(int kind, bool includeRemoved) = 0;
    // The back end fills the lists with Connected records.
    virtual void EnumerateDevices(bool rescan) = 0;
    // The back end brings the lists up to date after a device change without emptying them.
    virtual void RefreshDevices() = 0;
    // Numbers duplicate names and pairs cameras with microphones.
    virtual void UpdateDevices() = 0;
    virtual void RenumberDevices() = 0;
    // The first usable Connected device, else the first one that is, was or may be present; null for none.
    virtual QUuid GetDefaultDevice(int kind) = 0;
    // A placeholder for a device an experiment names that is not here; a camera may bring one for
    // its microphone.
    virtual QUuid AddUnconnectedDevice(int kind, const QString& name, bool withMicrophone) = 0;
    // Forgets a free placeholder and its free paired placeholder; false when none qualifies.
    virtual bool RemoveUnconnectedDevice(const QUuid& device, int kind) = 0;
    // A named video source without a platform device.
    virtual QUuid AddExternalDevice(int kind, const QString& name) = 0;
    virtual bool RemoveExternalDevice(const QUuid& device, int kind) = 0;
    // Null for an empty name.
    virtual QUuid FindConnectedDeviceByName(const QString& name, int kind) = 0;
    virtual QUuid FindFreeDeviceByString(const QString& deviceString, int kind) = 0;
    // Among the records that are not removed or ignored.
    virtual QUuid FindDeviceByDisplayName(const QString& text, int kind) = 0;
    // Binds a saved device reference to a record, taking over a free device or making a placeholder.
    virtual QUuid ResolveDevice(const QUuid& device, const QString& name, int kind) = 0;
    virtual QUuid FindOrCreateDeviceByName(const QString& name, int kind) = 0;
    // NullDevice for an id no record has.
    virtual int GetDeviceStatus(const QUuid& device, int kind) = 0;
    virtual int GetUseCount(const QUuid& device, int kind) = 0;
    // The camera of a microphone, the microphone of a camera.
    virtual QUuid GetPairedDevice(const QUuid& device, int kind) = 0;
    virtual quint16 GetShortValue1(const QUuid& device, int kind) = 0;
    virtual quint16 GetShortValue2(const QUuid& device, int kind) = 0;
    virtual std::shared_ptr<const AVDeviceHandle> GetDeviceObject(const QUuid& device, int kind) = 0;
    virtual QString GetDeviceString(const QUuid& device, int kind) = 0;
    // For a null id the kind's no-device label.
    virtual QString GetShownName(const QUuid& device, int kind) = 0;
    // Raises DeviceNameChanged when the name changed.
    virtual void SetShownName(const QUuid& device, int kind, const QString& name) = 0;
    // For a null id the kind's no-device label.
    virtual QString GetDeviceName(const QUuid& device, int kind) = 0;
    virtual QString GetDeviceDisplayName(const QUuid& device, int kind) = 0;
    virtual bool IsDeviceConnected(const QUuid& device, int kind) = 0;
    virtual bool IsDeviceIgnored(const QUuid& device, int kind) = 0;
    virtual bool IsDeviceRemoved(const QUuid& device, int kind) = 0;
    virtual bool IsDeviceInUse(const QUuid& device, int kind) = 0;
    virtual bool IsDeviceExternal(const QUuid& device, int kind) = 0;
    // The devices the user hid, kept per back end in the user settings.
    virtual void LoadIgnoreSettings() = 0;
    virtual void SaveIgnoreSettings() = 0;
    // A holder takes a device before it opens it (video compressors any number of times, the
    // others once) and gives it back when done.
    virtual bool AcquireDevice(const QUuid& device, int kind) = 0;
    // Acquires the first free device; null when none.
    virtual QUuid AcquireFreeDevice(int kind) = 0;
    virtual void ReleaseDevice(const QUuid& device, int kind) = 0;
    // Connected, Unconnected or the no-device entry.
    virtual bool IsDeviceAvailable(const QUuid& device, int kind) = 0;
    virtual void RegisterDeviceNotifications(NativeWindow window) = 0;
    virtual void UnregisterDeviceNotifications() = 0;
    virtual NativeWindow GetNotificationWindow() = 0;
    virtual void SetNotificationWindow(NativeWindow window) = 0;
    // The back end's handler of DeviceNotification.
    virtual void OnDeviceNotification(IAVDeviceEnumerator& sender, ZAVDeviceNotificationEventArgs& arguments)
        = 0;
    virtual void ClearDevices(int kind) = 0;
    // Every record with the old id takes the new one.
    virtual void ChangeDeviceID(const QUuid& oldDevice, const QUuid& newDevice, int kind) = 0;
    // Puts a device that became present into the list, taking over a placeholder's or an unplugged
    // device's id; hint is the index of a record with the same device string, or -1.
    virtual void PlaceArrivingDevice(const AVDeviceInfo& record, int hint, int kind) = 0;
    // The Connected record at the index is marked Removed; false for any other.
    virtual bool MarkDeviceRemoved(int index, int kind) = 0;
    // Overwrites the listed record with the arriving one, keeping its id (and a name the user gave).
    virtual void ReplaceDevice(AVDeviceList& list, int index, const AVDeviceInfo& record) = 0;
    virtual void NumberDuplicateNames(int kind) = 0;
    // Forgets what the last experiment named: the remembered names and the free placeholders.
    virtual void Reset() = 0;
};

} // namespace OrvikVideo
