/*
 * Builds a sensor and its measurements from a datasheet element, then turns raw bytes into timed
 * samples for those measurements. BuildFromDatasheet comes first, since it sets the frame size and
 * periods that decoding relies on; ResetForSampling then restarts the counters for a run, and
 * DeliverRawSamples passes whole frames to DecodeFrames. The sensor owns its measurements, while
 * the interface and the hub hold references to the sensor that the destructor withdraws. Errors
 * and changed constants go out as hub events.
 */
#include "hardware/manager/OrvikSensor.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorConstantEventArgs.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

namespace {

namespace SensorNames = HardwareDatasheetNames;

// The catalog's sensor groups this model asks about.
constexpr int Group3 = 3;
constexpr int Group6 = 6;
constexpr int Group22 = 22;
constexpr int Group25 = 25;
// Supported commands: 64 reports the active inputs, 65 is read by the interfaces when sampling starts.
constexpr int StatusCommand = 64;
constexpr int Command65 = 65;
constexpr double UnknownRatePeriod = 0.1;
constexpr int GeneralError = 1;
// The generic measurement of a channel's on/off state.
constexpr int ChannelStateMeasType = 76;

bool IsAllInternalAdapter(int sensorId)
{
    return sensorId == 1128 || sensorId == 1129;
}

// Both ends of each range count: 20299 is in, 20300 is not.
bool TakesSecondDefault(int sensorId)
{
    return (sensorId >= 20000 && sensorId <= 20299) || (sensorId >= 30000 && sensorId <= 30099);
}

// Any gain other than 10, 100 or 1000, a missing one included, maps to index 0.
int GainIndexOf(int gain)
{
    switch (gain) {
    case 10:
        return 1;
    case 100:
        return 2;
    case 1000:
        return 3;
    default:
        return 0;
    }
}

int ErrorCodeForInterface(int type)
{
    switch (type) {
    case 1059:
        return 7;
    case 1060:
        return 8;
    case 1072:
        return 9;
    default:
        return GeneralError;
    }
}

} // namespace

OrvikSensor::OrvikSensor()
    : mEuid(ZExperimentUIDManager::Instance().CreateUID())
{
}

OrvikSensor::~OrvikSensor()
{
    // The interface and the hub are told first, so neither keeps a pointer to a sensor that is
    // being destroyed.
    if (mInterface)
        mInterface->RemoveNamingSensor(this);
    if (OrvikHardware* registry = OrvikHardware::Instance())
        registry->ForgetDeletedSensor(this);
    DropMeasurements(false);
}

// Converts a rate text to a period in seconds: "10Hz" loses two characters and gives 1.0 / 10 =
// 0.1, and "5s" loses one and gives 5.0. Only whole positive numbers count, so "0s" and "0.5s"
// both give 0.0. Text with neither unit, empty text included, gives UnknownRatePeriod. The search
// starts at index 1, so a unit letter in first place is not recognised.
double OrvikSensor::PeriodFromRateText(const QString& text)
{
    bool ok = false;
    if (text.indexOf(QLatin1Char('z'), 1) > 0) {
        const int rate = text.chopped(2).toInt(&ok);
        return ok && rate > 0 ? 1.0 / rate : 0.0;
    }
    if (text.indexOf(QLatin1Char('s'), 1) > 0) {
        const int seconds = text.chopped(1).toInt(&ok);
        return ok && seconds > 0 ? seconds : 0.0;
    }
    return UnknownRatePeriod;
}

bool OrvikSensor::BuildFromDatasheet(const QDomElement& element)
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    mSensorId = DatasheetInt(element, SensorNames::Id);
    mName = ZHWResourceInfo::Instance().GetSensorName(mSensorId);
    // A catalog name that is empty or starts with '?' gives way to the datasheet's name, but only
    // if the datasheet has one.
    if ((mName.isEmpty() || mName.startsWith(QLatin1Char('?')))
        && !DatasheetText(element, SensorNames::Name).isEmpty())
        mName = DatasheetText(element, SensorNames::Name);
    mIconPath = ZHWResourceInfo::Instance().GetIconPath(mSensorId);

    mClass = DatasheetInt(element, SensorNames::Class);
    mInputCount = DatasheetInt(element, SensorNames::NumInputs, QStringLiteral("1"));
    mDigitalCounter = DatasheetFlag(element, SensorNames::IsDigitalCounter);
    mSupportsTare = DatasheetFlag(element, SensorNames::SupportsTareCmd);
    mPhotogateTimer = DatasheetFlag(element, SensorNames::IsPhotogateTimer);
    mGroup3 = catalog.SensorGroupContains(mSensorId, Group3);
    mSupportsZeroOnStart = DatasheetFlag(element, SensorNames::SupportsZeroOnStart);
    mFirstSampleAtT1 = DatasheetFlag(element, SensorNames::FirstSampleAtT1);
    mSupportsRange = DatasheetFlag(element, SensorNames::SupportsRange);
    mSendZeroImmediately = DatasheetFlag(element, SensorNames::SendZeroImmediately);

    mDefaultPeriod = mActualPeriod = PeriodFromRateText(DatasheetText(element, SensorNames::DefaultRate));
    mShortestPeriod = PeriodFromRateText(DatasheetText(element, SensorNames::MaxRate));
    // The "0s" fallback becomes 0.0, so a missing rate is told apart from a real period. A burst
    // period of 0.0 is then replaced by the ordinary shortest period.
    mLongestPeriod = PeriodFromRateText(DatasheetText(element, SensorNames::MinRate, QStringLiteral("0s")));
    mShortestBurstPeriod
        = PeriodFromRateText(DatasheetText(element, SensorNames::MaxBurstRate, QStringLiteral("0s")));
    if (mShortestBurstPeriod == 0.0)
        mShortestBurstPeriod = mShortestPeriod;
    mRequestedPeriod = mDefaultPeriod;

    mBurstSampleLimit = DatasheetInt(element, SensorNames::MaxBurstSamples);
    mModel = DatasheetText(element, SensorNames::Model);
    mGain = GainIndexOf(DatasheetInt(element, SensorNames::Gain));
    mSendResetCmd = DatasheetFlag(element, SensorNames::SendResetCmd);
    mZeroOnRead = DatasheetFlag(element, SensorNames::ZeroOnRead);
    // Must be cleared before BuildMeasurements, which only ever sets it to true.
    mHasOffsetZero = false;

    BuildMeasurements(element);
    RecomputeCalibrationFlags();
    mZeroOnStart = DatasheetFlag(element, SensorNames::ZeroOnStart);
    bool ok = false;
    mSupportsTrigger
        = DatasheetUnsignedOf(DatasheetText(element, SensorNames::SupportsTrigger, QStringLiteral("0")), ok)
        != 0;
    mStatusResponseSize = 0;
    mCommand65 = false;
    // Runs after BuildMeasurements, because the status command switches off measurements that must
    // already exist.
    for (QDomElement command = element.firstChildElement(SensorNames::SupportedCmdElement); !command.isNull();
         command = command.nextSiblingElement(SensorNames::SupportedCmdElement)) {
        const int id = DatasheetInt(command, SensorNames::Id);
        if (id == StatusCommand) {
            mStatusResponseSize = DatasheetInt(command, SensorNames::Size);
            // They stay unavailable until the first read of the sensor's active inputs.
            for (OrvikMeasurement* measurement : qAsConst(mMeasurements))
                measurement->SetActive(false);
        } else if (id == Command65) {
            mCommand65 = true;
        }
    }
    // A failure here is logged but does not fail the build; the sensor stays usable with the
    // measurements that do resolve.
    if (!mMeasurementList.BuildMacros(mMeasurements))
        qDebug() << "OrvikSensor::BuildFromDatasheet : the measurement inputs of sensor" << mSensorId
                 << "do not resolve; some measurements produce nothing";
    // Read once the list has been given the new measurements. DeliverRawSamples refuses data while
    // this is zero or less.
    mFrameSize = mMeasurementList.RawRecordSize();
    // Group6 is tested first, so a sensor in that group gets gain kind 1 even if it also meets the
    // second condition.
    if (catalog.SensorGroupContains(mSensorId, Group6)) {
        mGainKind = 1;
        mMaxGain = 100;
        mHasGainSetting = true;
    } else if (mGroup3 && (mSensorId == 235 || mSensorId == 243)) {
        mGainKind = 2;
        mMaxGain = 100;
        mHasGainSetting = true;
    }
    if (catalog.SensorGroupContains(mSensorId, Group22))
        mUserTurnedOn = false;
    // Comes last because it depends on which measurements BuildMeasurements marked internal.
    ChooseDefaultAndPreferred(element);
    return true;
}

void OrvikSensor::BuildMeasurements(const QDomElement& element)
{
    // The list was built over these measurements, so it is emptied before they are deleted.
    mMeasurementList.Clear();
    qDeleteAll(mMeasurements);
    mMeasurements.clear();
    for (QDomElement child = element.firstChildElement(SensorNames::MeasurementElement); !child.isNull();
         child = child.nextSiblingElement(SensorNames::MeasurementElement)) {
        auto* measurement = new OrvikMeasurement;
        measurement->SetSensor(this);
        measurement->BuildFromDatasheet(child);
        mMeasurements.append(measurement);
        // Every measurement of such an adapter is hidden from GetMeasurements(false), which leaves
        // it without an automatic default or preferred measurement.
        if (IsAllInternalAdapter(mSensorId))
            measurement->SetInternal(true);
        if (measurement->IsOffsetZero())
            mHasOffsetZero = true;
    }
}

void OrvikSensor::ChooseDefaultAndPreferred(const QDomElement& element)
{
    const QVector<OrvikMeasurement*> visible = GetMeasurements(false);
    // A default already set on an internal measurement counts too, although a new one is picked
    // from the visible ones.
    const bool hasDefault = std::any_of(mMeasurements.cbegin(), mMeasurements.cend(),
        [](OrvikMeasurement* measurement) { return measurement->IsDefaultMeas(); });
    if (!hasDefault && !DatasheetFlag(element, SensorNames::NoDefaultMeas) && !visible.isEmpty()) {
        // Sensor 20010 with three visible measurements takes index 1; with a single one it takes
        // index 0, which keeps the index in range.
        const int index = TakesSecondDefault(mSensorId) && visible.size() > 1 ? 1 : 0;
        visible[index]->SetDefaultMeas(true);
    }
    const bool hasPreferred = std::any_of(mMeasurements.cbegin(), mMeasurements.cend(),
        [](OrvikMeasurement* measurement) { return measurement->IsPreferredMeas(); });
    // NoDefaultMeas has no bearing here: a preferred measurement is chosen whenever one is
    // visible.
    if (!hasPreferred && !visible.isEmpty())
        visible.first()->SetPreferredMeas(true);
}

// Returns false only when the sensor has no usable frame size; null data or less than one frame
// returns true and decodes nothing. With 6-byte frames, 20 bytes make 3 frames and the last 2
// bytes are not kept for the next call, so each block must start on a frame boundary.
bool OrvikSensor::DeliverRawSamples(const uint8_t* data, int32_t length, bool singleReading)
{
    if (mFrameSize <= 0)
        return false;
    const int32_t frames = data && length > 0 ? length / mFrameSize : 0;
    if (frames > 0) {
        // The sensor now takes part in a triggered capture, which waits for it to complete.
        mFrameDataReceived = true;
        DecodeFrames(data, frames, singleReading);
    }
    return true;
}

void OrvikSensor::DecodeFrames(const uint8_t* data, int32_t frames, bool singleReading)
{
    const double period = mActualPeriod;
    if (mDecimation <= 0) {
        // Only whole frames go on; a cut-off tail is not decoded.
        mMeasurementList.ProcessSamples(
            data, frames * mFrameSize, period, mSampleCounter * period + mStartTimeOffset, singleReading);
        // Advanced after the call, because the start time passed above belongs to the first frame
        // of the block.
        mSampleCounter += frames;
        return;
    }
    // Keeps one frame in mDecimation. With 3, frames 0 and 3 of a 4-frame block are decoded and
    // the counter is left at 1, so the next block skips two frames before it decodes one. Times
    // advance one period per kept frame, since skipped frames do not move mSampleCounter.
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (mDecimationCounter == 0) {
            mMeasurementList.ProcessSamples(data + static_cast<std::ptrdiff_t>(frame) * mFrameSize,
                mFrameSize, period, mSampleCounter * period + mStartTimeOffset, singleReading);
            ++mSampleCounter;
        }
        if (++mDecimationCounter >= mDecimation)
            mDecimationCounter = 0;
    }
}

// Prepares a new run and returns whether sample numbering starts at 1 instead of 0. With a period
// of 0.5 and no start offset, the first sample then lies at 0.5 rather than 0.
bool OrvikSensor::ResetForSampling()
{
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements))
        measurement->ResetReceivedData();
    mFrameDataReceived = false;
    // Set before ResetAll, so the reset runs with the current choice.
    mMeasurementList.SetRotaryResetsPosition(mZeroOnStart);
    mMeasurementList.ResetAll();
    mDecimationCounter = 0;
    mErrorReported = false;
    mCaptureComplete = false;
    mSampleCounter = mFirstSampleAtT1 ? 1 : 0;
    return mFirstSampleAtT1;
}

void OrvikSensor::RaiseInterfaceError()
{
    if (mErrorReported)
        return;
    // Set before the checks below, so the error counts as reported even when nobody listens.
    // ResetForSampling clears it, which allows one report per run.
    mErrorReported = true;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!mInterface || !hub || hub->OnError.HandlerCount() == 0)
        return;
    const int type = mInterface->GetType();
    Korvel::ErrorEventArgs arguments(ErrorCodeForInterface(type), type, false);
    hub->OnError.Raise(*hub, arguments);
}

// Accepts null, which raises just the general event. For a range measurement the digits of all
// measurements are updated first, even without a hub, so handlers already see the new digits; the
// general event then comes before the range event.
void OrvikSensor::NotifyConstantChanged(OrvikMeasurement* measurement)
{
    const bool range = measurement && measurement->IsRange();
    if (range) {
        const int index = measurement->FindRangeIndex();
        for (OrvikMeasurement* follower : qAsConst(mMeasurements))
            follower->UpdateDigitsForRange(measurement, index);
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::SensorConstantEventArgs arguments(this, measurement);
    if (hub->OnSensorConstantChanged.HandlerCount() > 0)
        hub->OnSensorConstantChanged.Raise(*hub, arguments);
    if (range && hub->OnSensorRangeChanged.HandlerCount() > 0)
        hub->OnSensorRangeChanged.Raise(*hub, arguments);
}

void OrvikSensor::AttachToInterface(OrvikInterface* iface)
{
    // Attaching to the same interface again does not register the sensor twice, and null detaches
    // it.
    if (mInterface != iface) {
        if (mInterface)
            mInterface->RemoveNamingSensor(this);
        if (iface)
            iface->AddNamingSensor(this);
    }
    mInterface = iface;
    // Only sensors in Group25 take their interface's colour, and only on their visible
    // measurements.
    int colour = -1;
    if (!iface || !ZDatasheetCatalog::Instance().SensorGroupContains(mSensorId, Group25)
        || !iface->GetPreferredColor(&colour))
        return;
    for (OrvikMeasurement* measurement : GetMeasurements(false))
        measurement->SetPreferredColor(true, colour);
}

// The returned vector is a copy, but the measurements in it still belong to the sensor and are
// deleted when it is rebuilt.
QVector<OrvikMeasurement*> OrvikSensor::GetMeasurements(bool all) const
{
    if (all)
        return mMeasurements;
    QVector<OrvikMeasurement*> measurements;
    for (OrvikMeasurement* measurement : mMeasurements) {
        if (!measurement->IsInternal())
            measurements.append(measurement);
    }
    return measurements;
}

OrvikMeasurement* OrvikSensor::FindMeasurementById(int32_t id) const
{
    for (OrvikMeasurement* measurement : mMeasurements) {
        if (measurement->GetID() == id)
            return measurement;
    }
    return nullptr;
}

// Pairs the k-th channel-state measurement with mChannels[k]; other types do not advance k. With
// types 1, 76 and 76, the second measurement belongs to mChannels[0] and the third to
// mChannels[1]. State measurements beyond the last channel match nothing.
OrvikMeasurement* OrvikSensor::FindMeasurementForChannel(const OrvikInterfaceChannel* channel) const
{
    int k = 0;
    for (OrvikMeasurement* measurement : mMeasurements) {
        if (measurement->GetMeasType() != ChannelStateMeasType)
            continue;
        if (k < mChannels.size() && mChannels[k] == channel)
            return measurement;
        ++k;
    }
    return nullptr;
}
