/*
 * Fills a device enumerator's lists from a table instead of from hardware. The constructor
 * completes the table and lists it at once; a rescan compares records with the table, marks those
 * that vanished as removed and places the newcomers. Arrive and Unplug change the table and the
 * records together, so a later rescan agrees with them. Devices are matched by kind and device
 * string, never by name.
 */
#include "tests/support/video/ScriptedDeviceEnumerator.h"

#include "framework/core/events/ZTwoArgDelegate.h"

using namespace OrvikVideo;

namespace {

// The device strings stay empty for the constructor to number: two cameras and one microphone
// become video0, video1 and audio0.
QVector<ScriptedDevice> Table(const QStringList& cameras, const QStringList& microphones)
{
    QVector<ScriptedDevice> devices;
    for (const QString& name : cameras)
        devices.append({ DeviceType::Video, name, QString() });
    for (const QString& name : microphones)
        devices.append({ DeviceType::Audio, name, QString() });
    return devices;
}

// NextDeviceString indexes this by kind, so the order must follow the kind values and each kind
// below KindCount needs a stem.
const char* const DeviceStringStems[] = { "video", "audio", "vcodec", "acodec", "speaker" };

} // namespace

ScriptedDeviceEnumerator::ScriptedDeviceEnumerator(const QStringList& cameras, const QStringList& microphones)
    : ScriptedDeviceEnumerator(Table(cameras, microphones))
{
}

ScriptedDeviceEnumerator::ScriptedDeviceEnumerator(const QVector<ScriptedDevice>& devices, int backend)
    : mDevices(devices)
{
    mBackendType = backend;
    // Strings must be complete before the first enumeration, because records are made from them
    // and later matched by them.
    for (ScriptedDevice& device : mDevices) {
        if (device.mDeviceString.isEmpty())
            device.mDeviceString = NextDeviceString(device.mKind);
    }
    // The destructor removes the handler with a delegate built the same way, so both places must
    // name the same object and method.
    DeviceNotification.AddHandler(ZTwoArgDelegate(this, &ScriptedDeviceEnumerator::OnDeviceNotification));
    EnumerateDevices(false);
}

ScriptedDeviceEnumerator::~ScriptedDeviceEnumerator()
{
    DeviceNotification.RemoveHandler(ZTwoArgDelegate(this, &ScriptedDeviceEnumerator::OnDeviceNotification));
}

QString ScriptedDeviceEnumerator::NextDeviceString(int kind)
{
    // A kind out of range uses stem and counter 0. Numbers are not reused: after video1 is
    // unplugged, the next camera is video2.
    const int index = kind >= 0 && kind < KindCount ? kind : 0;
    return QString::fromLatin1(DeviceStringStems[index]) + QString::number(mNextNumber[index]++);
}

void ScriptedDeviceEnumerator::EnumerateDevices(bool rescan)
{
    // A first listing starts from empty lists and makes new records, whereas a rescan keeps the
    // existing ones.
    if (!rescan) {
        for (int kind = 0; kind < KindCount; ++kind)
            ClearDevices(kind);
        for (const ScriptedDevice& device : qAsConst(mDevices))
            List(device.mKind).append(MakeConnectedRecord(device.mDeviceString, device.mName));
    } else {
        for (int kind = 0; kind < KindCount; ++kind) {
            // A copy, so the loop stays valid whatever MarkDeviceRemoved does to the live list.
            const AVDeviceList records = List(kind);
            for (const AVDeviceInfo& record : records) {
                const bool present
                    = std::any_of(mDevices.cbegin(), mDevices.cend(), [&](const ScriptedDevice& d) {
                          return d.mKind == kind && d.mDeviceString == record.mDeviceString;
                      });
                if (!present)
                    MarkDeviceRemoved(ConnectedIndex(kind, record.mDeviceString), kind);
            }
        }
        // A device still listed (connected, hidden, busy) is not new.
        for (const ScriptedDevice& device : qAsConst(mDevices)) {
            const AVDeviceList& records = List(device.mKind);
            // A record with a gone status does not count as listed, so a device that is back in
            // the table is handed on as an arrival.
            const bool listed
                = std::any_of(records.cbegin(), records.cend(), [&device](const AVDeviceInfo& r) {
                      return r.mDeviceString == device.mDeviceString && !IsGoneStatus(r.mStatus);
                  });
            if (!listed)
                PlaceArrivingDevice(MakeConnectedRecord(device.mDeviceString, device.mName),
                    IndexOfDeviceString(device.mDeviceString, device.mKind), device.mKind);
        }
    }
    for (bool& scanned : mScanned)
        scanned = true;
    LoadIgnoreSettings();
    UpdateDevices();
}

void ScriptedDeviceEnumerator::RefreshDevices()
{
    ++mRefreshCount;
    EnumerateDevices(true);
}

void ScriptedDeviceEnumerator::RegisterDeviceNotifications(NativeWindow)
{
}

void ScriptedDeviceEnumerator::UnregisterDeviceNotifications()
{
}

void ScriptedDeviceEnumerator::OnDeviceNotification(IAVDeviceEnumerator&, ZAVDeviceNotificationEventArgs&)
{
}

QUuid ScriptedDeviceEnumerator::IdOf(int kind, const QString& name)
{
    // With duplicate names the first record wins.
    for (const AVDeviceInfo& record : GetDeviceList(kind, true)) {
        if (record.GetName() == name)
            return record.GetUID();
    }
    return QUuid();
}

void ScriptedDeviceEnumerator::Arrive(int kind, const QString& name, const QString& deviceString)
{
    const QString string = deviceString.isEmpty() ? NextDeviceString(kind) : deviceString;
    // The table gets the device as well, or the next rescan would mark it as removed.
    mDevices.append({ kind, name, string });
    PlaceArrivingDevice(MakeConnectedRecord(string, name), IndexOfDeviceString(string, kind), kind);
}

bool ScriptedDeviceEnumerator::Unplug(int kind, const QString& deviceString)
{
    // The row leaves the table first, so a rescan does not bring the device back. The result
    // concerns the record, not the row.
    const auto listed = std::find_if(mDevices.begin(), mDevices.end(),
        [&](const ScriptedDevice& d) { return d.mKind == kind && d.mDeviceString == deviceString; });
    if (listed != mDevices.end())
        mDevices.erase(listed);
    return MarkDeviceRemoved(ConnectedIndex(kind, deviceString), kind);
}

int ScriptedDeviceEnumerator::ConnectedIndex(int kind, const QString& deviceString)
{
    const AVDeviceList& records = List(kind);
    for (int index = 0; index < records.size(); ++index) {
        // Records with the same string but another status are passed over.
        if (records[index].mDeviceString == deviceString && records[index].mStatus == DeviceStatus::Connected)
            return index;
    }
    return -1;
}
