/*
 * Redo hands the new unit to the source and undo the old one; both values are fixed at
 * construction, and the source pointer is borrowed, not owned.
 */
#include "CrossPlatform/datapanel/DefaultUnitChangedUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

DefaultUnitChangedUndoCommand::DefaultUnitChangedUndoCommand(
    ZData::IDataSource* source, int newUnit, int oldUnit)
    : mNewUnit(newUnit)
    , mOldUnit(oldUnit)
    , mSource(source)
{
}

void DefaultUnitChangedUndoCommand::redo()
{
    if (mSource)
        mSource->SetDefaultUnit(mNewUnit);
}

void DefaultUnitChangedUndoCommand::undo()
{
    if (mSource)
        mSource->SetDefaultUnit(mOldUnit);
}
