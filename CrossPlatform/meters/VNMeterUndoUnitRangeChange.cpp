#include "CrossPlatform/meters/VNMeterUndoUnitRangeChange.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNMeterUndoUnitRangeChange::VNMeterUndoUnitRangeChange(QUndoCommand* stateCommand, VNDataMeter* display,
    const ZDoubleType& oldValue, const ZDoubleType& newValue, int bound)
    : mStateCommand(stateCommand)
    , mDisplay(display)
    , mNewValue(newValue)
    , mOldValue(oldValue)
    , mBound(bound)
{
    setText(ZResourceManager::GetString(bound == VNDataMeter::MinimumBound ? 10834 : 10835));
}

VNMeterUndoUnitRangeChange::~VNMeterUndoUnitRangeChange() = default;

void VNMeterUndoUnitRangeChange::redo()
{
    mStateCommand->redo();
    Apply(mNewValue);
}

void VNMeterUndoUnitRangeChange::undo()
{
    Apply(mOldValue);
    mStateCommand->undo();
}

void VNMeterUndoUnitRangeChange::Apply(const ZDoubleType& value)
{
    if (!mDisplay)
        return;
    if (mBound == VNDataMeter::MinimumBound)
        mDisplay->SetMinimumValue(value, false);
    else
        mDisplay->SetMaximumValue(value, false);
}
