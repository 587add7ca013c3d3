#include "video/services/UdevDeviceMonitor.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/ZAVDeviceNotificationEventArgs.h"

#include <QDebug>

namespace OrvikVideo {

namespace {

bool IsWatched(const UdevEvent& event)
{
    return (event.mSubsystem == QLatin1String("video4linux") || event.mSubsystem == QLatin1String("sound"))
        && (event.mAction == UdevActions::Add || event.mAction == UdevActions::Remove);
}

} // namespace

UdevDeviceMonitor::UdevDeviceMonitor(IAVDeviceEnumerator& devices, std::unique_ptr<IUdevEventSource> source)
    : mDevices(devices)
    , mSource(std::move(source))
{
    mGatherTimer.SetInterval(GatherMs);
    mRetryTimer.SetInterval(RetryMs);
    mGatherTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &UdevDeviceMonitor::OnGathered));
    mRetryTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &UdevDeviceMonitor::OnRetry));
    mRunning = mSource && mSource->Start([this](const UdevEvent& event) { Receive(event); });
}

UdevDeviceMonitor::~UdevDeviceMonitor()
{
    mGatherTimer.Stop();
    mRetryTimer.Stop();
    mSource.reset();
}

void UdevDeviceMonitor::Receive(const UdevEvent& event)
{
    if (!IsWatched(event))
        return;
    mGathered.append(event);
    if (!mGatherTimer.IsActive())
        mGatherTimer.Start();
}

bool UdevDeviceMonitor::Raise(const UdevEvent& event)
{
    ZAVDeviceNotificationEventArgs arguments(event.mAction, event.mSubsystem, event.mSysPath);
    mDevices.DeviceNotification.Raise(mDevices, arguments);
    return arguments.mHandled;
}

void UdevDeviceMonitor::OnGathered(ZTimer&, ZTimerElapsedEventArgs&)
{
    const QVector<UdevEvent> gathered = std::move(mGathered);
    mGathered.clear();
    // Removals first: a device unplugged and plugged in again within the burst arrives anew.
    const UdevEvent* arrival = nullptr;
    for (const UdevEvent& event : gathered) {
        if (event.mAction == UdevActions::Remove)
            Raise(event);
        else if (!arrival)
            arrival = &event;
    }
    if (!arrival)
        return;
    if (!Raise(*arrival))
        qDebug().noquote() << QStringLiteral("UdevDeviceMonitor: the arrival of %1 listed nothing new")
                                  .arg(arrival->mSysPath);
    // A part of the device that was not ready yet (its sound source comes after its nodes) is
    // picked up by one more look.
    mRetry = *arrival;
    mRetryTimer.Start();
}

void UdevDeviceMonitor::OnRetry(ZTimer&, ZTimerElapsedEventArgs&)
{
    Raise(mRetry);
}

} // namespace OrvikVideo
