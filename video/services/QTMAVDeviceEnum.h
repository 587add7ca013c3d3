#pragma once
#include "video/services/ZAVDeviceEnumerator.h"

namespace OrvikVideo {

// The device enumerator over Qt Multimedia: it lists the computer's sound inputs as microphones, by
// the names Qt gives them. It lists no camera and no compressor: no camera back end exists here.
// Main thread only.
class QTMAVDeviceEnum : public ZAVDeviceEnumerator
{
public:
    static constexpr int QtMultimediaBackend = 3;

    // Lists the devices at once.
    QTMAVDeviceEnum();
    ~QTMAVDeviceEnum() override;

    // A rescan keeps the ids of the inputs still present, marks those that vanished Removed and
    // appends the new ones.
    void EnumerateDevices(bool rescan) override;
    // The system's default input when it is listed, else the first usable one.
    QUuid GetDefaultDevice(int kind) override;
    // Qt Multimedia reports no device changes: a rescan finds them.
    void RefreshDevices() override;
    void RegisterDeviceNotifications(NativeWindow window) override;
    void UnregisterDeviceNotifications() override;
    NativeWindow GetNotificationWindow() override;
    void SetNotificationWindow(NativeWindow window) override;
    void OnDeviceNotification(
        IAVDeviceEnumerator& sender, ZAVDeviceNotificationEventArgs& arguments) override;
};

} // namespace OrvikVideo
