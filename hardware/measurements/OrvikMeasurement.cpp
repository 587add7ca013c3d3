/*
 * Describes one quantity of a sensor and passes its samples on to listeners. Values come from the
 * owned macro or, outside sampling, from the interface reached through mSensor; both pointers may
 * be null, and methods then give a neutral answer. Samples enter through NewData, which checks the
 * warning limits, applies the suppression flags and raises NewDataEvent. A constant with a
 * calibration id is read back from the macro of another measurement of the same sensor. Changes of
 * name, colour and digits are stored first and announced afterwards.
 */
#include "hardware/measurements/OrvikMeasurement.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/platform/IModifierSource.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/macros/OrvikLinearConversion.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QDomElement>

#include <cmath>

namespace {

namespace Names = HardwareDatasheetNames;

// One flag for all measurements, next to each object's own mSuppressed; NewData holds the samples
// back when either is set.
bool gDataSuppressed = false;

// Generic measurement id of an independent variable that is not time.
constexpr int32_t NonTimeIndependentType = 91;
constexpr int32_t TimeIndependentKind = 1;
constexpr int32_t OtherIndependentKind = 6;
constexpr int32_t Sensor23008 = 23008;

} // namespace

OrvikMeasurement::OrvikMeasurement()
    : mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
}

// The trigger state of the macro's buffer and that of the live hub are looked up separately, and
// both drop their pointer. The macro still exists here, as members are destroyed after this body.
OrvikMeasurement::~OrvikMeasurement()
{
    // The trigger state keeps a plain pointer to its measurement for the next start of sampling.
    if (OrvikTriggerState* trigger = TriggerState())
        trigger->ForgetMeasurement(this);
    if (OrvikTriggerState* hubTrigger = LiveTriggerState())
        hubTrigger->ForgetMeasurement(this);
}

OrvikTriggerState* OrvikMeasurement::TriggerState() const
{
    return mMacro ? mMacro->GetSampleBuffer().GetTriggerState() : nullptr;
}

QString OrvikMeasurement::GetChannelName()
{
    // A sensor names its channels once it sits on them; until then there is no channel text.
    return QString();
}

QString OrvikMeasurement::GetDisplayName()
{
    return mCustomName.isEmpty() ? mName : mCustomName;
}

bool OrvikMeasurement::HasChannelQualifier()
{
    return false;
}

QString OrvikMeasurement::GetMeasTypeName()
{
    if (mMeasType == CustomMeasType)
        return mCustomTypeName;
    return ZHWResourceInfo::Instance().GetGenericMeasurementName(mMeasType);
}

// The name is used for the custom type only. For other types it is ignored, and an earlier custom
// name stays stored but is not shown.
void OrvikMeasurement::SetMeasType(int32_t type, const QString& name)
{
    mMeasType = type;
    if (type == CustomMeasType)
        mCustomTypeName = name;
}

// Also replaces the default unit, so the unit that was the default before is not kept.
void OrvikMeasurement::SetUnit(int32_t unit)
{
    mUnitType = unit;
    mDefaultUnit = unit;
}

void OrvikMeasurement::SetCustomUnit(const QString& name)
{
    SetUnit(CustomUnit);
    mCustomUnitName = name;
}

void OrvikMeasurement::SetName(const QString& name)
{
    if (name == mName)
        return;
    mName = name;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // The event's arguments are built only if somebody listens. The event also comes when a custom
    // name hides the new name in GetDisplayName.
    if (hub && hub->OnMeasurementNameChanged.HandlerCount() > 0) {
        Korvel::MeasurementEventArgs arguments(this);
        hub->OnMeasurementNameChanged.Raise(*hub, arguments);
    }
}

Korvel::ISensor* OrvikMeasurement::GetSensor()
{
    return mSensor;
}

bool OrvikMeasurement::SupportsHardwareTrigger(bool* mustUse)
{
    // Preset, so that a caller who passes the pointer gets a defined answer even when the sensor
    // or its interface is missing.
    if (mustUse != nullptr)
        *mustUse = false;
    OrvikInterface* iface = mSensor != nullptr ? mSensor->GetOrvikInterface() : nullptr;
    return iface != nullptr && iface->SupportsHardwareTrigger(this, mustUse);
}

bool OrvikMeasurement::GetUnitList(QVector<int32_t>& units)
{
    units = mUnits;
    return true;
}

int32_t OrvikMeasurement::GetIndependentKind()
{
    return mIndMeasType == NonTimeIndependentType ? OtherIndependentKind : TimeIndependentKind;
}

bool OrvikMeasurement::MacroIsPeriodic()
{
    return mMacro && mMacro->IsPeriodic();
}

double OrvikMeasurement::GetDefaultSamplePeriod()
{
    if (!mMacro || !mSensor)
        return 0.0;
    // For measurement 0 of this sensor the period is the value of the first visible constant: a
    // constant of 0.5 gives 0.5. A measurement without a macro fails the cast and is passed over.
    // If no constant is found, the general rule below applies.
    if (mSensor->GetSensorID() == Sensor23008 && mID == 0) {
        for (OrvikMeasurement* measurement : mSensor->GetMeasurements(true)) {
            if (!measurement->IsHidden() && dynamic_cast<OrvikMacroConstant*>(measurement->GetMacro()))
                return measurement->GetConstantValue();
        }
    }
    return mMacro->IsPeriodic() ? mSensor->GetDefaultSamplePeriod() : 0.0;
}

bool OrvikMeasurement::MacroIsOnSampleClock()
{
    // A start offset of the sensor or an averaging window takes the measurement off the sample
    // clock whatever the macro says. With neither and no macro, the answer is true.
    if ((mSensor && mSensor->GetStartTimeOffset() != 0.0) || (mMacro && mMacro->GetAveragingWindow() > 0))
        return false;
    return !mMacro || mMacro->IsOnSampleClock();
}

double OrvikMeasurement::GetDefaultPeriodHundredth()
{
    return mSensor ? mSensor->GetDefaultSamplePeriod() / 100.0 : 0.0;
}

void OrvikMeasurement::SetConstantValue(double value)
{
    if (!mSensor || !mMacro)
        return;
    double v = value;
    // Limits count only when the maximum is above the minimum, so equal limits mean none. With 1
    // and 10, a value of 12 becomes 10 and 0.5 becomes 1.
    if (mMaximum > mMinimum)
        v = value < mMinimum ? mMinimum : std::min(value, mMaximum);
    mMacro->SetValue(v);
    if (mCalibrationID != 0 && v != 0.0) {
        OrvikMeasurement* calibrated = mSensor->FindMeasurementById(mCalibrationID);
        if (!calibrated || !calibrated->GetMacro())
            return;
        // Parameter 2 holds the quotient from which GetConstantValue reads the constant back: with
        // parameter 3 at 20 and v at 4 it becomes 5, and 20 / 5 gives 4 again. A v of 0 is kept
        // out by the condition above, as it would divide by zero.
        calibrated->GetMacro()->SetParam(2, calibrated->GetMacro()->GetParam(3) / v);
    }
    // FindRangeIndex reads the constant through GetConstantValue, so this must follow the lines
    // that store it.
    if (mSensor->GetOrvikInterface() && mIsRange)
        mSensor->GetOrvikInterface()->SetRange(0, FindRangeIndex());
    mSensor->NotifyConstantChanged(this);
}

double OrvikMeasurement::GetConstantValue()
{
    if (!mSensor || !mMacro)
        return 0.0;
    if (mCalibrationID != 0) {
        OrvikMeasurement* calibrated = mSensor->FindMeasurementById(mCalibrationID);
        OrvikMeasurementMacro* macro = calibrated ? calibrated->GetMacro() : nullptr;
        // A zero here would be the divisor below; the constant then counts as 0.0.
        if (!macro || macro->GetParam(2) == 0.0)
            return 0.0;
        return macro->GetParam(3) / macro->GetParam(2);
    }
    return mMacro->GetValue();
}

// Reads the catalog's value, not the one set by the user. When the catalog has no constant element
// with this id, the macro's present value is returned instead.
double OrvikMeasurement::GetDatasheetConstantValue()
{
    QDomElement sensor;
    if (mSensor && ZDatasheetCatalog::Instance().GetSensorElement(mSensor->GetSensorID(), sensor)) {
        const QDomElement element = FindMeasurementElementById(sensor, mID);
        if (!element.isNull() && DatasheetText(element, Names::Type) == Names::ConstantType)
            return DatasheetDouble(element, Names::Value);
    }
    return mMacro ? mMacro->GetValue() : 0.0;
}

void OrvikMeasurement::ResetConstantToDatasheet()
{
    QDomElement sensor;
    if (!mSensor || !mMacro
        || !ZDatasheetCatalog::Instance().GetSensorElement(mSensor->GetSensorID(), sensor))
        return;
    // A sensor without an element of this id leaves the constant as it is.
    const QDomElement element = FindMeasurementElementById(sensor, mID);
    if (!element.isNull())
        mMacro->ReloadConstant(element);
}

// The three outputs are filled in either case; false only says that there are no range values.
bool OrvikMeasurement::GetRangeValues(QStringList& names, QVector<double>& values, bool& hasCustom)
{
    names = mRangeNames;
    values = mRangeValues;
    hasCustom = mHasCustom;
    return !mRangeValues.isEmpty();
}

bool OrvikMeasurement::CanEditSpacing()
{
    // Only a photogate adapter on the sensor's first channel fixes the spacing; a sensor placed on no
    // channel has none.
    return true;
}

bool OrvikMeasurement::SetAveragingCount(int32_t count)
{
    return mMacro && mMacro->SetAveragingCount(count);
}

double OrvikMeasurement::GetZeroOffset()
{
    return mOffsetZero && mMacro ? mMacro->GetZeroOffset() : 0.0;
}

bool OrvikMeasurement::SetZeroOffset(double offset)
{
    if (mOffsetZero && mMacro && mMacro->GetLinearConversion())
        mMacro->SetZeroOffset(offset);
    return false;
}

int32_t OrvikMeasurement::GetInputClass()
{
    return mMacro ? mMacro->GetInputClass() : -1;
}

double OrvikMeasurement::GetCurrentValue()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // While sampling runs, the macro's value is returned and no single sample is requested;
    // otherwise the interface reads one for this call.
    if (hub && hub->IsSampling())
        return mMacro ? mMacro->GetValue() : 0.0;
    if (!mSensor || !mSensor->GetOrvikInterface())
        return 0.0;
    return mSensor->GetOrvikInterface()->ReadSingleSample(this);
}

Korvel::IMeasurement* OrvikMeasurement::GetFirstInputMeasurement()
{
    if (!mMacro || mMacro->GetInputs().isEmpty())
        return nullptr;
    return mMacro->GetInputs().first()->GetMeasurement();
}

bool OrvikMeasurement::CheckFastRate(bool& fastest)
{
    // Only the wireless sensor interface calls a period fast; no interface here answers it.
    fastest = false;
    return false;
}

bool OrvikMeasurement::SetRangeValueName(int index, const QString& name)
{
    if (index < 0 || index >= mRangeNames.size())
        return false;
    mRangeNames[index] = name;
    return true;
}

void OrvikMeasurement::NewData(const double* pairs, int32_t count)
{
    // Checked before the suppression flags, so inactive or suppressed measurements report a value
    // out of limits too. A value equal to a limit passes, and a batch raises at most one error.
    if (mHasWarningLimits && mSensor) {
        for (int32_t i = 0; i < count; ++i) {
            // The buffer must hold 2 * count doubles, with the value second in each pair: for a
            // count of 2 the values stand at indexes 1 and 3.
            const double value = pairs[2 * i + 1];
            if (value > mWarningLimitMax || value < mWarningLimitMin) {
                mSensor->RaiseInterfaceError();
                break;
            }
        }
    }
    if (mInternal || !mActive || gDataSuppressed || mSuppressed)
        return;
    // An empty batch does not mark data as received, but it still goes to the listeners below.
    if (count > 0)
        mHasData = true;
    if (NewDataEvent.HandlerCount() > 0) {
        Korvel::ZNewDataEventArgs arguments(pairs, count, this);
        NewDataEvent.Raise(*this, arguments);
    }
}

void OrvikMeasurement::SetHasPreferredColor(bool has)
{
    const bool oldHas = mHasPreferredColor;
    mHasPreferredColor = has;
    RaisePreferredColor(oldHas, has, mPreferredColor, mPreferredColor);
}

void OrvikMeasurement::SetPreferredColor(int32_t colour)
{
    const int32_t oldColour = mPreferredColor;
    mPreferredColor = colour;
    RaisePreferredColor(mHasPreferredColor, mHasPreferredColor, oldColour, colour);
}

// Changes both parts with a single event, where the two separate setters would raise two. None of
// the three compares old and new, so setting the same colour again is announced as well.
void OrvikMeasurement::SetPreferredColor(bool has, int32_t colour)
{
    const bool oldHas = mHasPreferredColor;
    const int32_t oldColour = mPreferredColor;
    mHasPreferredColor = has;
    mPreferredColor = colour;
    RaisePreferredColor(oldHas, has, oldColour, colour);
}

void OrvikMeasurement::RaisePreferredColor(bool oldHas, bool newHas, int32_t oldColour, int32_t newColour)
{
    if (PreferredColorChangedEvent.HandlerCount() == 0)
        return;
    Korvel::MeasurementPreferredColorChangedEventArgs arguments(this, oldHas, newHas, oldColour, newColour);
    PreferredColorChangedEvent.Raise(*this, arguments);
}

void OrvikMeasurement::UpdateDigitsForRange(OrvikMeasurement* rangeMeasurement, int index)
{
    // A negative id means that no measurement sets the range. The index is that of the chosen
    // range: with digit counts 3, 2, 1, index 1 gives a precision of 2.
    if (mRangeSettingMeasurementId < 0 || !rangeMeasurement
        || rangeMeasurement->GetID() != mRangeSettingMeasurementId || index < 0
        || index >= mDigitCounts.size())
        return;
    mPrecision = mDigitCounts[index];
    if (NumFmtDigitsCountChangedEvent.HandlerCount() > 0) {
        Korvel::MeasurementNumFmtDigitsCountChangedEventArgs arguments(this, mOutputFormatMode, mPrecision);
        NumFmtDigitsCountChangedEvent.Raise(*this, arguments);
    }
}

int OrvikMeasurement::FindRangeIndex()
{
    if (!mIsRange)
        return -1;
    // Compares doubles exactly: with ranges 1, 5, 10 a constant of 5 gives 1, while 4.999 gives
    // -1, the same answer as for a measurement that is no range.
    return mRangeValues.indexOf(GetConstantValue());
}

void OrvikMeasurement::SetMacroEnabled(bool enabled)
{
    if (mMacro)
        mMacro->SetEnabled(enabled);
}

bool OrvikMeasurement::ResetReceivedData()
{
    // Resetting one measurement sets the flag shared by all. Without a hub the flag keeps its
    // value.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        gDataSuppressed = hub->GetSamplingStopFlag();
    mHasData = false;
    return true;
}

void OrvikMeasurement::SetMacro(std::unique_ptr<OrvikMeasurementMacro> macro)
{
    // Destroys the previous macro, so pointers got earlier from GetMacro end here. Null is allowed
    // and leaves the measurement without a macro.
    mMacro = std::move(macro);
    if (mMacro)
        mMacro->SetMeasurement(this);
}

bool OrvikMeasurement::IsDataSuppressed()
{
    return gDataSuppressed;
}

// Holds until the next ResetReceivedData of a measurement, which takes the flag from the hub again
// if there is one.
void OrvikMeasurement::SetDataSuppressed(bool suppressed)
{
    gDataSuppressed = suppressed;
}
