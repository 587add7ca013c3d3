#include "CrossPlatform/meters/VNMeterUndoTickMarks.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"

VNMeterUndoTickMarks::VNMeterUndoTickMarks(VNDataMeter* display, QUndoCommand* stateCommand, ZMeter* meter)
    : mStateCommand(stateCommand)
    , mMeter(meter)
    , mDisplay(display)
{
}

VNMeterUndoTickMarks::~VNMeterUndoTickMarks() = default;

void VNMeterUndoTickMarks::ChangeTicks(bool more)
{
    mStateCommand->redo();
    if (mMeter) {
        if (more)
            mMeter->IncreaseTickMarks();
        else
            mMeter->DecreaseTickMarks();
    }
    if (mDisplay) {
        emit mDisplay->UpdateProperties(true);
        mDisplay->update();
    }
}

void VNMeterUndoTickMarks::RestoreTicks()
{
    mStateCommand->undo();
}
