#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNCoordinatesTool;
class ZGraphTool;
class ZSmartToolOwner;

// Deleting a plain coordinates tool as one undo step: redo hides the tool and takes it off the
// owner's list, undo shows it and puts it back at the list's end. The tool object lives on (it is a
// child of its data area), so undo can bring it back; one that went meanwhile is skipped. The text is
// the pusher's. Main thread only.
class DeleteVNCoordinatesToolUndoCmd : public QUndoCommand
{
public:
    DeleteVNCoordinatesToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner);

    void redo() override;
    void undo() override;

    bool IsDeleted() const { return mDeleted; }

private:
    QPointer<ZGraphTool> mTool;
    ZSmartToolOwner* mOwner;
    bool mDeleted = false;
};
