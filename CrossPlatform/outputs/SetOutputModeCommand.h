#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class IOutputModeOwner;

// A mode parameter changes mode for the given reason; the undo applies the previous mode with the
// inverse reason. Does nothing once its owner is gone; holds a use of the owner's output.
class SetOutputModeCommand : public QUndoCommand
{
public:
    SetOutputModeCommand(
        IOutputModeOwner* owner, int previousMode, int newMode, int change, bool namesAllowed);
    ~SetOutputModeCommand() override;

    void redo() override;
    void undo() override;

    // 0 and 1, 2 and 3, 4 and 5 swap, 6 stays, anything else gives -1.
    static int InverseChange(int change);
    // The label text id of a mode, 0 for a mode without one.
    static int ModeLabelText(int mode);

    QUuid GetOutputId() const { return mOutputId; }

private:
    IOutputModeOwner* Owner() const;

    QPointer<QObject> mOwnerObject;
    IOutputModeOwner* mOwner;
    int mPreviousMode;
    int mNewMode;
    int mChange;
    QUuid mOutputId;
};
