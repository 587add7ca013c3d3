#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/OrvikHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "framework/core/events/ZEventArgs.h"
#include "framework/core/timing/ZStopwatch.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/usb/SkerritUsbDriver.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr int SamplingStarted = 0;
constexpr int FailedToStartSampling = 5;
// Pairs each measurement's sample buffer holds from every start.
constexpr int32_t SampleBufferPairs = 16384;
// Start stamps and targets are 11-bit frame numbers (or millisecond stamps) of the devices.
constexpr uint32_t StampMask = 0x7FF;
// No stamp; as a target: start without waiting.
constexpr uint32_t NoStamp = 65534;
// How far ahead of the stamps the common start lies, per synchronised interface, and more for one
// reached over Bluetooth LE.
constexpr int SyncLeadMs = 70;
constexpr int BleExtraLeadMs = 100;

// The interface types that start on their own when they are the only synchronised one.
bool StartsUnsynchronisedAlone(int type)
{
    return type == 13 || type == 3 || type == 17 || type == 5;
}

// A driver that cannot read the bus's frame counter answers -1, which masked would be a stamp
// (2047) and a start target in the wrong place: such an interface starts without waiting instead.
uint32_t StartStampOf(OrvikInterface& iface)
{
    if (UsbDriver* usb = iface.GetUsbDriver()) {
        const int frame = usb->GetCurrentFrameNumber();
        return frame < 0 ? NoStamp : static_cast<uint32_t>(frame) & StampMask;
    }
    if (iface.GetBleDriver())
        return static_cast<uint32_t>(static_cast<int64_t>(ZStopwatch().NowMs())) & StampMask;
    return NoStamp;
}

// The one record of the sampling-stopped event, never modified.
const ZEventArgs& EmptySamplingStoppedArgs()
{
    static const ZEventArgs arguments;
    return arguments;
}

} // namespace

int OrvikHardware::StartSampling(bool restart)
{
    // A firmware step writes through its device's drivers on its worker: nothing may talk to the
    // device, nor reset its link, meanwhile.
    const FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    if (firmware && firmware->IsStepRunning()) {
        qWarning("OrvikHardware::StartSampling : refused while a firmware upgrade runs");
        return FailedToStartSampling;
    }
    // In thread mode the idle thread polls meanwhile: the interfaces start between its polls.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    OrvikTriggerState& trigger = *mTriggerState;
    trigger.ClearCaptureFlags();
    if (restart)
        trigger.mRestarting = true;

    QVector<OrvikMeasurement*> measurements;
    CollectMeasurements(measurements);
    OrvikSensor* timers = mDigitalInterface ? mDigitalInterface->GetCustomTimerSensor() : nullptr;
    if (timers)
        measurements += timers->GetMeasurements(false);
    const bool direct = trigger.mTriggerMeasurement == nullptr;
    for (OrvikMeasurement* measurement : qAsConst(measurements)) {
        if (OrvikMeasurementMacro* macro = measurement->GetMacro())
            macro->SetBuffer(SampleBufferPairs, direct);
    }
    if (!direct)
        OnTriggerArmed.Raise(0);
    StaggerSensorStartTimes();
    if (timers)
        timers->ResetForSampling();

    // The adapters are set up first, whether or not their interface counts as connected; after the
    // first veto no further interface is asked.
    bool sampling = !mTolvaneDigitalInterface || mTolvaneDigitalInterface->PrepareSampling();
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (!sampling)
            break;
        if (iface != mTolvaneDigitalInterface && iface->IsConnected())
            sampling = iface->PrepareSampling();
    }

    // The synchronised interfaces go first, in reverse list order, each with its stamp.
    QVector<OrvikInterface*> startList;
    QVector<uint32_t> stamps;
    int leadMs = 0;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (!iface->IsConnected())
            continue;
        if (iface->IsTolvaneType() && !dynamic_cast<SkerritUsbDriver*>(iface->GetUsbDriver())) {
            startList.prepend(iface);
            stamps.prepend(StartStampOf(*iface));
            leadMs += SyncLeadMs + (iface->GetBleDriver() ? BleExtraLeadMs : 0);
        } else {
            startList.append(iface);
        }
    }
    const bool unsynchronised = stamps.size() == 1 && StartsUnsynchronisedAlone(startList.first()->GetType());
    QDateTime startTime = QDateTime::currentDateTime();
    if (!unsynchronised)
        startTime = startTime.addMSecs(leadMs);
    mStartTime = startTime;

    for (int index = 0; index < startList.size() && sampling; ++index) {
        const uint32_t stamp = index < stamps.size() ? stamps[index] : NoStamp;
        const uint32_t target = unsynchronised || stamp == NoStamp ? NoStamp : stamp + uint32_t(leadMs);
        sampling = startList[index]->StartSampling(static_cast<int>(target));
    }
    // The poll thread sees sampling only once every interface has started.
    mSampling.store(sampling);
    if (!sampling)
        StopSampling(false, false);
    if (restart)
        trigger.mRestarting = false;
    return sampling ? SamplingStarted : FailedToStartSampling;
}

int OrvikHardware::StopSampling(bool raiseEvent, bool restart)
{
    std::unique_lock<std::recursive_mutex> lock(mMutex);
    if (restart)
        mTriggerState->mRestarting = true;
    mSampling.store(false);
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->StopSampling();
    if (restart)
        mTriggerState->mRestarting = false;
    lock.unlock();
    if (raiseEvent)
        OnSamplingStopped.Raise(*this, EmptySamplingStoppedArgs());
    return 0;
}

int OrvikHardware::PrepareStop(qint64 stopNs)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!IsSampling())
        return 0;
    int longest = 0;
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        longest = std::max(longest, iface->PrepareStop(stopNs));
    return longest;
}

bool OrvikHardware::HasDataUpToStop()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!IsSampling())
        return true;
    bool all = true;
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        all = iface->HasDataUpToStop() && all;
    return all;
}

void OrvikHardware::PollForData()
{
    const FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    if (!IsSampling() || (firmware && firmware->IsStepRunning()))
        return;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // A stop may have come while this poll waited for the lock.
    if (!IsSampling())
        return;
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->PollForData();

    OrvikTriggerState& trigger = *mTriggerState;
    // Most polls have no trigger to release, no capture to end and nothing watched: they need no list.
    if (!trigger.mTriggerFound && !trigger.mCaptureReleased && mWatchedMeasurement.isNull())
        return;
    QVector<OrvikMeasurement*> measurements;
    CollectMeasurements(measurements);
    if (trigger.mTriggerFound && !trigger.mCaptureReleased) {
        trigger.mCaptureReleased = true;
        RaiseCaptureEvent(measurements, &Korvel::IDataStreamProvider::TriggerFoundEvent);
        for (OrvikMeasurement* measurement : qAsConst(measurements)) {
            if (OrvikMeasurementMacro* macro = measurement->GetMacro())
                macro->GetSampleBuffer().ApplyTrigger();
        }
    }
    if (trigger.mCaptureReleased && IsCaptureComplete()) {
        RaiseCaptureEvent(measurements, &Korvel::IDataStreamProvider::CaptureCompleteEvent);
        OnFrameComplete.Raise(0);
        const bool again = !trigger.mStopAfterCapture;
        if (again)
            trigger.mRestarting = true;
        StopSampling(false, false);
        if (again) {
            trigger.StartAgain();
            trigger.mRestarting = false;
        }
    }
    if (!mWatchedMeasurement.isNull()) {
        const auto watched
            = std::find_if(measurements.cbegin(), measurements.cend(), [this](OrvikMeasurement* m) {
                  return m->GetEUID() == mWatchedMeasurement && m->HasReceivedData();
              });
        if (watched != measurements.cend()) {
            OrvikSensor* sensor = (*watched)->GetOrvikSensor();
            Korvel::InterfaceEventArgs arguments(sensor ? sensor->GetOrvikInterface() : nullptr);
            OnWatchedMeasurementEvent.Raise(*this, arguments);
        }
    }
}

bool OrvikHardware::IsCaptureComplete()
{
    // A sensor takes part in the capture once data for it arrived; it holds the capture open while
    // it is on and its buffers have not passed the post-trigger time.
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    return std::none_of(sensors.cbegin(), sensors.cend(), [](OrvikSensor* sensor) {
        return sensor->IsOn() && sensor->IsFrameDataReceived() && !sensor->IsCaptureComplete();
    });
}

void OrvikHardware::RaiseCaptureEvent(const QVector<OrvikMeasurement*>& measurements,
    ZEvent<Korvel::IKorvel&, Korvel::MeasurementEventArgs&> Korvel::IDataStreamProvider::*event)
{
    if (mTriggerState->mMuteCaptureEvents)
        return;
    for (OrvikMeasurement* measurement : measurements) {
        ZEvent<Korvel::IKorvel&, Korvel::MeasurementEventArgs&>& raised = measurement->*event;
        if (!measurement->IsNotSuppressed() || raised.HandlerCount() == 0)
            continue;
        Korvel::MeasurementEventArgs arguments(measurement);
        raised.Raise(*this, arguments);
    }
}
