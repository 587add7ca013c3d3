/*
 * Renames a data set by its stored token, so that undo and redo differ only in the name they pass
 * to one shared step.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

ZDataUndoRenameIDataInfo::ZDataUndoRenameIDataInfo(
    const QString& text, const QString& newName, ZData::IDataInfo* info)
    : ZDataUndoRenameCommand(text, newName)
{
    if (!info)
        return;
    mToken = info->GetToken();
    // Read before the command is pushed: QUndoStack runs redo on push, after which the old name
    // would be gone.
    mOldName = info->GetName();
}

void ZDataUndoRenameIDataInfo::Apply(const QString& name)
{
    // The data set's setter renames a run through the run parameters.
    if (ZDataSet* dataSet = DataUndoTargets::FindDataSet(mToken))
        dataSet->SetName(name);
}

void ZDataUndoRenameIDataInfo::undo()
{
    Apply(mOldName);
}

void ZDataUndoRenameIDataInfo::redo()
{
    Apply(mNewName);
}
