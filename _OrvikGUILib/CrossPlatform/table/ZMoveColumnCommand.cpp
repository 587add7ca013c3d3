#include "_OrvikGUILib/CrossPlatform/table/ZMoveColumnCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

ZMoveColumnCommand::ZMoveColumnCommand(
    ZTableSection* header, int first, int last, int target, const QString& text)
    : ZTableSelectionCommand(header, text)
    , mFirst(first)
    , mLast(last)
    , mTarget(target)
{
}

void ZMoveColumnCommand::redo()
{
    if (SectionAlive())
        Section()->MoveColumns(mFirst, mLast, mTarget);
}

void ZMoveColumnCommand::undo()
{
    if (!SectionAlive())
        return;
    const int count = mLast - mFirst + 1;
    if (mTarget > mFirst)
        Section()->MoveColumns(mTarget - count, mTarget - 1, mFirst);
    else
        Section()->MoveColumns(mTarget, mTarget + count - 1, mLast + 1);
}
