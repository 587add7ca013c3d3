#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaDropTarget.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>

class QGraphicsItem;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsWidget;
class QMimeData;
class QPainter;
class VNLineGraph;
class VNPlotArea;
class ZDataToken;
class ZLinearAxis;
class ZPlotArea;

// The gestures of a graph that takes dropped measurements and, in move mode, lets the user drag a
// vertical axis with its data to another plot area and a plot area to another place in the stack.
// Every change a drop makes is an undo step. Only a display that names its line graph (DragGraph)
// takes part; the others keep their own handling (the handlers answer false).
// Interaction states: 0 idle, 1 move mode armed (3 with the second move flag, 2 with only that flag),
// 16 drag entered, 18 moving, 19 dropping, and per kind of drag (render set, plot area, data token)
// entered 4, 8, 12, moving 6, 10, 14, dropped 7, 11, 15.
// The older drag state of the scope displays (0 none, 1 move mode, 2 several plot areas, 3 move mode
// with several plot areas) is kept beside it. Main thread only.
class VNGraphDragDropHandler
{
public:
    // A place where a dragged plot area may be put: the index it would take, whether it was chosen,
    // how far the pointer is and the band that shows it.
    struct DropZone
    {
        int mIndex = -1;
        int mFound = 0;
        double mDistance = 0.0;
        QRectF mZone;
    };

    static constexpr double NoDistance = 1234567890.0;
    // Height of a plot-area drop band.
    static constexpr double ZoneBandHeight = 22.0;

    VNGraphDragDropHandler() = default;
    virtual ~VNGraphDragDropHandler();
    VNGraphDragDropHandler(const VNGraphDragDropHandler&) = delete;
    VNGraphDragDropHandler& operator=(const VNGraphDragDropHandler&) = delete;

    virtual void DragHookA() { }
    virtual void DragHookB() { }
    // Each answers whether it took the event; false leaves it to the display.
    virtual bool HandleMousePress(QGraphicsSceneMouseEvent* event);
    virtual bool HandleMouseMove(QGraphicsSceneMouseEvent* event);
    virtual bool HandleMouseRelease(QGraphicsSceneMouseEvent* event);
    virtual bool HandleDragEnter(QGraphicsSceneDragDropEvent* event);
    virtual bool HandleDragLeave(QGraphicsSceneDragDropEvent* event);
    virtual bool HandleDragMove(QGraphicsSceneDragDropEvent* event);
    virtual bool HandleDrop(QGraphicsSceneDragDropEvent* event);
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
    // On, the gestures are armed (while drops are accepted); off, every highlight goes.
    void SetMoveMode(bool on);
    void UpdateDragState();
    // Every plot area's hover, drop and drag highlights off, the grabbed axis and plot area forgotten.
    void ClearDragHighlights();
    // The bands of a plot-area drag, the chosen one outlined with arrows. Returns 5 outside a
    // plot-area drag, the zone reach when the pointer is too far from every band, else 0.
    double PaintDropZones(QPainter* painter, const QRectF& clip);
    // The bands where the plot area at grabbedIndex could go (none at its own place or just below
    // it) and the nearest of them; index -1 and not found without bands.
    DropZone ComputeDropZone(int grabbedIndex, const QPointF& position, QVector<DropZone>& zones) const;
    // What a drag of the grabbed axis or plot area carries; null with nothing grabbed. The caller
    // owns the data.
    QMimeData* CreateDragMimeData() const;

    ZPlotArea* GetGrabbedPlotArea() const;
    ZLinearAxis* GetGrabbedAxis() const;
    int GetGrabbedPlotAreaIndex() const { return mGrabbedPlotAreaIndex; }
    const ZAxisUsage& GetGrabbedAxisUsage() const { return mGrabbedAxisUsage; }
    const ZPlotAreaDropTarget& GetDropTarget() const { return mDropTarget; }
    int GetTargetIndex() const { return mTargetIndex; }
    bool IsTargetFound() const { return mTargetFound != 0; }
    double GetTargetDistance() const { return mTargetDistance; }
    const QRectF& GetTargetZone() const { return mTargetZone; }
    const QVector<DropZone>& GetZones() const { return mZones; }
    double GetZoneReach() const { return mZoneReach; }

private:
    // The state a finished render-set or plot-area gesture returns to.
    int ArmedState() const;
    // The plot area whose geometry holds the point (the graph's coordinates); the last one wins.
    VNPlotArea* PlotAreaAt(const QPointF& position, bool setHighlights, bool hover);
    void ResetDropTarget();
    void DropRenderSet(const QMimeData& data, const QPointF& position);
    void DropPlotArea(const QMimeData& data, const QPointF& position);
    void DropDataToken(const QMimeData& data, const QPointF& position);
    // The token of the data when it decodes and names a data source the repository knows.
    static bool DecodeKnownToken(const QMimeData& data, ZDataToken& token);
    void RunDrag(
        QGraphicsSceneMouseEvent* event, QMimeData* data, const QRectF& sceneRect, const QPointF& hotSpot);

    QPointer<ZPlotArea> mGrabbedPlotArea;
    QPointer<ZLinearAxis> mGrabbedAxis;
    int mGrabbedPlotAreaIndex = -1;
    ZAxisUsage mGrabbedAxisUsage;
    ZPlotAreaDropTarget mDropTarget;
    QPointF mPressPosition;
    bool mMoveMode = false;
    bool mSecondMoveFlag = false;
    bool mDropsAccepted = false;
    int mInteractionState = 0;
    int mTargetIndex = -1;
    int mTargetFound = 0;
    double mTargetDistance = 0.0;
    QRectF mTargetZone;
    QVector<DropZone> mZones;
    double mZoneReach = 200.0;
    bool mDragRunning = false;

    int mDragState = 0;
    bool mSeveralPlotAreas = false;
    bool mThirdFlag = false;
};
