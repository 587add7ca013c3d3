/*
 * Reads the row to follow from the live section at each call, so a missing section gives -1 just
 * as a current cell without a column does.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZBaseColumnCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

ZBaseColumnCommand::ZBaseColumnCommand(ZTableSection* section, bool trackCurrentCell, const QString& text)
    : ZTableSelectionCommand(section, text)
    , mTrack(trackCurrentCell)
{
}

int ZBaseColumnCommand::TrackedRow() const
{
    if (!mTrack || !Section() || Section()->GetCurrentCell().column < 0)
        return -1;
    return Section()->GetCurrentCell().row;
}
