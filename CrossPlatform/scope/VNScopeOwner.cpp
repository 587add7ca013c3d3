/*
 * Keeps the trigger in step with what the plot areas draw and with the page's life cycle, and
 * routes input events. A change to the traces refreshes the run list and compares the drawn
 * bundles with those the trigger manager holds, once at once and once more from the event loop.
 * Page events switch the trigger on or off and reapply its settings. Mouse and drag events go to
 * the shared handlers first. The trigger control may be null, so each path to it tests for that.
 */
#include "CrossPlatform/scope/VNScope.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSet>

#include <utility>

// The trigger level is tied to the first left axis of the first plot area. Calls for other plot
// areas return early, so callbacks can pass in whichever area changed. With no left axis, the
// trigger keeps its former axis and element.
void VNScope::FollowLevelAxis(ZPlotArea* plotArea)
{
    if (!mTriggerControl || mPlotAreas.isEmpty() || plotArea != mPlotAreas.first())
        return;
    ZLinearAxis* axis = plotArea->GetAxis(ZPlotArea::LeftAxis, 0);
    if (!axis)
        return;
    mTriggerControl->SetLevelAxis(axis);
    mTriggerControl->SetTriggerElement(axis->GetInputToken());
}

void VNScope::BindTriggerToFirstAxis()
{
    if (!mPlotAreas.isEmpty())
        FollowLevelAxis(mPlotAreas.first());
}

void VNScope::TracesChanged()
{
    RunsChanged();
    HandTracesToTrigger();
    // A render set reports a new input before it makes the renderers of the input's runs: their
    // bundles are handed over once the event loop turns, else those traces would never be framed.
    if (!std::exchange(mTraceHandOverPending, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the hand-over, so that a change reported during it can queue
                // another round. Since the scope is the context object of the call, Qt drops the
                // call if the scope is destroyed first.
                mTraceHandOverPending = false;
                HandTracesToTrigger();
            },
            Qt::QueuedConnection);
}

void VNScope::HandTracesToTrigger()
{
    ZTriggerManager* manager = mTriggerControl ? mTriggerControl->GetTriggerManager() : nullptr;
    if (!manager)
        return;
    // A set, because several renderers can draw the same bundle and the manager should be given it
    // once.
    QSet<ZData::IDataBundle*> shown;
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                if (renderer->GetBundle())
                    shown.insert(renderer->GetBundle());
            }
        }
    }
    ZData::IDataBundle* trigger = mTriggerControl->GetTriggerBundle();
    // A copy, so removing bundles from the manager does not disturb the loop. Example: with T the
    // trigger's bundle, held T, A, C and drawn A, B, the loops remove C, add B and leave T and A
    // alone. T stays even if no trace draws it.
    const QList<ZData::IDataBundle*> held = manager->GetDataBundles();
    for (ZData::IDataBundle* bundle : held) {
        if (bundle != trigger && !shown.contains(bundle))
            manager->RemoveDataBundle(bundle);
    }
    for (ZData::IDataBundle* bundle : qAsConst(shown)) {
        if (!held.contains(bundle))
            manager->AddDataBundle(bundle);
    }
}

void VNScope::RunsChanged()
{
    emit UpdateProperty(this, "AvailableDataSets", false);
}

void VNScope::IndependentUnitChanged(ZPlotArea*, int unit)
{
    if (mTriggerControl)
        mTriggerControl->SetTimeAxisUnit(unit);
}

void VNScope::NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs&, int)
{
}

// Covers all plot areas, not just the active one. Locked renderers keep their visibility, and both
// the EUID and the data set ID have to match; one alone is not enough.
void VNScope::DataSetShownChanged(const ZDataToken& token, bool shown)
{
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                ZData::IDataBundle2D* bundle = renderer->GetBundle();
                if (!bundle || renderer->isVisible() == shown || renderer->GetBasicProperties().mLockRenderer)
                    continue;
                const ZDataToken drawn = bundle->GetInputToken(1);
                if (drawn.GetEUID() == token.GetEUID() && drawn.GetDataSetID() == token.GetDataSetID())
                    renderer->setVisible(shown);
            }
        }
    }
}

void VNScope::PageShown()
{
    // Set before the settings are applied, so that an IsActive query made meanwhile already
    // answers true.
    SetActive(true);
    if (mTriggerControl)
        mTriggerControl->ApplyTriggerSettings();
}

void VNScope::OnPageInserted()
{
    Attach();
    if (mTriggerControl)
        mTriggerControl->ApplyTriggerSettings();
}

void VNScope::SetPageId(const QUuid& pageId)
{
    // The identifier changes before the trigger goes live, so nothing triggered by Attach sees the
    // old one.
    mDisplayIdentifier = pageId;
    Attach();
}

void VNScope::Attach()
{
    if (mTriggerControl)
        mTriggerControl->SetTriggerActive(true);
}

void VNScope::Detach()
{
    if (mTriggerControl)
        mTriggerControl->SetTriggerActive(false);
}

void VNScope::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    CollectFocusedToolPropertyObjects(objects);
    if (VNPlotArea* plotArea = ActivePlotArea())
        objects.append({ plotArea, true });
    // Added last and without a condition, so the list is never empty, even with no focused tool
    // and no plot area.
    objects.append({ this, true });
}

void VNScope::keyPressEvent(QKeyEvent* event)
{
    // Up and Down belong to the trigger handle and the axes; the scope swallows them.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Without this the scene would offer the key to the parent items.
        event->accept();
        return;
    }
    QGraphicsWidget::keyPressEvent(event);
}

void VNScope::keyReleaseEvent(QKeyEvent* event)
{
    ForwardKeyRelease(event);
}

void VNScope::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    LayoutPlotAreas();
}

void VNScope::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayoutPlotAreas();
    // Comes after the layout, so whoever is notified finds the plot areas in their new places.
    NotifyLayoutChanged();
}

// The shared handler goes first; Qt's default handling runs only for events it turns down. Move
// and release work the same way.
void VNScope::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMousePress(event))
        QGraphicsWidget::mousePressEvent(event);
}

void VNScope::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseMove(event))
        QGraphicsWidget::mouseMoveEvent(event);
}

void VNScope::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseRelease(event))
        QGraphicsWidget::mouseReleaseEvent(event);
}

// A drag the handler turns down is ignored rather than passed to the base class, which tells Qt
// that the scope does not take it.
void VNScope::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HandleDragEnter(event))
        event->ignore();
}

void VNScope::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    HandleDragLeave(event);
}

void VNScope::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HandleDragMove(event))
        event->ignore();
}

void VNScope::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HandleDrop(event))
        event->ignore();
}
