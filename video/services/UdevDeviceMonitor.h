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
// device comes as a burst (its video nodes, then its sound card): the arrivals of 250 ms are
// gathered and raised as one "add". A removal is raised at once, as its own "remove", while the
// enumerator still knows what it names. An arrival is raised again every 500 ms while the
// enumerator finds parts of the device not listed yet, for at most 5 s (once at least); devices that
// arrive one after the other are each looked at for their own time. Owned by the enumerator it
// serves; main thread.
class UdevDeviceMonitor : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int GatherMs = 250;
    static constexpr int RetryMs = 500;
    // The longest time an arrival is looked at again after its first raise.
    static constexpr int ArrivalLookMs = 5000;

    UdevDeviceMonitor(IAVDeviceEnumerator& devices, std::unique_ptr<IUdevEventSource> source);
    ~UdevDeviceMonitor() override;

    // An event from the source; other subsystems and actions are passed over.
    void Receive(const UdevEvent& event);
    bool IsRunning() const { return mRunning; }

private:
    void OnGathered(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnRetry(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // True when the enumerator took the notification; pending tells of parts not listed yet.
    bool Raise(const UdevEvent& event, bool* partsPending = nullptr);

    IAVDeviceEnumerator& mDevices;
    std::unique_ptr<IUdevEventSource> mSource;
    // An arrival looked at again, with the looks it has left; each device keeps its own.
    struct PendingArrival
    {
        UdevEvent mEvent;
        int mRetriesLeft = 0;
    };

    QVector<UdevEvent> mGathered;
    QVector<PendingArrival> mRetries;
    ZTimer mGatherTimer { ZTimer::SingleShot };
    ZTimer mRetryTimer { ZTimer::SingleShot };
    bool mRunning = false;
};

} // namespace OrvikVideo
