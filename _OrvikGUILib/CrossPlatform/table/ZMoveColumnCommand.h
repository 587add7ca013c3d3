#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

// Moves a block of columns of a header to a target position (the position before the move); undo
// moves the block back from where it went. The selection is left as the move makes it. GUI thread.
class ZMoveColumnCommand : public ZTableSelectionCommand
{
public:
    ZMoveColumnCommand(ZTableSection* header, int first, int last, int target, const QString& text);

    void redo() override;
    void undo() override;

private:
    int mFirst;
    int mLast;
    int mTarget;
};
