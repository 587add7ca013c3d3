#pragma once
#include <QPointer>
#include <QUndoCommand>

class QGraphicsWidget;
class VNSlopeTool;
class VNSmartToolOwner;
class ZPlotArea;

// Creating a slope tool as one undo step: the first redo makes the tool and adds it to the owner,
// undo takes it off the page and the list and holds it, a later redo puts it back. While it holds the
// tool the command deletes it when it goes. The text is the pusher's. Main thread only.
class CreateSlopeToolUndoCommand : public QUndoCommand
{
public:
    CreateSlopeToolUndoCommand(
        VNSmartToolOwner* owner, QGraphicsWidget* parentWidget, ZPlotArea* plotArea, bool restoring);
    ~CreateSlopeToolUndoCommand() override;

    void redo() override;
    void undo() override;

    // Null until the first redo, and once the tool went elsewhere.
    VNSlopeTool* GetTool() const;
    bool OwnsTool() const { return mOwnsTool; }

private:
    QPointer<VNSlopeTool> mTool;
    VNSmartToolOwner* mOwner;
    QPointer<QGraphicsWidget> mParentWidget;
    QPointer<ZPlotArea> mPlotArea;
    bool mFirstRedo = true;
    bool mRestoring;
    bool mOwnsTool = false;
};
