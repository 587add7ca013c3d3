#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Locks the first selected range's columns to their data sets (or lets them follow the latest again),
// and undoes it with the opposite; the header, when there is one, repaints its lock marks. Each step
// first restores the recorded selection. Both sections are held guarded. GUI thread.
class ZLockColumnDataCommand : public ZTableSelectionCommand
{
public:
    ZLockColumnDataCommand(ZDataContentTable* table, ZTableSection* header, bool lock, const QString& text);

    void redo() override;
    void undo() override;

private:
    void Apply(bool lock);

    QPointer<ZTableSection> mHeader;
    bool mLock;
};
