#pragma once
#include <QPointer>
#include <QRectF>
#include <QUndoCommand>

class QGraphicsWidget;
class VNSmartToolOwner;
class VNTextAnnotation;
class ZPlotArea;

// Adding a text annotation as one undo step: the first redo makes the tool and gives it to the
// owner, undo takes it out of the scene and parks it, a later redo puts the same tool back where it
// stood. A command dropped while it parks the tool deletes it. The text is the pusher's. Main thread.
class CreateTextAnnotationToolUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 11399;

    CreateTextAnnotationToolUndoCmd(
        VNSmartToolOwner* owner, QGraphicsWidget* parentWidget, ZPlotArea* plotArea, bool pointGiven);
    ~CreateTextAnnotationToolUndoCmd() override;

    void redo() override;
    void undo() override;

    // Null until the first redo.
    VNTextAnnotation* GetTool() const;
    bool OwnsTool() const { return mOwnsTool; }

private:
    QPointer<VNTextAnnotation> mTool;
    VNSmartToolOwner* mOwner;
    QPointer<QGraphicsWidget> mParentWidget;
    QPointer<ZPlotArea> mPlotArea;
    bool mFirstRun = true;
    bool mOwnsTool = false;
    bool mPointGiven;
};
