#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;

// Shading the rectangle between the points or not as one undo step of a coordinates tool. The setting before
// the command is read when it is made, so undo gives back that state rather than the negation of the new one.
// A tool that went meanwhile is left alone. The text is the pusher's. Main thread only.
class VNDeltaToolUndoPropsSetFillArea : public QUndoCommand
{
public:
    VNDeltaToolUndoPropsSetFillArea(VNCoordinateToolManager* manager, bool value);

    void redo() override;
    void undo() override;

    bool GetValue() const { return mValue; }
    bool GetPrevious() const { return mPrevious; }

private:
    QPointer<VNCoordinateToolManager> mManager;
    bool mValue;
    bool mPrevious;
};
