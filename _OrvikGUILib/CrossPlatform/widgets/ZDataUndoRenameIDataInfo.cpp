#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

ZDataUndoRenameIDataInfo::ZDataUndoRenameIDataInfo(
    const QString& text, const QString& newName, ZData::IDataInfo* info)
    : ZDataUndoRenameCommand(text, newName)
    , mInfo(info)
{
    if (mInfo)
        mOldName = mInfo->GetName();
}

void ZDataUndoRenameIDataInfo::Apply(const QString& name)
{
    // Runs and trials are data sets; the data set's setter renames a run through the run parameters.
    if (auto* dataSet = dynamic_cast<ZDataSet*>(mInfo))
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
