#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;

// One on-off setting of a coordinates tool as one undo step. The setting before the command is read when
// it is made, so undo gives back that state rather than the negation of the new one. A tool that went
// meanwhile is left alone. The text is the pusher's. Main thread only.
class VNDeltaToolBoolPropertyCommand : public QUndoCommand
{
public:
    using Setter = void (VNCoordinateToolManager::*)(bool);

    void redo() override;
    void undo() override;

    bool GetValue() const { return mValue; }
    bool GetPrevious() const { return mPrevious; }

protected:
    VNDeltaToolBoolPropertyCommand(
        VNCoordinateToolManager* manager, bool value, bool previous, Setter setter);

private:
    QPointer<VNCoordinateToolManager> mManager;
    bool mValue;
    bool mPrevious;
    Setter mSetter;
};
