#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QScopedValueRollback>

#include <cmath>

namespace {

// 3: holds zero and reaches at least as far above it as below, 2: holds zero otherwise, 1: wholly
// below zero, 0: wholly above.
int RangeClassOf(double minimum, double maximum)
{
    if (minimum <= 0.0 && maximum >= 0.0)
        return maximum >= std::abs(minimum) ? 3 : 2;
    return maximum < 0.0 ? 1 : 0;
}

} // namespace

void ZLinearAxis::SetSelectorInteractive(bool interactive)
{
    mSelectorInteractive = interactive;
    if (ZDataSelectorGraphicsItem* selector = GetDataSelector())
        selector->setEnabled(interactive);
}

void ZLinearAxis::AxisDestroyed(ZLinearAxis* axis)
{
    RemoveCustomer(axis);
    if (axis == mSynchronizedAxis)
        mSynchronizedAxis = nullptr;
}

void ZLinearAxis::SetSynchronizedAxis(ZLinearAxis* other, int mode)
{
    // Linked axes are customers of each other; the primary axis of a plot area links to itself.
    if (mSynchronizedAxis && mSynchronizedAxis != this) {
        mSynchronizedAxis->RemoveCustomer(this);
        RemoveCustomer(mSynchronizedAxis);
    }
    mSynchronizedAxis = other;
    mSynchronizationMode = mode;
    if (other && other != this) {
        other->AddCustomer(this);
        AddCustomer(other);
        SynchronizeWith(0, other);
    }
}

void ZLinearAxis::CopyScaleFrom(const ZLinearAxis& other)
{
    GetScaleValues().SetSnapshot(other.GetScaleValues().GetSnapshot());
    if (IsHorizontal() && size() != other.size())
        resize(other.size());
    UpdatePixelsPerUnit();
    UpdateLabelPrecision();
    UpdateScaleValueLayout();
}

void ZLinearAxis::AlignGridWith(int kind, const ZLinearAxis& other)
{
    if (kind == 3)
        return;
    if (kind != 2) {
        const ZLinearScaleValues& theirs = other.GetScaleValues();
        const double majorSize = theirs.GetMajorDivisionSize();
        const double firstInUnits = majorSize != 0.0 ? theirs.GetFirstMajorDivisionValue() / majorSize : 0.0;
        SetDivisionLayout(theirs.GetNumberOfMajorDivisions(),
            other.IsMinorDivisionsEnabled() ? theirs.GetNumberOfMinorDivisions() : 0.0, firstInUnits,
            RangeClassOf(other.GetMinimum(), other.GetMaximum()));
    }
    const int zero = int(other.ValueToPixel(0.0));
    if (int(ValueToPixel(0.0)) != zero)
        MoveZeroToPixel(zero);
}

void ZLinearAxis::Synchronize(int kind, ZLinearAxis* other, bool keepLabels)
{
    // An axis telling of its own change does not follow that change back round a link cycle.
    if (!other || other == this || mSynchronizing || mNotifying)
        return;
    const QScopedValueRollback<bool> guard(mSynchronizing, true);
    switch (mSynchronizationMode) {
    case 1:
        CopyScaleFrom(*other);
        break;
    case 2:
        // A range the user chose travels whole; otherwise only the zero lines meet.
        if (keepLabels) {
            CopyScaleFrom(*other);
        } else {
            MoveZeroToPixel(int(other->ValueToPixel(0.0)));
            UpdateScaleValueLayout();
        }
        break;
    case 4:
        AlignGridWith(kind, *other);
        if (kind == 3)
            return;
        break;
    default:
        return;
    }
    update();
    NotifyCustomers(kind, false);
}

void ZLinearAxis::SynchronizeWith(int kind, ZLinearAxis* other)
{
    Synchronize(kind, other, false);
}

void ZLinearAxis::SynchronizeWithKeepingLabels(int kind, ZLinearAxis* other)
{
    Synchronize(kind, other, true);
}

void ZLinearAxis::AxisRangeChanged(ZLinearAxis* axis)
{
    // Vertical axes follow through their plot area, which knows which of them the user moved.
    if (axis == mSynchronizedAxis && IsHorizontal())
        SynchronizeWith(RangeChanged, axis);
    update();
}

void ZLinearAxis::AxisRangeChangedByUser(ZLinearAxis* axis)
{
    if (axis == mSynchronizedAxis && IsHorizontal())
        SynchronizeWith(RangeChangedByUser, axis);
    update();
}

void ZLinearAxis::AxisDivisionsChanged(ZLinearAxis*)
{
    if (!mNotifying)
        update();
}

void ZLinearAxis::AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token)
{
    if (!axis || axis == this)
        return;
    NotifyCustomers(MeasurementAboutToChange, true);
    UpdateRequiredThickness();
    update();
    // The change is passed on here; it must not come back to the axis it started from.
    mExcludedAxes.append(axis);
    if (mOwner)
        mOwner->ApplyMeasurementChange(this, token);
    else
        SetMeasurement(token);
    mExcludedAxes.removeOne(axis);
}

void ZLinearAxis::AxisUnitChanged(ZLinearAxis* axis, int, int unit)
{
    if (!axis || axis == this)
        return;
    mExcludedAxes.append(axis);
    if (mOwner)
        mOwner->ApplyUnitChange(this, unit);
    else
        ChangeUnit(unit);
    mExcludedAxes.removeOne(axis);
}
