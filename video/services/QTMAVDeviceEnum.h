#pragma once
#include "video/services/IQtDeviceLister.h"
#include "video/services/ZAVDeviceEnumerator.h"

#include <memory>

namespace OrvikVideo {

// The device enumerator over Qt Multimedia: cameras, sound inputs and sound outputs in the order Qt
// lists them, without a no-device entry; no compressors. Qt reports no device changes: a rescan
// lists the devices anew. Main thread only.
class QTMAVDeviceEnum : public ZAVDeviceEnumerator
{
public:
    static constexpr int QtMultimediaBackend = 3;

    // Over Qt Multimedia; lists the devices at once.
    QTMAVDeviceEnum();
    // Over the given lister; lists the devices at once.
    explicit QTMAVDeviceEnum(std::unique_ptr<IQtDeviceLister> lister);
    ~QTMAVDeviceEnum() override;

    void EnumerateDevices(bool rescan) override;
    // For microphones and speakers the system's default one (the base's choice when it is not
    // listed), else the base's choice.
    QUuid GetDefaultDevice(int kind) override;
    void RefreshDevices() override;
    void RegisterDeviceNotifications(NativeWindow window) override;
    void UnregisterDeviceNotifications() override;
    NativeWindow GetNotificationWindow() override;
    void SetNotificationWindow(NativeWindow window) override;
    void OnDeviceNotification(
        IAVDeviceEnumerator& sender, ZAVDeviceNotificationEventArgs& arguments) override;

protected:
    // Lists the devices only when the derived class is complete; for its constructor.
    QTMAVDeviceEnum(std::unique_ptr<IQtDeviceLister> lister, bool listNow);

    // The devices of a kind as the system lists them now, less those not to be listed.
    virtual QVector<ListedDevice> Listing(int kind);
    IQtDeviceLister& Lister() { return *mLister; }

private:
    void ScanVideoDevices();
    void ScanAudioInputDevices();
    void ScanAudioOutputs();
    void Scan(int kind);
    QUuid GetDefaultAudioDevice(int kind);

    std::unique_ptr<IQtDeviceLister> mLister;
};

} // namespace OrvikVideo
