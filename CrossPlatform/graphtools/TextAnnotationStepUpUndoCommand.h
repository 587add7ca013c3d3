#pragma once
#include "CrossPlatform/graphtools/TextAnnotationStepUndoCommand.h"

// A text annotation's anchor stepped to the next row as one undo step.
class TextAnnotationStepUpUndoCommand : public TextAnnotationStepUndoCommand
{
public:
    explicit TextAnnotationStepUpUndoCommand(VNTextAnnotation* tool)
        : TextAnnotationStepUndoCommand(tool, true)
    {
    }
};
