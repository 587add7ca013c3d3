/*
 * Asks the tool to exclude what lies outside the selection; Revert makes no call on the tool, so
 * undo restores nothing here.
 */
#include "CrossPlatform/graphtools/VNUndoRedoExcludeInverseSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoExcludeInverseSelection::VNUndoRedoExcludeInverseSelection(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, false)
{
}

void VNUndoRedoExcludeInverseSelection::Perform(VNGraphSelectionTool& tool)
{
    tool.ExcludeInverseSelection();
}

void VNUndoRedoExcludeInverseSelection::Revert(VNGraphSelectionTool& tool)
{
    (void)tool;
}
