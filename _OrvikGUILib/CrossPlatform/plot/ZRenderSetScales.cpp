#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

namespace {
bool BothSet(const QList<ZPhysicalQuantity>& range)
{
    return range.size() >= 2 && range[0].IsSet() && range[1].IsSet();
}

bool IsLocked(const ZLinearAxis* axis)
{
    return axis->IsTranslationLocked() || axis->IsScalingLocked();
}
} // namespace

void ZRenderSet::RestoreScalesAfterChange(
    const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent)
{
    ZLinearAxis* dependentAxis = mDependentAxis.data();
    ZLinearAxis* independentAxis = mPlotArea ? mPlotArea->GetIndependentAxis() : nullptr;
    double xMin = BothSet(independent) ? independent[0].GetValue() : 0.0;
    double xMax = BothSet(independent) ? independent[1].GetValue() : 0.0;
    double yMin = BothSet(dependent) ? dependent[0].GetValue() : 0.0;
    double yMax = BothSet(dependent) ? dependent[1].GetValue() : 0.0;
    if (dependentAxis && !IsLocked(dependentAxis) && BothSet(dependent)) {
        dependentAxis->PadRange(yMin, yMax);
        PadRangeForMarkers(false, true, xMin, xMax, yMin, yMax);
        dependentAxis->SetRange(yMin, yMax);
    }
    if (independentAxis && !IsLocked(independentAxis) && BothSet(independent)) {
        independentAxis->PadRange(xMin, xMax);
        PadRangeForMarkers(true, false, xMin, xMax, yMin, yMax);
        independentAxis->SetRange(xMin, xMax);
    }
}
