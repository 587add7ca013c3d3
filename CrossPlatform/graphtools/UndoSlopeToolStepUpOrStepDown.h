#pragma once
#include <QColor>
#include <QPointer>
#include <QUndoCommand>

class VNSlopeTool;

// A step of a slope tool to the previous or next row as one undo step: the first redo makes the step,
// undo goes back to the old row, a later redo again to the new one, each with the slope recomputed
// there. An unreadable row leaves the tool as it is. The command refers to the tool and never owns
// it. Main thread only.
class UndoSlopeToolStepUpOrStepDown : public QUndoCommand
{
public:
    UndoSlopeToolStepUpOrStepDown(VNSlopeTool* tool, int newIndex, int oldIndex, const QColor& colour);

    void redo() override;
    void undo() override;

private:
    // True when the tool now sits on the row.
    bool MoveTo(int index);

    QPointer<VNSlopeTool> mTool;
    int mNewIndex;
    int mOldIndex;
    QColor mColor;
    bool mFirstRedo = true;
};
