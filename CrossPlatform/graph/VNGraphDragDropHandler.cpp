/*
 * Turns mouse and drag events on a line graph into moves of axes and plot areas and into drops of
 * measurements. A press records what lies under it, a move past the drag distance packs that into
 * mime data and runs the drag, and the enter, move and drop handlers answer the events that come
 * back. The mime data names places by index only, so the grabbed pointers decide whether a drag
 * belongs to this graph. mInteractionState is shared by the handlers: at zero a press or move is
 * left alone, and PaintDropZones draws in only two of its values.
 */
#include "CrossPlatform/graph/VNGraphDragDropHandler.h"

#include "CrossPlatform/graph/UndoLinearAxisPlotAreaChange.h"
#include "CrossPlatform/graph/UndoPlotAreaCreate.h"
#include "CrossPlatform/graph/UndoPlotAreaOrderingChange.h"
#include "CrossPlatform/graph/UndoPlotAreaRemove.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetDragInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {
constexpr int NewPlotAreaWithDataText = 11413;
constexpr int AxisToNewPlotAreaText = 11414;
constexpr int AxisToOtherPlotAreaText = 11415;

// A macro when there is a stack to hold one.
class MacroScope
{
public:
    MacroScope(ZUndoStack* undo, int text)
        : mUndo(undo)
    {
        if (mUndo)
            mUndo->BeginMacro(ZResourceManager::GetString(text));
    }
    // Ending the macro here also covers the early returns, such as the one after no plot area was
    // made; a macro left open would take in later, unrelated commands.
    ~MacroScope()
    {
        if (mUndo)
            mUndo->EndMacro();
    }
    // A copy would end the same macro twice.
    MacroScope(const MacroScope&) = delete;
    MacroScope& operator=(const MacroScope&) = delete;

private:
    ZUndoStack* mUndo;
};

bool IsDependentRole(int role)
{
    return role == ZAxisUsage::LeftRole || role == ZAxisUsage::RightRole;
}
} // namespace

VNGraphDragDropHandler::~VNGraphDragDropHandler() = default;

// Fewer than two plot areas clear the flag, but two or more do not set it. mDragState is not
// brought up to date here; that takes UpdateDragState or SetMoveMode.
int VNGraphDragDropHandler::CountPlotAreas()
{
    const int count = DragPlotAreas().size();
    if (count < 2)
        mSeveralPlotAreas = false;
    return count;
}

// The resting value of mInteractionState in move mode: mDropsAccepted counts 1 and mSecondMoveFlag
// counts 2, so both give 3. With neither the result is 0, and presses are not handled even in move
// mode.
int VNGraphDragDropHandler::ArmedState() const
{
    if (mDropsAccepted)
        return mSecondMoveFlag ? 3 : 1;
    return mSecondMoveFlag ? 2 : 0;
}

void VNGraphDragDropHandler::SetMoveMode(bool on)
{
    mMoveMode = on;
    if (on) {
        mDragState = mSeveralPlotAreas ? 3 : 1;
        mInteractionState = ArmedState();
    } else {
        // Leaving move mode also lets go of a grabbed axis or plot area, so no later drag event
        // can use it.
        ClearDragHighlights();
        mDragState = 0;
        mInteractionState = 0;
    }
}

void VNGraphDragDropHandler::UpdateDragState()
{
    // Move mode counts 1 and several plot areas count 2, so both together give 3.
    mDragState = mMoveMode ? (mSeveralPlotAreas ? 3 : 1) : (mSeveralPlotAreas ? 2 : 0);
}

ZPlotArea* VNGraphDragDropHandler::GetGrabbedPlotArea() const
{
    return mGrabbedPlotArea.data();
}

ZLinearAxis* VNGraphDragDropHandler::GetGrabbedAxis() const
{
    return mGrabbedAxis.data();
}

// Besides taking the highlights off, this ends the grab, so a caller that still needs the pointers
// must copy them first, as HandleDragLeave does. The grabbed usage and index keep their old values
// and mean something only while their pointer is set.
void VNGraphDragDropHandler::ClearDragHighlights()
{
    for (VNPlotArea* plotArea : DragPlotAreas()) {
        plotArea->SetHoverHighlight(false);
        plotArea->SetDropHighlightActive(false);
        plotArea->SetDragHighlight(false);
        plotArea->update();
    }
    if (mGrabbedAxis) {
        mGrabbedAxis->SetDragHighlight(false);
        mGrabbedAxis->update();
    }
    mGrabbedAxis = nullptr;
    mGrabbedPlotArea = nullptr;
}

// An empty usage at NoDistance stands for no target. HandleDrop starts from it, so a target left
// by an earlier move event cannot be taken for the place of the drop.
void VNGraphDragDropHandler::ResetDropTarget()
{
    mDropTarget = ZPlotAreaDropTarget();
    mDropTarget.mUsage = ZAxisUsage(nullptr, ZAxisUsage::NoRole, -1);
    mDropTarget.mDistance = NoDistance;
}

// Finds the plot area that contains the position, which callers give in the graph's coordinates,
// or null between and outside them. The loop goes on after a hit, because the plot areas the
// pointer has left must lose their highlight. Edges count as inside, so on a shared edge the later
// plot area in the list wins.
VNPlotArea* VNGraphDragDropHandler::PlotAreaAt(const QPointF& position, bool setHighlights, bool hover)
{
    VNPlotArea* candidate = nullptr;
    for (VNPlotArea* plotArea : DragPlotAreas()) {
        const bool inside = plotArea->geometry().contains(position);
        if (setHighlights) {
            if (hover)
                plotArea->SetHoverHighlight(inside);
            plotArea->SetDropHighlightActive(inside);
        }
        if (inside)
            candidate = plotArea;
    }
    return candidate;
}

// Writes token only on success, so the caller's value is untouched after a refusal. A token that
// reads well but names a source the repository lacks is refused too, before a plot area could be
// made for it.
bool VNGraphDragDropHandler::DecodeKnownToken(const QMimeData& data, ZDataToken& token)
{
    if (!ZDataToken::CanDecodeMeasurement(data))
        return false;
    ZDataToken decoded;
    if (!decoded.ReadFromMimeData(data))
        return false;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !repository->GetDataSource(decoded.GetEUID())) {
        qInfo() << "VNGraphDragDropHandler: the dragged data names no known data source:"
                << decoded.GetEUID();
        return false;
    }
    token = decoded;
    return true;
}

bool VNGraphDragDropHandler::HandleDragEnter(QGraphicsSceneDragDropEvent* event)
{
    VNLineGraph* graph = DragGraph();
    if (!graph)
        return false;
    // Each kind of drag has its own values for enter, move and drop: 4, 6 and 7 for an axis, 8, 10
    // and 11 for a plot area, 12, 14 and 15 for a measurement. 16, 18 and 19 mark the same three
    // steps before the kind is known.
    mInteractionState = 16;
    const QMimeData* data = event->mimeData();
    if (!data) {
        event->ignore();
        return true;
    }
    const QPointF position = graph->mapFromScene(event->scenePos());
    PlotAreaAt(position, true, false);
    bool accepted = true;
    // Axes and plot areas are named by index only: only a drag this graph started is welcome.
    if (data->hasFormat(RenderSetDragFormat)) {
        mInteractionState = 4;
        accepted = !mGrabbedAxis.isNull();
    } else if (data->hasFormat(PlotAreaDragFormat)) {
        mInteractionState = 8;
        accepted = !mGrabbedPlotArea.isNull();
    } else if (data->hasFormat(ZDataToken::MimeFormat)) {
        accepted = ZDataToken::CanDecodeMeasurement(*data);
        if (accepted) {
            mInteractionState = 12;
            // No target of an earlier drag may remain, and the highlight PlotAreaAt has just set
            // is taken off again; the first move event sets it anew.
            mDropTarget.mUsage = ZAxisUsage(nullptr, ZAxisUsage::NoRole, -1);
            for (VNPlotArea* plotArea : DragPlotAreas())
                plotArea->SetDropHighlightActive(false);
        }
    }
    event->setAccepted(accepted);
    RepaintGraph();
    return true;
}

bool VNGraphDragDropHandler::HandleDragMove(QGraphicsSceneDragDropEvent* event)
{
    VNLineGraph* graph = DragGraph();
    if (!graph)
        return false;
    mInteractionState = 18;
    const QMimeData* data = event->mimeData();
    if (!data) {
        event->ignore();
        return true;
    }
    // The kinds exclude each other in the order axis, plot area, measurement, the order HandleDrop
    // tests them in, so data with two formats is treated alike while moving and when dropped.
    const bool renderSet = data->hasFormat(RenderSetDragFormat);
    const bool plotArea = !renderSet && data->hasFormat(PlotAreaDragFormat);
    const bool token = !renderSet && !plotArea && data->hasFormat(ZDataToken::MimeFormat);
    // Checked on every move, since the grab can have ended after the drag entered.
    if ((token && !ZDataToken::CanDecodeMeasurement(*data)) || (renderSet && !mGrabbedAxis)
        || (plotArea && !mGrabbedPlotArea)) {
        event->ignore();
        return true;
    }
    const QPointF position = graph->mapFromScene(event->scenePos());
    if (renderSet || token) {
        VNPlotArea* candidate = PlotAreaAt(position, true, true);
        if (renderSet) {
            mInteractionState = 6;
            // Between plot areas there is no candidate and the last target stays; this does not
            // affect the drop, which computes its own target from its own position.
            if (candidate)
                mDropTarget
                    = candidate->ComputeAxisDropTarget(mGrabbedAxisUsage, position, AcceptsPlotAreaDrags());
        } else {
            mInteractionState = 14;
            ZDataToken dragged;
            if (candidate && dragged.ReadFromMimeData(*data))
                mDropTarget = candidate->ComputeMeasurementDropTarget(dragged, position);
        }
    } else if (plotArea) {
        mInteractionState = 10;
        // The bands go into mZones for PaintDropZones to draw, and the nearest one is copied into
        // the target fields that it marks.
        const DropZone zone = ComputeDropZone(mGrabbedPlotAreaIndex, position, mZones);
        mTargetIndex = zone.mIndex;
        mTargetFound = zone.mFound;
        mTargetDistance = zone.mDistance;
        mTargetZone = zone.mZone;
    }
    event->accept();
    RepaintGraph();
    return true;
}

bool VNGraphDragDropHandler::HandleDragLeave(QGraphicsSceneDragDropEvent* event)
{
    if (!DragGraph())
        return false;
    // A drag this graph runs may come back: what it carries stays grabbed.
    const QPointer<ZLinearAxis> axis = mGrabbedAxis;
    const QPointer<ZPlotArea> plotArea = mGrabbedPlotArea;
    ClearDragHighlights();
    // RunDrag keeps mDragRunning set while ExecDrag runs. For a drag begun elsewhere the flag is
    // off, and the grab ends with the highlights.
    if (mDragRunning) {
        mGrabbedAxis = axis;
        mGrabbedPlotArea = plotArea;
    }
    event->accept();
    mInteractionState = 0;
    RepaintGraph();
    return true;
}

// Fills zones with a band for each place the grabbed plot area can go to and returns the one whose
// centre is nearest in height; sideways distance does not count. With three plot areas and 1
// grabbed, the top edge of 0 gives place 0, indexes 1 and 2 are skipped, and the widget's bottom
// gives place 2.
VNGraphDragDropHandler::DropZone VNGraphDragDropHandler::ComputeDropZone(
    int grabbedIndex, const QPointF& position, QVector<DropZone>& zones) const
{
    zones.clear();
    const QList<VNPlotArea*> plotAreas = DragPlotAreas();
    const int count = plotAreas.size();
    const double half = ZoneBandHeight / 2.0;
    for (int index = 0; index < count; ++index) {
        // Dropping at its own place or just below it would move nothing.
        if (index == grabbedIndex || index == grabbedIndex + 1)
            continue;
        const QRectF geometry = plotAreas.at(index)->geometry();
        DropZone zone;
        // Places are counted with the grabbed plot area taken out, so those below it move up by
        // one: dragging 0 to the top edge of 2 gives place 1.
        zone.mIndex = index < grabbedIndex ? index : index - 1;
        zone.mZone = QRectF(geometry.left(), geometry.top() - half, geometry.width(), ZoneBandHeight);
        zone.mDistance = std::abs(position.y() - zone.mZone.center().y());
        zones.append(zone);
    }
    // The last place has no plot area below it whose top edge could carry a band, so it gets one
    // along the bottom of the widget, unless the grabbed plot area is already last.
    if (grabbedIndex != count - 1) {
        const QRectF bounds = DragWidgetRect();
        DropZone zone;
        zone.mIndex = count - 1;
        zone.mZone = QRectF(bounds.left(), bounds.bottom() - ZoneBandHeight, bounds.width(), ZoneBandHeight);
        zone.mDistance = std::abs(position.y() - zone.mZone.center().y());
        zones.append(zone);
    }
    // A lone plot area yields no bands, and the result then comes back as not found. Only the
    // returned copy has mFound set, not the bands in the list.
    DropZone nearest;
    for (const DropZone& zone : qAsConst(zones)) {
        // Equally near: the earlier zone stays.
        if (!nearest.mFound || zone.mDistance < nearest.mDistance) {
            nearest = zone;
            nearest.mFound = 1;
        }
    }
    return nearest;
}

bool VNGraphDragDropHandler::HandleDrop(QGraphicsSceneDragDropEvent* event)
{
    VNLineGraph* graph = DragGraph();
    if (!graph)
        return false;
    mInteractionState = 19;
    // The drop works out its target again from its own position and does not rely on what the last
    // move event found.
    ResetDropTarget();
    const QMimeData* data = event->mimeData();
    bool gesture = false;
    if (data) {
        const QPointF position = graph->mapFromScene(event->scenePos());
        if (data->hasFormat(RenderSetDragFormat)) {
            gesture = true;
            mInteractionState = 7;
            DropRenderSet(*data, position);
        } else if (data->hasFormat(PlotAreaDragFormat)) {
            gesture = true;
            mInteractionState = 11;
            DropPlotArea(*data, position);
        } else if (data->hasFormat(ZDataToken::MimeFormat)) {
            mInteractionState = 15;
            DropDataToken(*data, position);
        }
    }
    // This ends the grab only after the drop functions have compared it with the mime data; done
    // earlier, every axis or plot area drop would be refused.
    ClearDragHighlights();
    mZones.clear();
    mTargetFound = 0;
    mTargetIndex = -1;
    // After an axis or plot area drop the resting value returns, so with either flag set the next
    // press can start another drag.
    mInteractionState = gesture ? ArmedState() : 0;
    event->accept();
    RepaintGraph();
    return true;
}

// Finds the axis the record names, then the target under the position, and ends in one of four
// ways: the axis goes to a new plot area, to another place in its own, to another plot area with
// its emptied source removed, or to another plot area alone.
void VNGraphDragDropHandler::DropRenderSet(const QMimeData& data, const QPointF& position)
{
    VNLineGraph* graph = DragGraph();
    const QList<VNPlotArea*> plotAreas = DragPlotAreas();
    // The record names plot areas by index only: it is this graph's only while its axis is the one
    // this handler grabbed.
    ZRenderSetDragInfo info;
    info.mOnlyAxis = true;
    if (!mGrabbedAxis || !info.Read(data)) {
        qInfo() << "VNGraphDragDropHandler: a dragged axis that this graph did not start is ignored";
        return;
    }
    // The indexes come from mime data, and plotAreas.at needs one within the list.
    if (info.mPlotAreaIndex < 0 || info.mPlotAreaIndex >= plotAreas.size()
        || !IsDependentRole(info.mAxisRole)) {
        qInfo() << "VNGraphDragDropHandler: a dragged axis names no plot area or side of this graph";
        return;
    }
    VNPlotArea* source = plotAreas.at(info.mPlotAreaIndex);
    // The plot areas or axes may have changed places since the drag began, and the same index
    // would then name another axis; comparing with the grabbed one catches that.
    ZLinearAxis* axis = source->GetAxis(info.mAxisRole, info.mAxisIndex);
    if (!axis || axis != mGrabbedAxis) {
        qInfo() << "VNGraphDragDropHandler: a dragged axis does not match the grabbed one";
        return;
    }
    VNPlotArea* targetArea = PlotAreaAt(position, false, false);
    if (!targetArea)
        return;
    mDropTarget = targetArea->ComputeAxisDropTarget(mGrabbedAxisUsage, position, AcceptsPlotAreaDrags());
    const ZPlotAreaDropTarget target = mDropTarget;
    // A dragged axis can become an axis of its own or go to a new plot area, but does not join an
    // existing axis, so AddToAxis ends here like a target out of reach.
    if (target.mState == ZPlotAreaDropTarget::OutOfReach
        || (target.mAction != ZPlotAreaDropTarget::NewAxis
            && target.mAction != ZPlotAreaDropTarget::IndependentAxis))
        return;
    const ZAxisUsage from(source, info.mAxisRole, info.mAxisIndex);
    const int dependentAxes = source->GetLeftAxes().size() + source->GetRightAxes().size();
    ZUndoStack* undo = ZUndoStack::Instance();
    // The independent role as target asks for a new plot area below the others.
    if (target.mUsage.mAxisRole == ZAxisUsage::IndependentRole) {
        // The only axis of a plot area in a new one would leave an empty plot area behind.
        if (dependentAxes < 2)
            return;
        MacroScope macro(undo, AxisToNewPlotAreaText);
        const int count = graph->GetPlotAreas().size();
        ZUndoStack::PushOn(undo, new UndoPlotAreaCreate(graph, count, true));
        // The grown list is the proof that the command made a plot area: with 2 before, the new
        // one has index 2 and the size is 3. Without the check, last() could be an old plot area
        // and the axis would land there.
        if (graph->GetPlotAreas().size() != count + 1) {
            qWarning() << "VNGraphDragDropHandler: no plot area was made for the dragged axis";
            return;
        }
        VNPlotArea* created = graph->GetPlotAreas().last();
        ZUndoStack::PushOn(undo,
            new UndoLinearAxisPlotAreaChange(graph, from, ZAxisUsage(created, ZAxisUsage::LeftRole, 0)));
        if (info.mOnlyAxis) {
            const int index = graph->IndexOfPlotArea(source);
            if (index >= 0)
                ZUndoStack::PushOn(undo, new UndoPlotAreaRemove(graph, index));
        }
        return;
    }
    if (target.mUsage.mPlotArea == source) {
        // Example on one side: an axis at index 0 dropped before the one at index 2 has target 2,
        // but once it is taken out that place is index 1.
        ZAxisUsage to = target.mUsage;
        // The index names the place before the axis is taken out of its side.
        if (to.mAxisRole == from.mAxisRole && to.mIndex > from.mIndex)
            --to.mIndex;
        source->MoveAxis(from, to);
        return;
    }
    // The last render set leaves with the axis, so the emptied source is removed in the same macro
    // and one undo brings both back. Its index is looked up after the move, and the graph's only
    // plot area is kept.
    if (source->GetRenderSets().size() <= 1) {
        MacroScope macro(undo, AxisToOtherPlotAreaText);
        ZUndoStack::PushOn(undo, new UndoLinearAxisPlotAreaChange(graph, from, target.mUsage));
        const int index = graph->IndexOfPlotArea(source);
        if (index >= 0 && graph->GetPlotAreas().size() > 1)
            ZUndoStack::PushOn(undo, new UndoPlotAreaRemove(graph, index));
        return;
    }
    ZUndoStack::PushOn(undo, new UndoLinearAxisPlotAreaChange(graph, from, target.mUsage));
}

// Accepts the record only when its index, the index kept with the grab and the plot area found
// there all agree, so a stale or foreign drag moves nothing.
void VNGraphDragDropHandler::DropPlotArea(const QMimeData& data, const QPointF& position)
{
    VNLineGraph* graph = DragGraph();
    const QList<VNPlotArea*> plotAreas = DragPlotAreas();
    int index = -1;
    // Only the plot area this handler grabbed, at the place the record names.
    if (!mGrabbedPlotArea || !ZRenderSetDragInfo::ReadPlotAreaIndex(data, index)
        || index != mGrabbedPlotAreaIndex || index < 0 || index >= plotAreas.size()
        || plotAreas.at(index) != mGrabbedPlotArea) {
        qInfo() << "VNGraphDragDropHandler: a dragged plot area that this graph did not start is ignored";
        return;
    }
    const DropZone zone = ComputeDropZone(index, position, mZones);
    mTargetIndex = zone.mIndex;
    mTargetFound = zone.mFound;
    mTargetDistance = zone.mDistance;
    mTargetZone = zone.mZone;
    // PaintDropZones marks the target only below the same mZoneReach, so a drop too far away to
    // show a marked band also moves nothing.
    if (!zone.mFound || zone.mIndex < 0 || zone.mIndex >= plotAreas.size() || zone.mDistance >= mZoneReach)
        return;
    // The zone's index is the final place of the plot area, so the command can undo the move by
    // swapping the two numbers.
    ZUndoStack::PushOrRun(new UndoPlotAreaOrderingChange(graph, index, zone.mIndex));
}

// Needs no grab, unlike the other two drops, since a measurement may be dragged in from outside
// the graph; a known data source is what counts here.
void VNGraphDragDropHandler::DropDataToken(const QMimeData& data, const QPointF& position)
{
    VNLineGraph* graph = DragGraph();
    ZDataToken token;
    if (!DecodeKnownToken(data, token))
        return;
    VNPlotArea* plotArea = PlotAreaAt(position, false, false);
    if (!plotArea)
        return;
    mDropTarget = plotArea->ComputeMeasurementDropTarget(token, position);
    const ZPlotAreaDropTarget target = mDropTarget;
    switch (target.mAction) {
    case ZPlotAreaDropTarget::NewAxis:
    case ZPlotAreaDropTarget::AddToAxis:
        if (target.mUsage.mPlotArea)
            target.mUsage.mPlotArea->DropMeasurement(token, target);
        return;
    // Making the plot area and giving it the measurement share one macro. As with a dragged axis,
    // the size check makes sure that last() is the new plot area.
    case ZPlotAreaDropTarget::IndependentAxis: {
        ZUndoStack* undo = ZUndoStack::Instance();
        MacroScope macro(undo, NewPlotAreaWithDataText);
        const int count = graph->GetPlotAreas().size();
        ZUndoStack::PushOn(undo, new UndoPlotAreaCreate(graph, count, true));
        if (graph->GetPlotAreas().size() != count + 1) {
            qWarning() << "VNGraphDragDropHandler: no plot area was made for the dropped measurement";
            return;
        }
        graph->GetPlotAreas().last()->SetAxisMeasurement(1, token);
        return;
    }
    default:
        return;
    }
}

// Takes every press while the state is not zero, even one on empty space, because Qt sends the
// following moves and the release only to the item that accepted the press. The old grab is
// dropped first, so a press that hits nothing movable leaves nothing to drag.
bool VNGraphDragDropHandler::HandleMousePress(QGraphicsSceneMouseEvent* event)
{
    VNLineGraph* graph = DragGraph();
    if (!graph || mInteractionState == 0)
        return false;
    ClearDragHighlights();
    mPressPosition = event->scenePos();
    const QList<VNPlotArea*> plotAreas = DragPlotAreas();
    QGraphicsScene* scene = graph->scene();
    const QList<QGraphicsItem*> under = scene ? scene->items(event->scenePos()) : QList<QGraphicsItem*>();
    // The nearest axis, data area or plot area of this graph under the press, inner items first.
    for (QGraphicsItem* item : under) {
        // Walking from child to parent finds an axis before the plot area around it. Items that
        // are not graphics objects are passed over on the way up, and the walk ends at the graph
        // itself.
        for (QGraphicsItem* current = item; current && current != graph; current = current->parentItem()) {
            QGraphicsObject* object = current->toGraphicsObject();
            if (!object)
                continue;
            // A child drawn beyond its parent (an axis's selector reaching over the next axis) does
            // not stand for that parent here.
            if (!current->sceneBoundingRect().contains(event->scenePos()))
                break;
            // A plot area outside this graph's list does not count, and the walk goes on with its
            // parents.
            auto* plotArea = qobject_cast<VNPlotArea*>(object);
            if (plotArea && !plotAreas.contains(plotArea))
                plotArea = nullptr;
            // A data area stands for the plot area around it, so a press inside it grabs the whole
            // plot area.
            if (!plotArea && qobject_cast<ZDataArea*>(object)) {
                for (QGraphicsItem* up = current->parentItem(); up && !plotArea; up = up->parentItem()) {
                    auto* owner = up->toGraphicsObject() ? qobject_cast<VNPlotArea*>(up->toGraphicsObject())
                                                         : nullptr;
                    if (owner && plotAreas.contains(owner))
                        plotArea = owner;
                }
            }
            if (plotArea) {
                // A lone plot area has no other place to go, so it is not grabbed, though the
                // press is still taken.
                if (plotAreas.size() > 1) {
                    mGrabbedPlotArea = plotArea;
                    mGrabbedPlotAreaIndex = plotAreas.indexOf(plotArea);
                } else {
                    mGrabbedAxis = nullptr;
                }
                event->accept();
                return true;
            }
            if (auto* axis = qobject_cast<ZLinearAxis*>(object)) {
                // The first plot area that knows the axis ends the search. A horizontal axis is
                // found as well but not grabbed, so a drag from it does nothing.
                mGrabbedAxis = nullptr;
                for (VNPlotArea* owner : plotAreas) {
                    const ZAxisUsage usage = owner->GetAxisUsage(axis);
                    if (usage.mAxisRole == ZAxisUsage::NoRole)
                        continue;
                    // Only a vertical axis moves, with its data.
                    if (IsDependentRole(usage.mAxisRole)) {
                        mGrabbedAxis = axis;
                        mGrabbedAxisUsage = usage;
                    }
                    break;
                }
                event->accept();
                return true;
            }
        }
    }
    event->accept();
    return true;
}

// Describes the grabbed axis or, without one, the grabbed plot area; null when nothing is grabbed.
// The caller owns the result until RunDrag gives it to the drag.
QMimeData* VNGraphDragDropHandler::CreateDragMimeData() const
{
    const QList<VNPlotArea*> plotAreas = DragPlotAreas();
    if (mGrabbedAxis) {
        auto* plotArea = static_cast<VNPlotArea*>(nullptr);
        for (VNPlotArea* candidate : plotAreas) {
            if (candidate == mGrabbedAxisUsage.mPlotArea)
                plotArea = candidate;
        }
        ZRenderSetDragInfo info;
        if (mGrabbedAxisUsage.mPlotArea)
            info = mGrabbedAxisUsage.mPlotArea->GetRenderSetDragInfo(mGrabbedAxis);
        // With no plot area, or a VNPlotArea no longer in the list, the index is -1, which fails
        // the range check in DropRenderSet, so the drop moves nothing. A plot area of another type
        // gets 0.
        if (!mGrabbedAxisUsage.mPlotArea)
            info.mPlotAreaIndex = -1;
        else if (!plotArea)
            info.mPlotAreaIndex = qobject_cast<VNPlotArea*>(mGrabbedAxisUsage.mPlotArea) ? -1 : 0;
        else
            info.mPlotAreaIndex = plotAreas.indexOf(plotArea);
        auto* data = new QMimeData;
        info.Write(*data);
        return data;
    }
    if (mGrabbedPlotArea) {
        auto* data = new QMimeData;
        ZRenderSetDragInfo::WritePlotAreaIndex(*data, mGrabbedPlotAreaIndex);
        return data;
    }
    return nullptr;
}

// Draws the grabbed part of the scene as the drag's picture and runs the drag; the drag events it
// causes reach the handlers above before this returns.
void VNGraphDragDropHandler::RunDrag(
    QGraphicsSceneMouseEvent* event, QMimeData* data, const QRectF& sceneRect, const QPointF& hotSpot)
{
    QGraphicsScene* scene = DragGraphItem()->scene();
    // At least one pixel each way: an empty size would give a null image, on which no painter can
    // begin.
    QImage image(sceneRect.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (scene) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setOpacity(0.5);
        scene->render(&painter, QRectF(QPointF(0, 0), sceneRect.size()), sceneRect);
        // Still at half opacity, so the white pales the picture instead of covering it.
        painter.fillRect(image.rect(), Qt::white);
    }
    auto* drag = new QDrag(event->widget());
    drag->setObjectName(mGrabbedAxis ? QStringLiteral("GraphAxisDrag") : QStringLiteral("GraphPlotAreaDrag"));
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(hotSpot.toPoint());
    mDragRunning = true;
    IUserAsker::Instance().ExecDrag(drag, Qt::MoveAction, Qt::MoveAction);
    mDragRunning = false;
    // The drag took over the mime data and deletes it too, so callers must not use their pointer
    // after this call.
    delete drag;
}

bool VNGraphDragDropHandler::HandleMouseMove(QGraphicsSceneMouseEvent* event)
{
    VNLineGraph* graph = DragGraph();
    if (!graph || mInteractionState == 0 || !(event->buttons() & Qt::LeftButton))
        return false;
    // Across and down are added: with a drag distance of 10, a move of 6 and 3 counts 9 and is
    // taken without starting a drag, while 6 and 4 counts 10 and starts one. A slight tremble
    // during a click thus moves nothing.
    if ((event->scenePos() - mPressPosition).manhattanLength() < QApplication::startDragDistance())
        return true;
    if (mGrabbedAxis) {
        mGrabbedAxis->SetDragHighlight(true);
        QMimeData* data = CreateDragMimeData();
        const QRectF area = mGrabbedAxis->sceneBoundingRect();
        RunDrag(event, data, area, event->scenePos() - area.topLeft());
    } else if (mGrabbedPlotArea) {
        mGrabbedPlotArea->SetDragHighlight(true);
        // Read again because the plot areas may have changed places since the press; the record
        // and the drop's comparison both use this value.
        mGrabbedPlotAreaIndex = graph->IndexOfPlotArea(mGrabbedPlotArea);
        QMimeData* data = CreateDragMimeData();
        const QRectF area = mGrabbedPlotArea->sceneBoundingRect();
        RunDrag(event, data, area, mPressPosition - area.topLeft());
    } else {
        return true;
    }
    // Needed after a cancelled drag or one dropped elsewhere, where HandleDrop did not run to end
    // the grab.
    ClearDragHighlights();
    RepaintGraph();
    return true;
}

bool VNGraphDragDropHandler::HandleMouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (!DragGraph())
        return false;
    // A press that never became a drag ends its grab here; mInteractionState stays as it is, so
    // the next press is still handled.
    ClearDragHighlights();
    RepaintGraph();
    event->accept();
    return true;
}

// Returns 5.0 when there are no bands to draw, mZoneReach when the nearest band is too far for a
// drop, and otherwise 0.0. Each return after save() needs its own restore(), or the pen and brush
// set here would stay on the caller's painter.
double VNGraphDragDropHandler::PaintDropZones(QPainter* painter, const QRectF& clip)
{
    const bool plotAreaDrag = mInteractionState == 8 || mInteractionState == 10;
    if (!plotAreaDrag || mZones.isEmpty() || !painter)
        return 5.0;
    painter->save();
    QColor fill(QStringLiteral("lightYellow"));
    painter->setPen(Qt::NoPen);
    for (const DropZone& zone : qAsConst(mZones)) {
        // Nearer bands show stronger.
        const double ratio = zone.mDistance > 0.0 ? mTargetDistance / zone.mDistance : 1.0;
        // With the nearest band 20 away, that band gets 240, one 25 away gets 0.8 of it, 192, and
        // one 40 away would get 120 but is raised to 180, so far bands stay visible.
        fill.setAlpha(std::clamp(int(ratio * 240.0), 180, 240));
        painter->fillRect(zone.mZone.adjusted(2, 2, -2, -2).intersected(clip), fill);
    }
    if (!mTargetFound) {
        painter->restore();
        return 0.0;
    }
    if (mTargetDistance >= mZoneReach) {
        painter->restore();
        return mZoneReach;
    }
    painter->fillRect(mTargetZone, fill);
    QColor outline(QStringLiteral("darkRed"));
    outline.setAlpha(200);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(outline, 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(mTargetZone);
    const QWY_ArrowHead arrow(7, 25, 9, 3, 5);
    const QColor black(Qt::black);
    const QColor yellow(QStringLiteral("yellow"));
    // The pointers stand at the centre and a seventh in from each end: on a band from 0 to 700 at
    // 350, 100 and 600.
    const double seventh = mTargetZone.width() / 7.0;
    const double xs[]
        = { mTargetZone.center().x(), mTargetZone.left() + seventh, mTargetZone.right() - seventh };
    // Nothing lies above the first place, so a band for it has pointers only at its lower edge.
    if (mTargetIndex != 0) {
        for (double x : xs)
            arrow.DrawPointerShape(painter, QPointF(x, mTargetZone.top()), 180, black, yellow);
    }
    if (mTargetIndex == 0 || mTargetIndex < DragPlotAreas().size()) {
        for (double x : xs)
            arrow.DrawPointerShape(painter, QPointF(x, mTargetZone.bottom()), 0, black, yellow);
    }
    painter->restore();
    return 0.0;
}
