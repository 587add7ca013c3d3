#include "CrossPlatform/meters/VNRemoveBarMeterColumnCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "framework/core/language/ZResourceManager.h"

VNRemoveBarMeterColumnCommand::VNRemoveBarMeterColumnCommand(
    VNBarMeter* meter, int column, const ZDataToken& token)
    : mMeter(meter)
    , mColumn(column)
    , mToken(token)
{
    setText(ZResourceManager::GetString(TextId));
}

VNRemoveBarMeterColumnCommand::~VNRemoveBarMeterColumnCommand()
{
    delete mHeld.data();
}

void VNRemoveBarMeterColumnCommand::redo()
{
    if (!mMeter)
        return;
    VNBarMeterColumn* detached = nullptr;
    if (mMeter->RemoveColumnAt(mColumn, true, &detached))
        mHeld = detached;
}

void VNRemoveBarMeterColumnCommand::undo()
{
    if (!mMeter || !mHeld)
        return;
    mMeter->InsertColumnAt(mColumn - 1, true, mHeld.data());
    mHeld = nullptr;
    mMeter->SetColumnData(mColumn, mToken, false);
}
