#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;

// A change of the snap distance (pixels) of a coordinates tool as one undo step: redo applies the new value,
// undo the previous one. A tool that went meanwhile is left alone. The text is the pusher's. Main thread
// only.
class VNDeltaToolUndoPropsSetSnapToPixelDist : public QUndoCommand
{
public:
    VNDeltaToolUndoPropsSetSnapToPixelDist(VNCoordinateToolManager* manager, int previous, int value);

    void redo() override;
    void undo() override;

private:
    QPointer<VNCoordinateToolManager> mManager;
    int mPrevious;
    int mValue;
};
