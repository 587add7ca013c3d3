#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNTextAnnotation;

// A text annotation's anchor stepped to the next row as one undo step. The rows before and after
// the first redo are recorded, and undo and redo put the anchor back on exactly those rows; a command
// whose tool has gone does nothing and becomes obsolete. The pusher pushes none when no step is
// possible. The command never owns the tool. Main thread only.
class TextAnnotationStepUpUndoCommand : public QUndoCommand
{
public:
    explicit TextAnnotationStepUpUndoCommand(VNTextAnnotation* tool);

    void redo() override;
    void undo() override;

    int GetRowBefore() const { return mRowBefore; }
    int GetRowAfter() const { return mRowAfter; }

private:
    QPointer<VNTextAnnotation> mTool;
    bool mFirstRun = true;
    int mRowBefore = -1;
    int mRowAfter = -1;
};
