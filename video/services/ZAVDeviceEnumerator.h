#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "video/services/IAVDeviceEnumerator.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

class QDomElement;

namespace OrvikVideo {

// The base of every device enumerator: the five lists with statuses and use counts, defaults,
// hidden devices, duplicate numbers, pairs, placeholders, the experiment-file section and the
// ignored-device settings. A back end derives from it and fills the lists (EnumerateDevices,
// RefreshDevices) and reports arrivals (PlaceArrivingDevice) and removals (MarkDeviceRemoved). One
// process-wide enumerator, owned by the video services. Main thread only; no lock.
class ZAVDeviceEnumerator : public IAVDeviceEnumerator, public ZEventHandlerHost
{
public:
    static constexpr int KindCount = 5;
    // Back-end code of the base; each back end sets its own.
    static constexpr int BaseBackendType = 6;
    // The most "Device" elements read from one list of a file, and entries from one settings array.
    static constexpr int MaxSavedDevices = 256;

    ZAVDeviceEnumerator();
    ~ZAVDeviceEnumerator() override;
    ZAVDeviceEnumerator(const ZAVDeviceEnumerator&) = delete;
    ZAVDeviceEnumerator& operator=(const ZAVDeviceEnumerator&) = delete;

    void Save(QDomElement& element) override;
    // What Save writes when no device is in use: the empty lists, for a save before any listing.
    static void SaveNoDeviceInUse(QDomElement& element);
    // Binds the saved devices to the present ones; a saved device that is not here stays as a
    // placeholder under its saved id. Never fails; a null element reads nothing.
    void Load(QDomElement& element) override;
    void Rescan() override;
    int GetBackendType() override;
    void RescanFinished() override;
    int CountFreeDevices(int kind) override;
    int CountExternalDevices(int kind) override;
    AVDeviceList GetConnectedDevices(int kind, bool includeHidden) override;
    AVDeviceList GetDeviceList(int kind, bool includeRemoved) override;
    void UpdateDevices() override;
    void RenumberDevices() override;
    QUuid GetDefaultDevice(int kind) override;
    QUuid AddUnconnectedDevice(int kind, const QString& name, bool withMicrophone) override;
    bool RemoveUnconnectedDevice(const QUuid& device, int kind) override;
    QUuid AddExternalDevice(int kind, const QString& name) override;
    bool RemoveExternalDevice(const QUuid& device, int kind) override;
    QUuid FindConnectedDeviceByName(const QString& name, int kind) override;
    QUuid FindFreeDeviceByString(const QString& deviceString, int kind) override;
    QUuid FindDeviceByDisplayName(const QString& text, int kind) override;
    QUuid ResolveDevice(const QUuid& device, const QString& name, int kind) override;
    QUuid FindOrCreateDeviceByName(const QString& name, int kind) override;
    int GetDeviceStatus(const QUuid& device, int kind) override;
    int GetUseCount(const QUuid& device, int kind) override;
    QUuid GetPairedDevice(const QUuid& device, int kind) override;
    quint16 GetShortValue1(const QUuid& device, int kind) override;
    quint16 GetShortValue2(const QUuid& device, int kind) override;
    std::shared_ptr<const AVDeviceHandle> GetDeviceObject(const QUuid& device, int kind) override;
    QString GetDeviceString(const QUuid& device, int kind) override;
    QString GetShownName(const QUuid& device, int kind) override;
    void SetShownName(const QUuid& device, int kind, const QString& name) override;
    QString GetDeviceName(const QUuid& device, int kind) override;
    QString GetDeviceDisplayName(const QUuid& device, int kind) override;
    bool IsDeviceConnected(const QUuid& device, int kind) override;
    bool IsDeviceIgnored(const QUuid& device, int kind) override;
    bool IsDeviceRemoved(const QUuid& device, int kind) override;
    bool IsDeviceInUse(const QUuid& device, int kind) override;
    bool IsDeviceExternal(const QUuid& device, int kind) override;
    void LoadIgnoreSettings() override;
    void SaveIgnoreSettings() override;
    bool AcquireDevice(const QUuid& device, int kind) override;
    QUuid AcquireFreeDevice(int kind) override;
    void ReleaseDevice(const QUuid& device, int kind) override;
    bool IsDeviceAvailable(const QUuid& device, int kind) override;
    NativeWindow GetNotificationWindow() override;
    void SetNotificationWindow(NativeWindow window) override;
    void ClearDevices(int kind) override;
    void ChangeDeviceID(const QUuid& oldDevice, const QUuid& newDevice, int kind) override;
    void PlaceArrivingDevice(const AVDeviceInfo& record, int hint, int kind) override;
    bool MarkDeviceRemoved(int index, int kind) override;
    void ReplaceDevice(AVDeviceList& list, int index, const AVDeviceInfo& record) override;
    void NumberDuplicateNames(int kind) override;
    void Reset() override;

    // A record that stands for no device, such as the movie file a display analyses: it is never
    // offered as a camera, never bound to a present device when an experiment opens, never taken over
    // by an arriving one, and saved so that it stays apart when the experiment is opened again.
    void KeepApart(const QUuid& device);
    bool IsKeptApart(const QUuid& device) const { return mKeptApart.contains(device); }
    // A camera record that is no camera to offer: kept apart, or a named source without a device.
    bool IsStandIn(const QUuid& device);

    // Writes the kind's ignore settings into the group of the given back end.
    void SaveIgnoreSettingsOfKind(int backend, int kind);

    // Removed or UnconnectedRemoved.
    static bool IsGoneStatus(int status);
    // Unconnected or UnconnectedRemoved.
    static bool IsPlaceholderStatus(int status);
    static int PairedKind(int kind);
    static QString NoDeviceLabel(int kind);
    // The shown name of a placeholder of the kind.
    static QString DefaultDeviceLabel(int kind);
    // Ignored, a software capture device, or a video compressor of the system's media objects.
    static bool IsHiddenDevice(const AVDeviceInfo& record, int kind);
    // Makes the record a list's no-device entry shown with the label.
    static void MakeNullDeviceRecord(AVDeviceInfo& record, const QString& label);

protected:
    // The list of a kind; any other kind selects the cameras.
    AVDeviceList& List(int kind);
    int IndexOfDeviceString(const QString& deviceString, int kind);
    int FindDeviceIndex(
        const QString& deviceString, const std::shared_ptr<const AVDeviceHandle>& device, int kind);
    // A Connected record with a new id, as a back end makes one.
    static AVDeviceInfo MakeConnectedRecord(const QString& deviceString, const QString& name);
    void RaiseDeviceEvent(DeviceEvent& event, const QUuid& device, int kind);

    int mBackendType = BaseBackendType;
    bool mScanned[KindCount] = {};
    bool mShowIgnored[KindCount] = {};
    bool mRefreshNeeded = false;
    NativeWindow mNotificationWindow = 0;

private:
    static int KindIndex(int kind);
    AVDeviceInfo* Find(const QUuid& device, int kind);
    void RefreshIfNeeded(int kind);
    void PairDevices();
    void SaveDeviceList(QDomElement& element, int kind);
    void LoadDeviceList(const QDomElement& element, int kind);
    void LoadSavedDevice(const QDomElement& device, int kind, QSet<int>& claimed);
    void LoadIgnoreSettingsOfKind(int kind, const QString& oldGroup);
    // The records of these device names become Ignored; a name no record has is remembered by an
    // Ignored record of its own.
    void MarkIgnored(const QStringList& deviceNames, int kind);

    AVDeviceList mLists[KindCount];
    QHash<QString, QUuid> mNameToID;
    QSet<QUuid> mKeptApart;
};

} // namespace OrvikVideo
