// The measurement's calibration faces: which calibrations it supports and carrying them out, through
// its macro (two-point points, polynomial records) or commands to its sensor.
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMacroSelect.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/PolynomialCalibrationChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

namespace {

// Sensor ids and measurements with calibrations of their own.
constexpr int ConductivitySensor = 2057;
// A measurement id within its sensor, so it is tested together with the sensor id above.
constexpr int32_t ConductivityMeasurement = 3;
constexpr int TwoPointBlockSensor = 263;
constexpr int ModeTimeSensor = 2087;
// The catalog's group of interfaces that keep calibrations in their sensors.
constexpr int CalibratingInterfaceGroup = 1;
// The YSI probe's calibration bytes and its reset command.
constexpr double YsiZeroStandard = 0.0;
constexpr double YsiFullStandard = 100.0;
// The command bytes are characters, not numbers: '1' is sent as 49. A standard of 100 has two
// commands, the first sent for point 1 and the second for point 2.
constexpr uint8_t YsiZeroByte = '1';
constexpr uint8_t YsiFullFirstByte = '0';
constexpr uint8_t YsiFullSecondByte = '2';
constexpr int YsiResetCommand = 48;
// Record ids 0 to 3 are the sensor's slots; ids from 4 up are user records. The methods below tell
// the two kinds apart by this limit alone.
constexpr int32_t SensorSlotCount = 4;

// Changes of the polynomial calibrations, as the hub's event names them.
enum CalibrationChange : int32_t {
    // The numbers are spelled out because they leave in the event as plain int32 values; changing
    // one changes what handlers receive.
    RecordAdded = 0,
    RecordRemoved = 1,
    RecordRenamed = 2,
    RecordActivated = 3,
    RecordCopiedToSlot = 5
};

bool IsSensorSlot(int32_t id)
{
    return id >= 0 && id < SensorSlotCount;
}

} // namespace

// Null when there is no macro or the macro has no set. The polynomial methods below use this as
// their test for support.
OrvikPolynomialCalSet* OrvikMeasurement::CalibrationSet() const
{
    return mMacro ? mMacro->GetCalibrationSet() : nullptr;
}

// The pointer refers to the record held by the set, so a change through it, as in
// RenameCalibrationRecord, changes the stored record.
OrvikPolynomialCalRecord* OrvikMeasurement::CalibrationRecord(int32_t id) const
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    return set ? set->Find(id) : nullptr;
}

// Also null without a macro, since dynamic_cast of a null pointer yields null.
OrvikMacroSimpleCal* OrvikMeasurement::TwoPointMacro() const
{
    return dynamic_cast<OrvikMacroSimpleCal*>(mMacro.get());
}

// The channel is written just when an interface is returned; on null the caller's value stays as
// it was.
OrvikInterface* OrvikMeasurement::SensorInterface(int& channel) const
{
    OrvikInterface* iface = mSensor ? mSensor->GetOrvikInterface() : nullptr;
    const QVector<OrvikInterfaceChannel*> channels
        = mSensor ? mSensor->GetOrvikChannels() : QVector<OrvikInterfaceChannel*>();
    if (!iface || channels.isEmpty() || !channels.first())
        return nullptr;
    channel = channels.first()->GetChannelNumber();
    return iface;
}

bool OrvikMeasurement::IsOnCalibratingInterface() const
{
    OrvikInterface* iface = mSensor ? mSensor->GetOrvikInterface() : nullptr;
    return iface
        && ZDatasheetCatalog::Instance().IsInterfaceInGroup(iface->GetType(), CalibratingInterfaceGroup);
}

// The cast selects the ICalibration base of this object, which has several bases, so that handlers
// receive the interface pointer the event carries. The meaning of other depends on the change: the
// previously active id for added and activated, the slot for a copy, the same id again for renamed
// and removed.
void OrvikMeasurement::RaiseCalibrationChanged(int32_t change, int32_t id, int32_t other)
{
    RaiseHubEvent(&OrvikHardware::OnPolynomialCalibrationChanged, static_cast<Korvel::ICalibration*>(this),
        change, id, other);
}

// The first match wins, so the order matters: the conductivity measurement and the datasheet's
// flags come before what the macro offers. A macro that selects among inputs has no calibration of
// its own here and answers with the kinds of its selected input, through this same method.
int32_t OrvikMeasurement::GetCalibrationKinds()
{
    if (mSensor && mSensor->GetSensorID() == ConductivitySensor && mID == ConductivityMeasurement)
        return ConductivityKind;
    if (mYsiUserCalibration)
        return YsiKind;
    if (mConstantUserCalibration)
        return ConstantKind;
    if (CalibrationSet())
        return PolynomialKinds;
    if (const OrvikMacroSimpleCal* twoPoint = TwoPointMacro())
        return twoPoint->IsSensorStored() ? FactoryTwoPointKind : TwoPointKind;
    if (Korvel::ICalibration* selected = GetSelectedCalibration())
        return selected->GetCalibrationKinds();
    return 0;
}

// Derived from the macro's two point flags: both give 1, the first alone 2, the second alone 3,
// neither 0. Two-point data stored on the sensor gives 0, whatever the flags are.
int32_t OrvikMeasurement::GetTwoPointMode()
{
    if (mYsiUserCalibration)
        return 3;
    const OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (!twoPoint || twoPoint->IsSensorStored())
        return 0;
    const bool first = twoPoint->GetPointFlagA();
    const bool second = twoPoint->GetPointFlagB();
    return first && second ? 1 : first ? 2 : second ? 3 : 0;
}

bool OrvikMeasurement::GetCalibrationPoint1(double& reading, double& standard)
{
    if (mYsiUserCalibration) {
        // The YSI probe's points are not kept here, so its fixed standards, 0 for this point and
        // 100 for the second, serve as both reading and standard.
        reading = YsiZeroStandard;
        standard = YsiZeroStandard;
        return true;
    }
    const OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (twoPoint)
        twoPoint->GetPoint(1, reading, standard);
    // On false the two outputs are left untouched, so the caller has to test the result before
    // using them.
    return twoPoint != nullptr;
}

bool OrvikMeasurement::GetCalibrationPoint2(double& reading, double& standard)
{
    if (mYsiUserCalibration) {
        reading = YsiFullStandard;
        standard = YsiFullStandard;
        return true;
    }
    const OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (twoPoint)
        twoPoint->GetPoint(2, reading, standard);
    return twoPoint != nullptr;
}

bool OrvikMeasurement::GetFactoryCalibration(std::array<double, 4>& points)
{
    const OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (twoPoint)
        points = twoPoint->GetFactoryPoints();
    return twoPoint != nullptr;
}

// Being able to calibrate here means storing a two-point calibration on the sensor. That takes an
// interface from the calibrating group, except for the one sensor that keeps its points in its own
// calibration block and needs no such interface.
bool OrvikMeasurement::CanCalibrate()
{
    if (mSensor && mSensor->GetSensorID() == TwoPointBlockSensor)
        return TwoPointMacro() != nullptr;
    return IsOnCalibratingInterface() && TwoPointMacro();
}

QString OrvikMeasurement::GetUnitName(bool ofFirstInput)
{
    const QString noUnit = HardwareGlobals::GetText(HardwareGlobals::NoUnitText);
    OrvikMeasurement* asked = this;
    if (ofFirstInput) {
        // The first input may be absent or belong to no measurement; both end in the text for no
        // unit.
        const bool hasInput = mMacro && !mMacro->GetInputs().isEmpty();
        asked = hasInput ? mMacro->GetInputs().first()->GetMeasurement() : nullptr;
    }
    if (!asked || asked->mUnitType == -1)
        return noUnit;
    // The custom unit has no entry to look up by id, so its name comes from the measurement that
    // was asked, which may be the input rather than this one.
    if (asked->mUnitType == CustomUnit)
        return asked->mCustomUnitName;
    return ZHWResourceInfo::Instance().GetUnitName(asked->mUnitType);
}

int32_t OrvikMeasurement::GetActiveRecordId()
{
    const OrvikPolynomialCalSet* set = CalibrationSet();
    return set ? set->GetActiveId() : 0;
}

// Not the plain opposite of UsesRawValues: without a set both return false.
bool OrvikMeasurement::IsCalibrationEnabled()
{
    const OrvikPolynomialCalSet* set = CalibrationSet();
    return set && !set->GetUseRawValues();
}

bool OrvikMeasurement::UsesRawValues()
{
    const OrvikPolynomialCalSet* set = CalibrationSet();
    return set && set->GetUseRawValues();
}

// Lists every slot, filled or empty, so an id from here may have no record. GetRecordName still
// names such a slot, while the other record getters return false for it.
int32_t OrvikMeasurement::GetSensorSlotIds(QVector<int32_t>& ids)
{
    ids.clear();
    if (!CalibrationSet())
        return 0;
    for (int32_t slot = 0; slot < SensorSlotCount; ++slot)
        ids.append(slot);
    return ids.size();
}

int32_t OrvikMeasurement::GetUserRecordIds(QVector<int32_t>& ids)
{
    ids.clear();
    if (const OrvikPolynomialCalSet* set = CalibrationSet()) {
        for (int32_t id : set->GetIds()) {
            // Leaves out the sensor's slots, which share the set with the user records: from ids
            // 0, 2, 4 and 7 just 4 and 7 are returned.
            if (id >= SensorSlotCount)
                ids.append(id);
        }
    }
    return ids.size();
}

bool OrvikMeasurement::GetRecordName(int32_t id, QString& name)
{
    const OrvikPolynomialCalRecord* record = CalibrationRecord(id);
    if (record) {
        name = record->mName;
        return true;
    }
    // A user id without a record has no name, but an empty sensor slot gets one from the input
    // pattern, so that it can still be offered as a target.
    if (id >= SensorSlotCount)
        return false;
    name = HardwareGlobals::GetText(HardwareGlobals::InputNamePattern).arg(id);
    return true;
}

bool OrvikMeasurement::GetRecordCoefficients(int32_t id, QVector<double>& coefficients)
{
    const OrvikPolynomialCalRecord* record = CalibrationRecord(id);
    if (record)
        coefficients = record->mCoefficients;
    return record != nullptr;
}

bool OrvikMeasurement::GetRecordUnits(int32_t id, int32_t& independentUnit, int32_t& dependentUnit)
{
    const OrvikPolynomialCalRecord* record = CalibrationRecord(id);
    if (record) {
        independentUnit = record->mIndUnits;
        dependentUnit = record->mDepUnits;
    }
    return record != nullptr;
}

bool OrvikMeasurement::GetRecordTime(int32_t id, QDateTime& time)
{
    const OrvikPolynomialCalRecord* record = CalibrationRecord(id);
    if (record)
        time = record->mDateTime;
    return record != nullptr;
}

// For a YSI probe the standard chooses the command and the reading is not used. Without an
// interface the call goes on to the two-point macro, as for other measurements.
bool OrvikMeasurement::SetCalibrationPoint1(double reading, double standard)
{
    int channel = 0;
    OrvikInterface* iface = SensorInterface(channel);
    if (mYsiUserCalibration && iface) {
        // The exact comparison is deliberate: 0 and 100 are the standards that have a command, and
        // both are represented exactly in a double. A standard of 99.9 is refused and nothing is
        // sent.
        if (standard != YsiZeroStandard && standard != YsiFullStandard)
            return false;
        const uint8_t command = standard == YsiZeroStandard ? YsiZeroByte : YsiFullFirstByte;
        iface->WriteSensorData(channel, 1, &command);
        return true;
    }
    OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (twoPoint)
        twoPoint->SetPoint(1, reading, standard);
    return twoPoint != nullptr;
}

bool OrvikMeasurement::SetCalibrationPoint2(double reading, double standard)
{
    int channel = 0;
    OrvikInterface* iface = SensorInterface(channel);
    if (mYsiUserCalibration && iface) {
        // The second point takes 100 alone, since 0 is done with a single command through point 1.
        if (standard != YsiFullStandard)
            return false;
        iface->WriteSensorData(channel, 1, &YsiFullSecondByte);
        return true;
    }
    OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (twoPoint)
        twoPoint->SetPoint(2, reading, standard);
    return twoPoint != nullptr;
}

// The way back depends on who holds the calibration: one sensor is reset by a mode command to its
// interface, a YSI probe by its own reset command, and the rest by the factory points kept in the
// macro.
bool OrvikMeasurement::RestoreFactoryCalibration()
{
    if (mSensor && mSensor->GetSensorID() == ModeTimeSensor) {
        if (OrvikInterface* iface = mSensor->GetOrvikInterface())
            iface->SendModeTime(true);
        return true;
    }
    if (mYsiUserCalibration) {
        if (mSensor)
            mSensor->ExecuteODOWriteCmd(YsiResetCommand, nullptr, 0, nullptr);
        return true;
    }
    OrvikMacroSimpleCal* twoPoint = TwoPointMacro();
    if (!twoPoint)
        return false;
    twoPoint->RestoreFactoryPoints();
    // On a calibrating interface the copy on the sensor must go as well, or it would outlast the
    // restored points. The result is then that of the deletion.
    return IsOnCalibratingInterface() ? DeleteSensorCalibration() : true;
}

bool OrvikMeasurement::StoreCalibration()
{
    if (!mSensor)
        return false;
    // A two-point calibration is normally stored by the interface. The sensor with its own block
    // is excluded here although it may have a two-point macro, and goes on to the block write
    // below.
    if (mSensor->GetSensorID() != TwoPointBlockSensor && TwoPointMacro()) {
        int channel = 0;
        OrvikInterface* iface = SensorInterface(channel);
        return IsOnCalibratingInterface() && iface && iface->WriteUserCalibration(channel, 0, nullptr);
    }
    // The sensor has one calibration block, and its measurement with id 1 writes it, whichever
    // measurement was asked to store.
    OrvikMeasurement* first = mSensor->FindMeasurementById(1);
    return first && first->WriteCalibrationToSensor();
}

bool OrvikMeasurement::DeleteSensorCalibration()
{
    // Other interfaces keep nothing in the sensor, so there is nothing to delete and the call
    // counts as done.
    if (!IsOnCalibratingInterface())
        return true;
    int channel = 0;
    OrvikInterface* iface = SensorInterface(channel);
    return iface && iface->DeleteUserCalibration(channel);
}

bool OrvikMeasurement::EnableCalibration()
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    // Switches the raw values off but leaves the records and the active id alone, so
    // DisableCalibration and this method can alternate without losing a choice.
    if (set)
        set->SetUseRawValues(false);
    return set != nullptr;
}

bool OrvikMeasurement::DisableCalibration()
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    if (set)
        set->SetUseRawValues(true);
    return set != nullptr;
}

int32_t OrvikMeasurement::AddCalibrationRecord(const QString& name, const QVector<double>& coefficients,
    int32_t independentUnit, int32_t dependentUnit, const QDateTime& time, bool activate, int32_t id)
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    if (!set)
        return 0;
    OrvikPolynomialCalRecord record;
    record.mName = name;
    record.mDateTime = time;
    record.mIndUnits = independentUnit;
    record.mDepUnits = dependentUnit;
    record.mCoefficients = coefficients;
    // The previous id is read before Add and Activate, because the event reports it and either
    // call may change it.
    const int32_t before = set->GetActiveId();
    const int32_t added = set->Add(record, id);
    if (activate)
        set->Activate(added);
    // Raised after the activation, so a handler that asks for the active record gets the new
    // state. The id reported is the one the set returned, which need not be the one passed in.
    RaiseCalibrationChanged(RecordAdded, added, before);
    return added;
}

bool OrvikMeasurement::ActivateCalibrationRecord(int32_t id)
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    if (!set)
        return false;
    // Read first, since after Activate the old id could no longer be reported.
    const int32_t before = set->GetActiveId();
    const bool activated = set->Activate(id);
    RaiseCalibrationChanged(RecordActivated, id, before);
    return activated;
}

bool OrvikMeasurement::RenameCalibrationRecord(int32_t id, const QString& name)
{
    OrvikPolynomialCalRecord* record = CalibrationRecord(id);
    if (!record)
        return false;
    record->mName = name;
    RaiseCalibrationChanged(RecordRenamed, id, id);
    return true;
}

bool OrvikMeasurement::RemoveCalibrationRecord(int32_t id)
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    // Sensor slots cannot be removed here, because the sensor's block must be rewritten with them;
    // ClearSensorSlot does both.
    if (!set || id < SensorSlotCount)
        return false;
    set->Remove(id);
    RaiseCalibrationChanged(RecordRemoved, id, id);
    return true;
}

bool OrvikMeasurement::CopyRecordToSensorSlot(int32_t id, int32_t slot)
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    int channel = 0;
    // The copy goes from a user record to a slot, never from slot to slot. The interface is
    // checked before the set is changed, so a sensor that is not connected leaves the slot as it
    // was.
    if (!set || IsSensorSlot(id) || !IsSensorSlot(slot) || !SensorInterface(channel))
        return false;
    if (const OrvikPolynomialCalRecord* record = set->Find(id)) {
        // Copied by value first, because the record found lives in the same set that Set is about
        // to change.
        const OrvikPolynomialCalRecord copy = *record;
        set->Set(slot, copy);
    } else if (id == -1) {
        return false;
    } else {
        // An id without a record, other than -1, empties the slot: copying id 9 to slot 2 when 9
        // does not exist clears slot 2.
        set->Remove(slot);
    }
    RaiseCalibrationChanged(RecordCopiedToSlot, id, slot);
    // The set is already changed and the event raised at this point; the result tells whether the
    // write to the sensor succeeded.
    return WriteCalibrationToSensor();
}

bool OrvikMeasurement::ClearSensorSlot(int32_t slot)
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    int channel = 0;
    if (!set || !IsSensorSlot(slot) || !SensorInterface(channel))
        return false;
    set->Remove(slot);
    // A cleared slot is reported as a copy with -1 as its source, so handlers refresh the slot in
    // the same way for both.
    RaiseCalibrationChanged(RecordCopiedToSlot, -1, slot);
    return WriteCalibrationToSensor();
}

bool OrvikMeasurement::HasSelectedInput()
{
    const auto* select = dynamic_cast<OrvikMacroSelect*>(mMacro.get());
    return select && select->GetSelectedMacro();
}

QString OrvikMeasurement::GetSelectedRangeName()
{
    const auto* select = dynamic_cast<OrvikMacroSelect*>(mMacro.get());
    if (!select || !mSensor)
        return QString();
    for (OrvikMeasurement* measurement : mSensor->GetMeasurements(true)) {
        // The ranges belong to another measurement of the same sensor, recognised as a visible one
        // with a constant macro. The search ends at the first of these, even if it has no name for
        // the index.
        if (!measurement->IsVisible() || !dynamic_cast<OrvikMacroConstant*>(measurement->GetMacro()))
            continue;
        QStringList names;
        QVector<double> values;
        bool hasCustom = false;
        measurement->GetRangeValues(names, values, hasCustom);
        // The selected input's index doubles as the index of the range name: with the names Low
        // and High, index 1 gives High and index 2 an empty text.
        const int index = select->GetSelectedIndex();
        return index >= 0 && index < names.size() ? names[index] : QString();
    }
    return QString();
}

Korvel::ICalibration* OrvikMeasurement::GetSelectedCalibration()
{
    const auto* select = dynamic_cast<OrvikMacroSelect*>(mMacro.get());
    OrvikMeasurementMacro* selected = select ? select->GetSelectedMacro() : nullptr;
    OrvikMeasurement* measurement = selected ? selected->GetMeasurement() : nullptr;
    // Converting to the interface keeps null as null, so a missing selection, macro or measurement
    // reaches the caller as null. The measurement returned stays with its owner.
    return measurement;
}
