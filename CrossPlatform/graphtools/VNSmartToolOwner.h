#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QUuid>

class AddFirstPointPredictionEventArgs;
class QGraphicsWidget;
class VNGraphToolFactory;
class ZLinearAxis;
class ZPlotArea;
class ZSpanMultiplePlotAreaTool;

namespace ZData {
class IDataBundle2D;
class ZFindNearestPointEventArgs;
}

// The owner of a graph display's tools, which the graph displays mix in: one ordered list of tools
// made by kind through the product factory, one font for their texts, the undo commands that create
// and delete them, the broadcast of display changes to every tool (each walk over a copy of the
// list), and the data bundles of the predictions drawn on the display. Main thread only.
//
// Kinds: 0 plain annotation, 1 text annotation, 2 coordinates and delta tool, 3 slope tool, 7 tool
// spanning several plot areas (only through the list form), 8 plain coordinates tool, 9 selection of
// one run, 10 free-hand prediction, 11 point prediction, 12 the coordinates and delta tool in alignment
// mode (an owner creation only), 13 tangent line; 4, 5 and 6 make nothing.
//
// The framework names some operations differently from the graph-tool kit; by slot:
//   kit name (tool)                 framework name
//   IsToolItem                      OwnsItem
//   DeactivateTool                  DetachFromGraph
//   ReactivateTool                  ReattachToGraph
//   HideTool                        SuspendTool
//   SetDataAvailable                SetDataActive
//   SetStackingValue                SetToolZValue
//   OnToolPressed                   Activate
//   OnGeometryChanged               OnLayoutChanged
//   (unnamed hooks 15, 16, 22)      OnPlotAreasChanged, OnPlotAreaChanged, OnToolsUpdated
//   kit name (owner)                framework name
//   CreateMultiPlotAreaTool         CreateTool (list of plot areas)
//   CreateTool (plot area, font)    CreateToolOnPlotArea (the font as the argument)
//   CreateToolAtNearestPoint        CreateToolFromNearestPoint
//   RaiseTools                      SetToolsZValue
//   NotifyPlotAreasChanged          ForwardFirstToolHook
//   NotifyPlotAreaChanged           ForwardSecondToolHook
//   NotifyPlotAreaAdded / Removed   AddPlotAreaToTools / RemovePlotAreaFromTools
//   DetachPlotAreaTools             CollectToolList (plot area)
//   ReattachPlotAreaTools           ApplyToolList (tools, plot area)
//   FocusedTool                     GetFocusedTool
//   SaveTools                       Save
//   SetToolFont / GetToolFont       SetFont / GetFont
//   NotifyDataAvailable             SetDataActive
//   Get/SetCurrentDeltaTool         GetCurrentTool / SetCurrentTool
//   DeleteTool                      OnToolRemovalRequested
//   HandleToolFocusChanged          OnToolFocusChanged, its hook OnToolFocusChanged BeforeToolFocusChanged
//   GetVisualLayerer                GetLayerer
//   NotifyGeometryChanged           NotifyLayoutChanged
//   NotifyToolsUpdated              NotifyTools
// DeleteToolOfItem deletes and stays apart from the query IsOwnItem; a tool's CollectPropertyObjects
// (the property panel) stays apart from CollectFocusItems.
class VNSmartToolOwner : public ZSmartToolOwner, public ZData::IDataBundleOwner
{
public:
    explicit VNSmartToolOwner(ZGraphVisualLayerer* layerer);
    ~VNSmartToolOwner() override;

    // Creates a tool of the kind through its undo command on the main stack; the argument is unused.
    // Takes a tool that spans plot areas off them and off the list as one undo step; the tool lives
    // on for the undo. Nothing for null.
    void DeleteMultiPlotAreaTool(ZSpanMultiplePlotAreaTool* tool);
    void CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument) override;
    // Kinds 2, 1 and 3 through their commands, the new tool placed at the point.
    void CreateToolFromNearestPoint(
        int kind, ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point) override;
    void SetToolsZValue() override;
    void ForwardFirstToolHook() override;
    void ForwardSecondToolHook(int first, int second, int third) override;
    void AddPlotAreaToTools(ZPlotArea* plotArea) override;
    // The display's nearest-point notification, handed to every tool with the plot area given.
    void NotifyNearestPoint(ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point);
    void RemovePlotAreaFromTools(ZPlotArea* plotArea) override;
    using ZSmartToolOwner::ApplyToolList;
    using ZSmartToolOwner::CollectToolList;
    // Every tool hears of the removal; those of the plot area leave the list, suspended, and are
    // returned for the undo of the removal.
    virtual QList<ZGraphTool*> CollectToolList(ZPlotArea* plotArea);
    // Of the tools given, those of the plot area hear of it, join the list again and are restored.
    virtual void ApplyToolList(const QList<ZGraphTool*>& tools, ZPlotArea* plotArea);
    // Deletes the tool that owns the item as OnToolRemovalRequested does (prediction and tangent tools
    // are left alone); true whenever a tool owned the item.
    virtual bool DeleteToolOfItem(QGraphicsItem* item);
    bool IsOwnItem(QGraphicsItem* item) override;
    // No plot areas are known here: nothing is restored. The displays call the form with their list.
    void OpenTools(const QDomElement& element) override;
    // Rebuilds the saved tools of the display's element, matching plot areas by position: the older
    // layout (one owner element per kind) alone when present, else the "SmartToolOwner" element.
    // Tools already listed stay; no undo step is recorded.
    void OpenTools(const QDomElement& element, const QList<ZPlotArea*>& plotAreas);
    // Deletes the tool through the delete command of its class.
    void OnToolRemovalRequested(ZGraphTool* tool) override;
    // Kind 7 only: every spanning tool loses the focus first.
    virtual void CreateMultiPlotAreaToolWithUndo(int kind, const QList<ZPlotArea*>& plotAreas);
    // Display hooks.
    virtual void OnActivatePlotAreaRequest(QGraphicsWidget* widget, QPointF point);
    virtual ZPlotArea* GetActivePlotArea() const { return nullptr; }
    // True while a prediction is drawn.
    virtual void SetPredictionActive(bool active) { (void)active; }

    // Subscribes the focus and delete handlers to a tool the owner made or adopted.
    void SubscribeTool(ZGraphTool* tool);
    void UnsubscribeTool(ZGraphTool* tool);

    // The prediction bundle of a tool, from the active plot area; handed to the tool. Null without an
    // active plot area or a vertical axis on it.
    ZData::IDataBundle2D* CreatePredictionBundle(ZGraphTool* tool);
    // The adapter of rank 1006 of each axis's own bundle, applied to the prediction bundle's input.
    static void CopyAxisAdapterSettings(
        ZData::IDataBundle2D* bundle, ZLinearAxis* vertical, ZLinearAxis* horizontal);
    // The prediction bundles still in the repository, in creation order.
    QList<ZData::IDataBundle2D*> GetPredictionBundles() const;

    // Handlers of the prediction tools' events.
    void OnContinuousPredictionFinished(ZGraphTool* tool, ZData::IDataBundle2D* bundle);
    void OnPointPredictionFinished(ZGraphTool* tool, ZData::IDataBundle2D* bundle);
    void OnPointPredictionBundleRequest(ZGraphTool* tool);
    void OnFirstPointPredictionAdded(AddFirstPointPredictionEventArgs& arguments);
    void OnPredictionDrawingChanged(ZGraphTool* tool, bool active);

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private:
    void PushDeleteCommand(ZGraphTool* tool);
    // One saved tool element of the plot area; the operation names the log lines.
    void RestoreToolElement(const QString& tag, const QDomElement& element, ZPlotArea* plotArea,
        const QList<ZPlotArea*>& plotAreas, const char* operation);
    void RestoreSelectionTool(const QDomElement& element, ZPlotArea* plotArea);
    void RestoreOldDeltaTools(const QDomElement& owner, ZPlotArea* plotArea);
    void RestoreOldSlopeTools(const QDomElement& owner, ZPlotArea* plotArea);
    void RestoreOldTextAnnotationTools(const QDomElement& owner, ZPlotArea* plotArea);

    VNGraphToolFactory* mToolFactory = nullptr;
    // By id: the repository may have let a bundle go first.
    QList<QUuid> mPredictionBundles;
};
