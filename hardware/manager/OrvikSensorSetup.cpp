#include "hardware/manager/OrvikSensor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

// The sensor's settings: gain choices, the rotary encoder's resolution and distance, the UK timing
// configuration and the property panel's per-measurement choice.

namespace {

constexpr int SetupGroup3 = 3;
constexpr int SetupGroup6 = 6;
// The HL300 offers a gain of 10 on its analog inputs only, and none on its channel 2.
constexpr int Hl300Type = 10;
constexpr int Rq940Type = 13;
constexpr int AnalogInputKind = 2;
// Index of the preset that stands for a distance the user typed.
constexpr int32_t UserDistancePreset = 5;
constexpr double DefaultRotationDistance = 0.15;
constexpr int32_t DefaultResolution = 360;
// The measurement ids of the rotary sensors' position and angle.
constexpr int32_t PositionMeasurementId = 7;
constexpr int32_t AngleMeasurementId = 11;
// The constant kind that holds the distance of a full rotation.
constexpr int32_t RotationConstantKind = 3;

bool IsTwoGainSensor(int sensorId)
{
    return sensorId == 235 || sensorId == 243;
}

bool HasResolutionChoice(int sensorId)
{
    return sensorId == 21131 || sensorId == 23013;
}

bool HasRotationPresetChoice(int sensorId)
{
    return sensorId == 1131 || HasResolutionChoice(sensorId);
}

// The rotary position kinds count distance per count in their first parameter.
void SetScaleFactor(OrvikMeasurementMacro* macro, double factor)
{
    if (macro)
        macro->SetParam(0, factor);
}

// The measurement kinds a UK timing mask selects.
int32_t UKTimingKindOf(const QString& measType)
{
    if (measType == QLatin1String("Time"))
        return 1;
    if (measType == QLatin1String("Speed") || measType == QLatin1String("Velocity"))
        return 2;
    if (measType == QLatin1String("Acceleration"))
        return 4;
    return 0;
}

void RaiseAdded(OrvikMeasurement* measurement, bool reenabled)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::MeasurementAddedEventArgs arguments(measurement, reenabled);
    hub->OnMeasurementAdded.Raise(*hub, arguments);
}

void RaiseRemoved(OrvikMeasurement* measurement, bool flag)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::MeasurementRemovedEventArgs arguments(measurement, flag);
    hub->OnMeasurementRemoved.Raise(*hub, arguments);
}

} // namespace

void OrvikSensor::ApplyModelDefaults()
{
    SetGainChoices();
    if (HasResolutionChoice(mSensorId)) {
        mHasResolutionSetting = true;
        mResolution = DefaultResolution;
    }
    SetRotationDistance(DefaultRotationDistance);
    if (HasRotationPresetChoice(mSensorId)) {
        mHasRotationPresets = true;
        mRotationPresets = { { 0, 0.0789 }, { 1, 0.03 }, { 2, 0.09 }, { 3, 0.15 }, { 4, 0.175 },
            { UserDistancePreset, 0.0 } };
    }
}

void OrvikSensor::SetGainChoices()
{
    mGainValues.clear();
    if (mInterface && mInterface->GetType() == Hl300Type) {
        OrvikInterfaceChannel* channel = mInterface->FindChannelOfSensor(this);
        if (!channel)
            return;
        if (channel->GetChannelNumber() == 2) {
            mHasGainSetting = true;
            mMaxGain = 1;
            mGainValues = { 1 };
            mGain = 0;
        } else if (channel->GetKind() == AnalogInputKind) {
            mHasGainSetting = true;
            mMaxGain = 10;
            mGainValues = { 1, 10 };
            if (mGain > 1)
                mGain = 1;
        }
        return;
    }
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    if (catalog.SensorGroupContains(mSensorId, SetupGroup6)) {
        mHasGainSetting = true;
        mMaxGain = 100;
        mGainValues = { 1, 10, 100 };
        if (mInterface && mInterface->GetType() == Rq940Type) {
            mMaxGain = 1000;
            mGainValues.append(1000);
        }
    } else if (catalog.SensorGroupContains(mSensorId, SetupGroup3) && IsTwoGainSensor(mSensorId)) {
        mHasGainSetting = true;
        mGainKind = 2;
        mMaxGain = 100;
        mGainValues = { 1, 10, 100 };
    }
}

void OrvikSensor::SetResolution(int32_t counts)
{
    if (!HasResolutionChoice(mSensorId))
        return;
    mResolution = counts;
    if (counts > 0)
        SetScaleFactor(mMeasurementList.FindById(AngleMeasurementId), 360.0 / counts);
    else
        qDebug() << "OrvikSensor::SetResolution : sensor" << mSensorId << "keeps its angle scale for"
                 << counts << "counts per revolution";
}

void OrvikSensor::SetRotationDistance(double distance)
{
    if (!HasRotationPresetChoice(mSensorId) && mSensorId != 2047)
        return;
    mRotationDistance = distance;
    if (mSensorId == 2047) {
        for (OrvikMeasurement* measurement : qAsConst(mMeasurements)) {
            if (measurement->GetConstType() == RotationConstantKind) {
                measurement->SetConstantValue(distance);
                break;
            }
        }
        return;
    }
    const double factor = HasResolutionChoice(mSensorId) ? distance / 360.0 : distance;
    SetScaleFactor(mMeasurementList.FindById(PositionMeasurementId), factor);
}

int32_t OrvikSensor::GetRotationPresetIndex() const
{
    for (const QPair<int32_t, double>& preset : mRotationPresets) {
        if (preset.second == mRotationDistance)
            return preset.first;
    }
    return UserDistancePreset;
}

void OrvikSensor::SetUKTimingConfiguration(int32_t type, int32_t mask)
{
    mUKTimingType = type;
    mUKTimingMask = mask;
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetSensorElement(mSensorId, element))
        return;
    const uint32_t bit = 1u << (static_cast<uint32_t>(type) % 32u);
    const QString maskKey = QStringLiteral("UKTimingMask");
    for (QDomElement child = element.firstChildElement(HardwareDatasheetNames::MeasurementElement);
         !child.isNull(); child = child.nextSiblingElement(HardwareDatasheetNames::MeasurementElement)) {
        if (!child.hasAttribute(maskKey))
            continue;
        const int position = DatasheetInt(child, HardwareDatasheetNames::Id);
        if (position < 0 || position >= mMeasurements.size())
            continue;
        OrvikMeasurement* measurement = mMeasurements[position];
        bool ok = false;
        const uint32_t entryMask = DatasheetUnsignedOf(child.attribute(maskKey), ok);
        if (ok && (entryMask & bit)) {
            const int32_t kind = UKTimingKindOf(DatasheetText(child, HardwareDatasheetNames::MeasType));
            if (measurement->IsInternal() && (mask & kind)) {
                measurement->SetInternal(false);
                measurement->SetVisible(true);
                OrvikHardware* hub = OrvikHardware::AvailableInstance();
                if (!hub || !hub->IsLoading())
                    RaiseAdded(measurement, false);
            }
        } else if (!measurement->IsInternal()) {
            measurement->SetInternal(true);
            measurement->SetVisible(false);
            RaiseRemoved(measurement, false);
        }
    }
}

bool OrvikSensor::ConfigureMeasurement(int32_t id, bool active, bool visible, bool announce, bool removedFlag)
{
    OrvikMeasurement* measurement = FindMeasurementById(id);
    if (!measurement)
        return false;
    const bool wasInternal = measurement->IsInternal();
    measurement->SetInternal(!visible);
    measurement->SetVisible(visible);
    measurement->SetSuppressed(!active);
    if (measurement->IsISE())
        measurement->SetDefaultMeas(visible);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (active && visible) {
        if (announce) {
            if (hub) {
                Korvel::MeasurementEventArgs arguments(measurement);
                hub->OnMeasurementRestored.Raise(*hub, arguments);
            }
        } else if (wasInternal) {
            RaiseAdded(measurement, true);
        }
    } else if (!active && !visible) {
        RaiseRemoved(measurement, removedFlag);
    }
    return true;
}
