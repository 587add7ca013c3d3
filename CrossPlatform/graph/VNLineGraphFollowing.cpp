#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ExtendRangeToZero.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QMetaObject>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <limits>

// How the axes follow the data beyond their growth with new rows, which every way of following shares
// (each axis grows without margin to take in rows that leave it). By their names: "Autoscale Once"
// fits the axes to the shown runs when it is chosen, when a run stops and when shown runs go or come
// back; "Autoscale Larger Only" widens them to take the runs in at those moments and never narrows
// them; "Autoscale Always" fits them then and after every change of the rows as well.

namespace {

enum FollowingKind : int { OnceKind = 0, LargerOnlyKind = 1, AlwaysKind = 2 };

// A collection of ranges that has not answered by then is given up, so that the next request runs.
constexpr qint64 CollectionGivenUpMs = 5000;

qint64 NowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

} // namespace

VNLineGraph::FollowAction VNLineGraph::FollowActionFor(int behavior, FollowEvent event)
{
    switch (behavior) {
    case OnceKind:
        return event == FollowEvent::RowsChanged ? FollowAction::None : FollowAction::Fit;
    case LargerOnlyKind:
        return event == FollowEvent::RowsChanged ? FollowAction::None : FollowAction::Widen;
    case AlwaysKind:
        return FollowAction::Fit;
    default:
        return FollowAction::None;
    }
}

bool VNLineGraph::FollowingOnlyWidens() const
{
    return mAutoScalingEnabled && !mSimplifiedMode
        && FollowActionFor(mAutoScalingBehavior, FollowEvent::RunsChanged) == FollowAction::Widen;
}

void VNLineGraph::SubscribeToController()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &VNLineGraph::OnControllerStateChanged));
}

void VNLineGraph::OnControllerStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    if (args.NewState == ExperimentControls::Idle && args.OldState == ExperimentControls::Recording)
        FollowData(FollowEvent::RunStopped);
}

void VNLineGraph::FollowData(FollowEvent event)
{
    // A graph being opened or pasted shows the ranges it was saved with; a simplified graph keeps its
    // strip chart.
    const IWorkspace* workspace = GetCurrentWorkspace();
    if (!mAutoScalingEnabled || mSimplifiedMode || mOpening
        || (workspace && workspace->IsLoadingExperiment()))
        return;
    const FollowAction action = FollowActionFor(mAutoScalingBehavior, event);
    if (action == FollowAction::None)
        return;
    mFollowPending = std::max(mFollowPending, action);
    if (std::exchange(mFollowPosted, true))
        return;
    QMetaObject::invokeMethod(this, &VNLineGraph::StartFollowing, Qt::QueuedConnection);
}

void VNLineGraph::StartFollowing()
{
    mFollowPosted = false;
    if (mFollowing != FollowAction::None) {
        if (NowMs() - mFollowBeganMs < CollectionGivenUpMs)
            return;
        qWarning() << "VNLineGraph: the data ranges for following the data did not come; asked again";
    }
    mFollowing = std::exchange(mFollowPending, FollowAction::None);
    if (mFollowing == FollowAction::None || mPlotAreas.isEmpty())
        return;
    mFollowBeganMs = NowMs();
    // The plot areas collect their render sets' ranges; the answers come through PlotAreaAutoScaled.
    mAutoScaleCounter = 0;
    const QList<VNPlotArea*> plotAreas = mPlotAreas;
    for (VNPlotArea* plotArea : plotAreas)
        plotArea->RequestAutoScale();
}

void VNLineGraph::ApplyFollowing(FollowAction action)
{
    // The horizontal axis the plot areas share is the last one's.
    ZLinearAxis* time = mPlotAreas.isEmpty() ? nullptr : mPlotAreas.last()->GetIndependentAxis();
    double minimum = std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::lowest();
    bool found = false;
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        found = plotArea->WidenIndependentDataRange(minimum, maximum) || found;
    if (time && found)
        FollowRange(*time, minimum, maximum, action);
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            ZLinearAxis* axis = renderSet->GetDependentAxis();
            double mins[2] = { 0.0, 0.0 };
            double maxs[2] = { 0.0, 0.0 };
            bool hasY = false;
            if (axis && renderSet->GetDataRange(mins, maxs, hasY) && hasY)
                FollowRange(*axis, mins[1], maxs[1], action);
        }
    }
    if (mFollowPending != FollowAction::None && !std::exchange(mFollowPosted, true))
        QMetaObject::invokeMethod(this, &VNLineGraph::StartFollowing, Qt::QueuedConnection);
}

void VNLineGraph::FollowRange(ZLinearAxis& axis, double low, double high, FollowAction action) const
{
    // A locked axis stays where the person put it.
    if (axis.IsScalingLocked() || axis.IsTranslationLocked() || !std::isfinite(low) || !std::isfinite(high)
        || !(low < high))
        return;
    if (mAutoScaleFromZero)
        ExtendRangeToZero(low, high);
    if (action == FollowAction::Widen) {
        low = std::min(low, axis.GetMinimum());
        high = std::max(high, axis.GetMaximum());
    }
    // As the live growth does, an end moves only by more than a tenth of a minor division.
    const ZLinearScaleValues& scale = axis.GetScaleValues();
    const double minors = scale.GetNumberOfMinorDivisions();
    const double step = scale.GetMajorDivisionSize() / (minors > 0.0 ? minors : 1.0) / 10.0;
    if (std::fabs(low - axis.GetMinimum()) <= step && std::fabs(high - axis.GetMaximum()) <= step)
        return;
    axis.SetRange(low, high);
}
