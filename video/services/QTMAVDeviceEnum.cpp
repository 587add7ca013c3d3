#include "video/services/QTMAVDeviceEnum.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/QtDeviceLister.h"

#include <QDebug>

namespace OrvikVideo {

QTMAVDeviceEnum::QTMAVDeviceEnum()
    : QTMAVDeviceEnum(std::make_unique<QtDeviceLister>(), true)
{
}

QTMAVDeviceEnum::QTMAVDeviceEnum(std::unique_ptr<IQtDeviceLister> lister)
    : QTMAVDeviceEnum(std::move(lister), true)
{
}

QTMAVDeviceEnum::QTMAVDeviceEnum(std::unique_ptr<IQtDeviceLister> lister, bool listNow)
    : mLister(std::move(lister))
{
    mBackendType = QtMultimediaBackend;
    DeviceNotification.AddHandler(ZTwoArgDelegate(this, &QTMAVDeviceEnum::OnDeviceNotification));
    if (listNow)
        EnumerateDevices(false);
}

QTMAVDeviceEnum::~QTMAVDeviceEnum()
{
    DeviceNotification.RemoveHandler(ZTwoArgDelegate(this, &QTMAVDeviceEnum::OnDeviceNotification));
}

QVector<ListedDevice> QTMAVDeviceEnum::Listing(int kind)
{
    switch (kind) {
    case DeviceType::Video:
        return mLister->Cameras();
    case DeviceType::Audio:
        return mLister->AudioInputs();
    case DeviceType::AudioOutput:
        return mLister->AudioOutputs();
    default:
        return {};
    }
}

void QTMAVDeviceEnum::Scan(int kind)
{
    for (const ListedDevice& device : Listing(kind))
        List(kind).append(MakeConnectedRecord(
            device.mDeviceString, device.mName.isEmpty() ? device.mDeviceString : device.mName));
}

void QTMAVDeviceEnum::ScanVideoDevices()
{
    Scan(DeviceType::Video);
}

void QTMAVDeviceEnum::ScanAudioInputDevices()
{
    Scan(DeviceType::Audio);
}

void QTMAVDeviceEnum::ScanAudioOutputs()
{
    Scan(DeviceType::AudioOutput);
}

void QTMAVDeviceEnum::EnumerateDevices(bool rescan)
{
    if (rescan) {
        for (bool& scanned : mScanned)
            scanned = false;
    }
    if (mScanned[DeviceType::Video] && mScanned[DeviceType::Audio] && mScanned[DeviceType::VCompression])
        return;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (mScanned[kind])
            continue;
        ClearDevices(kind);
        if (kind == DeviceType::Video)
            ScanVideoDevices();
        else if (kind == DeviceType::Audio)
            ScanAudioInputDevices();
        else if (kind == DeviceType::AudioOutput)
            ScanAudioOutputs();
        else
            Scan(kind);
        mScanned[kind] = true;
    }
    qInfo().noquote() << QStringLiteral("QTMAVDeviceEnum::EnumerateDevices : %1 camera(s), %2 sound input(s)")
                             .arg(List(DeviceType::Video).size())
                             .arg(List(DeviceType::Audio).size());
    LoadIgnoreSettings();
    UpdateDevices();
}

QUuid QTMAVDeviceEnum::GetDefaultAudioDevice(int kind)
{
    const bool input = kind == DeviceType::Audio;
    const QString name = input ? mLister->DefaultAudioInput() : mLister->DefaultAudioOutput();
    if (name.isEmpty()) {
        qDebug().noquote() << (input ? "No audio input devices available! Fail :("
                                     : "No audio output devices available! Fail :(");
    } else {
        const QUuid device = FindConnectedDeviceByName(name, kind);
        if (!device.isNull())
            return device;
        qDebug().noquote() << QStringLiteral(
            "Unable to locate the default audio %1 device %2 in the AVDevice "
            "Enumerator. This indicates a bug in the Device Enumerator")
                                  .arg(input ? QStringLiteral("input") : QStringLiteral("output"), name);
    }
    // A sound system that names no default, or another one, still records on a listed device.
    return ZAVDeviceEnumerator::GetDefaultDevice(kind);
}

QUuid QTMAVDeviceEnum::GetDefaultDevice(int kind)
{
    if (kind == DeviceType::Audio || kind == DeviceType::AudioOutput)
        return GetDefaultAudioDevice(kind);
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
