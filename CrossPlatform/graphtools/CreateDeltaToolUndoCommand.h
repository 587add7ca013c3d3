#pragma once
#include <QPointer>
#include <QUndoCommand>

class QGraphicsItem;
class QGraphicsWidget;
class VNCoordinateToolManager;
class VNSmartToolOwner;
class ZPlotArea;

// Creating a coordinates and delta tool as one undo step: the first redo makes the tool and adds it
// to the owner, undo hides it, takes it off its parent item and the owner's list and holds it, a
// later redo puts it back as the owner's current tool with the delta tool hidden. Destroyed while
// undone, the command deletes the tool it holds. The text is the pusher's. Main thread only.
class CreateDeltaToolUndoCommand : public QUndoCommand
{
public:
    CreateDeltaToolUndoCommand(VNSmartToolOwner* owner, QGraphicsWidget* parentItem, ZPlotArea* plotArea,
        bool alignmentMode, bool restoring);
    ~CreateDeltaToolUndoCommand() override;

    void redo() override;
    void undo() override;

    // Null until the first redo, and once the tool went elsewhere.
    VNCoordinateToolManager* GetTool() const;
    bool IsUndone() const { return mUndone; }

private:
    VNSmartToolOwner* mOwner;
    QPointer<QGraphicsWidget> mParentItem;
    QPointer<ZPlotArea> mPlotArea;
    bool mAlignmentMode;
    bool mRestoring;
    QPointer<VNCoordinateToolManager> mTool;
    bool mFirstRedo = true;
    bool mUndone = false;
};
