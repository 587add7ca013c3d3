#pragma once
#include <QList>
#include <QRectF>

class QGraphicsItem;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsWidget;
class QPainter;
class VNLineGraph;
class VNPlotArea;

// The move mode and drag state of a graph that takes dropped measurements, render sets and plot
// areas. Drag states: 0 none, 1 move mode, 2 several plot areas, 3 move mode with several plot areas.
// Main thread only.
class VNGraphDragDropHandler
{
public:
    VNGraphDragDropHandler() = default;
    virtual ~VNGraphDragDropHandler() = default;

    virtual void DragHookA() { }
    virtual void DragHookB() { }
    // The gesture handling of drags inside the graph; nothing is taken yet.
    virtual bool HandleMousePress(QGraphicsSceneMouseEvent*) { return false; }
    virtual bool HandleMouseMove(QGraphicsSceneMouseEvent*) { return false; }
    virtual bool HandleMouseRelease(QGraphicsSceneMouseEvent*) { return false; }
    virtual bool HandleDragEnter(QGraphicsSceneDragDropEvent*) { return false; }
    virtual bool HandleDragLeave(QGraphicsSceneDragDropEvent*) { return false; }
    virtual bool HandleDragMove(QGraphicsSceneDragDropEvent*) { return false; }
    virtual bool HandleDrop(QGraphicsSceneDragDropEvent*) { return false; }
    virtual bool AcceptsPlotAreaDrags() const { return true; }
    virtual QList<VNPlotArea*> DragPlotAreas() const = 0;
    virtual void RepaintGraph() = 0;
    virtual QRectF DragWidgetRect() const = 0;
    virtual QGraphicsItem* DragGraphItem() = 0;
    virtual VNLineGraph* DragGraph() = 0;
    virtual QGraphicsWidget* DragFocusWidget() = 0;

    int GetDragState() const { return mDragState; }
    int GetInteractionState() const { return mInteractionState; }
    bool IsMoveMode() const { return mMoveMode; }
    bool GetSecondMoveFlag() const { return mSecondMoveFlag; }
    bool AreDropsAccepted() const { return mDropsAccepted; }
    void SetDropsAccepted(bool accepted) { mDropsAccepted = accepted; }
    bool HasSeveralPlotAreasFlag() const { return mSeveralPlotAreas; }
    void SetSeveralPlotAreasFlag(bool several) { mSeveralPlotAreas = several; }
    void SetThirdFlag(bool flag) { mThirdFlag = flag; }
    // The number of plot areas; below two the several-plot-areas flag is cleared.
    int CountPlotAreas();
    void SetMoveMode(bool on);
    void UpdateDragState();
    void ClearDropHighlights() { }
    // The places where a drop would land; none are drawn until drags inside the graph exist.
    void PaintDropZones(QPainter* painter, const QRectF& area) const;

private:
    int mDragState = 0;
    int mInteractionState = 0;
    bool mMoveMode = false;
    bool mSecondMoveFlag = false;
    bool mDropsAccepted = false;
    bool mSeveralPlotAreas = false;
    bool mThirdFlag = false;
};
