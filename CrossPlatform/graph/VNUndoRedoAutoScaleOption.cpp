#include "CrossPlatform/graph/VNUndoRedoAutoScaleOption.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "framework/core/language/ZResourceManager.h"

VNUndoRedoAutoScaleOption::VNUndoRedoAutoScaleOption(VNLineGraph* graph, bool fromZero)
    : QUndoCommand(ZResourceManager::GetString(13095))
    , mGraph(graph)
    , mNewValue(fromZero)
    , mOldValue(graph && graph->AutoScaleFromZeroChecked())
{
}

void VNUndoRedoAutoScaleOption::undo()
{
    if (mGraph)
        mGraph->ApplyAutoScaleFromZeroOption(mOldValue);
}

void VNUndoRedoAutoScaleOption::redo()
{
    if (mGraph)
        mGraph->ApplyAutoScaleFromZeroOption(mNewValue);
}
