#include "CrossPlatform/meters/VNMeterUndoMeterStyleChange.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNMeterUndoMeterStyleChange::VNMeterUndoMeterStyleChange(
    QUndoCommand* stateCommand, VNDataMeter* display, const ZListType& oldStyle, const ZListType& newStyle)
    : mStateCommand(stateCommand)
    , mDisplay(display)
    , mOldStyle(oldStyle)
    , mNewStyle(newStyle)
{
    setText(ZResourceManager::GetString(10843));
}

VNMeterUndoMeterStyleChange::~VNMeterUndoMeterStyleChange() = default;

void VNMeterUndoMeterStyleChange::redo()
{
    mStateCommand->redo();
    if (mDisplay)
        mDisplay->SetMeterStyle(mNewStyle, false);
}

void VNMeterUndoMeterStyleChange::undo()
{
    if (mDisplay)
        mDisplay->SetMeterStyle(mOldStyle, false);
    mStateCommand->undo();
}
