#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/SpanToolStepCommand.h"

// A step of a multi-plot-area tool to the data point nearest on the right. Main thread only.
class StepUpUndoCommand : public SpanToolStepCommand
{
public:
    StepUpUndoCommand(ZSpanMultiplePlotAreaTool* tool, bool large)
        : SpanToolStepCommand(tool, large, false)
    {
    }
};
