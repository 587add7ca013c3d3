#include "_OrvikGUILib/CrossPlatform/table/ZLockColumnDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZLockColumnDataCommand::ZLockColumnDataCommand(
    ZDataContentTable* table, ZTableSection* header, bool lock, const QString& text)
    : ZTableSelectionCommand(table, text)
    , mHeader(header)
    , mLock(lock)
{
}

void ZLockColumnDataCommand::Apply(bool lock)
{
    if (!RestoreSelection())
        return;
    static_cast<ZDataContentTable*>(Section())->LockColumnData(lock);
    if (mHeader)
        mHeader->update();
}

void ZLockColumnDataCommand::redo()
{
    Apply(mLock);
}

void ZLockColumnDataCommand::undo()
{
    Apply(!mLock);
}
