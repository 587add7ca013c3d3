#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/SpanToolStepCommand.h"

// A step of a multi-plot-area tool to the data point nearest on the left. Main thread only.
class StepDownUndoCommand : public SpanToolStepCommand
{
public:
    StepDownUndoCommand(ZSpanMultiplePlotAreaTool* tool, bool large)
        : SpanToolStepCommand(tool, large, true)
    {
    }
};
