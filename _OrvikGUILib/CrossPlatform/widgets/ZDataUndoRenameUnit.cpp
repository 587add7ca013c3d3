/*
 * Switches a data source between its earlier unit name and a new custom unit text, finding the
 * source by EUID on each step.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameUnit.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

ZDataUndoRenameUnit::ZDataUndoRenameUnit(
    const QString& text, const QString& newName, ZData::IDataSource* source)
    : ZDataUndoRenameCommand(text, newName)
{
    if (!source)
        return;
    mSourceEUID = source->GetEUID();
    // Taken now because the redo that runs on push replaces the text that undo needs.
    mOldName = source->GetUnitName();
}

void ZDataUndoRenameUnit::undo()
{
    if (ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID))
        source->SetCustomUnitString(mOldName, 1);
}

void ZDataUndoRenameUnit::redo()
{
    if (ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID))
        source->SetCustomUnitString(mNewName, 0);
}
