// ZSensorMeasurement: binding to the hardware measurement, defaults, following the hardware and the
// user-configurable measurement.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <cmath>

namespace {
// Returned by GetDefaultRange when no measurement can be read; success is 0.
constexpr int32_t NoDataConnection = 8;
// A base unit of 0 makes AttachHardwareMeasurement switch the unit display off.
constexpr int32_t NoUnit = 0;
// The type sent to the hardware together with the user's own text in SetCustomGenericTypeString.
constexpr int32_t CustomGenericType = 1000;

// The hardware's output modes 0, 2 and 3 carry over; every other one shows fixed decimals.
int32_t FormatterModeOf(int32_t hardwareMode)
{
    // Mode 2 stays 2, while modes 1 and 4 both become 1, so an unknown mode still yields a usable
    // format.
    return hardwareMode == 0 || hardwareMode == 2 || hardwareMode == 3 ? hardwareMode : 1;
}

// Interfaces whose sensors are told apart by the interface's device id rather than by channel.
bool NamesSensorsByDevice(int32_t interfaceKind)
{
    // The range is inclusive at both ends and contains 1057, which ComputePreferDeviceId then
    // treats separately.
    return interfaceKind == 24 || interfaceKind == 29 || (interfaceKind >= 1024 && interfaceKind <= 1279);
}
} // namespace

// Creates the object unbound. Until AttachHardwareMeasurement succeeds, ReadMeasurement and
// ReadSensor return false and the methods built on them give their fallback answers.
ZSensorMeasurement::ZSensorMeasurement(const QUuid& euid, const QUuid& realSensorMeasurementId)
    : ZDataMeasurementFace<ZData::ISensorMeasurement>(euid)
    , mRealSensorMeasurementId(realSensorMeasurementId)
{
    SetDataGroup(DataGroupRun);
}

// Delegates, so the run data group is set here as well.
ZSensorMeasurement::ZSensorMeasurement(const QUuid& euid)
    : ZSensorMeasurement(euid, QUuid())
{
}

ZSensorMeasurement::ZSensorMeasurement()
    : ZDataMeasurementFace<ZData::ISensorMeasurement>(QUuid())
{
}

ZSensorMeasurement::~ZSensorMeasurement() = default;

// Gives null for a null source or another source type. The type code is compared first, and the
// cast then confirms the class.
ZSensorMeasurement* ZSensorMeasurement::FromSource(ZDataSource* source)
{
    return source && source->GetDataSourceType() == SourceType ? dynamic_cast<ZSensorMeasurement*>(source)
                                                               : nullptr;
}

// On false, out is left untouched. Methods here go through this and ReadSensor instead of using
// the pointer directly, which keeps the test for an unbound object in one place.
bool ZSensorMeasurement::ReadMeasurement(ZData::ISensorHardware::Measurement& out) const
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!mHardwareMeasurement || !hardware)
        return false;
    hardware->ReadMeasurement(*mHardwareMeasurement, out);
    return true;
}

bool ZSensorMeasurement::ReadSensor(ZData::ISensorHardware::Sensor& out) const
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    // Can be false even when bound, because the hardware may have no sensor to report. Callers
    // therefore cannot take a successful ReadMeasurement as proof of a sensor.
    return mHardwareMeasurement && hardware && hardware->ReadSensor(*mHardwareMeasurement, out);
}

// Binding

bool ZSensorMeasurement::AttachHardwareMeasurement(Korvel::IMeasurement* measurement)
{
    // A bound object refuses a second measurement, even the same one. Rebinding needs
    // DetachHardwareMeasurement first, which removes the handlers from the old one.
    if (!measurement || mHardwareMeasurement)
        return false;
    // Looked up before anything is stored, so a failed attach changes nothing and can be tried
    // again.
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!hardware) {
        qWarning() << "ZSensorMeasurement::AttachHardwareMeasurement : no hardware answers;" << GetEUID()
                   << "stays unbound";
        return false;
    }
    const ZDataRepository* repository = ZDataRepository::Instance();
    // Without a repository the value is -1, which skips the catalog lookup below and keeps the
    // hardware's default unit.
    const int32_t unitSystem = repository ? repository->GetUnitSystem() : -1;
    // Must be stored before InitDefaults and ComputePreferDeviceId run: both read through this
    // member and would otherwise act as if nothing were bound.
    mHardwareMeasurement = measurement;
    ZData::ISensorHardware::Measurement facts;
    hardware->ReadMeasurement(*measurement, facts);
    ZData::ISensorHardware::Sensor sensor;
    const bool hasSensor = hardware->ReadSensor(*measurement, sensor);

    if (facts.mBaseUnit == NoUnit)
        SetShowUnits(false);
    int32_t defaultUnit = facts.mDefaultUnit;
    // The lookup is keyed by the sensor's catalog id, so it needs a sensor as well as a unit
    // system. System 0 uses the first table and any other value the US one.
    if (unitSystem != -1 && hasSensor) {
        const int32_t unit = unitSystem == 0
            ? ZUnitGroups::GetMeasurementDefaultUnit(sensor.mCatalogId, facts.mMeasurementId, defaultUnit)
            : ZUnitGroups::GetMeasurementUSDefaultUnit(sensor.mCatalogId, facts.mMeasurementId, defaultUnit);
        // A unit the catalog cannot name leaves the hardware's.
        if (unit >= 0)
            defaultUnit = unit;
    }
    StoreUnits(facts.mBaseUnit, defaultUnit);
    StoreGenericType(facts.mGenericType);
    // Names are filled in only where they are empty, so names set before binding survive. A
    // virtual copy keeps its names even when empty, is always made visible and gets no channel
    // name.
    if (!IsVirtualCopy()) {
        if (GetLongName().isEmpty()) {
            // Tied to the long name: if a long name exists, the measurement name is left alone
            // too.
            SetMeasurementName(facts.mName);
            StoreLongName(facts.mName);
        }
        if (GetShortName().isEmpty())
            StoreShortName(facts.mShortName);
        if (GetSymbolName().isEmpty())
            StoreSymbolName(facts.mSymbol);
        StoreVisible(facts.mVisible);
        mChannelIdName = facts.mChannelName;
    } else {
        StoreVisible(true);
        mChannelIdName.clear();
    }
    SetDefaultMinimumDisplayValue(facts.mTypicalMin);
    SetDefaultMaximumDisplayValue(facts.mTypicalMax);
    ZDataSource::SetUsePreferredColor(facts.mHasPreferredColor);
    ZDataSource::SetPreferredColor(facts.mPreferredColor);
    // Comes after the binding is stored, so it takes the hardware branch and sets accuracy and
    // number format from the same measurement.
    InitDefaults();
    // A handler given twice is kept once.
    hardware->GetPreferredColorEvent(*measurement)
        .AddHandler(ZTwoArgDelegate(this, &ZSensorMeasurement::OnHardwarePreferredColorChanged));
    hardware->GetDigitsCountEvent(*measurement)
        .AddHandler(ZTwoArgDelegate(this, &ZSensorMeasurement::OnHardwareDigitsCountChanged));
    mPreferDeviceId = ComputePreferDeviceId();
    return true;
}

// Kind 24 gives true on any port. Kind 1057 gives false on port 1 and true from port 2 upward. A
// kind outside the list, a missing interface or an unreadable sensor gives false.
bool ZSensorMeasurement::ComputePreferDeviceId() const
{
    ZData::ISensorHardware::Sensor sensor;
    if (!ReadSensor(sensor) || !sensor.mHasInterface || !NamesSensorsByDevice(sensor.mInterfaceKind))
        return false;
    // On this interface the first port pair carries the channel names.
    if (sensor.mInterfaceKind == 1057)
        return sensor.mPortNumber > 1;
    return true;
}

// Does nothing when already unbound. If no hardware answers, the handlers cannot be reached, but
// the pointer is still cleared.
void ZSensorMeasurement::DetachHardwareMeasurement()
{
    if (!mHardwareMeasurement)
        return;
    if (ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current()) {
        // Object and method must be the same pair that was added in AttachHardwareMeasurement; a
        // handler added there needs its counterpart here.
        hardware->GetPreferredColorEvent(*mHardwareMeasurement)
            .RemoveHandler(ZTwoArgDelegate(this, &ZSensorMeasurement::OnHardwarePreferredColorChanged));
        hardware->GetDigitsCountEvent(*mHardwareMeasurement)
            .RemoveHandler(ZTwoArgDelegate(this, &ZSensorMeasurement::OnHardwareDigitsCountChanged));
    }
    // Cleared last, because the events above are looked up through it. Afterwards a new
    // measurement can be attached.
    mHardwareMeasurement = nullptr;
}

// Raises an event on each call and does not compare with the previous state, so the caller decides
// when there is something to report. An unbound object or unreadable sensor counts as
// disconnected.
void ZSensorMeasurement::NotifyConnectionState()
{
    ZData::ISensorHardware::Sensor sensor;
    const bool connected = ReadSensor(sensor) && sensor.mConnected;
    auto& event = connected ? SensorConnected : SensorDisconnected;
    if (event.HandlerCount() > 0) {
        ZData::ZSensorMeasurementEventArgs args(this);
        event.Raise(*this, args);
    }
}

// The four setters at the end rely on this test: true means that both a binding and the hardware
// were there, which is why they go on to dereference both without checking again.
bool ZSensorMeasurement::IsUserConfigurableMeasurement() const
{
    ZData::ISensorHardware::Measurement facts;
    ZData::ISensorHardware::Sensor sensor;
    return ReadSensor(sensor) && sensor.mCatalogId == UserConfigurableSensorId && ReadMeasurement(facts)
        && facts.mMeasurementId == UserConfigurableMeasurementId;
}

// Sensor face

Korvel::ISensor* ZSensorMeasurement::GetSensor()
{
    ZData::ISensorHardware::Sensor sensor;
    return ReadSensor(sensor) ? sensor.mSensor : nullptr;
}

bool ZSensorMeasurement::IsAvailableForCollection()
{
    ZData::ISensorHardware::Sensor sensor;
    ZData::ISensorHardware::Measurement facts;
    // Every condition must hold; the sensor is read first, and a failure there skips reading the
    // measurement.
    return ReadSensor(sensor) && sensor.mConnected && sensor.mSwitchedOn && ReadMeasurement(facts)
        && facts.mActive && facts.mNotSuppressed;
}

bool ZSensorMeasurement::IsISEMeasurement()
{
    ZData::ISensorHardware::Measurement facts;
    return ReadMeasurement(facts) && facts.mIsISE;
}

bool ZSensorMeasurement::QuerySavedNames(bool& isUserTimer) const
{
    // Cleared first, so the caller gets a defined value when the sensor cannot be read. The flag
    // and the return value answer separate questions: it can be true while the method returns
    // false.
    isUserTimer = false;
    ZData::ISensorHardware::Sensor sensor;
    if (!ReadSensor(sensor))
        return false;
    isUserTimer = sensor.mCatalogId == UserTimerSensorId;
    return sensor.mPhotogateTimer;
}

double ZSensorMeasurement::GetResolution() const
{
    ZData::ISensorHardware::Measurement facts;
    // The small fallback keeps the resolution above zero while nothing is bound.
    return ReadMeasurement(facts) ? facts.mTolerance : 1e-8;
}

int32_t ZSensorMeasurement::GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum)
{
    ZData::ISensorHardware::Measurement facts;
    // On this path minimum and maximum keep whatever the caller had in them, so the result code
    // has to be checked before they are used.
    if (!ReadMeasurement(facts))
        return NoDataConnection;
    minimum = ZDataValue::MakeSet(facts.mMinimum);
    maximum = ZDataValue::MakeSet(facts.mMaximum);
    return 0;
}

// Defaults and following the hardware

void ZSensorMeasurement::InitDefaults()
{
    ZData::ISensorHardware::Measurement facts;
    if (!ReadMeasurement(facts)) {
        ZDataMeasurement::InitDefaults();
        return;
    }
    // Goes straight to ZDataSource and skips the version in ZDataMeasurement, which serves only
    // the unbound case above; the hardware's facts are filled in afterwards.
    ZDataSource::InitDefaults();
    StoreDefaultAccuracy(facts.mAccuracy);
    SetDefaultMinimumDisplayValue(facts.mTypicalMin);
    SetDefaultMaximumDisplayValue(facts.mTypicalMax);
    ZNumberFormatter format = GetNumberFormatter();
    format.SetOutputFormatMode(FormatterModeOf(facts.mOutputFormatMode));
    // The precision is a floating-point number and is rounded to the nearest whole digit count:
    // 2.4 gives 2 and 2.5 gives 3. A plain cast would cut 2.9 down to 2.
    format.SetDigits(static_cast<int>(std::lround(facts.mPrecision)));
    // The base setter is called on purpose by name: this class's own would mark the format as
    // changed by the user and fire the change event.
    ZDataMeasurement::SetNumberFormatter(format);
}

void ZSensorMeasurement::StoreDigits(int32_t digits)
{
    // Works on a copy of the current format so that the output mode and other settings survive.
    // Like InitDefaults, it stores through the base setter and leaves the user flags alone.
    ZNumberFormatter format = GetNumberFormatter();
    format.SetDigits(digits);
    ZDataMeasurement::SetNumberFormatter(format);
}

void ZSensorMeasurement::OnHardwareDigitsCountChanged(
    Korvel::IMeasurement&, Korvel::MeasurementNumFmtDigitsCountChangedEventArgs& args)
{
    // Once the user has chosen either a mode or a digit count, the hardware no longer alters the
    // digits.
    if (!mUserChangedOutputFormatMode && !mUserChangedDigitsCount)
        StoreDigits(args.mDigitsCount);
}

void ZSensorMeasurement::OnHardwarePreferredColorChanged(
    Korvel::IMeasurement& sender, Korvel::MeasurementPreferredColorChangedEventArgs& args)
{
    // Ignores notices from a measurement other than the bound one, and keeps a colour already in
    // use. The hardware's colour is thus taken only while none is preferred.
    if (&sender != mHardwareMeasurement || GetUsePreferredColor())
        return;
    SetUsePreferredColor(args.mNewHasColor);
    SetPreferredColor(args.mNewColor);
}

void ZSensorMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    // A copy, so the old format is still there for the event arguments after the new one is
    // stored.
    const ZNumberFormatter current = GetNumberFormatter();
    // If mode and digits change together, only the mode flag is set. That is enough, since
    // OnHardwareDigitsCountChanged stops on either flag.
    if (format.GetOutputFormatMode() != current.GetOutputFormatMode())
        mUserChangedOutputFormatMode = true;
    else if (format.GetDigits() != current.GetDigits())
        mUserChangedDigitsCount = true;
    if (!format.DiffersFrom(current))
        return;
    ZData::ZNumberFormatterChangedEventArgs args(current, format);
    // Stored before the event fires, so a handler that asks for the formatter gets the new one.
    ZDataMeasurement::SetNumberFormatter(format);
    FireNumberFormatterChanged(args);
}

// The user-configurable measurement

void ZSensorMeasurement::SetCustomGenericTypeString(const QString& text)
{
    if (!IsUserConfigurableMeasurement())
        return;
    ZDataSource::SetCustomGenericTypeString(text);
    // Keeps the hardware in step with the text just stored here.
    ZData::ISensorHardware::Current()->SetMeasType(*mHardwareMeasurement, CustomGenericType, text);
}

void ZSensorMeasurement::SetCustomUnitString(const QString& text, int32_t value)
{
    if (!IsUserConfigurableMeasurement())
        return;
    ZDataSource::SetCustomUnitString(text, value);
    ZData::ISensorHardware::Current()->SetCustomUnit(*mHardwareMeasurement, text);
}

void ZSensorMeasurement::SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value)
{
    // For any other measurement the call ends here without a change or an error, since type and
    // unit are then the hardware's own.
    if (!IsUserConfigurableMeasurement())
        return;
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    hardware->SetMeasType(*mHardwareMeasurement, type, QString());
    hardware->SetUnit(*mHardwareMeasurement, unit);
    ZDataSource::SetGenericTypeAndUnit(type, unit, alsoDefault, value);
}

void ZSensorMeasurement::SetGenericType(int32_t type, const QString& unitText, int32_t value)
{
    if (!IsUserConfigurableMeasurement())
        return;
    // Stores the type and unit text here, then sends both to the hardware. The unit travels as
    // text through SetCustomUnit, whereas SetGenericTypeAndUnit sends a unit number through
    // SetUnit.
    ZDataSource::SetGenericType(type, unitText, value);
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    hardware->SetMeasType(*mHardwareMeasurement, type, QString());
    hardware->SetCustomUnit(*mHardwareMeasurement, unitText);
}
