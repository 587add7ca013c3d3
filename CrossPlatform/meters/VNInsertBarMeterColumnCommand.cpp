#include "CrossPlatform/meters/VNInsertBarMeterColumnCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "framework/core/language/ZResourceManager.h"

VNInsertBarMeterColumnCommand::VNInsertBarMeterColumnCommand(VNBarMeter* meter, int afterIndex)
    : mMeter(meter)
    , mAfterIndex(afterIndex)
{
    setText(ZResourceManager::GetString(TextId));
}

VNInsertBarMeterColumnCommand::~VNInsertBarMeterColumnCommand()
{
    delete mHeld.data();
}

void VNInsertBarMeterColumnCommand::redo()
{
    if (!mMeter)
        return;
    // The first redo makes a new column; later ones put the same column back.
    mMeter->InsertColumnAt(mAfterIndex, true, mHeld.data());
    mHeld = nullptr;
}

void VNInsertBarMeterColumnCommand::undo()
{
    if (!mMeter)
        return;
    VNBarMeterColumn* detached = nullptr;
    if (mMeter->RemoveColumnAt(mAfterIndex + 1, true, &detached))
        mHeld = detached;
}
