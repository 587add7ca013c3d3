/*
 * Reads the object's old name on construction, so the command must be created before the name
 * changes; undo and redo then set one stored name or the other.
 */
#include "CrossPlatform/movie/VNRenameAnalysisObjectUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int RenameObjectText = 10162;
constexpr int RenameObjectNameText = 12506;
} // namespace

VNRenameAnalysisObjectUndoCommand::VNRenameAnalysisObjectUndoCommand(
    ZData::IAnalysisObjectInfo* object, const QString& newName)
    : mObject(object)
    , mNewName(newName)
    , mOldName(object ? object->GetName() : QString())
{
    // The first text is a pattern; the second fills its place marker.
    setText(
        ZResourceManager::GetString(RenameObjectText).arg(ZResourceManager::GetString(RenameObjectNameText)));
}

// QUndoStack::push calls this, so pushing the command does the renaming.
void VNRenameAnalysisObjectUndoCommand::redo()
{
    if (mObject)
        mObject->SetName(mNewName);
}

void VNRenameAnalysisObjectUndoCommand::undo()
{
    if (mObject)
        mObject->SetName(mOldName);
}
