#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNEntryButtonListener;
class Workbook;

// The start of an entry button's wait for data as one undo step: redo arms the wait (a display tile
// connects at once to a sensor already there, or opens the hardware set-up and waits), undo ends the
// wait and closes what redo opened. The data a wait already connected stays. It finds the workbook's
// listener when it runs, and does nothing once the workbook went. Main thread only.
class EntryButtonDeferredConnectionUndoCommand : public QUndoCommand
{
public:
    EntryButtonDeferredConnectionUndoCommand(Workbook* workbook, int entryId);

    void redo() override;
    void undo() override;

private:
    VNEntryButtonListener* Listener() const;

    bool mConnected = false;
    bool mToolOpened = false;
    int mEntryId;
    QPointer<Workbook> mWorkbook;
};
