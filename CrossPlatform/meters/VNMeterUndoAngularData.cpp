#include "CrossPlatform/meters/VNMeterUndoAngularData.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNMeterUndoAngularData::VNMeterUndoAngularData(QUndoCommand* stateCommand, VNDataMeter* display, bool angular)
    : mStateCommand(stateCommand)
    , mDisplay(display)
    , mAngular(angular)
{
    setText(ZResourceManager::GetString(10833));
}

VNMeterUndoAngularData::~VNMeterUndoAngularData() = default;

void VNMeterUndoAngularData::redo()
{
    mStateCommand->redo();
    if (mDisplay)
        mDisplay->SetAngularData(mAngular, false);
}

void VNMeterUndoAngularData::undo()
{
    if (mDisplay)
        mDisplay->SetAngularData(!mAngular, false);
    mStateCommand->undo();
}
