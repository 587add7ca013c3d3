#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timing/IIdleTimeSource.h"
#include "framework/core/timing/ZInactivityListener.h"
#include "framework/core/timing/ZStopwatch.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/onboard/OnBoardSensorDriver.h"
#include "hardware/transports/onboard/OnBoardSoundDriver.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

constexpr int OnBoardDataReadError = 2;
constexpr int OnBoardAccelerometerRecordBytes = 24;
constexpr int OnBoardSoundRecordBytes = 16;
constexpr int OnBoardScalarRecordBytes = 8;
constexpr int OnBoardExtraRecordBytes = 32;

// The sensor id each channel takes, channel 0 first.
constexpr int OnBoardChannelSensorIds[] = { OnBoardSensorInterface::AccelerometerSensorId,
    OnBoardSensorInterface::SoundSensorId, OnBoardSensorInterface::TemperatureSensorId,
    OnBoardSensorInterface::LightSensorId, OnBoardSensorInterface::ExtraSensorId };

std::unique_ptr<ZInactivityListener> MakeOnBoardInactivityListener(
    std::unique_ptr<IIdleTimeSource> idleSource)
{
    if (idleSource)
        return std::make_unique<ZInactivityListener>(std::move(idleSource));
    return std::make_unique<ZInactivityListener>();
}

} // namespace

OnBoardSensorInterface::OnBoardSensorInterface(
    const OnBoardDriverSet& drivers, std::unique_ptr<IIdleTimeSource> idleSource)
    : mAccelerometerDriver(drivers.mAccelerometer)
    , mSoundDriver(drivers.mSound)
    , mTemperatureDriver(drivers.mTemperature)
    , mLightDriver(drivers.mLight)
    , mInactivityListener(MakeOnBoardInactivityListener(std::move(idleSource)))
{
    SetType(OnBoardType);
    BuildChannels(OnBoardType);
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnSensorTurnedOff.AddHandler(ZTwoArgDelegate(this, &OnBoardSensorInterface::OnSensorTurnedOff));
    mInactivityListener->SetCheckInterval(InactivityCheckMs);
    mInactivityListener->SetTimeoutSeconds(InactivityTimeoutSeconds);
}

OnBoardSensorInterface::~OnBoardSensorInterface()
{
    for (OnBoardSensorDriver* driver : { mAccelerometerDriver, mLightDriver, mTemperatureDriver }) {
        if (driver)
            driver->ReleaseDevice();
    }
    if (mSoundDriver)
        mSoundDriver->Disconnect();
    mInactivityListener.reset();
}

QString OnBoardSensorInterface::GetName()
{
    const QString name = OrvikInterface::GetName();
    return name.isEmpty() ? QStringLiteral("OnBoardSensors") : name;
}

OrvikInterfaceChannel* OnBoardSensorInterface::ChannelAt(int index) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return index >= 0 && index < channels.size() ? channels[index] : nullptr;
}

OrvikSensor* OnBoardSensorInterface::SensorAt(int index) const
{
    OrvikInterfaceChannel* channel = ChannelAt(index);
    return channel ? channel->GetOrvikSensor() : nullptr;
}

OnBoardSensorDriver* OnBoardSensorInterface::SensorDriverAt(int index) const
{
    switch (index) {
    case AccelerometerChannel:
        return mAccelerometerDriver;
    case TemperatureChannel:
        return mTemperatureDriver;
    case LightChannel:
        return mLightDriver;
    case ExtraChannel:
        return mExtraDriver;
    default:
        return nullptr;
    }
}

double OnBoardSensorInterface::LatestValue(OrvikMeasurement* measurement)
{
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}

bool OnBoardSensorInterface::IsSamplingEnabled(OrvikSensor* sensor)
{
    return sensor && sensor->IsOn() && sensor->IsConnected();
}

void OnBoardSensorInterface::PlaceTurnedOff(int index, int sensorId)
{
    OrvikInterfaceChannel* channel = ChannelAt(index);
    if (!channel || channel->GetOrvikSensor())
        return;
    OrvikSensor* sensor = AddSensorToChannel(channel, sensorId, false);
    OnSensorIdentified(index, sensorId, nullptr, false, true);
    if (sensor && !WasTurnedOnBeforeReset(sensorId))
        sensor->SetUserTurnedOn(false);
}

bool OnBoardSensorInterface::WasTurnedOnBeforeReset(int sensorId)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub && hub->TakeTurnedOnBeforeReset(OnBoardType, sensorId);
}

void OnBoardSensorInterface::PollForConnections()
{
    if (mFirstPollPending) {
        if (mAccelerometerDriver && mAccelerometerDriver->IsDevicePresent())
            PlaceTurnedOff(AccelerometerChannel, AccelerometerSensorId);
        if (mSoundDriver) {
            if (!mSoundDriver->HasCaptureDevice() && mSoundDriver->IsAvailable() && !mSoundDriver->Connect())
                mSoundReconnectPending = true;
            AddSoundSensor();
        }
        if (mTemperatureDriver) {
            if (OrvikInterfaceChannel* channel = ChannelAt(TemperatureChannel))
                channel->SetPlugged(false);
        }
        if (mLightDriver && mLightDriver->IsDevicePresent())
            PlaceTurnedOff(LightChannel, LightSensorId);
        mFirstPollPending = false;
    }
    if (mExtraDriver && mExtraDriver->IsDevicePresent())
        PlaceTurnedOff(ExtraChannel, ExtraSensorId);
    if (mSoundReconnectPending)
        AddSoundSensor();
    OrvikInterfaceChannel* temperature = ChannelAt(TemperatureChannel);
    if (!mTemperatureDriver || !temperature)
        return;
    const bool present = mTemperatureDriver->IsDevicePresent();
    if (present && !temperature->IsPlugged()) {
        temperature->SetPlugged(true);
        OnSensorIdentified(TemperatureChannel, TemperatureSensorId, nullptr, false, true);
    } else if (!present && temperature->IsPlugged()) {
        temperature->SetPlugged(false);
        OnSensorUnplugged(TemperatureChannel);
    }
}

void OnBoardSensorInterface::AddSoundSensor()
{
    OrvikInterfaceChannel* channel = ChannelAt(SoundChannel);
    if (!mSoundDriver || !mSoundDriver->HasCaptureDevice() || !channel || channel->GetOrvikSensor())
        return;
    OrvikSensor* sensor = AddSensorToChannel(channel, SoundSensorId, false);
    OnSensorIdentified(SoundChannel, SoundSensorId, nullptr, false, true);
    // The microphone stays closed until the user turns it on; once turned on, a new experiment keeps it on.
    const bool keepOn = sensor && WasTurnedOnBeforeReset(SoundSensorId);
    if (sensor && !keepOn)
        sensor->SetUserTurnedOn(false);
    mSoundDriver->Disconnect();
    if (sensor)
        mSoundDriver->SetSamplePeriod(sensor->GetSamplePeriod(true));
    if (keepOn && mSoundDriver->IsAvailable()) {
        qInfo() << "OnBoardSensorInterface::AddSoundSensor(): the sound sensor stays on";
        OpenSoundInput(sensor);
    }
    mSoundReconnectPending = false;
}

void OnBoardSensorInterface::OnSensorTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments)
{
    OrvikInterface::OnSensorTurnedOn(hub, arguments);
    auto* sensor = dynamic_cast<OrvikSensor*>(arguments.mSensor);
    if (!sensor || sensor->GetSensorID() != SoundSensorId || !mSoundDriver || !mSoundDriver->IsAvailable())
        return;
    qInfo() << "OnBoardSensorInterface:: OnSensorTurnedOn(): reconnect to sound sensor";
    OpenSoundInput(sensor);
}

void OnBoardSensorInterface::OpenSoundInput(OrvikSensor* sensor)
{
    if (!mSoundDriver->Connect())
        return;
    // A sound server may take a second or two before an input it opens delivers: opened with its
    // sensor, the input delivers from a run's first moment.
    if (!mSoundDriver->StartSampling(sensor->GetSamplePeriod(true)))
        qWarning()
            << "OnBoardSensorInterface::OpenSoundInput : the sound input did not start; a run starts it";
}

void OnBoardSensorInterface::OnSensorTurnedOff(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    auto* sensor = dynamic_cast<OrvikSensor*>(arguments.mSensor);
    if (!sensor || sensor->GetSensorID() != SoundSensorId || !mSoundDriver)
        return;
    qInfo() << "OnBoardSensorInterface:: OnSensorTurnedOff(): reconnect to sound sensor";
    mSoundDriver->Disconnect();
}

void OnBoardSensorInterface::Resume()
{
    if (mSoundReconnectPending && mSoundDriver && mSoundDriver->IsAvailable()) {
        qInfo() << "OnBoardSensorInterface::Resume(): reconnect to sound sensor";
        mSoundDriver->Connect();
    }
    mInactivityListener->Reset();
}

void OnBoardSensorInterface::SetSoundInputSettings(
    double period, double frameDuration, int frameInteger, double frameDouble)
{
    if (!mSoundDriver)
        return;
    mSoundDriver->SetSamplePeriod(period);
    mSoundDriver->SetFrame(frameDuration, period);
    mSoundDriver->SetFrameInteger(frameInteger);
    mSoundDriver->SetFrameDouble(frameDouble);
}

bool OnBoardSensorInterface::Load(const QDomElement& element)
{
    const bool loaded = OrvikInterface::Load(element);
    OrvikSensor* sound = SensorAt(SoundChannel);
    if (loaded && mSoundDriver && !mSoundDriver->HasCaptureDevice() && sound && !sound->IsUserTurnedOn()) {
        mSoundDriver->Disconnect();
        sound->SetUserTurnedOn(false);
        sound->SetDetached(true);
    } else if (loaded && sound && sound->IsOn() && mSoundDriver && mSoundDriver->IsAvailable()) {
        // An experiment opened with its microphone on opens the input as switching it on does: the
        // first run would otherwise wait out the server's start, a second or two of its sound lost.
        OpenSoundInput(sound);
    }
    return loaded;
}

bool OnBoardSensorInterface::PrepareSampling()
{
    mTemperatureErrorReported = false;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (channel->IsPlugged() && IsSamplingEnabled(sensor))
            sensor->ResetForSampling();
    }
    return true;
}

bool OnBoardSensorInterface::StartSampling(int)
{
    for (int index = AccelerometerChannel; index <= ExtraChannel; ++index) {
        OrvikSensor* sensor = SensorAt(index);
        if (!IsSamplingEnabled(sensor))
            continue;
        const double period = sensor->GetSamplePeriod(true);
        if (index == SoundChannel) {
            // An open input runs on from before the run: a run takes only the sound that comes after
            // its own start, not what the input gathered before it.
            if (mSoundDriver) {
                mSoundStartFailed = !mSoundDriver->StartSampling(period);
                mSoundDriver->DropPendingRecords();
                if (mSoundStartFailed)
                    qWarning() << "OnBoardSensorInterface::StartSampling : the sound sensor delivers nothing"
                               << "in this run: its input did not start";
                mSoundStartMs = ZStopwatch().NowMs();
                mSoundRunStartNs = ZTimeSource::NowNs();
                mSoundRunStopNs = std::numeric_limits<qint64>::max();
                mSoundStopPrepared = false;
                mSoundSilentAtStartMs = std::max(0.0, mSoundDriver->SilentForMs());
                mFirstSoundPending = !mSoundStartFailed;
                mSoundRunning = !mSoundStartFailed;
            }
            continue;
        }
        OnBoardSensorDriver* driver = SensorDriverAt(index);
        if (driver && (index != TemperatureChannel || driver->IsDevicePresent()))
            driver->StartSampling(period);
    }
    return true;
}

bool OnBoardSensorInterface::IsSoundRunToStop() const
{
    OrvikTriggerState* trigger = LiveTriggerState();
    const bool framed = trigger && trigger->GetAuxiliaryFlag();
    return mSoundRunning && mSoundDriver && IsSamplingEnabled(SensorAt(SoundChannel)) && !framed;
}

int OnBoardSensorInterface::PrepareStop(qint64 stopNs)
{
    if (!IsSoundRunToStop())
        return 0;
    mSoundRunStopNs = stopNs;
    mSoundStopPrepared = true;
    mSoundStopAskedMs = ZStopwatch().NowMs();
    PollSound(SensorAt(SoundChannel));
    if (mSoundDriver->HasRecordsUntil(stopNs))
        return 0;
    // An input that has not delivered twice yet tells nothing of its pace: it may wait the whole bound.
    const int delayMs = mSoundDriver->DeliveryDelayMs();
    return delayMs < 0 ? SoundStopWaitLimitMs : std::min(delayMs, SoundStopWaitLimitMs);
}

bool OnBoardSensorInterface::HasDataUpToStop()
{
    if (!mSoundStopPrepared || !IsSoundRunToStop())
        return true;
    // Asked before the read: what the input holds then is read by the poll below.
    const bool through = mSoundDriver->HasRecordsUntil(mSoundRunStopNs);
    PollSound(SensorAt(SoundChannel));
    return through;
}

bool OnBoardSensorInterface::StopSampling()
{
    if (IsSoundRunToStop()) {
        OrvikSensor* sound = SensorAt(SoundChannel);
        // A stop nobody prepared (a stop condition, an error, the program's end) takes the sound that
        // came, without a wait; one that waited says when it gave up.
        if (!mSoundStopPrepared)
            mSoundRunStopNs = ZTimeSource::NowNs();
        if (mSoundStopPrepared && !mSoundDriver->HasRecordsUntil(mSoundRunStopNs)) {
            const double waitedMs = ZStopwatch().NowMs() - mSoundStopAskedMs;
            qInfo().noquote() << QStringLiteral(
                "OnBoardSensorInterface::StopSampling : the sound up to the stop did not come within %1 ms "
                "(its input delivers within %2 ms); the run ends with the sound that came")
                                     .arg(std::lround(waitedMs))
                                     .arg(mSoundDriver->DeliveryDelayMs());
        }
        PollSound(sound);
    }
    mSoundStopPrepared = false;
    mSoundRunning = false;
    mFirstSoundPending = false;
    mSoundStartFailed = false;
    for (OnBoardSensorDriver* driver :
        { mAccelerometerDriver, mLightDriver, mTemperatureDriver, mExtraDriver }) {
        if (driver)
            driver->StopSampling();
    }
    // The input of a sensor still on stays open for the next run; its sound goes at that run's start.
    if (mSoundDriver && !IsSamplingEnabled(SensorAt(SoundChannel)))
        mSoundDriver->StopSampling();
    return OrvikInterface::StopSampling();
}

bool OnBoardSensorInterface::DeliverPending(
    OnBoardSensorDriver* driver, OrvikSensor* sensor, int recordBytes, bool single)
{
    mRecords.clear();
    if (!driver->ReadPendingRecords(mRecords) || mRecords.empty())
        return false;
    const size_t bytes = mRecords.size() * sizeof(double);
    const size_t records = bytes / size_t(recordBytes);
    if (records == 0)
        return false;
    const size_t delivered = single ? 1 : std::min(records, size_t(INT32_MAX / recordBytes));
    sensor->DeliverRawSamples(
        reinterpret_cast<const uint8_t*>(mRecords.data()), int32_t(delivered) * recordBytes, single);
    return true;
}

void OnBoardSensorInterface::PollForData()
{
    struct Feed
    {
        int mIndex;
        int mRecordBytes;
    };
    const Feed feeds[] = { { AccelerometerChannel, OnBoardAccelerometerRecordBytes },
        { SoundChannel, OnBoardSoundRecordBytes }, { TemperatureChannel, OnBoardScalarRecordBytes },
        { LightChannel, OnBoardScalarRecordBytes }, { ExtraChannel, OnBoardExtraRecordBytes } };
    if (mFirstSoundPending && mSoundDriver
        && mSoundDriver->SilentForMs() - mSoundSilentAtStartMs > SoundSilenceLimitMs) {
        // An input left open may stall with its server: a run that gets no sound at all says so.
        qWarning()
            << "OnBoardSensorInterface::PollForData : the sound input delivered nothing in the run's first"
            << SoundSilenceLimitMs << "ms";
        mFirstSoundPending = false;
        mSoundStartFailed = true;
    }
    if (mSoundStartFailed) {
        // Raised while the run records, so the window tells the user and ends the run.
        mSoundStartFailed = false;
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            Korvel::ErrorEventArgs arguments(OnBoardDataReadError, OnBoardType, true);
            hub->OnError.Raise(*hub, arguments);
        }
    }
    for (const Feed& feed : feeds) {
        OrvikSensor* sensor = SensorAt(feed.mIndex);
        if (feed.mIndex == SoundChannel) {
            if (mSoundDriver && IsSamplingEnabled(sensor))
                PollSound(sensor);
            continue;
        }
        OnBoardSensorDriver* driver = SensorDriverAt(feed.mIndex);
        if (driver && IsSamplingEnabled(sensor)) {
            DeliverPending(driver, sensor, feed.mRecordBytes, false);
            continue;
        }
        OrvikInterfaceChannel* channel = ChannelAt(feed.mIndex);
        if (feed.mIndex != TemperatureChannel || !sensor || sensor->IsConnected() || !channel->IsPlugged())
            continue;
        // The device went away under a placed sensor: one error per run, not one per poll.
        if (mTemperatureErrorReported)
            continue;
        mTemperatureErrorReported = true;
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
        if (hub) {
            Korvel::ErrorEventArgs arguments(OnBoardDataReadError, OnBoardType, true);
            hub->OnError.Raise(*hub, arguments);
        }
    }
}

void OnBoardSensorInterface::PollSound(OrvikSensor* sensor)
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (!trigger || !trigger->GetAuxiliaryFlag()) {
        mRecords.clear();
        const qint64 takenNs = mSoundDriver->PendingStartNs();
        if (!mSoundDriver->ReadPendingRecords(mRecords)
            || mRecords.size() < OnBoardSoundDriver::RecordValueCount)
            return;
        const size_t records = mRecords.size() / OnBoardSoundDriver::RecordValueCount;
        size_t first = 0;
        size_t end = records;
        if (takenNs >= 0)
            RunSpanOfRecords(sensor, takenNs, records, first, end);
        else
            PlaceFirstSound(sensor, records);
        if (first >= end)
            return;
        sensor->DeliverRawSamples(
            reinterpret_cast<const uint8_t*>(mRecords.data() + first * OnBoardSoundDriver::RecordValueCount),
            int32_t(std::min<size_t>(end - first, size_t(INT32_MAX / OnBoardSoundRecordBytes))
                * OnBoardSoundRecordBytes),
            false);
        return;
    }
    mRecords.clear();
    if (!mSoundDriver->ReadPendingRecords(mRecords))
        return;
    const size_t records = mRecords.size() / OnBoardSoundDriver::RecordValueCount;
    if (records == 0)
        return;
    mFirstSoundPending = false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const double period = sensor->GetSamplePeriod(true);
    const QVector<OrvikMeasurement*> measurements = sensor->GetMeasurements(false);
    for (int i = 0; i < measurements.size(); ++i) {
        OrvikMeasurement* measurement = measurements[i];
        Korvel::MeasurementEventArgs arguments(measurement);
        if (hub)
            measurement->TriggerFoundEvent.Raise(*hub, arguments);
        // The first measurement takes each record's second value (the wave), the others its first.
        const size_t column = i == 0 ? 1 : 0;
        mPairs.resize(records * 2);
        for (size_t j = 0; j < records; ++j) {
            mPairs[2 * j] = double(j) * period;
            mPairs[2 * j + 1] = mRecords[j * OnBoardSoundDriver::RecordValueCount + column];
        }
        measurement->NewData(mPairs.data(), int32_t(std::min<size_t>(records, size_t(INT32_MAX))));
        if (hub)
            measurement->CaptureCompleteEvent.Raise(*hub, arguments);
    }
}

void OnBoardSensorInterface::RunSpanOfRecords(
    OrvikSensor* sensor, qint64 takenNs, size_t records, size_t& first, size_t& end)
{
    const double periodNs = sensor->GetSamplePeriod(true) * 1e9;
    first = 0;
    end = records;
    if (!(periodNs > 0.0))
        return;
    // A record counts when its period begins within the run: none from before the start, none past
    // the stop.
    const auto recordsBefore = [&](qint64 ns) {
        const double count = std::ceil(double(ns - takenNs) / periodNs);
        return size_t(std::clamp(count, 0.0, double(records)));
    };
    first = recordsBefore(mSoundRunStartNs);
    if (mSoundRunStopNs != std::numeric_limits<qint64>::max())
        end = std::max(first, recordsBefore(mSoundRunStopNs));
    if (first >= end || !mFirstSoundPending)
        return;
    mFirstSoundPending = false;
    const double late = (double(takenNs - mSoundRunStartNs) + double(first) * periodNs) / 1e9;
    if (!(late > 0.0))
        return;
    if (late >= 0.001)
        qInfo().noquote() << QStringLiteral("OnBoardSensorInterface: the run's first sound was taken %1 s "
                                            "after its start; it is placed there")
                                 .arg(late, 0, 'f', 3);
    sensor->SetStartTimeOffset(sensor->GetStartTimeOffset() + late);
}

void OnBoardSensorInterface::PlaceFirstSound(OrvikSensor* sensor, size_t records)
{
    if (!mFirstSoundPending || records == 0)
        return;
    mFirstSoundPending = false;
    // The records end about now: the first of them was taken their duration ago.
    const double elapsed = (ZStopwatch().NowMs() - mSoundStartMs) / 1000.0;
    const double late = elapsed - double(records) * sensor->GetSamplePeriod(true);
    if (!(late > 0.0))
        return;
    if (late >= 0.001)
        qInfo().noquote() << QStringLiteral(
            "OnBoardSensorInterface: the sound input's first records came %1 s "
            "after the run's start; they are placed there")
                                 .arg(late, 0, 'f', 3);
    sensor->SetStartTimeOffset(sensor->GetStartTimeOffset() + late);
}

double OnBoardSensorInterface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* owner = measurement ? measurement->GetOrvikSensor() : nullptr;
    if (!owner)
        return 0.0;
    for (int index = AccelerometerChannel; index <= ExtraChannel; ++index) {
        OrvikSensor* sensor = SensorAt(index);
        if (sensor != owner)
            continue;
        const bool enabled = index == TemperatureChannel ? sensor->IsOn() : IsSamplingEnabled(sensor);
        if (index == SoundChannel) {
            if (!mSoundDriver || !enabled)
                continue;
            if (mInactivityListener->IsInactive()) {
                mSoundDriver->StopSampling();
            } else {
                mSoundDriver->StartSampling(sensor->GetSamplePeriod(true));
                mRecords.clear();
                if (mSoundDriver->ReadPendingRecords(mRecords)
                    && mRecords.size() >= OnBoardSoundDriver::RecordValueCount)
                    sensor->DeliverRawSamples(
                        reinterpret_cast<const uint8_t*>(mRecords.data()), OnBoardSoundRecordBytes, true);
                else
                    return 0.0;
            }
            return LatestValue(measurement);
        }
        OnBoardSensorDriver* driver = SensorDriverAt(index);
        if (!driver || !enabled)
            continue;
        const int recordBytes = index == AccelerometerChannel ? OnBoardAccelerometerRecordBytes
            : index == ExtraChannel                           ? OnBoardExtraRecordBytes
                                                              : OnBoardScalarRecordBytes;
        return DeliverPending(driver, sensor, recordBytes, true) ? LatestValue(measurement) : 0.0;
    }
    return 0.0;
}

double OnBoardSensorInterface::CoerceSampleRate(OrvikSensor* sensor, double period, bool burst)
{
    if (!burst || !sensor || sensor->GetSensorID() != SoundSensorId || !mSoundDriver)
        return period;
    if (mSoundRates.isEmpty())
        mSoundRates = mSoundDriver->GetSupportedSampleRates();
    if (mSoundRates.isEmpty())
        return period;
    const double target = std::ceil(1.0 / period);
    // A period whose rate is no whole number of samples a second asks for no rate of the list.
    if (!(target >= 0.0 && target <= double(INT_MAX)))
        return period;
    const int wanted = int(target);
    int best = mSoundRates.first();
    for (int rate : qAsConst(mSoundRates)) {
        if (std::llabs(qint64(rate) - wanted) < std::llabs(qint64(best) - wanted))
            best = rate;
    }
    return 1.0 / best;
}

QVector<double> OnBoardSensorInterface::ListedSamplePeriods(OrvikSensor* sensor)
{
    QVector<double> periods;
    if (!sensor || sensor->GetSensorID() != SoundSensorId || !mSoundDriver)
        return periods;
    if (mSoundRates.isEmpty())
        mSoundRates = mSoundDriver->GetSupportedSampleRates();
    for (int rate : qAsConst(mSoundRates)) {
        if (rate > 0)
            periods.append(1.0 / rate);
    }
    return periods;
}

bool OnBoardSensorInterface::GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    if (channelIndex < 0 || channelIndex >= int(std::size(OnBoardChannelSensorIds)))
        return false;
    const std::optional<ZDatasheetEntry> entry
        = ZDatasheetCatalog::Instance().FindEntry(OnBoardChannelSensorIds[channelIndex]);
    if (!entry)
        return false;
    choices.append({ entry->mName, entry->mId });
    return true;
}

bool OnBoardSensorInterface::IsChannelReady(OrvikInterfaceChannel* channel)
{
    if (channel && channel == ChannelAt(TemperatureChannel) && mTemperatureDriver)
        return mTemperatureDriver->IsDevicePresent();
    return OrvikInterface::IsChannelReady(channel);
}

void OnBoardSensorInterface::ListSoundRates(QVector<int>& rates)
{
    rates.clear();
    if (mSoundDriver)
        rates = mSoundDriver->GetSupportedSampleRates();
}
