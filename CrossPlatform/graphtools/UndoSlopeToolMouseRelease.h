#pragma once
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class VNSlopeTool;
class ZTwoDimensionDataRender;

// The end of a drag of a slope tool's anchor box as one undo step. The first redo confirms where the
// drag left the tool (pinned to the data point it snapped to); undo puts back the row, slope, colour
// and place before the drag, a later redo the ones after it. The renderers are checked against the
// plot area before use. The command refers to the tool and never owns it. Main thread only.
class UndoSlopeToolMouseRelease : public QUndoCommand
{
public:
    UndoSlopeToolMouseRelease(VNSlopeTool* tool, const QPointF& newAnchor, const QPointF& oldAnchor,
        int newIndex, int oldIndex, ZTwoDimensionDataRender* renderer, const QColor& newColor,
        const QColor& oldColor);

    void redo() override;
    void undo() override;

private:
    QPointer<VNSlopeTool> mTool;
    QPointF mNewAnchor;
    QPointF mOldAnchor;
    int mNewIndex;
    int mOldIndex;
    ZTwoDimensionDataRender* mRenderer;
    ZTwoDimensionDataRender* mPressRenderer = nullptr;
    QPointF mLineCenter;
    double mPreviousSlope = 0;
    bool mAssociatedAfter = false;
    bool mAssociatedBefore = false;
    QColor mNewColor;
    QColor mOldColor;
    bool mFirstRedo = true;
};
