/*
 * Works out which range each axis of the render set should show and sets it, either on request as
 * an undoable step or by itself after the shown data changed. Ranges come from the aggregator,
 * from the axis's customers or, without values, from the data source; they are then padded, with
 * the margins bounded. The fits first let a locked axis move in the one way its lock leaves open.
 * A made-up range is remembered in mPlaceholderRange, so that the first real values can replace it
 * for as long as nobody has moved the axis.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Scale to fit, preset zooms and the restoration of the scales after the shown data changed.

namespace {
// Together an axis's margins take at most this share of it: on a short axis the pixel margins would
// take most of its length.
constexpr double MostMarginShare = 0.2;

bool BothSet(const QList<ZPhysicalQuantity>& range)
{
    // Ranges are lists of minimum and maximum. An empty list, or an end that is not set, means
    // that there is no range.
    return range.size() >= 2 && range[0].IsSet() && range[1].IsSet();
}

bool IsLocked(const ZLinearAxis* axis)
{
    return axis->IsTranslationLocked() || axis->IsScalingLocked();
}

// 0 wholly above zero, 1 wholly below, 3 around zero reaching further up, 2 further down.
int ClassifyExtent(double minimum, double maximum)
{
    // Zero itself counts as neither above nor below: 0 to 5 gives 3, as does -2 to 5, while -5 to
    // 2 gives 2.
    if (minimum > 0.0)
        return 0;
    if (maximum < 0.0)
        return 1;
    return maximum >= std::fabs(minimum) ? 3 : 2;
}

// The source the selector's bundle reads at the input; null without one.
ZData::IDataSource* SelectorSource(ZDataSelectorGraphicsItem* selector, int input)
{
    ZData::IDataBundle* bundle = selector ? selector->GetDataBundle() : nullptr;
    return bundle ? bundle->GetInputDataSource(input) : nullptr;
}

bool SourceRange(const ZData::IDataSource* source, double& minimum, double& maximum)
{
    if (!source)
        return false;
    // The outputs are written even when false is returned for an end that is not finite. Callers
    // may use them only after true.
    minimum = source->GetDefaultMinimumDisplayValue();
    maximum = source->GetDefaultMaximumDisplayValue();
    return std::isfinite(minimum) && std::isfinite(maximum);
}

// Carried out at once; on the main stack when there is one.
void PushAxisCommand(UndoLinearAxisChange* command)
{
    // To be called after the axis has moved. The command is made before the move, so the two calls
    // enclose the change.
    command->CaptureNewState();
    ZUndoStack::PushOrRun(command);
}

// Holds a macro open for the length of a scope, so that the commands for both axes are undone
// together. Without a stack it does nothing.
class ScaleMacro
{
public:
    // The stack is looked up once and kept: the macro is ended on the same stack on which it was
    // begun.
    explicit ScaleMacro(const QString& text)
        : mStack(ZUndoStack::Instance())
    {
        if (mStack)
            mStack->BeginMacro(text);
    }
    ~ScaleMacro()
    {
        if (mStack)
            mStack->EndMacro();
    }
    // A copy would end the same macro a second time.
    ScaleMacro(const ScaleMacro&) = delete;
    ScaleMacro& operator=(const ScaleMacro&) = delete;

private:
    ZUndoStack* mStack;
};
} // namespace

// Low and high are the data, minimum and maximum the same range with its margins. Margins that are
// too large shrink in proportion, so the larger side stays the larger.
void ZRenderSet::BoundMargins(double low, double high, double& minimum, double& maximum)
{
    const double below = low - minimum;
    const double above = maximum - high;
    const double span = high - low;
    // Written as negated tests so that not-a-number fails them too. A single value has no span to
    // measure a share of, so its margins stay as they are.
    if (!std::isfinite(span) || !(span > 0.0) || !(below >= 0.0) || !(above >= 0.0))
        return;
    // The share is of the whole axis, margins included, so 0.2 of the axis is a quarter of the
    // data's span. For data from 0 to 100 padded to -30 and 120, the margins are 50 and may be 25:
    // both are halved, giving -15 to 110.
    const double most = span * MostMarginShare / (1.0 - MostMarginShare);
    const double margin = below + above;
    if (!(margin > most))
        return;
    minimum = low - below * most / margin;
    maximum = high + above * most / margin;
}

void ZRenderSet::PadFittedRange(ZLinearAxis* axis, bool dependent, double& minimum, double& maximum) const
{
    // Kept from before any padding, because BoundMargins measures both margins together from the
    // bare data.
    const double low = minimum;
    const double high = maximum;
    if (axis)
        axis->PadRange(minimum, maximum);
    double otherLow = 0.0, otherHigh = 1.0;
    if (dependent)
        PadRangeForMarkers(false, true, otherLow, otherHigh, minimum, maximum);
    else
        PadRangeForMarkers(true, false, minimum, maximum, otherLow, otherHigh);
    BoundMargins(low, high, minimum, maximum);
}

// Returns true when a lock decided the move, and the caller must then not set a range as well.
// False means that the axis is free and has not been touched.
bool ZRenderSet::MoveLockedAxis(ZLinearAxis* axis, double minimum, double maximum)
{
    const double oldMinimum = axis->GetMinimum();
    const double oldMaximum = axis->GetMaximum();
    // Tested first, so an axis with both locks is handled here.
    if (axis->IsTranslationLocked()) {
        // The origin stays: the end that moves further is dragged to where the axis ends now.
        const double minimumShift = std::fabs(axis->ValueToPixel(minimum) - axis->ValueToPixel(oldMinimum));
        // Shifts are compared in pixels as the axis stands now. If the maximum would move by 40
        // pixels and the minimum by 10, the pixel of the new maximum is dragged to that of the old
        // one, over a distance of 40.
        const double maximumShift = std::fabs(axis->ValueToPixel(maximum) - axis->ValueToPixel(oldMaximum));
        const bool byMaximum = maximumShift >= minimumShift;
        const double grab = axis->ValueToPixel(byMaximum ? maximum : minimum);
        const double end = axis->ValueToPixel(byMaximum ? oldMaximum : oldMinimum);
        const QRectF geometry = axis->GetScaleGeometry();
        // Puts the pixel on the axis's own direction and takes the middle of the scale for the
        // other one.
        const auto along = [&](double pixel) {
            return axis->IsHorizontal() ? QPointF(pixel, geometry.center().y())
                                        : QPointF(geometry.center().x(), pixel);
        };
        axis->ScaleByDrag(along(grab), along(end), std::max(minimumShift, maximumShift), true);
        return true;
    }
    if (axis->IsScalingLocked()) {
        // The length of the axis is kept and only the upper end is matched: an axis from 0 to 10
        // asked for 5 to 20 is moved by 10.
        axis->TranslateByValue(maximum - oldMaximum, true);
        return true;
    }
    return false;
}

void ZRenderSet::FitAxisToRange(ZLinearAxis* axis, bool dependent, double minimum, double maximum)
{
    // The order matters: MoveLockedAxis already moves the axis, so it is reached only with an axis
    // and two finite ends.
    if (!axis || !std::isfinite(minimum) || !std::isfinite(maximum) || MoveLockedAxis(axis, minimum, maximum))
        return;
    PadFittedRange(axis, dependent, minimum, maximum);
    axis->SetRange(minimum, maximum);
}

void ZRenderSet::FitAxisToDataRange(
    ZLinearAxis* axis, bool dependent, double minimum, double maximum, double low, double high)
{
    if (!axis || !std::isfinite(minimum) || !std::isfinite(maximum) || MoveLockedAxis(axis, minimum, maximum))
        return;
    if (minimum > 0.0 || maximum < 0.0) {
        // A fit may be asked to keep zero in view.
        ZPlotArea* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
        IPlotAreaOwner* owner = plotArea ? plotArea->GetOwner() : nullptr;
        // Zero is taken into the bare data range as well, so that BoundMargins counts the stretch
        // down to zero as data and not as margin. Data from 40 to 50, given as 39 to 51, becomes 0
        // to 50 and 0 to 51.
        if (owner && owner->AutoScaleIncludesZero(dependent, !dependent)) {
            minimum = std::min(minimum, 0.0);
            maximum = std::max(maximum, 0.0);
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
    }
    // The data range has its margins already; the fit adds another, which on a short axis would take
    // most of its length with them: together they take at most a share of it beyond the data.
    axis->PadRange(minimum, maximum);
    BoundMargins(low, high, minimum, maximum);
    axis->SetRange(minimum, maximum);
}

void ZRenderSet::FitScalesToData(bool dependent, bool independent)
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    GetDataRange(mins, maxs, hasY);
    const bool hasDependent = hasY;
    // GetDataRange reports only whether there are dependent values; for the other axis the
    // aggregator is asked directly.
    const bool hasIndependent = mRendererAggregator && BothSet(mRendererAggregator->GetIndependentRange());
    // What the data span without margins; where none is known, the data range itself.
    double lows[2] = { mins[0], mins[1] };
    // Filled beforehand because ComputeDataExtents leaves an entry alone when it finds nothing for
    // it. Both flags are false in that call, so it only measures and moves no axis.
    double highs[2] = { maxs[0], maxs[1] };
    ComputeDataExtents(lows, highs, false, false);
    ScaleMacro macro(GetAdjustScalesToFitDataText());
    if (dependent) {
        ZLinearAxis* axis = mDependentAxis.data();
        auto* command = new UndoLinearAxisChange(axis, false, false);
        if (axis && hasDependent)
            FitAxisToDataRange(axis, true, mins[1], maxs[1], lows[1], highs[1]);
        // Pushed even if the axis had nothing to fit.
        PushAxisCommand(command);
    }
    if (independent) {
        ZLinearAxis* axis = GetIndependentAxis();
        auto* command = new UndoLinearAxisChange(axis, false, false);
        if (axis && hasIndependent)
            FitAxisToDataRange(axis, false, mins[0], maxs[0], lows[0], highs[0]);
        PushAxisCommand(command);
    }
}

void ZRenderSet::ApplyAxisRanges(bool dependent, bool independent, const QList<double>& independentRange,
    const QList<double>& dependentRange)
{
    ScaleMacro macro(GetAdjustScalesToFitDataText());
    // A list with fewer than two values leaves its axis out, without a command for it.
    if (dependent && dependentRange.size() >= 2) {
        ZLinearAxis* axis = mDependentAxis.data();
        auto* command = new UndoLinearAxisChange(axis, false, false);
        if (axis)
            axis->SetRangeNotifyingPlotArea(dependentRange[0], dependentRange[1]);
        PushAxisCommand(command);
    }
    if (independent && independentRange.size() >= 2) {
        ZLinearAxis* axis = GetIndependentAxis();
        auto* command = new UndoLinearAxisChange(axis, false, false);
        if (axis)
            axis->SetRange(independentRange[0], independentRange[1]);
        PushAxisCommand(command);
    }
}

// Zooms to a part of the data range chosen by kind, with the ends set as computed and no margins
// added. A kind that is not handled shows the data range itself.
void ZRenderSet::ZoomAxesUndoable(int independentKind, double independentFactorA, double independentFactorB,
    int dependentKind, double dependentFactorA, double dependentFactorB, bool independent, bool dependent)
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    GetDataRange(mins, maxs, hasY);
    if (dependent) {
        ZLinearAxis* axis = mDependentAxis.data();
        auto* command = new UndoLinearAxisChange(axis, false, false);
        const double m = mins[1];
        const double M = maxs[1];
        const double A = dependentFactorA;
        const double B = dependentFactorB;
        // True when the data lie above zero or reach further up than down, and also when there are
        // no dependent values.
        const bool upper = !hasY || ClassifyExtent(m, M) == 0 || ClassifyExtent(m, M) == 3;
        double low = m, high = M;
        switch (dependentKind) {
        case 0:
            low = upper ? M * A : std::fabs(M) * A;
            high = upper ? M : std::fabs(M);
            break;
        case 1:
            low = upper ? -M : m;
            high = upper ? -M * B : m * B;
            break;
        case 2:
        case 3:
            // Shows the longer side whole and a strip beyond zero. With data up to 10 and a factor
            // B of 0.1 the range is -1 to 10; with data from -10, lying mostly below zero, and a
            // factor A of 0.1 it is -10 to 1.
            low = upper ? -(M * B) : m;
            high = upper ? M : std::fabs(m) * A;
            break;
        default:
            break;
        }
        if (axis)
            axis->SetRange(low, high);
        PushAxisCommand(command);
    }
    if (independent) {
        ZLinearAxis* axis = GetIndependentAxis();
        auto* command = new UndoLinearAxisChange(axis, false, false);
        const double m = mins[0];
        const double M = maxs[0];
        const int c = ClassifyExtent(m, M);
        double low = m, high = M;
        // Kind 0 acts only on data wholly above zero and kind 1 only on data wholly below;
        // otherwise the full range stays. For data from 20 to 100 a factor A of 0.5 gives 50 to
        // 100.
        if (independentKind == 0 && c == 0)
            low = M * independentFactorA;
        else if (independentKind == 1 && c == 1)
            high = m * independentFactorB;
        else if (independentKind == 2 || independentKind == 3) {
            // The factors divide here instead of multiplying. With a largest value of 100 and a
            // factor A of 4, the last quarter is shown, 75 to 100.
            if (c == 0 || c == 3)
                low = M - std::fabs(M / independentFactorA);
            else
                high = m + std::fabs(m / independentFactorB);
        }
        if (axis)
            axis->SetRange(low, high);
        PushAxisCommand(command);
    }
}

// Index 0 is the independent direction and 1 the dependent one. An entry for which nothing is
// found keeps the caller's value, and the result speaks for the dependent direction only. With a
// fit flag set, the axis is moved too.
bool ZRenderSet::ComputeDataExtents(double mins[2], double maxs[2], bool fitDependent, bool fitIndependent)
{
    bool dependentFound = false;
    bool independentFound = false;
    if (mRendererAggregator) {
        const QList<ZPhysicalQuantity>& independent = mRendererAggregator->GetIndependentRange();
        const QList<ZPhysicalQuantity>& dependent = mRendererAggregator->GetDependentRange();
        if (BothSet(independent)) {
            mins[0] = independent[0].GetValue();
            maxs[0] = independent[1].GetValue();
            independentFound = true;
        }
        if (BothSet(dependent)) {
            mins[1] = dependent[0].GetValue();
            maxs[1] = dependent[1].GetValue();
            dependentFound = true;
        }
    }
    // Joins the range of the axis's customers to what the aggregator gave: 2 to 8 and 0 to 5
    // become 0 to 8. If nothing was found before, the customers' range is taken as it is, so that
    // the caller's starting values do not leak in.
    const auto widen = [&](ZLinearAxis* axis, int index, bool& found) {
        double low = 0.0, high = 0.0;
        if (!axis || !axis->GetCustomersValueRange(low, high))
            return;
        mins[index] = found ? std::min(mins[index], low) : low;
        maxs[index] = found ? std::max(maxs[index], high) : high;
        found = true;
    };
    widen(mDependentAxis.data(), 1, dependentFound);
    widen(GetIndependentAxis(), 0, independentFound);
    if (fitDependent && mDependentAxis && dependentFound)
        FitAxisToRange(mDependentAxis.data(), true, mins[1], maxs[1]);
    if (fitIndependent && independentFound)
        FitAxisToRange(GetIndependentAxis(), false, mins[0], maxs[0]);
    return dependentFound;
}

bool ZRenderSet::WidensOnlyForArrivedValues() const
{
    auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
    const IPlotAreaOwner* owner = plotArea ? plotArea->GetOwner() : nullptr;
    return owner && owner->FollowingOnlyWidens() && mRendererAggregator
        && mRendererAggregator->AsksForArrivedValues();
}

void ZRenderSet::FitOrWidenAxisToRange(ZLinearAxis* axis, bool dependent, double minimum, double maximum)
{
    if (!axis || !WidensOnlyForArrivedValues()) {
        FitAxisToRange(axis, dependent, minimum, maximum);
        return;
    }
    // Data that already fit leave the axis alone, without new margins. Otherwise the range only
    // grows: an axis from 0 to 10 with data from 3 to 12 is fitted to 0 to 12.
    if (minimum >= axis->GetMinimum() && maximum <= axis->GetMaximum())
        return;
    FitAxisToRange(
        axis, dependent, std::min(minimum, axis->GetMinimum()), std::max(maximum, axis->GetMaximum()));
}

void ZRenderSet::RestoreScalesAfterChange(
    const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent)
{
    auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
    // Read and set back to true in one go, ahead of the early return below: a request to leave the
    // independent axis alone lasts for a single call.
    const bool restoreIndependent = std::exchange(mRestoreIndependent, true);
    if (plotArea && plotArea->UsesFixedIndependentRange())
        return;
    // A placeholder is no range to keep: the data's replaces it whatever the way of following.
    const bool placeholder = StandsAtPlaceholderRange();
    // Cleared only after the comparison above has used it. The branches below set it again if the
    // new range is made up too.
    mPlaceholderRange.reset();
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    if (ZLinearAxis* axis = mDependentAxis.data()) {
        double low = 0.0, high = 0.0;
        // With the fit flag set, the extents go through FitAxisToRange to MoveLockedAxis, which
        // respects the lock.
        if (IsLocked(axis)) {
            ComputeDataExtents(mins, maxs, true, false);
        } else if (BothSet(dependent)) {
            if (placeholder)
                FitAxisToRange(axis, true, dependent[0].GetValue(), dependent[1].GetValue());
            else
                FitOrWidenAxisToRange(axis, true, dependent[0].GetValue(), dependent[1].GetValue());
            // A single value's range is made up around it: the values that spread replace it.
            if (mRendererAggregator && !mRendererAggregator->DependentRangeSpans())
                mPlaceholderRange = std::make_pair(axis->GetMinimum(), axis->GetMaximum());
        } else if (!axis->GetCustomersValueRange(low, high)) {
            // Reached only if neither the shown data nor the axis's customers have values. A
            // selector on the axis decides the source by itself; the render set's own token counts
            // only without one.
            ZDataSelectorGraphicsItem* selector = axis->GetDataSelector();
            const ZData::IDataSource* source
                = selector ? SelectorSource(selector, 1) : FindSource(GetDependentToken().GetEUID());
            // Shown data without values, as a new run before its first rows: an axis over a measurement
            // that has values keeps the range it was given for them, the person's or their fit; only a
            // measurement without any takes its own range.
            auto* measurement
                = source ? dynamic_cast<ZData::IDataMeasurement*>(FindSource(source->GetEUID())) : nullptr;
            if (!(measurement && measurement->HasData()) && SourceRange(source, low, high)) {
                axis->PadRange(low, high);
                axis->SetRange(low, high);
                // Read back from the axis and not taken from low and high, so that the stored ends
                // are exactly those which StandsAtPlaceholderRange compares later.
                if (!source->HasOwnDisplayRange())
                    mPlaceholderRange = std::make_pair(axis->GetMinimum(), axis->GetMaximum());
            }
        }
    }

    // Done even if there is no dependent axis.
    ZLinearAxis* axis = GetIndependentAxis();
    if (axis && restoreIndependent)
        RestoreIndependentAfterChange(axis, plotArea, independent);
}

bool ZRenderSet::StandsAtPlaceholderRange() const
{
    const ZLinearAxis* axis = mDependentAxis.data();
    // Moved since by the person, a fit or the growth with new rows: no longer the placeholder.
    return mPlaceholderRange && axis && !IsLocked(axis) && axis->GetMinimum() == mPlaceholderRange->first
        && axis->GetMaximum() == mPlaceholderRange->second;
}

void ZRenderSet::TakeRecordingValues(double minimum, double maximum)
{
    ZLinearAxis* axis = mDependentAxis.data();
    // Once the axis has been moved, the stored range is dropped and later values leave the axis
    // alone.
    if (!StandsAtPlaceholderRange()) {
        mPlaceholderRange.reset();
        return;
    }
    // Values that do not span a range yet cannot be fitted; later counts will.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(minimum < maximum))
        return;
    // Cleared before the fit: the range that follows comes from real values and must not be taken
    // for made up.
    mPlaceholderRange.reset();
    FitAxisToRange(axis, true, minimum, maximum);
}

void ZRenderSet::RestoreIndependentAfterChange(
    ZLinearAxis* axis, ZPlotArea* plotArea, const QList<ZPhysicalQuantity>& independent)
{
    if (IsLocked(axis)) {
        double mins[2] = { 0.0, 0.0 };
        double maxs[2] = { 0.0, 0.0 };
        ComputeDataExtents(mins, maxs, false, true);
        return;
    }
    if (BothSet(independent)) {
        FitOrWidenAxisToRange(axis, false, independent[0].GetValue(), independent[1].GetValue());
        return;
    }
    // Neither a lock nor a range of values decides, so the source or fixed limits must.
    RestoreIndependentFallback(axis, plotArea);
}

void ZRenderSet::RestoreIndependentFallback(ZLinearAxis* axis, ZPlotArea* plotArea)
{
    double low = -1.0;
    double high = 10.0;
    ZDataSelectorGraphicsItem* selector = axis->GetDataSelector();
    const ZData::IDataSource* source = selector
        ? SelectorSource(selector, 0)
        : (mPlotArea ? FindSource(mPlotArea->GetIndependentToken().GetEUID()) : nullptr);
    // Kept apart from low and high, because SourceRange can write ends that are not finite and
    // still return false; the limits above then stay in force.
    double reportedLow = 0.0;
    double reportedHigh = 0.0;
    if (SourceRange(source, reportedLow, reportedHigh)) {
        low = reportedLow;
        high = reportedHigh;
    }
    // Only a plot area with exactly one dependent axis, left and right taken together, gets a
    // fallback range. With more, the independent axis stays as it is.
    if (!plotArea || plotArea->GetLeftAxes().size() + plotArea->GetRightAxes().size() != 1)
        return;
    const ZData::IDataSource* shown = SelectorSource(selector, 0);
    const int32_t type = shown ? shown->GetSourceType() : 0;
    if (type == 1008)
        return;
    if (type == 1002 || type == 1006) {
        axis->PadRange(low, high);
        axis->SetRange(low, high);
        return;
    }
    // Shows a tenth of the span around its centre. From -1 to 10 the span is 11 and the centre
    // 4.5, which gives 3.95 to 5.05.
    const double span = std::fabs(high - low);
    const double centre = high - span / 2.0;
    axis->SetRange(centre - span / 20.0, centre + span / 20.0);
}
