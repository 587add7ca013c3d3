/*
 * Applies a sensor's settings to its measurements and their macros, choosing what is allowed by
 * sensor id, catalog group and interface type. For gain, SetGainChoices fills the list of values,
 * and RelinkGainInputs points the voltage macros at the raw entries of the chosen gain, finding
 * both through parts of measurement names. Rotation settings end as a macro parameter or as the
 * value of a constant. The timing configuration and ConfigureMeasurement show or hide measurements
 * and announce this through hub events.
 */
#include "hardware/manager/OrvikSensor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

#include <algorithm>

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
    // A null macro is ignored, so callers can pass the result of FindById without testing it.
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
    // With no bit set, the mask test in SetUKTimingConfiguration is zero, so an entry of another
    // type is not made visible there.
    return 0;
}

// The datasheet names the raw entries of each gain after the gain: "V1X", "V10X" and "V100X" on the
// group 6 sensors, and the input's digit before "1x", "10x" or "100x" on the two-input sensors.
QString GainSuffix(int32_t gainIndex, bool upperCase)
{
    const char* suffix = gainIndex == 1 ? "10x" : gainIndex == 2 ? "100x" : "1x";
    return upperCase ? QString::fromLatin1(suffix).toUpper() : QString::fromLatin1(suffix);
}

} // namespace

void OrvikSensor::ApplyModelDefaults()
{
    SetGainChoices();
    // Only the stored number is set here. The factor of the angle macro changes when SetResolution
    // is called.
    if (HasResolutionChoice(mSensorId)) {
        mHasResolutionSetting = true;
        mResolution = DefaultResolution;
    }
    // Runs for every sensor, because SetRotationDistance returns at once for ids without a
    // rotation distance.
    SetRotationDistance(DefaultRotationDistance);
    if (HasRotationPresetChoice(mSensorId)) {
        mHasRotationPresets = true;
        // Each pair is a preset index and its distance. The default of 0.15 is preset 3, and the
        // 0.0 of the last entry only fills the place of a typed distance.
        mRotationPresets = { { 0, 0.0789 }, { 1, 0.03 }, { 2, 0.09 }, { 3, 0.15 }, { 4, 0.175 },
            { UserDistancePreset, 0.0 } };
    }
}

// Fills the values that the gain index can point to. On an Hl300Type interface the channel
// decides; elsewhere the catalog group does. A sensor without a channel there, or on another kind
// of channel than the two handled, ends with an empty list.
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
            // The list has a single entry, so the index must go back to 0.
            mGain = 0;
        } else if (channel->GetKind() == AnalogInputKind) {
            mHasGainSetting = true;
            mMaxGain = 10;
            mGainValues = { 1, 10 };
            // The index may come from a longer list. Index 2, which stood for 100 in the
            // three-value list, becomes 1 and now means 10.
            if (mGain > 1)
                mGain = 1;
        }
        // Keeps the catalog rules below from offering gains of 100 on this interface.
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

// Returns the first index at or after from whose name contains the part, case-sensitively, or -1.
// A negative start counts as 0. With simpleCalibration, a matching name with another type of macro
// is passed over and the search goes on.
int OrvikSensor::FindMeasurementNamed(const QString& part, int from, bool simpleCalibration) const
{
    for (int index = std::max(from, 0); index < mMeasurements.size(); ++index) {
        OrvikMeasurement* measurement = mMeasurements[index];
        if (!measurement->GetName().contains(part))
            continue;
        if (!simpleCalibration || dynamic_cast<OrvikMacroSimpleCal*>(measurement->GetMacro()))
            return index;
    }
    return -1;
}

// Takes indexes straight from FindMeasurementNamed, so -1 for either one is expected and means
// nothing to do. False covers each case in which the input did not change, including a reader that
// already uses this source.
bool OrvikSensor::RelinkGainInput(int reader, int source)
{
    if (reader < 0 || source < 0 || reader == source)
        return false;
    OrvikMeasurementMacro* macro = mMeasurements[reader]->GetMacro();
    OrvikMeasurementMacro* input = mMeasurements[source]->GetMacro();
    if (!macro || !input || macro->GetInputs().isEmpty() || macro->GetInputs().first() == input)
        return false;
    if (!mMeasurementList.RelinkFirstInput(macro, input)) {
        qDebug() << "OrvikSensor::RelinkGainInputs : sensor" << mSensorId << "keeps the input of"
                 << mMeasurements[reader]->GetName() << "because" << mMeasurements[source]->GetName()
                 << "reads it";
        return false;
    }
    return true;
}

// Brings the macro inputs in line with the gain indexes. The result is true even for sensors
// without a gain or when no input changed; problems are only logged.
bool OrvikSensor::RelinkGainInputs()
{
    bool relinked = false;
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    if (catalog.SensorGroupContains(mSensorId, SetupGroup6)) {
        // Gain index 1 gives the tag "V10X", and the measurement named "Voltage" is then made to
        // read that entry.
        const QString tag = QLatin1Char('V') + GainSuffix(mGain, true);
        relinked = RelinkGainInput(
            FindMeasurementNamed(QStringLiteral("Voltage"), 0, false), FindMeasurementNamed(tag, 0, false));
    } else if (catalog.SensorGroupContains(mSensorId, SetupGroup3) && IsTwoGainSensor(mSensorId)) {
        // Each input's voltage is searched from its own half of the list on. With 12 measurements,
        // input 1 starts at index 0 and input 2 at index 6.
        const int half = mMeasurements.size() / 2;
        for (int input = 1; input <= 2; ++input) {
            // Input 1 at gain index 0 gives "11x", and input 2 at index 2 gives "2100x".
            const QString tag = QString::number(input) + GainSuffix(input == 1 ? mGain : mGain2, false);
            const int reader
                = FindMeasurementNamed(QStringLiteral("Voltage %1").arg(input), (input - 1) * half, true);
            // The call stands left of the "or", so the second input is relinked even when the
            // first already set the flag.
            relinked = RelinkGainInput(reader, FindMeasurementNamed(tag, 0, false)) || relinked;
        }
    }
    // A new input may come later in the evaluation order than its reader.
    if (relinked && !mMeasurementList.BuildMacros(mMeasurements))
        qDebug() << "OrvikSensor::RelinkGainInputs : the measurement inputs of sensor" << mSensorId
                 << "no longer resolve";
    return true;
}

void OrvikSensor::SetResolution(int32_t counts)
{
    if (!HasResolutionChoice(mSensorId))
        return;
    mResolution = counts;
    // The angle factor is degrees per count: 360 counts give 1.0 and 1440 give 0.25. Zero would
    // divide by zero, so for zero or less the count is stored but the macro keeps its factor.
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
    // This sensor keeps the distance in a constant, not in a macro factor. Only the first constant
    // of the rotation kind is written.
    if (mSensorId == 2047) {
        for (OrvikMeasurement* measurement : qAsConst(mMeasurements)) {
            if (measurement->GetConstType() == RotationConstantKind) {
                measurement->SetConstantValue(distance);
                break;
            }
        }
        return;
    }
    // Sensors with a resolution choice take the distance per degree, so 0.15 becomes about
    // 0.000417. Sensor 1131 takes the whole 0.15 as its factor.
    const double factor = HasResolutionChoice(mSensorId) ? distance / 360.0 : distance;
    SetScaleFactor(mMeasurementList.FindById(PositionMeasurementId), factor);
}

// Compares exactly, which works for distances taken unchanged from the table: 0.15 gives 3. A
// value that matches no preset, such as 0.12, gives the user preset, and so does an empty table.
int32_t OrvikSensor::GetRotationPresetIndex() const
{
    for (const QPair<int32_t, double>& preset : mRotationPresets) {
        if (preset.second == mRotationDistance)
            return preset.first;
    }
    return UserDistancePreset;
}

// Shows the measurements whose catalog entry covers the timing type and whose kind is in the mask,
// and hides those whose entry does not cover the type. The settings are stored first, so they are
// kept even when the catalog has no entry for the sensor.
void OrvikSensor::SetUKTimingConfiguration(int32_t type, int32_t mask)
{
    mUKTimingType = type;
    mUKTimingMask = mask;
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetSensorElement(mSensorId, element))
        return;
    // The remainder keeps the shift below 32, as shifting a 32-bit value further is undefined.
    // Type 2 gives the bit 4, which an entry mask of 6 contains; type 33 gives the same bit as
    // type 1.
    const uint32_t bit = 1u << (static_cast<uint32_t>(type) % 32u);
    const QString& maskKey = HardwareDatasheetNames::UKTimingMask;
    for (QDomElement child = element.firstChildElement(HardwareDatasheetNames::MeasurementElement);
         !child.isNull(); child = child.nextSiblingElement(HardwareDatasheetNames::MeasurementElement)) {
        if (!child.hasAttribute(maskKey))
            continue;
        // The entry's id is used here as a position in mMeasurements, so the list must still be in
        // catalog order. Positions outside it are skipped.
        const int position = DatasheetInt(child, HardwareDatasheetNames::Id);
        if (position < 0 || position >= mMeasurements.size())
            continue;
        OrvikMeasurement* measurement = mMeasurements[position];
        bool ok = false;
        const uint32_t entryMask = DatasheetUnsignedOf(child.attribute(maskKey), ok);
        if (ok && (entryMask & bit)) {
            const int32_t kind = UKTimingKindOf(DatasheetText(child, HardwareDatasheetNames::MeasType));
            // An entry that fits the type but is not chosen by the mask stays as it is. For
            // example, "Speed" is kind 2, so a mask of 3 shows it and a mask of 4 does not.
            if (measurement->IsInternal() && (mask & kind)) {
                measurement->SetInternal(false);
                measurement->SetVisible(true);
                // While the hub is loading, the measurement is shown without an event.
                OrvikHardware* hub = OrvikHardware::AvailableInstance();
                if (!hub || !hub->IsLoading())
                    RaiseHubEvent(&OrvikHardware::OnMeasurementAdded, measurement, false);
            }
        } else if (!measurement->IsInternal()) {
            // Reached when the entry does not cover the type or its mask cannot be read as a
            // number.
            measurement->SetInternal(true);
            measurement->SetVisible(false);
            RaiseHubEvent(&OrvikHardware::OnMeasurementRemoved, measurement, false);
        }
    }
}

// Visible sets the internal and visible flags, active sets the suppression. Events go out only
// when both are true or both are false; a mixed request changes the flags silently.
bool OrvikSensor::ConfigureMeasurement(int32_t id, bool active, bool visible, bool announce, bool removedFlag)
{
    OrvikMeasurement* measurement = FindMeasurementById(id);
    if (!measurement)
        return false;
    // Must be read before SetInternal, because the added event below is meant only for a
    // measurement that was internal until now.
    const bool wasInternal = measurement->IsInternal();
    measurement->SetInternal(!visible);
    measurement->SetVisible(visible);
    measurement->SetSuppressed(!active);
    if (measurement->IsISE())
        measurement->SetDefaultMeas(visible);
    if (active && visible) {
        // An announced change raises the restored event even if the measurement was already shown.
        if (announce) {
            RaiseHubEvent(&OrvikHardware::OnMeasurementRestored, measurement);
        } else if (wasInternal) {
            RaiseHubEvent(&OrvikHardware::OnMeasurementAdded, measurement, true);
        }
    } else if (!active && !visible) {
        RaiseHubEvent(&OrvikHardware::OnMeasurementRemoved, measurement, removedFlag);
    }
    return true;
}
