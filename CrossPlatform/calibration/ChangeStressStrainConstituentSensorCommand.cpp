/*
 * Swaps the force and rotary sensors of an apparatus and can swap them back. The constructor reads
 * the present pair, so the command has to be made before anything changes it. Redo and undo both
 * go through Apply, which finds the apparatus again and sets only the constituents the command
 * changes.
 */
#include "CrossPlatform/calibration/ChangeStressStrainConstituentSensorCommand.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/IStressStrainInterface.h"
#include "hardware/manager/OrvikHardware.h"

namespace {

constexpr int ApparatusSensorId = 4000;

} // namespace

ChangeStressStrainConstituentSensorCommand::ChangeStressStrainConstituentSensorCommand(
    const QUuid& apparatus, const QUuid& newFirst, const QUuid& newSecond)
    : mApparatus(apparatus)
    , mNewFirst(newFirst)
    , mNewSecond(newSecond)
{
    // Each constituent on its own: an apparatus with one of them chosen keeps that one on undo.
    if (Korvel::IStressStrainInterface* found = FindApparatus()) {
        found->GetForceSensor(&mOldFirst, nullptr);
        found->GetRotarySensor(&mOldSecond, nullptr);
    }
}

ChangeStressStrainConstituentSensorCommand::~ChangeStressStrainConstituentSensorCommand() = default;

// Each step can end in null: an empty identifier, no hub, an unknown sensor, a different sensor
// ID, no interface, or one of another type.
Korvel::IStressStrainInterface* ChangeStressStrainConstituentSensorCommand::FindApparatus() const
{
    OrvikHardware* hub = mApparatus.isNull() ? nullptr : OrvikHardware::AvailableInstance();
    Korvel::ISensor* sensor = hub ? hub->FindSensorByEuid(mApparatus) : nullptr;
    if (!sensor || sensor->GetSensorID() != ApparatusSensorId)
        return nullptr;
    Korvel::IInterface* iface = sensor->GetInterface();
    return iface ? iface->AsStressStrainInterface() : nullptr;
}

// Redo and undo thus touch the same constituents. With old pair A, B and new pair A, C, redo sets
// only the rotary sensor to C and undo only that one back to B, even if the force sensor was
// changed elsewhere in between.
void ChangeStressStrainConstituentSensorCommand::Apply(const QUuid& first, const QUuid& second)
{
    Korvel::IStressStrainInterface* apparatus = FindApparatus();
    if (!apparatus)
        return;
    // The kept values decide, not the apparatus's present pair.
    if (mOldFirst != mNewFirst)
        apparatus->SetForceSensor(first);
    if (mOldSecond != mNewSecond)
        apparatus->SetRotarySensor(second);
}

void ChangeStressStrainConstituentSensorCommand::redo()
{
    Apply(mNewFirst, mNewSecond);
}

void ChangeStressStrainConstituentSensorCommand::undo()
{
    Apply(mOldFirst, mOldSecond);
}
