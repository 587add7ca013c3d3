#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNTextAnnotation;

// A text annotation's anchor stepped one row along its run as one undo step. The rows before and
// after the first redo are recorded, and undo and redo put the anchor back on exactly those rows; a
// command whose tool has gone does nothing and becomes obsolete. The pusher pushes none when no step
// is possible. The command never owns the tool. Main thread only.
class TextAnnotationStepUndoCommand : public QUndoCommand
{
public:
    void redo() override;
    void undo() override;

    int GetRowBefore() const { return mRowBefore; }
    int GetRowAfter() const { return mRowAfter; }

protected:
    TextAnnotationStepUndoCommand(VNTextAnnotation* tool, bool forward);

private:
    QPointer<VNTextAnnotation> mTool;
    bool mForward = true;
    bool mFirstRun = true;
    int mRowBefore = -1;
    int mRowAfter = -1;
};
