/*
 * Connects the graph to Qt's events: drops, keys, mouse, focus, showing and resizing. Dropped data
 * is checked against the repository and then set on the axes of the first plot area. Deletion
 * depends on the scene's focus item: FocusKind classifies it, UpdateDeleteEnabled turns that into
 * a flag, and keyPressEvent tests the flag before OnDeleteActiveElement acts on the same
 * classification. Inserting and removing plot areas goes through undo commands, and mActiveIndex
 * selects the plot area that many of the actions work on.
 */
#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/UndoPlotAreaCreate.h"
#include "CrossPlatform/graph/UndoPlotAreaRemove.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/ZRedoUndoToggleShowLegend.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QtDebug>

// Loads the title's defaults first, then takes the data; the result is that of TakeDroppedData
// alone. A title without the slot only causes a warning. dropEvent calls TakeDroppedData directly
// and so leaves the title as it is.
bool VNLineGraph::ApplyDroppedData(const QMimeData* data)
{
    // The title is the shell's: it is reached through its meta-object.
    if (QObject* title = mContainer ? mContainer->GetTitle() : nullptr) {
        if (!QMetaObject::invokeMethod(title, "SlotLoadTitleDefaults", Qt::DirectConnection))
            qWarning() << "VNLineGraph: the display title takes no title defaults";
    }
    return TakeDroppedData(data);
}

// Activates the item even when the data turns out to be unusable. The result is true once the
// token names a known data source, and an unknown independent source does not change that.
bool VNLineGraph::TakeDroppedData(const QMimeData* data)
{
    if (mContainer)
        mContainer->ActivateItem();
    if (!data)
        return false;
    ZDataToken token;
    if (!token.ReadFromMimeData(*data))
        return false;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !repository->GetDataSource(token.GetEUID())) {
        qInfo() << "VNLineGraph: dropped data names no known data source:" << token.GetEUID();
        return false;
    }
    if (!mPlotAreas.isEmpty()) {
        VNPlotArea* first = mPlotAreas.first();
        // Axis 1 takes the dropped measurement and axis 0, further down, the independent one. Only
        // the first plot area is changed, whichever is active.
        first->SetAxisMeasurement(1, token);
        // A drag that also names the independent source draws the measurement over it.
        ZDataToken independent;
        if (independent.ReadFromMimeDataAlt(*data)) {
            if (repository->GetDataSource(independent.GetEUID()))
                first->SetAxisMeasurement(0, independent);
            else
                qInfo() << "VNLineGraph: the dropped independent data names no known data source:"
                        << independent.GetEUID();
        }
    }
    return true;
}

// Locks or unlocks axes, item and property flags together, so the same call with false ends a
// suspension.
void VNLineGraph::SetInteractionSuspended(bool suspended)
{
    mInteractionSuspended = suspended;
    SetPlotAreaAxesInteractive(!suspended);
    if (mContainer)
        mContainer->SetItemEnabled(!suspended);
    // Both ends are included. Resuming does not bring back earlier values but sets the whole range
    // to true, so UpdatePropertyStates has to come after the loop; flags it set in this range
    // before would be overwritten.
    for (int flag = PropAutoScale; flag <= PropCommandCreateAnnotation; ++flag)
        mEnabled[flag] = !suspended;
    UpdatePropertyStates(0);
    UpdateProperties(true);
}

void VNLineGraph::SetPlotAreaAxesInteractive(bool interactive)
{
    for (VNPlotArea* plotArea : mPlotAreas)
        plotArea->SetToolMode(interactive);
}

void VNLineGraph::SetActivePlotArea(ZPlotArea* plotArea)
{
    // The plot area that was active loses its frame too.
    RepaintActivePlotArea();
    // RepaintActivePlotArea finds its target through mActiveIndex, which is why it is called once
    // before and once after this assignment.
    mActiveIndex = IndexOfPlotArea(plotArea);
    RepaintActivePlotArea();
}

void VNLineGraph::RepaintActivePlotArea()
{
    // The index can be -1 or point past the end after a removal; there is nothing to repaint then.
    if (mActiveIndex < 0 || mActiveIndex >= mPlotAreas.size())
        return;
    VNPlotArea* plotArea = mPlotAreas.at(mActiveIndex);
    plotArea->update();
    plotArea->GetDataArea()->update();
}

// Makes the insertion and its follow-up calls one undo step. With plot area 0 active, the new one
// is created at index 1.
void VNLineGraph::InsertPlotAreaUndoable()
{
    ZUndoStack* undo = ZUndoStack::Instance();
    const QString text = ZResourceManager::GetString(11412);
    if (undo)
        undo->BeginMacro(text);
    // Directly below the active plot area; the last one when none is chosen.
    auto* command = new UndoPlotAreaCreate(this, ActivePlotAreaIndex() + 1, true);
    ZUndoStack::PushOn(undo, command);
    // Both calls stay inside the macro, so undo steps they may push belong to the insertion.
    // Setting the stored scaling behaviour again lets it reach the new plot area as well.
    SetToolsZValue();
    SetAutoScalingBehavior(mAutoScalingBehavior);
    if (undo)
        undo->EndMacro();
    if (mPlotAreas.size() > 1)
        SetSeveralPlotAreasFlag(true);
}

// The last plot area cannot be removed: with fewer than two the call returns at once. The count is
// read again after the command, and going from two to one clears the flag that
// InsertPlotAreaUndoable sets.
void VNLineGraph::RemovePlotAreaUndoable(ZPlotArea* plotArea)
{
    if (mPlotAreas.size() < 2)
        return;
    auto* command = new UndoPlotAreaRemove(this, IndexOfPlotArea(plotArea));
    ZUndoStack::PushOrRun(command);
    if (mPlotAreas.size() < 2)
        SetSeveralPlotAreasFlag(false);
}

void VNLineGraph::OnInsertVerticalAxis()
{
    // At the end of the left side; the plot area records the axis and its render set as one undo step.
    if (VNPlotArea* plotArea = ActivePlotArea())
        plotArea->CreateDependentAxisWithData(ZDataToken::Null(), plotArea->GetDefaultAxisUsage(0));
}

// DeleteToolOfItem gets the first try, and the switch runs only when it reports false. That is why
// FocusToolItem has no case here although UpdateDeleteEnabled allows deletion for it.
void VNLineGraph::OnDeleteActiveElement()
{
    QGraphicsScene* itemScene = scene();
    QGraphicsItem* item = itemScene ? itemScene->focusItem() : nullptr;
    if (item && !DeleteToolOfItem(item)) {
        switch (FocusKind()) {
        case FocusSelectionTool:
            qInfo() << "VNLineGraph: a selection is removed through its renderer, which offers no removal";
            break;
        case FocusPlotArea:
        case FocusDataArea:
            OnRemovePlotArea();
            break;
        case FocusVerticalAxis:
            OnRemoveVerticalAxis();
            break;
        case FocusLegend:
            if (VNPlotArea* plotArea = ActivePlotArea()) {
                // The legend is hidden rather than destroyed, through a toggle command that is
                // given its present visibility.
                auto* command = new ZRedoUndoToggleShowLegend(plotArea, plotArea->IsLegendShown());
                command->setText(ZResourceManager::GetString(11250));
                ZUndoStack::PushOrRun(command);
            }
            break;
        default:
            break;
        }
    }
    // Reached on each path, since the item that held the focus may be gone; with the focus on the
    // graph, further keys still arrive here.
    setFocus(Qt::OtherFocusReason);
}

// Removes the active plot area, not the item that has the focus.
void VNLineGraph::OnRemovePlotArea()
{
    RemovePlotAreaUndoable(ActivePlotArea());
}

// Horizontal axes are left alone. The plot areas are asked in turn until one reports that it
// deleted the axis, so the axis need not belong to the active one.
void VNLineGraph::OnRemoveVerticalAxis()
{
    auto* axis = qobject_cast<ZLinearAxis*>(focusWidget());
    if (!axis || axis->IsHorizontal())
        return;
    for (VNPlotArea* plotArea : mPlotAreas) {
        if (plotArea->DeleteDependentAxis(axis))
            return;
    }
}

// The first match wins, so the order of the tests matters. An item owned by a tool is reported by
// its own type if that type is listed, and only otherwise through OwnsItem.
int VNLineGraph::FocusKind() const
{
    QGraphicsScene* itemScene = scene();
    QGraphicsItem* focus = itemScene ? itemScene->focusItem() : nullptr;
    if (!focus)
        return FocusNone;
    // qobject_cast needs a QObject. Plain graphics items give null here and go straight to the
    // tool search below.
    if (QGraphicsObject* object = focus->toGraphicsObject()) {
        if (qobject_cast<ZGraphSelectionTool*>(object))
            return FocusSelectionTool;
        if (qobject_cast<VNDataLegend*>(object))
            return FocusLegend;
        if (qobject_cast<ZPlotArea*>(object))
            return FocusPlotArea;
        if (qobject_cast<ZDataArea*>(object))
            return FocusDataArea;
        if (auto* axis = qobject_cast<ZLinearAxis*>(object))
            return axis->IsHorizontal() ? FocusHorizontalAxis : FocusVerticalAxis;
        if (qobject_cast<ZSmartToolBox*>(object))
            return FocusToolBox;
        if (qobject_cast<QGraphicsTextItem*>(object) || qobject_cast<ZToolFloatingButtonItem*>(object))
            return FocusToolItem;
    }
    for (ZGraphTool* tool : GetTools()) {
        if (tool->OwnsItem(focus))
            return FocusToolItem;
    }
    if (focus == this)
        return FocusGraph;
    return FocusNone;
}

// Must agree with what the deletion methods accept, because keyPressEvent relies on this flag.
// Kinds without a case, such as a horizontal axis or the graph itself, leave it false.
void VNLineGraph::UpdateDeleteEnabled()
{
    bool enabled = false;
    switch (FocusKind()) {
    case FocusSelectionTool:
    case FocusLegend:
    case FocusToolItem:
        enabled = true;
        break;
    case FocusPlotArea:
    case FocusDataArea:
        // Same limit as in RemovePlotAreaUndoable: one plot area has to remain.
        enabled = mPlotAreas.size() > 1;
        break;
    case FocusVerticalAxis:
        // Left and right axes count together, so one axis on each side is enough to allow a
        // deletion, while a single remaining axis is kept.
        if (VNPlotArea* plotArea = ActivePlotArea())
            enabled = plotArea->GetLeftAxes().size() + plotArea->GetRightAxes().size() > 1;
        break;
    default:
        break;
    }
    mEnabled[PropDeleteActiveElement] = enabled;
}

void VNLineGraph::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    (void)option;
    (void)widget;
    painter->setBrush(Qt::NoBrush);
    // The zones are inset by 5 on each side: a graph of 300 by 200 leaves them 290 by 190.
    PaintDropZones(painter, rect().adjusted(5, 5, -5, -5));
}

void VNLineGraph::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        if (mEnabled[PropDeleteActiveElement])
            OnDeleteActiveElement();
    } else if (key == Qt::Key_F5) {
        // Creates only the canvas renderers that are still missing; existing ones are not
        // replaced.
        for (int mode = 0; mode < int(mCanvasRenderers.size()); ++mode) {
            if (!mCanvasRenderers[size_t(mode)])
                AdoptCanvasRenderer(mode, CreateCanvasRenderer(mode));
        }
        if (VNPlotArea* plotArea = ActivePlotArea()) {
            if (ZLinearAxis* vertical = plotArea->GetAxis(ZPlotArea::LeftAxis, 0))
                vertical->SetRange(-100.0, 0.0);
            if (ZLinearAxis* horizontal = plotArea->GetIndependentAxis())
                horizontal->SetRange(0.0, 100.0);
        }
    }
    // Accepts each key, handled or not, so that it does not travel on to a parent item.
    event->accept();
    update();
    UpdateProperties(false);
}

void VNLineGraph::keyReleaseEvent(QKeyEvent* event)
{
    ForwardKeyRelease(event);
}

void VNLineGraph::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    // Laid out on showing as well as on resizing, so the plot areas are in place even if no resize
    // came in between.
    LayoutPlotAreas();
}

void VNLineGraph::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayoutPlotAreas();
    NotifyLayoutChanged();
}

// The handler has the first say, and the base class sees the event only if it returns false. Moves
// and releases follow the same pattern, so one gesture can be handled from start to end.
void VNLineGraph::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMousePress(event))
        QGraphicsWidget::mousePressEvent(event);
}

void VNLineGraph::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseMove(event))
        QGraphicsWidget::mouseMoveEvent(event);
}

void VNLineGraph::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseRelease(event))
        QGraphicsWidget::mouseReleaseEvent(event);
}

void VNLineGraph::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (HandleDragEnter(event))
        return;
    // Without a handler's claim, the drag is accepted only if drops are allowed and the data
    // carries the token format. dragMoveEvent repeats this test, so the answer stays the same
    // while the pointer moves.
    event->setAccepted(
        AreDropsAccepted() && event->mimeData() && event->mimeData()->hasFormat(ZDataToken::MimeFormat));
}

void VNLineGraph::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    HandleDragLeave(event);
}

void VNLineGraph::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (HandleDragMove(event))
        return;
    event->setAccepted(
        AreDropsAccepted() && event->mimeData() && event->mimeData()->hasFormat(ZDataToken::MimeFormat));
}

void VNLineGraph::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // A measurement dropped on the graph makes its item the page's current one.
    if (mContainer && event->mimeData() && event->mimeData()->hasFormat(ZDataToken::MimeFormat))
        mContainer->ActivateItem();
    if (HandleDrop(event))
        return;
    const bool taken = TakeDroppedData(event->mimeData());
    event->setAccepted(taken);
    // Reports a copy, so the drag's source does not treat the data as moved away.
    if (taken)
        event->setDropAction(Qt::CopyAction);
}
