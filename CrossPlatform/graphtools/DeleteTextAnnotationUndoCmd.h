#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNSmartToolOwner;
class VNTextAnnotation;

// Deleting a text annotation as one undo step: redo hides the tool and takes it off the owner's list,
// undo gives it back (it shows again after its restore delay). A command dropped while the tool is
// deleted deletes it. The owner is held through a guarded pointer to the tool's graph: a command that
// outlives either does nothing. The text is the pusher's. Main thread only.
class DeleteTextAnnotationUndoCmd : public QUndoCommand
{
public:
    DeleteTextAnnotationUndoCmd(VNSmartToolOwner* owner, VNTextAnnotation* tool);
    ~DeleteTextAnnotationUndoCmd() override;

    void redo() override;
    void undo() override;

    bool IsDeleted() const { return mDeleted; }

private:
    // The owner while the plot area it lives on is still there.
    VNSmartToolOwner* Owner() const;

    VNSmartToolOwner* mOwner;
    QPointer<QObject> mOwnerGuard;
    QPointer<VNTextAnnotation> mTool;
    bool mDeleted = false;
};
