#include "CrossPlatform/meters/VNMeterUndoScaleToFit.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNMeterUndoScaleToFit::VNMeterUndoScaleToFit(QUndoCommand* stateCommand, VNDataMeter* display)
    : mStateCommand(stateCommand)
    , mDisplay(display)
{
    setText(ZResourceManager::GetString(10836));
}

VNMeterUndoScaleToFit::~VNMeterUndoScaleToFit() = default;

void VNMeterUndoScaleToFit::redo()
{
    mStateCommand->redo();
    if (mDisplay)
        mDisplay->AutoScale();
}

void VNMeterUndoScaleToFit::undo()
{
    mStateCommand->undo();
}
