/*
 * Forwards to the tool in both directions; the command keeps no record of the deleted points, so
 * Revert relies on what the tool remembers.
 */
#include "CrossPlatform/graphtools/VNUndoRedoDeleteAllExcluded.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoDeleteAllExcluded::VNUndoRedoDeleteAllExcluded(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, false)
{
}

void VNUndoRedoDeleteAllExcluded::Perform(VNGraphSelectionTool& tool)
{
    tool.PerformDeleteAllExcluded();
}

void VNUndoRedoDeleteAllExcluded::Revert(VNGraphSelectionTool& tool)
{
    tool.UndoDeletion();
}
