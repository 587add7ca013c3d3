/*
 * Turns focus, tool, page and data events into changes on the graph's plot areas, and gathers the
 * property objects that belong to the focused item. Graphics items are traced up their parent
 * chain to a plot area, which counts only when IndexOfPlotArea finds it in this graph.
 * SuspendPlotAreas halts the render sets, and OnPageInserted or SetGraphIdentifier lets them go
 * on. Several handlers also refresh the property states.
 */
#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IGraphObserver.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"

#include <QGraphicsScene>

namespace {

// The plot area a graphics item lies in; null for an item outside every plot area.
ZPlotArea* PlotAreaHolding(QGraphicsItem* item)
{
    // The walk starts at the item itself, so a plot area is its own answer. Plain graphics items
    // have no QObject side for qobject_cast and are stepped over.
    for (; item; item = item->parentItem()) {
        if (QGraphicsObject* object = item->toGraphicsObject()) {
            if (auto* plotArea = qobject_cast<ZPlotArea*>(object))
                return plotArea;
        }
    }
    return nullptr;
}

// The box's content when the box shows a curve fit: the first child item that is one.
VNCurveFitAnnotationToolWidget* CurveFitContentOf(ZSmartToolBox* box)
{
    // Only direct children are looked at; a curve fit nested deeper is not found.
    const QList<QGraphicsItem*> children = box->childItems();
    for (QGraphicsItem* child : children) {
        QGraphicsObject* object = child->toGraphicsObject();
        if (auto* content = object ? qobject_cast<VNCurveFitAnnotationToolWidget*>(object) : nullptr)
            return content;
    }
    return nullptr;
}

} // namespace

// Climbs from the focus to the nearest legend and looks for the plot area that owns it. The climb
// ends at this graph; a legend of none of its plot areas gives null, as does a null focus.
VNPlotArea* VNLineGraph::PlotAreaOfLegend(QGraphicsWidget* focus) const
{
    // The focus may sit on one of the legend's tables.
    for (QGraphicsWidget* widget = focus; widget && widget != this; widget = widget->parentWidget()) {
        auto* legend = qobject_cast<VNDataLegend*>(widget);
        if (!legend)
            continue;
        for (VNPlotArea* plotArea : mPlotAreas) {
            if (plotArea->GetLegend() == legend)
                return plotArea;
        }
        return nullptr;
    }
    return nullptr;
}

// Adds to the list without clearing it, in a fixed order: focused axis, curve fit, plot area,
// legend's plot area, focused tools. The graph itself comes last, whatever has the focus.
void VNLineGraph::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    QGraphicsWidget* focus = focusWidget();
    VNPlotArea* plotArea = qobject_cast<VNPlotArea*>(focus);
    if (!plotArea && qobject_cast<ZDataArea*>(focus))
        plotArea = qobject_cast<VNPlotArea*>(focus->parentWidget());
    bool focusObjects = false;
    if (auto* axis = qobject_cast<ZLinearAxis*>(focus)) {
        objects.append({ axis, true });
        focusObjects = true;
        auto* holder = qobject_cast<VNPlotArea*>(PlotAreaHolding(axis->parentItem()));
        if (holder && IndexOfPlotArea(holder) >= 0)
            PlotAreaPropertyObjects(holder, objects);
    }
    if (auto* box = qobject_cast<ZSmartToolBox*>(focus)) {
        if (VNCurveFitAnnotationToolWidget* content = CurveFitContentOf(box)) {
            // The fit asks its users; its box is the one that answers.
            auto* fit = dynamic_cast<ZCurveFitDisplayItem*>(content->GetCurveFit());
            // The content's own adapters step in when the fit is of another type or its call
            // returns false.
            if (!fit || !fit->AddUserPropertyAdapters(objects))
                content->AddPropertyAdapters(objects);
            focusObjects = true;
        }
    }
    if (plotArea && IndexOfPlotArea(plotArea) >= 0) {
        PlotAreaPropertyObjects(plotArea, objects);
        focusObjects = true;
    }
    if (VNPlotArea* legendArea = PlotAreaOfLegend(focus)) {
        PlotAreaPropertyObjects(legendArea, objects);
        focusObjects = true;
    }
    const bool toolObjects = CollectFocusedToolPropertyObjects(objects);
    // A single plot area leaves no doubt which one is meant, so it answers when neither focus nor
    // tools gave anything. With two or more, only the graph is added.
    if (!toolObjects && !focusObjects && mPlotAreas.size() == 1)
        PlotAreaPropertyObjects(mPlotAreas.first(), objects);
    objects.append({ this, true });
}

bool VNLineGraph::ContainerQuery(int first, int second) const
{
    return mContainer && mContainer->ItemQuery(first, second);
}

// The flags are enabled again before UpdatePropertyStates runs, so that the refresh starts from
// them.
void VNLineGraph::RemoveTool(ZGraphTool* tool)
{
    VNSmartToolOwner::RemoveTool(tool);
    if (mContainer)
        mContainer->SetItemEnabled(true);
    for (EnabledFlag flag : { PropAutoScale, PropInsertVerticalAxis, PropInsertXSynchronizedGraphArea,
             PropDeleteActiveElement, PropActivateMoveMode, AvailableDataSets, PropCreateSlopeTool, CurveFits,
             AutoScalingBehaviors, PropShowMirroredAxes, ReservedFlag, PropCommandCreateAnnotation })
        mEnabled[flag] = true;
    UpdatePropertyStates(0);
}

// Only a tool that gains focus moves the active plot area; losing focus leaves it as it is.
void VNLineGraph::OnToolActivated(ToolFocusChangedEventArgs& arguments)
{
    UpdateDeleteEnabled();
    if (arguments.mGained && arguments.mTool)
        ActivatePlotAreaOf(PlotAreaHolding(arguments.mTool));
    UpdatePropertyStates(9);
}

void VNLineGraph::OnActivatePlotAreaRequest(QGraphicsWidget* widget, QPointF)
{
    ActivatePlotAreaOf(widget ? PlotAreaHolding(widget) : nullptr);
}

// The item must itself be a plot area, since parents are not searched here; callers resolve it
// with PlotAreaHolding first. An area already active is passed over.
void VNLineGraph::ActivatePlotAreaOf(QGraphicsItem* item)
{
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    auto* plotArea = object ? qobject_cast<ZPlotArea*>(object) : nullptr;
    if (plotArea && IndexOfPlotArea(plotArea) >= 0 && plotArea != ActivePlotArea())
        SetActivePlotArea(plotArea);
}

void VNLineGraph::PageShown()
{
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->SetCurrentPage(true);
    emit UpdateProperties(true);
}

void VNLineGraph::PageHidden(bool pageAfterCurrent)
{
    (void)pageAfterCurrent;
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->SetCurrentPage(false);
}

void VNLineGraph::SuspendPlotAreas()
{
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->SetRenderSetsSuspended(true);
}

void VNLineGraph::OnPageInserted()
{
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->SetRenderSetsSuspended(false);
}

// Only plot areas whose first render set has no identifier take the new one. A second call with
// another id therefore changes mIdentifier but not the areas already marked.
void VNLineGraph::SetGraphIdentifier(const QUuid& id)
{
    mIdentifier = id;
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        plotArea->SetRenderSetsSuspended(false);
        if (plotArea->FirstRenderSetGraphIdentifier().isNull())
            plotArea->SetRenderSetsGraphIdentifier(id);
    }
}

// A null page id is dropped, because SetGraphIdentifier would store it over the present
// identifier.
void VNLineGraph::SetPageId(const QUuid& pageId)
{
    // Render sets and bundles made before the graph reached its page take the scope now; those made
    // later ask the graph for it.
    if (!pageId.isNull())
        SetGraphIdentifier(pageId);
}

void VNLineGraph::TokenStateChanged(const ZDataToken& token)
{
    UpdatePropertyStates(10);
    ZDataRepository* repository = ZDataRepository::Instance();
    // A missing repository counts like an unknown source: the data is set inactive.
    const bool available = repository && repository->GetDataSource(token.GetEUID());
    SetDataActive(token, available, false);
}

void VNLineGraph::PlottedDataChanged()
{
    NotifyPlotAreasChanged();
    UpdatePlottedKindAndRefresh();
}

// A renderer takes the lock when any shown renderer of the same data has it; a hidden locked one
// does not count. The property refresh runs even for a null renderer.
void VNLineGraph::InheritRendererLock(ZTwoDimensionDataRender* renderer)
{
    if (renderer) {
        const QList<ZTwoDimensionDataRender*> same = RenderersShowingToken(renderer->GetDataToken());
        for (ZTwoDimensionDataRender* other : same) {
            const ZDataRenderBasicProperties& properties = other->GetBasicProperties();
            if (properties.mShowRenderer && properties.mLockRenderer) {
                renderer->GetBasicProperties().SetLockRenderer(true);
                break;
            }
        }
    }
    UpdatePropertyStates(12);
}

// Additions are passed on only with the flag true, removals only with it false.
void VNLineGraph::NotifyObserverAdded(QObject* object, bool flag)
{
    if (mGraphObserver && flag)
        mGraphObserver->ObserverAdded(object);
}

void VNLineGraph::NotifyObserverRemoved(QObject* object, bool flag)
{
    if (mGraphObserver && !flag)
        mGraphObserver->ObserverRemoved(object);
}
