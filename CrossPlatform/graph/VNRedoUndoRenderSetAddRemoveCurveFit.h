#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddRemoveCurveFit.h"

// The line graph's curve-fit step: the framework step, under the name the graph's saved texts use.
class VNRedoUndoRenderSetAddRemoveCurveFit : public ZRedoUndoRenderSetAddRemoveCurveFit
{
public:
    using ZRedoUndoRenderSetAddRemoveCurveFit::ZRedoUndoRenderSetAddRemoveCurveFit;
};
