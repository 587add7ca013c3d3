/*
 * Includes all excluded points through the tool; Revert calls UndoInclusion without naming points,
 * so the tool must know which to exclude again.
 */
#include "CrossPlatform/graphtools/VNUndoRedoIncludeAllExcluded.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoIncludeAllExcluded::VNUndoRedoIncludeAllExcluded(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, true)
{
}

void VNUndoRedoIncludeAllExcluded::Perform(VNGraphSelectionTool& tool)
{
    tool.IncludeAllExcludedData();
}

void VNUndoRedoIncludeAllExcluded::Revert(VNGraphSelectionTool& tool)
{
    tool.UndoInclusion();
}
