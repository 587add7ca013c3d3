#pragma once
#include "CrossPlatform/graphtools/TextAnnotationStepUndoCommand.h"

// A text annotation's anchor stepped to the previous row as one undo step.
class TextAnnotationStepDownUndoCommand : public TextAnnotationStepUndoCommand
{
public:
    explicit TextAnnotationStepDownUndoCommand(VNTextAnnotation* tool)
        : TextAnnotationStepUndoCommand(tool, false)
    {
    }
};
