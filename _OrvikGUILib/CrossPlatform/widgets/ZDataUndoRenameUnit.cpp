#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameUnit.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

ZDataUndoRenameUnit::ZDataUndoRenameUnit(
    const QString& text, const QString& newName, ZData::IDataSource* source)
    : ZDataUndoRenameCommand(text, newName)
    , mSource(source)
{
    if (mSource)
        mOldName = mSource->GetUnitName();
}

void ZDataUndoRenameUnit::undo()
{
    if (mSource)
        mSource->SetCustomUnitString(mOldName, 1);
}

void ZDataUndoRenameUnit::redo()
{
    if (mSource)
        mSource->SetCustomUnitString(mNewName, 0);
}
