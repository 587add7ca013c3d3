#include "video/services/NullAVDeviceEnum.h"

#include "framework/core/events/ZTwoArgDelegate.h"

namespace OrvikVideo {

NullAVDeviceEnum::NullAVDeviceEnum()
{
    mBackendType = NullBackend;
    DeviceNotification.AddHandler(ZTwoArgDelegate(this, &NullAVDeviceEnum::OnDeviceNotification));
}

NullAVDeviceEnum::~NullAVDeviceEnum()
{
    DeviceNotification.RemoveHandler(ZTwoArgDelegate(this, &NullAVDeviceEnum::OnDeviceNotification));
}

void NullAVDeviceEnum::EnumerateDevices(bool rescan)
{
    if (rescan) {
        for (bool& scanned : mScanned)
            scanned = false;
    }
    if (mScanned[DeviceType::Video] && mScanned[DeviceType::Audio] && mScanned[DeviceType::VCompression])
        return;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!mScanned[kind])
            ClearDevices(kind);
        mScanned[kind] = true;
    }
    LoadIgnoreSettings();
    UpdateDevices();
}

void NullAVDeviceEnum::RefreshDevices()
{
}

void NullAVDeviceEnum::UpdateDevices()
{
}

void NullAVDeviceEnum::RegisterDeviceNotifications(NativeWindow)
{
}

void NullAVDeviceEnum::UnregisterDeviceNotifications()
{
}

void NullAVDeviceEnum::SetNotificationWindow(NativeWindow)
{
}

void NullAVDeviceEnum::OnDeviceNotification(IAVDeviceEnumerator&, ZAVDeviceNotificationEventArgs&)
{
}

} // namespace OrvikVideo
