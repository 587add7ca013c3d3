#pragma once
#include "framework/avdevices/AVDeviceInfo.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QHash>
#include <QString>
#include <QUuid>
#include <QVector>

namespace OrvikVideo {

class ZAVDeviceAddRemoveEventArgs;

namespace DeviceType {
enum Enum { Video = 0, Audio = 1, VCompression = 2, ACompression = 3, AudioOutput = 4 };
}

// The status a record keeps in its source-kind field.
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
// compressors, audio outputs) with each device's status and use count, the default device of a kind,
// the numbering of devices that share a name, and the binding of device identifiers saved in an
// experiment to the devices present. A back end fills the lists (EnumerateDevices); records keep
// their experiment id across arrivals, so holders of an id find the device again. One process-wide
// enumerator, owned by the video services. Main thread only; no lock.
class ZAVDeviceEnumerator : public ZEventHandlerHost
{
public:
    using DeviceEvent = ZEvent<ZAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs&>;
    static constexpr int KindCount = 5;

    ZAVDeviceEnumerator();
    ~ZAVDeviceEnumerator() override;
    ZAVDeviceEnumerator(const ZAVDeviceEnumerator&) = delete;
    ZAVDeviceEnumerator& operator=(const ZAVDeviceEnumerator&) = delete;

    // The back end lists the devices it finds (Connected records), then calls UpdateDevices.
    virtual void EnumerateDevices(bool rescan) = 0;

    // Copies of the Connected records; hidden ones (ignored, software capture devices) only when asked.
    QVector<AVDeviceInfo> GetConnectedDevices(int kind, bool includeHidden);
    // The list as the user sees it: never UnconnectedRemoved records, Removed and NullDevice ones only
    // when asked, hidden ones never.
    QVector<AVDeviceInfo> GetDeviceList(int kind, bool includeRemoved);
    // The first usable Connected device, else the first one that is or was present; null for none.
    virtual QUuid GetDefaultDevice(int kind);

    // A placeholder for a device an experiment names that is not here (a camera may bring one for
    // its microphone too).
    QUuid AddUnconnectedDevice(int kind, const QString& name, bool withMicrophone);
    // Forgets a free placeholder (and its free microphone placeholder); false when none qualifies.
    bool RemoveUnconnectedDevice(const QUuid& device, int kind);
    QUuid FindConnectedDeviceByName(const QString& name, int kind);
    // Binds a saved device reference to a record, taking over a free device or making a placeholder.
    QUuid ResolveDevice(const QUuid& device, const QString& name, int kind);
    QUuid FindOrCreateDeviceByName(const QString& name, int kind);

    // NullDevice for an id no record has.
    int GetDeviceStatus(const QUuid& device, int kind);
    int GetUseCount(const QUuid& device, int kind);
    QString GetShownName(const QUuid& device, int kind);
    // Renames a record; raises DeviceNameChanged when the name changed.
    void SetShownName(const QUuid& device, int kind, const QString& name);
    QString GetDeviceName(const QUuid& device, int kind);
    QString GetDeviceDisplayName(const QUuid& device, int kind);
    QString GetDeviceString(const QUuid& device, int kind);
    bool IsDeviceConnected(const QUuid& device, int kind);

    // A holder takes a device before it opens it (video compressors any number of times, the others
    // once) and gives it back when done.
    bool AcquireDevice(const QUuid& device, int kind);
    void ReleaseDevice(const QUuid& device, int kind);

    // Duplicate numbers of the shown names.
    virtual void UpdateDevices();
    void NumberDuplicateNames(int kind);

    DeviceEvent DeviceAdded;
    DeviceEvent DeviceRemoved;
    DeviceEvent DeviceNameChanged;

protected:
    // The list of a kind; any other kind selects the cameras.
    QVector<AVDeviceInfo>& List(int kind);
    static QString NoDeviceLabel(int kind);
    static QString PlaceholderLabel(int kind);
    static bool IsHiddenDevice(const AVDeviceInfo& record, int kind);
    // A Connected record with a new id, as a back end makes one.
    static AVDeviceInfo MakeConnectedRecord(const QString& deviceString, const QString& name);
    void ClearDevices(int kind);
    void RaiseDeviceEvent(DeviceEvent& event, const QUuid& device, int kind);

private:
    AVDeviceInfo* Find(const QUuid& device, int kind);

    QVector<AVDeviceInfo> mLists[KindCount];
    QHash<QString, QUuid> mNameToID;
};

} // namespace OrvikVideo
