#pragma once
#include "video/services/ZAVDeviceEnumerator.h"

#include <QStringList>
#include <QVector>

// One device of a scripted back end's table.
struct ScriptedDevice
{
    int mKind = OrvikVideo::DeviceType::Video;
    QString mName;
    // Empty: the back end gives each device a string of its own ("video0", "audio0", ...).
    QString mDeviceString;
};

// A device enumerator whose devices the test names in a table: each is listed as a connected
// device. Arrivals and removals change the table and are reported as a back end reports them; a
// rescan or refresh lists the table again, keeping the ids of the devices still present.
class ScriptedDeviceEnumerator : public OrvikVideo::ZAVDeviceEnumerator
{
public:
    ScriptedDeviceEnumerator(const QStringList& cameras, const QStringList& microphones);
    explicit ScriptedDeviceEnumerator(const QVector<ScriptedDevice>& devices, int backend = BaseBackendType);
    ~ScriptedDeviceEnumerator() override;

    void EnumerateDevices(bool rescan) override;
    void RefreshDevices() override;
    void RegisterDeviceNotifications(NativeWindow window) override;
    void UnregisterDeviceNotifications() override;
    void OnDeviceNotification(OrvikVideo::IAVDeviceEnumerator& sender,
        OrvikVideo::ZAVDeviceNotificationEventArgs& arguments) override;

    // The id of the listed device of the kind with the shown name; null when none.
    QUuid IdOf(int kind, const QString& name);
    // The device is plugged in; its device string, when not given, is one of its own.
    void Arrive(int kind, const QString& name, const QString& deviceString = QString());
    // The connected device with that device string is unplugged; false when none is.
    bool Unplug(int kind, const QString& deviceString);
    // Every record of the kind, as the base keeps them.
    const AVDeviceList& Records(int kind) { return List(kind); }
    // A device change the back end could not resolve: the next listing refreshes first.
    void NeedRefresh() { mRefreshNeeded = true; }

    QVector<ScriptedDevice> mDevices;
    int mRefreshCount = 0;

private:
    QString NextDeviceString(int kind);
    // The first Connected record with the device string; -1 when none.
    int ConnectedIndex(int kind, const QString& deviceString);

    int mNextNumber[KindCount] = {};
};
