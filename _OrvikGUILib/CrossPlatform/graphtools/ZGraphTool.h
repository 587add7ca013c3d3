#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ToolFocusChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBase.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"
#include "framework/core/events/ZEvent.h"

#include <QFont>
#include <QGraphicsWidget>
#include <QPointF>
#include <QRectF>

class QDomNode;
class QKeyEvent;
class QUuid;
class ZAdapterToken;
class ZFloatingButtonContainer;
class ZPlotArea;
class ZVisualControlElement;

namespace ZData {
class IDataBundle2D;
class ZFindNearestPointEventArgs;
}

// A tool drawn over a graph's plot area (annotation, coordinates, slope, selection, prediction). It is
// bound to one data set through its data token, which is also its identity when it is suspended and
// restored with that data set. Its owner drives it through the virtual operations below and hears its
// focus and removal events; its layerer stacks its items; it owns the container of its floating buttons.
// Main thread only.
class ZGraphTool : public QGraphicsWidget,
                   public ZSmartToolBase,
                   public ZGraphVisualLayeringManagedElement,
                   public IFloatingButtonOwner
{
    Q_OBJECT

public:
    static const char* const GraphToolElementName;

    ZGraphTool(QGraphicsObject* parent, ZPlotArea* plotArea, int layer);
    ~ZGraphTool() override;

    ZPlotArea* GetPlotArea() const { return mPlotArea; }
    int GetLayer() const { return mLayer; }
    // Before the tool is listed with a layerer.
    void SetLayer(int layer) { mLayer = layer; }
    ZFloatingButtonContainer* GetFloatingButtons() const { return mFloatingButtons; }
    const ZDataToken& GetDataToken() const { return mDataToken; }
    void SetDataToken(const ZDataToken& token) { mDataToken = token; }
    QGraphicsItem* GetFocusReturnItem() const { return mFocusReturnItem; }
    void SetFocusReturnItem(QGraphicsItem* item) { mFocusReturnItem = item; }

    // Shown flag of the smart-tool part.
    bool IsShown() const { return mShown; }
    void SetShown(bool shown) { SetShow(shown); }
    // Tools that ignore data-set visibility changes.
    bool IsSkipped() const { return mSkipped; }

    // Both ids of the token equal the tool's; the types are not compared.
    bool MatchesIdentity(const ZDataToken& token) const;
    // Clears the floating buttons, then raises RemovalRequested.
    void RequestRemoval();
    // Raises ToolFocusChanged with the tool's token.
    void ReportFocus(bool gained);
    // Within (0, 0, parent width, parent height), edges included.
    bool IsRectInsideParent(const QRectF& rect) const;
    ZVisualControlElement* CreateVisualControlElement(const QString& name, QObject* parent);

    virtual bool OwnsItem(QGraphicsItem* item);
    // Writes "SmartToolBaseElement" and, for a token other than the default, "GraphToolElement".
    virtual void WriteSettings(QDomNode& parent);
    // Reads both when present; a malformed element keeps the defaults and is logged.
    virtual void ReadSettings(const QDomNode& parent);
    virtual void CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>& items);
    virtual void Refresh() { }
    virtual void SetFont(const QFont&) { }
    virtual QFont GetFont() const { return QFont(); }
    virtual bool HasFocus() const { return false; }
    virtual void DetachFromGraph();
    virtual void SuspendTool(const ZDataToken& token);
    virtual void ReattachToGraph() { }
    virtual void RestoreTool(const ZDataToken&) { }
    virtual void SetDataActive(const ZDataToken&, bool, bool) { }
    // Multi-plot-area hooks.
    virtual void OnPlotAreasChanged() { }
    virtual void OnPlotAreaChanged(int, int, int) { }
    virtual void OnPlotAreaAdded(ZPlotArea*) { }
    virtual void OnPlotAreaRemoved(ZPlotArea*) { }
    virtual void SetToolZValue(double) { }
    // Restacks the tool's items, raises Activated, then clears the floating buttons.
    virtual void Activate(int argument);
    virtual void HideControlPoints() { }
    virtual void OnToolsUpdated() { }
    virtual void OnLayoutChanged() { }
    virtual void OnAxisChanged(int, int) { }
    virtual bool IsOnPlotArea(ZPlotArea* plotArea) const { return plotArea == mPlotArea; }
    // Stand-in until the multi-plot-area tool class exists: it answers true and drops its own focus
    // state in SetToolFocus, which the owner calls when another such tool gains the focus.
    virtual bool SpansPlotAreas() const { return false; }
    virtual void SetToolFocus(bool) { }

    // Calls of the graph and the renderers that no tool kind answers yet.
    virtual void OwnerBroadcast(int, bool, bool) { }
    virtual void RendererShownForToken(const ZDataToken&) { }
    virtual void RendererHiddenForToken(const ZDataToken&) { }
    // The point a hover search of the graph settled on, with the graph's active plot area.
    virtual void NearestPointOnGraph(ZPlotArea*, const ZData::ZFindNearestPointEventArgs&) { }
    // Appends the objects whose properties the panel shows while the tool has the focus.
    virtual void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) { (void)objects; }
    // A data set of the graph was shown or hidden.
    virtual void DataSetVisibilityChanged(const QUuid& dataSet, bool shown)
    {
        (void)dataSet;
        (void)shown;
    }
    // The adapter chain of the renderer the tool is attached to changed.
    virtual void ApplyAdapterToken(const ZAdapterToken&) { }

    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer*) override { }
    void OnFloatingButtonsRemoved() override { }

    ZEvent<ToolFocusChangedEventArgs&> ToolFocusChanged;
    ZEvent<ZGraphTool*> RemovalRequested;
    ZEvent<ZGraphTool*> Activated;
    ZEvent<QGraphicsWidget*, QPointF> WidgetPointEvent;
    ZEvent<ZGraphTool*, ZData::IDataBundle2D*> ToolBundleEvent;

public slots:
    void SlotDeleteToolPressed() { RequestRemoval(); }

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent*) override { }
    void ClearFloatingButtons();

    bool mSkipped = false;

private:
    friend class ZSmartToolOwner;

    int mLayer;
    ZFloatingButtonContainer* mFloatingButtons;
    ZPlotArea* mPlotArea;
    ZDataToken mDataToken;
    QGraphicsItem* mFocusReturnItem = nullptr;
};
