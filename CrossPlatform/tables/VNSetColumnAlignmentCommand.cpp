#include "CrossPlatform/tables/VNSetColumnAlignmentCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/core/language/ZResourceManager.h"

VNSetColumnAlignmentCommand::VNSetColumnAlignmentCommand(ZDataContentTable* section, int alignment)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mSection(section)
    , mAlignment(alignment)
{
    if (section) {
        mSelection = section->GetSelectionRanges();
        mOldAlignments = section->GetSelectedColumnsAlignmentModes();
    }
}

void VNSetColumnAlignmentCommand::redo()
{
    if (!mSection)
        return;
    mSection->SetSelectionRanges(mSelection, false);
    mSection->SetSelectedColumnsAlignmentMode(mAlignment);
}

void VNSetColumnAlignmentCommand::undo()
{
    if (!mSection)
        return;
    mSection->SetSelectionRanges(mSelection, false);
    mSection->SetSelectedColumnsAlignmentModes(mOldAlignments);
}
