/*
 * Hands the inverse deletion to the tool when performed, while Revert leaves the tool untouched
 * and only silences the unused parameter warning.
 */
#include "CrossPlatform/graphtools/VNUndoRedoDeleteInverseSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoDeleteInverseSelection::VNUndoRedoDeleteInverseSelection(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, false)
{
}

void VNUndoRedoDeleteInverseSelection::Perform(VNGraphSelectionTool& tool)
{
    tool.DeleteInverseSelection();
}

void VNUndoRedoDeleteInverseSelection::Revert(VNGraphSelectionTool& tool)
{
    (void)tool;
}
