#include "CrossPlatform/meters/VNMoveBarMeterColumnCommand.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "framework/core/language/ZResourceManager.h"

VNMoveBarMeterColumnCommand::VNMoveBarMeterColumnCommand(
    VNBarMeter* meter, int from, int to, const ZDataToken& token)
    : mMeter(meter)
    , mFrom(from)
    , mTo(to)
    , mToken(token)
{
    setText(ZResourceManager::GetString(TextId));
}

void VNMoveBarMeterColumnCommand::redo()
{
    if (!mMeter)
        return;
    VNBarMeterColumn* moved = nullptr;
    if (!mMeter->RemoveColumnAt(mFrom, false, &moved))
        return;
    mMeter->InsertColumnAt(mTo - 1, true, moved);
    mMeter->SetColumnData(mTo, mToken, false);
}

void VNMoveBarMeterColumnCommand::undo()
{
    if (!mMeter)
        return;
    VNBarMeterColumn* moved = nullptr;
    if (!mMeter->RemoveColumnAt(mTo, false, &moved))
        return;
    mMeter->InsertColumnAt(mFrom - 1, true, moved);
    mMeter->SetColumnData(mFrom, mToken, false);
}
