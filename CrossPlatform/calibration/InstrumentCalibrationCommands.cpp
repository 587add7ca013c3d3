// The undo commands of an instrument's stored polynomial calibrations. Each finds its calibration
// afresh at every step and does nothing once the measurement is gone.
#include "CrossPlatform/calibration/CalibrateInstrumentCommand.h"
#include "CrossPlatform/calibration/ChooseInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/DeleteInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/IgnoreInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/ImportInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/RenameInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/StoreInstrumentCalibrationCommand.h"
#include "hardware/measurements/ICalibration.h"

#include <QDebug>

// The index may name a kept calibration or one of the sensor's slots; the commands below use it
// for both. A null calibration gives a default record.
StoredCalibrationRecord StoredCalibrationRecord::Read(Korvel::ICalibration* calibration, int32_t index)
{
    StoredCalibrationRecord record;
    if (!calibration)
        return record;
    calibration->GetRecordName(index, record.mName);
    // Whether coefficients could be read decides if the place counts as holding a calibration; the
    // name alone doesn't, as an empty slot can still have a default one.
    record.mHeld = calibration->GetRecordCoefficients(index, record.mCoefficients);
    calibration->GetRecordUnits(index, record.mIndependentUnits, record.mDependentUnits);
    calibration->GetRecordTime(index, record.mDateTime);
    return record;
}

// Returns the index the record really got, which can differ from the wished one, so callers that
// need the record later must keep the result.
int32_t StoredCalibrationRecord::AddTo(Korvel::ICalibration& calibration, bool activate, int32_t wished) const
{
    return calibration.AddCalibrationRecord(
        mName, mCoefficients, mIndependentUnits, mDependentUnits, mDateTime, activate, wished);
}

namespace {

// Raw values give way to a calibration that is chosen.
void LeaveRawValues(Korvel::ICalibration& calibration)
{
    if (calibration.UsesRawValues())
        calibration.EnableCalibration();
}

} // namespace

// Pressing redo later adds this same record, so the time is taken once, here, and a repeated
// calibration keeps its original date.
CalibrateInstrumentCommand::CalibrateInstrumentCommand(Korvel::ICalibration* calibration, const QString& name,
    const QVector<double>& coefficients, int32_t independentUnits, int32_t dependentUnits,
    const QString& text)
    : CalibrateBaseCommand(calibration, text)
{
    mRecord.mName = name;
    mRecord.mCoefficients = coefficients;
    mRecord.mIndependentUnits = independentUnits;
    mRecord.mDependentUnits = dependentUnits;
    mRecord.mDateTime = QDateTime::currentDateTime();
    // The record is filled by hand and not by Read, so the flag is set explicitly.
    mRecord.mHeld = true;
    if (calibration) {
        // The former state has to be read before the first redo, which activates the new record
        // and leaves raw values.
        mPreviousActive = calibration->GetActiveRecordId();
        mPreviousRaw = calibration->UsesRawValues();
    }
}

CalibrateInstrumentCommand::~CalibrateInstrumentCommand() = default;

void CalibrateInstrumentCommand::redo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    // The index from the last run is passed as the wish and then overwritten by the one received,
    // so undo removes the record that was really added.
    mAddedIndex = mRecord.AddTo(*calibration, true, mAddedIndex);
    LeaveRawValues(*calibration);
}

void CalibrateInstrumentCommand::undo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    // The former calibration becomes active before the added one is removed, so the record being
    // deleted is no longer the one in use.
    calibration->ActivateCalibrationRecord(mPreviousActive);
    if (!calibration->RemoveCalibrationRecord(mAddedIndex))
        qWarning() << "CalibrateInstrumentCommand : calibration" << mAddedIndex << "could not be deleted";
    if (mPreviousRaw)
        calibration->DisableCalibration();
}

ChooseInstrumentCalibrationCommand::ChooseInstrumentCalibrationCommand(
    Korvel::ICalibration* calibration, int32_t index, const QString& text)
    : CalibrateBaseCommand(calibration, text)
    , mChosen(index)
{
    if (calibration) {
        mPreviousActive = calibration->GetActiveRecordId();
        mPreviousRaw = calibration->UsesRawValues();
    }
}

ChooseInstrumentCalibrationCommand::~ChooseInstrumentCalibrationCommand() = default;

// With record 2 active behind raw values and 5 chosen, redo activates 5 and ends the raw values;
// undo activates 2 and turns the raw values on again.
void ChooseInstrumentCalibrationCommand::redo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    calibration->ActivateCalibrationRecord(mChosen);
    LeaveRawValues(*calibration);
}

void ChooseInstrumentCalibrationCommand::undo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    calibration->ActivateCalibrationRecord(mPreviousActive);
    if (mPreviousRaw)
        calibration->DisableCalibration();
}

// The whole record is copied now, because after redo nothing is left in the calibration to read it
// from.
DeleteInstrumentCalibrationCommand::DeleteInstrumentCalibrationCommand(
    Korvel::ICalibration* calibration, int32_t index, const QString& text)
    : CalibrateBaseCommand(calibration, text)
    , mIndex(index)
    , mRecord(StoredCalibrationRecord::Read(calibration, index))
{
}

DeleteInstrumentCalibrationCommand::~DeleteInstrumentCalibrationCommand() = default;

void DeleteInstrumentCalibrationCommand::redo()
{
    if (Korvel::ICalibration* calibration = FindCalibration())
        calibration->RemoveCalibrationRecord(mIndex);
}

void DeleteInstrumentCalibrationCommand::undo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    // Added back without being activated, so undoing a deletion doesn't change which calibration
    // is in use.
    const int32_t index = mRecord.AddTo(*calibration, false, mIndex);
    // If record 5 comes back as 7, the next redo must delete 7. A negative result means it wasn't
    // added, and the old index stays.
    if (index >= 0)
        mIndex = index;
}

RenameInstrumentCalibrationCommand::RenameInstrumentCalibrationCommand(
    Korvel::ICalibration* calibration, int32_t index, const QString& name, const QString& text)
    : CalibrateBaseCommand(calibration, text)
    , mIndex(index)
    , mNewName(name)
{
    // The old name can only be read before redo overwrites it.
    if (calibration)
        calibration->GetRecordName(index, mOldName);
}

RenameInstrumentCalibrationCommand::~RenameInstrumentCalibrationCommand() = default;

void RenameInstrumentCalibrationCommand::redo()
{
    if (Korvel::ICalibration* calibration = FindCalibration())
        calibration->RenameCalibrationRecord(mIndex, mNewName);
}

void RenameInstrumentCalibrationCommand::undo()
{
    if (Korvel::ICalibration* calibration = FindCalibration())
        calibration->RenameCalibrationRecord(mIndex, mOldName);
}

// What the slot holds is read before redo copies over it, and may be nothing; undo tells the two
// cases apart by the record's held flag.
StoreInstrumentCalibrationCommand::StoreInstrumentCalibrationCommand(
    Korvel::ICalibration* calibration, int32_t source, int32_t slot, const QString& text)
    : CalibrateBaseCommand(calibration, text)
    , mSource(source)
    , mSlot(slot)
    , mFormer(StoredCalibrationRecord::Read(calibration, slot))
{
}

StoreInstrumentCalibrationCommand::~StoreInstrumentCalibrationCommand() = default;

void StoreInstrumentCalibrationCommand::redo()
{
    if (Korvel::ICalibration* calibration = FindCalibration())
        calibration->CopyRecordToSensorSlot(mSource, mSlot);
}

void StoreInstrumentCalibrationCommand::undo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    if (!mFormer.mHeld) {
        // Copying the default name back would leave an empty polynomial in the slot.
        calibration->ClearSensorSlot(mSlot);
        // Nothing was in the slot, so there is no former record to put back.
        return;
    }
    // The slot is filled by copying from a record, so the former contents are added as a temporary
    // one, copied to the slot and removed again. It isn't activated, and -1 asks for no particular
    // index, as it exists only within this call.
    const int32_t parked = mFormer.AddTo(*calibration, false, -1);
    calibration->CopyRecordToSensorSlot(parked, mSlot);
    calibration->RemoveCalibrationRecord(parked);
}

// The slot is read once, here. A later redo adds this copy, even if the slot has been overwritten
// since.
ImportInstrumentCalibrationCommand::ImportInstrumentCalibrationCommand(
    Korvel::ICalibration* calibration, int32_t slot, const QString& text)
    : CalibrateBaseCommand(calibration, text)
    , mRecord(StoredCalibrationRecord::Read(calibration, slot))
{
    if (calibration) {
        mPreviousActive = calibration->GetActiveRecordId();
        mPreviousRaw = calibration->UsesRawValues();
    }
}

ImportInstrumentCalibrationCommand::~ImportInstrumentCalibrationCommand() = default;

void ImportInstrumentCalibrationCommand::redo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    // The first redo passes -1, the member's initial value; later ones pass the index received
    // before, which undo leaves in place.
    mImported = mRecord.AddTo(*calibration, true, mImported);
    LeaveRawValues(*calibration);
}

void ImportInstrumentCalibrationCommand::undo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    calibration->RemoveCalibrationRecord(mImported);
    calibration->ActivateCalibrationRecord(mPreviousActive);
    // Raw values come last, once the former calibration is active again, so that leaving them
    // later shows the right one.
    if (mPreviousRaw)
        calibration->DisableCalibration();
}

IgnoreInstrumentCalibrationCommand::IgnoreInstrumentCalibrationCommand(
    Korvel::ICalibration* calibration, const QString& text)
    : CalibrateBaseCommand(calibration, text)
{
    // Kept so that undo can name the calibration to return to after raw values are left.
    if (calibration)
        mPreviousActive = calibration->GetActiveRecordId();
}

IgnoreInstrumentCalibrationCommand::~IgnoreInstrumentCalibrationCommand() = default;

void IgnoreInstrumentCalibrationCommand::redo()
{
    if (Korvel::ICalibration* calibration = FindCalibration())
        calibration->DisableCalibration();
}

void IgnoreInstrumentCalibrationCommand::undo()
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    // Calibrated values are switched on first, then the record they should use is chosen.
    calibration->EnableCalibration();
    calibration->ActivateCalibrationRecord(mPreviousActive);
}
