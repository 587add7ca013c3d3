/*
 * Sits between a udev event source and the enumerator's DeviceNotification, and decides when an
 * event is raised and how often. Removals pass straight through Receive to Raise, while arrivals
 * wait in mGathered for the gather timer and then in mRetries for the retry timer. Both timers are
 * single shot, so each run ends by itself and is started again only while there is work. Handlers
 * answer through the event arguments, and that answer decides whether an arrival is looked at
 * again.
 */
#include "video/services/UdevDeviceMonitor.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/ZAVDeviceNotificationEventArgs.h"

#include <QDebug>

#include <algorithm>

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
    // Started last, when the timers already have their handlers, because an event may use them.
    // Without a source, or when it can't start, mRunning stays false and the object just sits
    // idle.
    mRunning = mSource && mSource->Start([this](const UdevEvent& event) { Receive(event); });
}

UdevDeviceMonitor::~UdevDeviceMonitor()
{
    mGatherTimer.Stop();
    mRetryTimer.Stop();
    // The source's callback holds this object, and the lists and timers are destroyed before
    // mSource would be; releasing it here means no event can reach them half destroyed.
    mSource.reset();
}

void UdevDeviceMonitor::Receive(const UdevEvent& event)
{
    if (!IsWatched(event))
        return;
    // Anything that reads the lists again before a gathering ends would no longer find it.
    if (event.mAction == UdevActions::Remove) {
        Raise(event);
        return;
    }
    mGathered.append(event);
    // A later arrival doesn't restart the timer, so the window counts from the first: arrivals at
    // 0, 100 and 240 ms share one raise at about 250 ms, and one at 300 ms opens a new window.
    if (!mGatherTimer.IsActive())
        mGatherTimer.Start();
}

bool UdevDeviceMonitor::Raise(const UdevEvent& event, bool* partsPending)
{
    ZAVDeviceNotificationEventArgs arguments(event.mAction, event.mSubsystem, event.mSysPath);
    mDevices.DeviceNotification.Raise(mDevices, arguments);
    // Read back after the handlers have run, since they report through the arguments object.
    if (partsPending)
        *partsPending = arguments.mPartsPending;
    return arguments.mHandled;
}

void UdevDeviceMonitor::OnGathered(ZTimer&, ZTimerElapsedEventArgs&)
{
    const QVector<UdevEvent> gathered = std::move(mGathered);
    // Emptied before raising, so that arrivals received during the raise start a gathering of
    // their own.
    mGathered.clear();
    if (gathered.isEmpty())
        return;
    // The first arrival stands for the whole burst; its path is the one raised and retried.
    const UdevEvent& arrival = gathered.first();
    if (!Raise(arrival))
        qDebug().noquote() << QStringLiteral("UdevDeviceMonitor: the arrival of %1 listed nothing new")
                                  .arg(arrival.mSysPath);
    // A part of the device that was not ready yet (its sound source comes after its nodes) is
    // picked up by another look.
    const auto same = std::find_if(mRetries.begin(), mRetries.end(),
        [&arrival](const PendingArrival& pending) { return pending.mEvent.mSysPath == arrival.mSysPath; });
    // A device already waiting gets its full count back instead of a second entry: 5000 / 500
    // gives 10 looks.
    if (same != mRetries.end())
        same->mRetriesLeft = ArrivalLookMs / RetryMs;
    else
        mRetries.append({ arrival, ArrivalLookMs / RetryMs });
    // The looks of the arrivals before go on at their pace.
    if (!mRetryTimer.IsActive())
        mRetryTimer.Start();
}

void UdevDeviceMonitor::OnRetry(ZTimer&, ZTimerElapsedEventArgs&)
{
    // A look may reach code that plugs or unplugs: work on a copy, and keep arrivals added meanwhile.
    const QVector<PendingArrival> looked = std::move(mRetries);
    mRetries.clear();
    QVector<PendingArrival> still;
    for (PendingArrival pending : looked) {
        bool partsPending = false;
        Raise(pending.mEvent, &partsPending);
        // The count drops only while parts are pending. Starting from 10, the tenth look that
        // still finds parts missing brings it to 0, and the arrival is dropped with the log line
        // below.
        if (partsPending && --pending.mRetriesLeft > 0)
            still.append(pending);
        else if (partsPending)
            qDebug().noquote() << QStringLiteral(
                "UdevDeviceMonitor: parts of %1 are still not listed after %2 ms")
                                      .arg(pending.mEvent.mSysPath)
                                      .arg(ArrivalLookMs);
    }
    for (const PendingArrival& added : qAsConst(mRetries)) {
        const bool known = std::any_of(still.cbegin(), still.cend(), [&added](const PendingArrival& pending) {
            return pending.mEvent.mSysPath == added.mEvent.mSysPath;
        });
        // Keeps one entry per path: an arrival both retried here and added during the looks stays
        // with the count it has in still.
        if (!known)
            still.append(added);
    }
    mRetries = still;
    if (!mRetries.isEmpty())
        mRetryTimer.Start();
}

} // namespace OrvikVideo
