#include "CrossPlatform/meters/VNMeterUndoAutoScale.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNMeterUndoAutoScale::VNMeterUndoAutoScale(QUndoCommand* stateCommand, VNDataMeter* display, bool autoScale)
    : mStateCommand(stateCommand)
    , mDisplay(display)
    , mAutoScale(autoScale)
{
    setText(ZResourceManager::GetString(10839));
}

VNMeterUndoAutoScale::~VNMeterUndoAutoScale() = default;

void VNMeterUndoAutoScale::redo()
{
    mStateCommand->redo();
    if (mDisplay)
        mDisplay->SetAutoScale(mAutoScale, false);
}

void VNMeterUndoAutoScale::undo()
{
    if (mDisplay)
        mDisplay->SetAutoScale(!mAutoScale, false);
    mStateCommand->undo();
}
