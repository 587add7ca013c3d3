#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "video/services/IUdevEventSource.h"

#include <QObject>
#include <QVector>

#include <memory>

namespace OrvikVideo {

class IAVDeviceEnumerator;

// Turns the udev events of cameras and sound cards into the enumerator's DeviceNotification. A
// device comes as a burst (its video nodes, then its sound card): the events of 250 ms are gathered,
// their arrivals raised as one "add" and each removal as its own "remove". An arrival is raised once
// more 500 ms later, for what was not ready yet. Owned by the enumerator it serves; main thread.
class UdevDeviceMonitor : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int GatherMs = 250;
    static constexpr int RetryMs = 500;

    UdevDeviceMonitor(IAVDeviceEnumerator& devices, std::unique_ptr<IUdevEventSource> source);
    ~UdevDeviceMonitor() override;

    // An event from the source; other subsystems and actions are passed over.
    void Receive(const UdevEvent& event);
    bool IsRunning() const { return mRunning; }

private:
    void OnGathered(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnRetry(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // True when the enumerator took the notification.
    bool Raise(const UdevEvent& event);

    IAVDeviceEnumerator& mDevices;
    std::unique_ptr<IUdevEventSource> mSource;
    QVector<UdevEvent> mGathered;
    UdevEvent mRetry;
    ZTimer mGatherTimer { ZTimer::SingleShot };
    ZTimer mRetryTimer { ZTimer::SingleShot };
    bool mRunning = false;
};

} // namespace OrvikVideo
