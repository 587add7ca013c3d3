/*
 * Deletes through the tool and reverts with the same UndoDeletion call as the command for excluded
 * points, without storing any points here.
 */
#include "CrossPlatform/graphtools/VNUndoRedoDeleteSelectedDataPoints.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoDeleteSelectedDataPoints::VNUndoRedoDeleteSelectedDataPoints(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, false)
{
}

void VNUndoRedoDeleteSelectedDataPoints::Perform(VNGraphSelectionTool& tool)
{
    tool.DeleteSelectedData();
}

void VNUndoRedoDeleteSelectedDataPoints::Revert(VNGraphSelectionTool& tool)
{
    tool.UndoDeletion();
}
