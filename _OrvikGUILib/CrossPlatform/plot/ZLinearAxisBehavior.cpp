/*
 * Most of these methods read or write the behaviour settings held in mMapping, so the axis keeps
 * no copy of its own. The setters only store a value: they neither move the range nor repaint.
 * ApplyLimits is the step that puts changed limits into effect on the range already shown, so it
 * belongs after the limit setters. The division settings live in the scale values instead, and
 * changing them goes through AppearanceChanged, which also repaints.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

// How the axis behaves when it is moved and scaled: limits, locks, zero and snapping, divisions.

void ZLinearAxis::ApplyLimits()
{
    const ZLinearAxisMapping::Behavior& behavior = mMapping.mBehavior;
    if (behavior.mHasLowerLimit || behavior.mHasUpperLimit) {
        // Handing the current range back to the mapping lets it apply the limits to what is
        // already shown. The pixel scale is recomputed only when SetRange returns true.
        if (mMapping.SetRange(GetMinimum(), GetMaximum(), true))
            UpdatePixelsPerUnit();
    }
    update();
}

// While either this lock or the scaling lock is set, wheelEvent ignores the wheel altogether, for
// panning as well as zooming.
void ZLinearAxis::SetTranslationLocked(bool locked)
{
    mMapping.mBehavior.mTranslationLocked = locked;
}

bool ZLinearAxis::IsTranslationLocked() const
{
    return mMapping.mBehavior.mTranslationLocked;
}

void ZLinearAxis::SetScalingLocked(bool locked)
{
    mMapping.mBehavior.mScalingLocked = locked;
}

bool ZLinearAxis::IsScalingLocked() const
{
    return mMapping.mBehavior.mScalingLocked;
}

void ZLinearAxis::SetKeepZeroInView(bool keep)
{
    mMapping.mBehavior.mKeepZeroInView = keep;
}

bool ZLinearAxis::IsKeepZeroInView() const
{
    return mMapping.mBehavior.mKeepZeroInView;
}

void ZLinearAxis::SetSnapToZero(bool snap)
{
    mMapping.mBehavior.mSnapToZero = snap;
}

bool ZLinearAxis::IsSnapToZero() const
{
    return mMapping.mBehavior.mSnapToZero;
}

// This distance also sets the pan step of the wheel and the arrow keys, which is 1.1 times as
// long: 10 gives steps of 11 pixels, and 0 gives no movement.
void ZLinearAxis::SetSnapDistance(double pixels)
{
    mMapping.mBehavior.mSnapDistance = pixels;
}

double ZLinearAxis::GetSnapDistance() const
{
    return mMapping.mBehavior.mSnapDistance;
}

// The flag and the limit value are independent. With both flags off, ApplyLimits leaves the range
// alone whatever limit values are stored.
void ZLinearAxis::SetHasLowerLimit(bool has)
{
    mMapping.mBehavior.mHasLowerLimit = has;
}

bool ZLinearAxis::HasLowerLimit() const
{
    return mMapping.mBehavior.mHasLowerLimit;
}

void ZLinearAxis::SetLowerLimit(double limit)
{
    mMapping.mBehavior.mLowerLimit = limit;
}

double ZLinearAxis::GetLowerLimit() const
{
    return mMapping.mBehavior.mLowerLimit;
}

void ZLinearAxis::SetHasUpperLimit(bool has)
{
    mMapping.mBehavior.mHasUpperLimit = has;
}

bool ZLinearAxis::HasUpperLimit() const
{
    return mMapping.mBehavior.mHasUpperLimit;
}

void ZLinearAxis::SetUpperLimit(double limit)
{
    mMapping.mBehavior.mUpperLimit = limit;
}

double ZLinearAxis::GetUpperLimit() const
{
    return mMapping.mBehavior.mUpperLimit;
}

// Callers write through this reference straight into the mapping, with no repaint or notification,
// and it must not outlive the axis.
int& ZLinearAxis::ScrollMode()
{
    return mMapping.mBehavior.mScrollMode;
}

void ZLinearAxis::AppearanceChanged()
{
    ZLinearScaleValues& values = GetScaleValues();
    if (!mAutoDivisionCount) {
        values.SetManualMinorDivisionCount(true);
        const QVector<double>& counts = values.GetMinorCountList();
        const int index = values.GetMinorDivisionIndex();
        // An index outside the list, as with an empty list, leaves the number of minor divisions
        // as it was.
        if (index >= 0 && index < counts.size())
            values.SetNumberOfMinorDivisions(counts.at(index));
        values.SetMinorDivisionIndex(counts.size() <= 3 ? counts.size() : 3);
        UpdateScaleValueLayout();
    }
    update();
}

void ZLinearAxis::SetManualScaleSettings(bool manual)
{
    // The scale values own the flag, which they save.
    GetScaleValues().SetManualScaleSettings(manual);
    AppearanceChanged();
}

bool ZLinearAxis::IsManualScaleSettings() const
{
    return GetScaleValues().IsManualScaleSettings();
}

QString ZLinearAxis::GetTranslationText() const
{
    return QStringLiteral("ZLA Axis Translate");
}

QString ZLinearAxis::GetScalingText() const
{
    return QStringLiteral("ZLA Axis Scale");
}

int ZLinearAxis::GetMinimumMajorDivisionCount() const
{
    return mMapping.GetMinimumMajorDivisionCount();
}

int ZLinearAxis::GetMaximumMajorDivisionCount() const
{
    return mMapping.GetMaximumMajorDivisionCount();
}

bool ZLinearAxis::IsHorizontal() const
{
    return mMapping.IsHorizontal();
}

bool ZLinearAxis::UsesFixedIndependentRange() const
{
    const ZPlotArea* plotArea = GetPlotArea();
    // An axis without a plot area counts as not fixed.
    return plotArea && plotArea->UsesFixedIndependentRange();
}
