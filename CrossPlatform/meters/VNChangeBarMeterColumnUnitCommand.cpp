/*
 * Switches a bar meter between two units as one undo step: redo and undo make the same call, one
 * with the new unit and the other with the old.
 */
#include "CrossPlatform/meters/VNChangeBarMeterColumnUnitCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNChangeBarMeterColumnUnitCommand::VNChangeBarMeterColumnUnitCommand(
    VNBarMeter* meter, int oldUnit, int newUnit)
    : mMeter(meter)
    , mOldUnit(oldUnit)
    , mNewUnit(newUnit)
{
    setText(ZResourceManager::GetString(TextId));
}

void VNChangeBarMeterColumnUnitCommand::redo()
{
    if (mMeter)
        mMeter->ApplyColumnUnit(mNewUnit);
}

void VNChangeBarMeterColumnUnitCommand::undo()
{
    if (mMeter)
        mMeter->ApplyColumnUnit(mOldUnit);
}
