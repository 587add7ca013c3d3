#include "video/services/QTMAVDeviceEnum.h"

#include <QAudioDeviceInfo>
#include <QDebug>

namespace OrvikVideo {

QTMAVDeviceEnum::QTMAVDeviceEnum()
{
    EnumerateDevices(false);
}

void QTMAVDeviceEnum::EnumerateDevices(bool rescan)
{
    QVector<AVDeviceInfo>& microphones = List(DeviceType::Audio);
    if (!rescan)
        ClearDevices(DeviceType::Audio);
    QStringList present;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        const QString name = device.deviceName();
        present.append(name);
        const auto listed = std::find_if(microphones.begin(), microphones.end(),
            [&name](const AVDeviceInfo& record) { return record.mDevicePath == name; });
        if (listed != microphones.end()) {
            listed->mSourceKind = DeviceStatus::Connected;
            continue;
        }
        microphones.append(MakeConnectedRecord(name, name));
        if (rescan)
            RaiseDeviceEvent(DeviceAdded, microphones.last().GetUID(), DeviceType::Audio);
    }
    for (AVDeviceInfo& record : microphones) {
        if (record.mSourceKind == DeviceStatus::Connected && !present.contains(record.mDevicePath)) {
            record.mSourceKind = DeviceStatus::Removed;
            RaiseDeviceEvent(DeviceRemoved, record.GetUID(), DeviceType::Audio);
        }
    }
    qInfo().noquote()
        << QStringLiteral("QTMAVDeviceEnum::EnumerateDevices : %1 sound input(s)").arg(present.size());
    UpdateDevices();
}

QUuid QTMAVDeviceEnum::GetDefaultDevice(int kind)
{
    if (kind == DeviceType::Audio) {
        const QString name = QAudioDeviceInfo::defaultInputDevice().deviceName();
        for (const AVDeviceInfo& record : GetConnectedDevices(kind, false)) {
            if (!name.isEmpty() && record.mDevicePath == name)
                return record.GetUID();
        }
    }
    return ZAVDeviceEnumerator::GetDefaultDevice(kind);
}

} // namespace OrvikVideo
