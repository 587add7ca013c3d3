#pragma once
#include "video/services/ZAVDeviceEnumerator.h"

namespace OrvikVideo {

// The enumerator when no multimedia service can list devices: every list stays empty. Main thread.
class NullAVDeviceEnum : public ZAVDeviceEnumerator
{
public:
    static constexpr int NullBackend = 4;

    NullAVDeviceEnum();
    ~NullAVDeviceEnum() override;

    void EnumerateDevices(bool rescan) override;
    void RefreshDevices() override;
    // Nothing to number or pair.
    void UpdateDevices() override;
    void RegisterDeviceNotifications(NativeWindow window) override;
    void UnregisterDeviceNotifications() override;
    void SetNotificationWindow(NativeWindow window) override;
    void OnDeviceNotification(
        IAVDeviceEnumerator& sender, ZAVDeviceNotificationEventArgs& arguments) override;
};

} // namespace OrvikVideo
