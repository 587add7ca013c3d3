/*
 * Moves a whole bar meter between two runs as one undo step. Redo and undo differ only in the
 * token they pass to ApplyRunChange, and both ask for a repaint afterwards with update().
 */
#include "CrossPlatform/meters/VNChangeBarMeterDataSetCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "framework/core/language/ZResourceManager.h"

VNChangeBarMeterDataSetCommand::VNChangeBarMeterDataSetCommand(
    VNBarMeter* meter, const ZDataToken& oldToken, const ZDataToken& newToken)
    : mMeter(meter)
    , mOldToken(oldToken)
    , mNewToken(newToken)
{
    setText(ZResourceManager::GetString(TextId));
}

void VNChangeBarMeterDataSetCommand::redo()
{
    if (!mMeter)
        return;
    mMeter->ApplyRunChange(mNewToken);
    mMeter->update();
}

void VNChangeBarMeterDataSetCommand::undo()
{
    if (!mMeter)
        return;
    mMeter->ApplyRunChange(mOldToken);
    mMeter->update();
}
