/*
 * Excludes through the tool and reverts through its UndoExclusion, which gets no arguments and so
 * depends on the tool's own record.
 */
#include "CrossPlatform/graphtools/VNUndoRedoExcludeSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoExcludeSelection::VNUndoRedoExcludeSelection(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, true)
{
}

void VNUndoRedoExcludeSelection::Perform(VNGraphSelectionTool& tool)
{
    tool.ExcludeSelectedData();
}

void VNUndoRedoExcludeSelection::Revert(VNGraphSelectionTool& tool)
{
    tool.UndoExclusion();
}
