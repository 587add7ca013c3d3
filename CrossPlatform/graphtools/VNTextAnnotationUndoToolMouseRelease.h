#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class VNTextAnnotation;
class ZLinearAxis;
class ZPlotArea;

// The end of an anchor drag that snapped a text annotation to a data point, as one undo step, built
// from the tool's press snapshot and its state at the release. The run is kept as its data token and
// the axes through guarded pointers, found again at every undo and redo: a command whose tool, plot
// area or run has gone does nothing and becomes obsolete. The command never owns the tool. Main
// thread only.
class VNTextAnnotationUndoToolMouseRelease : public QUndoCommand
{
public:
    explicit VNTextAnnotationUndoToolMouseRelease(VNTextAnnotation* tool);

    void redo() override;
    void undo() override;

private:
    QPointer<VNTextAnnotation> mTool;
    QPointer<ZPlotArea> mPlotArea;
    int mAnswerRow = 0;
    QPointF mPressAnchorValue;
    bool mFirstRun = true;
    ZDataToken mAnswerToken;
    bool mAssociatedAtPress = false;
    bool mAssociatedNow = false;
    QColor mDataColorNow;
    QColor mPressOutlineColor;
    int mIndexPointNow = 0;
    double mXValueNow = 0;
    int mPressIndexPoint = 0;
    double mPressXValue = 0;
    QPointF mAnchorValueNow;
    QPointer<ZLinearAxis> mPressAxis;
    QColor mPressDataColor;
    QPointer<ZLinearAxis> mAxisNow;
    ZDataToken mPressToken;
    bool mCollectingNow = false;
};
