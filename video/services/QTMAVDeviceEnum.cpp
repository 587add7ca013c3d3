#include "video/services/QTMAVDeviceEnum.h"

#include "framework/core/events/ZTwoArgDelegate.h"

#include <QAudioDeviceInfo>
#include <QDebug>

namespace OrvikVideo {

QTMAVDeviceEnum::QTMAVDeviceEnum()
{
    mBackendType = QtMultimediaBackend;
    DeviceNotification.AddHandler(ZTwoArgDelegate(this, &QTMAVDeviceEnum::OnDeviceNotification));
    EnumerateDevices(false);
}

QTMAVDeviceEnum::~QTMAVDeviceEnum()
{
    DeviceNotification.RemoveHandler(ZTwoArgDelegate(this, &QTMAVDeviceEnum::OnDeviceNotification));
}

void QTMAVDeviceEnum::EnumerateDevices(bool rescan)
{
    AVDeviceList& microphones = List(DeviceType::Audio);
    if (!rescan)
        ClearDevices(DeviceType::Audio);
    QStringList present;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        const QString name = device.deviceName();
        present.append(name);
        const auto listed = std::find_if(microphones.begin(), microphones.end(),
            [&name](const AVDeviceInfo& record) { return record.mDeviceString == name; });
        if (listed != microphones.end()) {
            listed->mStatus = DeviceStatus::Connected;
            continue;
        }
        microphones.append(MakeConnectedRecord(name, name));
        if (rescan)
            RaiseDeviceEvent(DeviceAdded, microphones.last().GetUID(), DeviceType::Audio);
    }
    for (AVDeviceInfo& record : microphones) {
        if (record.mStatus == DeviceStatus::Connected && !present.contains(record.mDeviceString)) {
            record.mStatus = DeviceStatus::Removed;
            RaiseDeviceEvent(DeviceRemoved, record.GetUID(), DeviceType::Audio);
        }
    }
    qInfo().noquote()
        << QStringLiteral("QTMAVDeviceEnum::EnumerateDevices : %1 sound input(s)").arg(present.size());
    mScanned[DeviceType::Audio] = true;
    LoadIgnoreSettings();
    UpdateDevices();
}

QUuid QTMAVDeviceEnum::GetDefaultDevice(int kind)
{
    if (kind == DeviceType::Audio) {
        const QString name = QAudioDeviceInfo::defaultInputDevice().deviceName();
        for (const AVDeviceInfo& record : GetConnectedDevices(kind, false)) {
            if (!name.isEmpty() && record.mDeviceString == name)
                return record.GetUID();
        }
    }
    return ZAVDeviceEnumerator::GetDefaultDevice(kind);
}

void QTMAVDeviceEnum::RefreshDevices()
{
    qDebug().noquote() << "Not Implemented: Refresh Devices";
}

void QTMAVDeviceEnum::RegisterDeviceNotifications(NativeWindow)
{
}

void QTMAVDeviceEnum::UnregisterDeviceNotifications()
{
}

IAVDeviceEnumerator::NativeWindow QTMAVDeviceEnum::GetNotificationWindow()
{
    return 0;
}

void QTMAVDeviceEnum::SetNotificationWindow(NativeWindow)
{
}

void QTMAVDeviceEnum::OnDeviceNotification(IAVDeviceEnumerator&, ZAVDeviceNotificationEventArgs&)
{
}

} // namespace OrvikVideo
