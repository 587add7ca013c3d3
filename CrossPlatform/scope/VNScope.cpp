/*
 * Runs a scope view of stacked plot areas with one trigger control, which is tied to the axes of
 * the first plot area. The constructor connects the Notify signals to the On handlers, and those
 * mostly act on the active plot area and do nothing when there is none. Changes that belong
 * together are grouped in undo macros, and the undo stack may be absent. mCommandFlags holds which
 * commands are enabled; move mode and automatic mode both write to it, so their handlers take each
 * other's state into account.
 */
#include "CrossPlatform/scope/VNScope.h"

#include "CrossPlatform/graph/UndoPlotAreaCreate.h"
#include "CrossPlatform/graph/UndoPlotAreaRemove.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNPlotAreaScope.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/SnapshotDataSetCreation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QSet>
#include <QUndoCommand>
#include <QtDebug>

#include <algorithm>

namespace {

// Room between stacked plot areas.
constexpr double ScopePlotAreaGap = 3.0;

} // namespace

QObject* VNScope::Create()
{
    return new VNScope(nullptr);
}

VNScope::VNScope(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , VNSmartToolOwner(static_cast<ZGraphVisualLayerer*>(this))
{
    // Everything starts enabled; OnAutomaticMode further down then sets the data point flags for
    // the starting mode.
    mCommandFlags.fill(true);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance()) {
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNScope::UpdateAppearance);
        SetDisplayFont(appearance->GetDisplayFont());
    }
    // The first plot area must exist before the trigger control, which is given its left axis and
    // its independent axis. If none was made, both axes are passed as null.
    VNPlotArea* first = CreatePlotArea(0, true);
    ZLinearAxis* level = first ? first->GetAxis(ZPlotArea::LeftAxis, 0) : nullptr;
    ZLinearAxis* time = first ? first->GetIndependentAxis() : nullptr;
    mTriggerControl = new VNScopeTriggerControl(this, this, level, time);
    if (first) {
        // The data area's rectangle is in its own coordinates and is mapped to the scope's before
        // use. The control's right edge then meets the data area's left edge: with a left edge at
        // 60 and a control 12 wide, x becomes 48. Its y is kept.
        const QRectF dataArea
            = mapFromItem(first->GetDataArea(), first->GetDataArea()->rect()).boundingRect();
        mTriggerControl->setPos(
            dataArea.left() - mTriggerControl->size().width(), mTriggerControl->pos().y());
    }
    // Places the control above sibling items that keep the default z value of 0.
    mTriggerControl->setZValue(1);
    mTriggerControl->setVisible(true);
    RebuildTriggerList();
    OnAutomaticMode(true);
    setAcceptDrops(true);
    SetDropsAccepted(true);
    // The scope must be able to take keyboard focus, by click or by Tab, because
    // OnDeleteActiveElement finds its target through the focus.
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    connect(this, &VNScope::NotifyAutoScale, this, &VNScope::OnAutoScale);
    connect(this, &VNScope::NotifySmartTool, this, &VNScope::OnSmartTool);
    connect(this, &VNScope::NotifyTransferTraceData, this, &VNScope::OnTransferTraceData);
    connect(this, &VNScope::NotifyAddNewTrace, this, &VNScope::OnAddNewTrace);
    connect(this, &VNScope::NotifyDeleteActiveElement, this, &VNScope::OnDeleteActiveElement);
    connect(this, &VNScope::NotifyIncrementTraceOffset, this, &VNScope::OnIncrementTraceOffset);
    connect(this, &VNScope::NotifyZeroTraceOffset, this, &VNScope::OnZeroTraceOffset);
    connect(this, &VNScope::NotifyDecrementTraceOffset, this, &VNScope::OnDecrementTraceOffset);
    connect(this, &VNScope::NotifyIncrementDataPointCount, this, &VNScope::OnIncrementDataPointCount);
    connect(this, &VNScope::NotifyDecrementDataPointCount, this, &VNScope::OnDecrementDataPointCount);
}

VNScope::~VNScope()
{
    // The control goes first because it was given axes that belong to a plot area. Clearing the
    // pointer lets the methods that test it, such as LayoutPlotAreas, still be called while the
    // plot areas go.
    delete mTriggerControl;
    mTriggerControl = nullptr;
    // The plot areas call back while they go; this part must still answer them.
    ClearPlotAreas();
}

VNPlotArea* VNScope::CreatePlotAreaInstance(
    QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag)
{
    auto* plotArea = new VNPlotAreaScope(parent, owner, bundle, flag);
    // Stacked plot areas take their horizontal margins from the scope, so that they line up.
    plotArea->SetLaysOutItself(false);
    // The setting is read once, at creation: 2 when new data sets are added, otherwise 1.
    plotArea->SetBehaviorWhenNewDataSetAdded(GetAddsNewDataSets() ? 2 : 1);
    return plotArea;
}

// Stacks the plot areas from top to bottom at equal height over the full width. With a height of
// 306 and three plot areas, two gaps of 3 leave 300, so each is 100 high and the tops lie at 0,
// 103 and 206 below the upper edge.
void VNScope::LayoutPlotAreas()
{
    const QRectF area = rect();
    if (area.isEmpty() || mPlotAreas.isEmpty())
        return;
    // Comes before the loop because the plot areas take their horizontal margins from the scope
    // when they lay out.
    ComputeAxisBandWidths();
    const int count = mPlotAreas.size();
    // When the gaps alone need more than the available height, the result would be negative, so it
    // is held at zero.
    const double height = std::max(0.0, (area.height() - ScopePlotAreaGap * (count - 1)) / count);
    double top = area.top();
    for (int index = 0; index < count; ++index) {
        VNPlotArea* plotArea = mPlotAreas.at(index);
        // The first flag marks the top of the stack and the second the bottom; a lone plot area
        // gets both.
        plotArea->SetEdgeFlags(index == 0, index == count - 1, true, true);
        plotArea->setGeometry(QRectF(area.left(), top, area.width(), height));
        plotArea->LayOut();
        top += height + ScopePlotAreaGap;
    }
    // The control is placed last, once the plot areas have their new geometry.
    if (mTriggerControl)
        mTriggerControl->UpdatePosition();
}

// Adds the first plot area's outer margin to both graph bounds. That one margin stands for the
// whole stack, and it is zero when there are no plot areas.
void VNScope::GetDataAreaInsets(double& left, double& right)
{
    GraphBounds(left, right);
    const double margin = mPlotAreas.isEmpty() ? 0.0 : mPlotAreas.first()->GetOuterMargin();
    left += margin;
    right += margin;
}

// Gives the active plot area alone, or an empty list, not the whole stack. OnTransferTraceData
// therefore takes snapshots from the active plot area.
QList<VNPlotArea*> VNScope::ScopePlotAreas() const
{
    QList<VNPlotArea*> plotAreas;
    if (VNPlotArea* active = ActivePlotArea())
        plotAreas << active;
    return plotAreas;
}

ZPlotArea* VNScope::GetActivePlotArea() const
{
    return ActivePlotArea();
}

void VNScope::RebuildTriggerList()
{
    mTriggerTypeNames = QStringList()
        << ZResourceManager::GetString(11699) << ZResourceManager::GetString(11700);
    // Names and values run in parallel, so one index selects the same entry in both. Any new
    // trigger type has to be added to both lists at the same position.
    mTriggerTypeValues = { VNScopeTriggerControl::RisingEdge, VNScopeTriggerControl::FallingEdge };
    if (!mTriggerControl)
        return;
    mTriggerListState = mTriggerControl->IsTriggerEnabled();
    // A trigger type that is not in the list leaves the previous index in place.
    const int index = mTriggerTypeValues.indexOf(mTriggerControl->GetTriggerType());
    if (index >= 0)
        mTriggerListIndex = index;
}

ZListWithStateType VNScope::GetTriggerSettings() const
{
    return ZListWithStateType(mTriggerListIndex, mTriggerTypeNames, mTriggerListState);
}

void VNScope::SetTriggerSettings(const ZListWithStateType& value)
{
    mTriggerListIndex = value.GetIndex();
    mTriggerListState = value.mState;
    if (!mTriggerControl)
        return;
    mTriggerControl->SetTriggerEnabled(mTriggerListState);
    // An index outside the list, such as -1, leaves the control's trigger type unchanged, though
    // the enabled state has already been passed on.
    if (mTriggerListIndex >= 0 && mTriggerListIndex < mTriggerTypeValues.size())
        mTriggerControl->SetTriggerType(mTriggerTypeValues.at(mTriggerListIndex));
}

bool VNScope::IsOneShotTrace() const
{
    return mTriggerControl && mTriggerControl->IsOneShot();
}

void VNScope::SetDataPointCommandsEnabled(bool enabled)
{
    mCommandFlags[IncrementDataPointCountFlag] = enabled;
    mCommandFlags[DecrementDataPointCountFlag] = enabled;
}

void VNScope::OnAutoScale()
{
    if (VNPlotArea* plotArea = ActivePlotArea())
        plotArea->RequestAutoScale();
}

// Applies the scaling as one undo step. On a time measurement axis the horizontal direction is
// left out of the auto scale, and that axis is made to start at zero instead.
void VNScope::AutoScaleCompleted()
{
    VNPlotArea* plotArea = ActivePlotArea();
    if (!plotArea)
        return;
    ZUndoStack* undo = ZUndoStack::Instance();
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(11704));
    const bool timeAxis
        = mTriggerControl && mTriggerControl->GetTimeAxisKind() == VNScopeTriggerControl::TimeMeasurementKind;
    plotArea->ApplyAutoScale(true, !timeAxis);
    if (timeAxis) {
        if (ZLinearAxis* horizontal = plotArea->GetIndependentAxis())
            horizontal->StartAtZero();
    }
    if (undo)
        undo->EndMacro();
}

void VNScope::OnSmartTool()
{
    if (VNPlotArea* plotArea = ActivePlotArea())
        CreateToolWithUndo(2, plotArea, QVariant());
}

void VNScope::OnOneShotTrace(bool currentState)
{
    if (mTriggerControl)
        mTriggerControl->SetOneShot(currentState);
}

// Shifts every render set of the active plot area by the same amount. The macro makes this a
// single undo step, although each render set records its own change.
void VNScope::ShiftTraceOffsets(int kind, double amount)
{
    VNPlotArea* plotArea = ActivePlotArea();
    if (!plotArea)
        return;
    ZUndoStack* undo = ZUndoStack::Instance();
    if (undo)
        undo->BeginMacro(plotArea->IncrementOffsetsText(kind));
    for (ZRenderSet* renderSet : plotArea->GetRenderSets())
        renderSet->SetOffsetsUndoable(1, kind, amount);
    if (undo)
        undo->EndMacro();
}

void VNScope::ChangeDataPointCount(double steps)
{
    if (!mTriggerControl)
        return;
    // Steps are counted in units of MinimumPoints: 2 adds twice that number, and -1 takes it away
    // once.
    mTriggerControl->AddPointsPerTrace(steps * VNScopeTriggerControl::MinimumPoints);
}

// Collects the renderer inputs first and then takes one snapshot per bundle, each with its own
// number. The identifiers that result go into a single command, so the whole transfer is one undo
// step.
void VNScope::OnTransferTraceData()
{
    ZPlotArea::InputDefinitionLists inputs;
    for (VNPlotArea* plotArea : ScopePlotAreas())
        plotArea->CollectRendererInputs(inputs, true);
    QList<QUuid> snapshots;
    for (const auto& renderSetInputs : qAsConst(inputs)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : renderSetInputs) {
            ZData::IDataBundle2D* bundle = input.GetDataBundle();
            if (!bundle) {
                qInfo() << "ZTwoDimensionDataRendererInputDefinition Bundle is Empty";
                continue;
            }
            const ZNumberedObjectID number = ZNumberedObjectID::Create(ScopeSnapshotNamespace);
            QUuid made;
            bundle->CreateSnapshot(made, number.GetNumber(), ZResourceManager::GetString(11665));
            // The identifier stays null when no snapshot was made, and such a bundle is left out
            // of the command.
            if (!made.isNull())
                snapshots << made;
        }
    }
    // Nothing was taken: no undo step.
    if (snapshots.isEmpty())
        return;
    ZUndoStack::PushOrRun(
        new SnapshotDataSetCreation(ZResourceManager::GetString(11666), ScopeSnapshotGroup, snapshots));
}

void VNScope::OnAddNewTrace()
{
    if (VNPlotArea* plotArea = ActivePlotArea())
        plotArea->CreateDependentAxisWithData(ZDataToken::Null(), plotArea->GetDefaultAxisUsage(0));
}

// A focused tool takes precedence: the axis is considered only if no tool was deleted. One call
// therefore removes at most one of the two.
void VNScope::OnDeleteActiveElement()
{
    QGraphicsScene* itemScene = scene();
    QGraphicsItem* focus = itemScene ? itemScene->focusItem() : nullptr;
    if (focus && DeleteToolOfItem(focus))
        return;
    auto* axis = qobject_cast<VNLinearAxis*>(focusWidget());
    VNPlotArea* plotArea = ActivePlotArea();
    // Only a vertical axis can go, and only while the plot area allows it. With no axis in focus
    // the cast gives null and nothing happens.
    if (axis && plotArea && !axis->IsHorizontal() && plotArea->CanDeleteAxis())
        plotArea->DeleteDependentAxis(axis);
}

void VNScope::OnActivateMoveMode(bool newState)
{
    SetMoveMode(newState);
    // Reads the mode back instead of using the argument, so that the flags follow the mode
    // actually in force.
    const bool moving = IsMoveMode();
    // While moving, the move mode command alone stays enabled, which leaves a way out of the mode.
    // Otherwise the loop enables every command.
    for (int flag = 0; flag < CommandFlagCount; ++flag)
        mCommandFlags[size_t(flag)] = flag == ActivateMoveModeFlag || !moving;
    // The loop has just enabled the data point commands as well, but outside automatic mode they
    // must stay off.
    if (!moving && !mAutomaticMode)
        SetDataPointCommandsEnabled(false);
    emit UpdateProperties(true);
    update();
}

void VNScope::OnAutomaticMode(bool newState)
{
    mAutomaticMode = newState;
    // In move mode the new value is only remembered, since enabling commands here would break the
    // lock. OnActivateMoveMode applies it when move mode ends.
    if (!IsMoveMode())
        SetDataPointCommandsEnabled(newState);
    emit UpdateProperties(true);
    update();
}

void VNScope::UpdateAppearance()
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        SetDisplayFont(appearance->GetDisplayFont());
}

void VNScope::AddPlotArea()
{
    ZUndoStack* undo = ZUndoStack::Instance();
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(11412));
    // The current count serves as the index, so the new plot area goes to the end of the stack.
    ZUndoStack::PushOrRun(new UndoPlotAreaCreate(this, this, mPlotAreas.size(), true));
    SetToolsZValue();
    if (undo)
        undo->EndMacro();
    // Tested after the command has run, when the list already includes the new plot area.
    if (mPlotAreas.size() > 1)
        SetSeveralPlotAreasFlag(true);
}

void VNScope::RemovePlotArea(ZPlotArea* plotArea)
{
    // The last plot area is never removed. With two, the command leaves one and the flag below is
    // cleared; with one, no command is pushed.
    if (mPlotAreas.size() > 1)
        ZUndoStack::PushOrRun(new UndoPlotAreaRemove(this, this, this, IndexOfPlotArea(plotArea)));
    if (mPlotAreas.size() < 2)
        SetSeveralPlotAreasFlag(false);
}
