#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikGUILib/CrossPlatform/plot/ExtendRangeToZero.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoRedoBehaviorWhenNewDataSetAdded.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QtDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>

// How the axes follow the data: scroll modes while data arrive, scaling to fit by the synchronisation
// mode, and the links between the dependent axes.

namespace {

// The first two values of a collected range, when both are numbers.
QList<double> CollectedPair(const QList<ZPhysicalQuantity>& range)
{
    if (range.size() < 2 || !range[0].IsSet() || !range[1].IsSet())
        return {};
    const double low = range[0].GetValue();
    const double high = range[1].GetValue();
    if (!std::isfinite(low) || !std::isfinite(high))
        return {};
    return { low, high };
}

// What scaling to fit gives the independent axis: the collected range, -6.6 to 66.6 without one.
QList<double> IndependentFitRange(const ZRenderSetAggregator* aggregator, bool withZero)
{
    QList<double> range;
    if (aggregator)
        range = CollectedPair(aggregator->GetIndependentRange());
    if (range.isEmpty())
        range = { -6.6, 66.6 };
    if (withZero)
        ExtendRangeToZero(range[0], range[1]);
    return range;
}

// Grid-aligned scaling tries at most this many first majors: an axis shows no more divisions, and data
// far from zero would otherwise run one layout per division between zero and the data.
constexpr int MaximumGridAlignmentTries = 50;

// Scaling to fit under a link moves axes the fit did not address itself: the axes that follow the
// first one, and the grids that align. Every dependent axis is recorded around the fit, in one undo
// step with the fit's own commands. The records come after those commands, so that undo puts the
// followers back before the first axis, whose restored range does not travel along its links.
class DependentAxesRecord
{
public:
    DependentAxesRecord(
        const QList<ZLinearAxis*>& left, const QList<ZLinearAxis*>& right, const QString& text)
        : mStack(ZUndoStack::Instance())
    {
        if (mStack)
            mStack->BeginMacro(text);
        for (const QList<ZLinearAxis*>* list : { &left, &right }) {
            for (ZLinearAxis* axis : *list)
                mChanges.append(new UndoLinearAxisChange(axis, false, false));
        }
    }
    ~DependentAxesRecord()
    {
        for (UndoLinearAxisChange* change : qAsConst(mChanges)) {
            if (!change->CaptureNewState()) {
                delete change;
                continue;
            }
            if (mStack) {
                mStack->Push(change);
            } else {
                delete change;
            }
        }
        if (mStack)
            mStack->EndMacro();
    }
    DependentAxesRecord(const DependentAxesRecord&) = delete;
    DependentAxesRecord& operator=(const DependentAxesRecord&) = delete;

private:
    ZUndoStack* mStack;
    QList<UndoLinearAxisChange*> mChanges;
};

} // namespace

void ZPlotArea::SetAutoScalingBehaviorWhenDataPointChanges(int value)
{
    const bool own = value == 0 || value == 1 || value == 2 || value == 4 || value == 5;
    const int dependent = own ? value : 3;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->ScrollMode() = dependent;
    }
    if (mIndependentAxis)
        mIndependentAxis->ScrollMode() = value == 6 ? 5 : dependent;
}

void ZPlotArea::SetAxisAutoScalingBehavior(int choice, int scrollMode)
{
    if (choice == BothAxes || choice == DependentAxes) {
        for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
            for (ZLinearAxis* axis : *list)
                axis->ScrollMode() = scrollMode;
        }
    }
    if ((choice == BothAxes || choice == IndependentAxisOnly) && mIndependentAxis)
        mIndependentAxis->ScrollMode() = scrollMode;
}

bool ZPlotArea::GetAxisAutoScalingBehaviorWhenDataPointChanges(int choice, int& mode) const
{
    switch (choice) {
    case DependentAxes:
        if (!mPrimaryDependentAxis)
            return false;
        mode = mPrimaryDependentAxis->ScrollMode();
        return true;
    case IndependentAxisOnly:
        if (!mIndependentAxis)
            return false;
        mode = mIndependentAxis->ScrollMode();
        return true;
    case BothAxes: {
        bool same = false;
        if (mIndependentAxis) {
            mode = mIndependentAxis->ScrollMode();
            same = true;
        }
        if (mPrimaryDependentAxis && mPrimaryDependentAxis->ScrollMode() != mode) {
            mode = mPrimaryDependentAxis->ScrollMode();
            same = false;
        }
        return same;
    }
    default:
        qDebug() << "ZPlotArea::GetAxisAutoScalingBehaviorWhenDataPointChanges - AffectedAxisChoice is not "
                    "valid for this request";
        return false;
    }
}

void ZPlotArea::SynchronizeIndependentAxisWith(ZLinearAxis* other, int mode)
{
    if (mIndependentAxis)
        mIndependentAxis->SetSynchronizedAxis(other, mode);
}

void ZPlotArea::UserSetBehaviorWhenNewDataSetAdded(int behavior)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(QStringLiteral("UndoableSetBehaviorWhenNewDataSetAdded"));
    ZUndoStack::PushOn(
        stack, new ZUndoRedoBehaviorWhenNewDataSetAdded(this, behavior, mBehaviorWhenNewDataSetAdded));
    if (stack)
        stack->EndMacro();
}

void ZPlotArea::ApplyAutoScale(bool dependent, bool independent)
{
    const bool withZero = mOwner && mOwner->AutoScaleIncludesZero(dependent, independent);
    if (independent) {
        const QList<double> range = IndependentFitRange(mRenderSetAggregator, withZero);
        // Pushed even without an axis, so that the step count does not depend on it.
        auto* change = new UndoLinearAxisChange(mIndependentAxis, false, false);
        if (mIndependentAxis)
            mIndependentAxis->SetRange(range[0], range[1]);
        change->CaptureNewState();
        ZUndoStack::PushOrRun(change);
    }
    if (dependent)
        ScaleDependentAxesToFit();
    update();
}

void ZPlotArea::ApplyAutoScaleQuietly(bool dependent, bool independent)
{
    const bool withZero = mOwner && mOwner->AutoScaleIncludesZero(dependent, independent);
    if (independent && mIndependentAxis) {
        const QList<double> range = IndependentFitRange(mRenderSetAggregator, withZero);
        mIndependentAxis->SetRange(range[0], range[1]);
    }
    if (dependent) {
        for (ZRenderSet* renderSet : qAsConst(mRenderSets))
            renderSet->ScaleToFitData(true, false);
    }
    update();
}

ZPlotArea::ZeroClass ZPlotArea::CombineZeroClasses(const QVector<ZeroClass>& ranges)
{
    ZeroClass combined;
    if (ranges.isEmpty())
        return combined;
    const int n = ranges.size();
    int countPos = 0, countNeg = 0, countMixNeg = 0, countMixPos = 0;
    double p = ranges.first().mPositive;
    double q = ranges.first().mNegative;
    for (const ZeroClass& range : ranges) {
        switch (range.mClass) {
        case 0:
            ++countPos;
            p = std::min(p, range.mPositive);
            break;
        case 1:
            ++countNeg;
            q = std::min(q, range.mNegative);
            break;
        case 2:
        case 3:
            ++(range.mClass == 2 ? countMixNeg : countMixPos);
            p = std::max(p, range.mPositive);
            q = std::max(q, range.mNegative);
            break;
        default:
            break;
        }
    }
    int c = 3;
    if (countPos == n) {
        c = 0;
    } else if (countNeg == n) {
        c = 1;
    } else if (countPos + countNeg == n) {
        p = q = 1.0;
    } else if (countMixPos == n || countPos + countMixPos == n) {
        c = 3;
    } else if (countMixNeg == n || countNeg + countMixNeg == n) {
        c = 2;
    } else if (countMixNeg > 0 && countMixPos > 0) {
        p = q = 1.0;
    } else if (p > q) {
        p = 1.0;
        if (countNeg > 0)
            q = 1.0;
    } else {
        c = 2;
        q = 1.0;
        if (countPos > 0)
            p = 1.0;
    }
    combined.mClass = c;
    combined.mPositive = p;
    combined.mNegative = q;
    return combined;
}

void ZPlotArea::ScaleDependentAxesToFit()
{
    if (mRenderSets.isEmpty())
        return;
    const auto applyCollected = [this] {
        if (!mRenderSetAggregator)
            return;
        mRenderSets.first()->ApplyAxisRanges(true, false,
            CollectedPair(mRenderSetAggregator->GetIndependentRange()),
            CollectedPair(mRenderSetAggregator->GetDependentRange()));
    };
    const int mode = mAxisSynchronizationMode;
    if (mode != 1 && mode != 2 && mode != 4) {
        // Unlinked: every render set fits its own axis, each one its own step.
        for (ZRenderSet* renderSet : qAsConst(mRenderSets))
            renderSet->FitScalesToData(true, false);
        return;
    }
    const DependentAxesRecord record(
        mLeftAxes, mRightAxes, mRenderSets.first()->GetAdjustScalesToFitDataText());
    if (mode == 2 || mode == 4) {
        QVector<ZeroClass> classes;
        ZeroClass x;
        for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
            ZeroClass ownX, ownY;
            renderSet->GetZeroProportions(
                ownX.mClass, ownX.mPositive, ownX.mNegative, ownY.mClass, ownY.mPositive, ownY.mNegative);
            if (classes.isEmpty())
                x = ownX;
            classes.append(ownY);
        }
        const ZeroClass combined = CombineZeroClasses(classes);
        if (mRenderSets.size() == 1) {
            mRenderSets.first()->ZoomAxesUndoable(x.mClass, x.mPositive, x.mNegative, combined.mClass,
                combined.mPositive, combined.mNegative, false, true);
            return;
        }
        for (ZRenderSet* renderSet : qAsConst(mRenderSets))
            renderSet->StoreDataRangeAsCommanded();
        if ((combined.mClass != 0 && combined.mClass != 1) || mode == 2) {
            applyCollected();
            return;
        }
        AlignGridsOfDependentAxes(combined.mClass == 1);
        if (mLaysOutItself)
            LayOut();
        else if (mOwner)
            mOwner->DependentAxisThicknessChanged(this);
        return;
    }
    applyCollected();
}

void ZPlotArea::AlignGridsOfDependentAxes(bool negative)
{
    QVector<ZLinearAxis*> axes;
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        if (ZLinearAxis* axis = renderSet->GetDependentAxis())
            axes.append(axis);
    }
    // The first major division in units of the major size nearest zero over all axes bounds the search.
    int bound = negative ? -5 : 5;
    int majorCount = 0;
    int minorCount = 0;
    bool found = false;
    for (ZLinearAxis* axis : qAsConst(axes)) {
        int minor = 0, major = 0, decimals = 0;
        double first = 0.0, size = 0.0, threePixels = 0.0;
        axis->GetGridInfo(minor, major, first, size, threePixels, decimals);
        minorCount = minor;
        const double quotient = first / size;
        // A grid read from a damaged file says nothing about where zero lies.
        if (!std::isfinite(quotient))
            continue;
        const int units = int(std::max(-1e9, std::min(1e9, quotient)));
        if (!found || (negative ? units > bound : units < bound)) {
            bound = units;
            majorCount = major;
            found = true;
        }
    }
    const int rangeClass = negative ? 1 : 0;
    // Every trial starts from the grids as they were, so that its answer does not depend on the trial
    // before it and the search may start anywhere.
    QVector<ZLinearScaleValues::Snapshot> grids;
    for (ZLinearAxis* axis : qAsConst(axes))
        grids.append(axis->GetScaleValues().GetSnapshot());
    const auto layOut = [&](int units) {
        for (int index = 0; index < axes.size(); ++index) {
            axes[index]->GetScaleValues().SetSnapshot(grids[index]);
            axes[index]->SetDivisionLayout(majorCount, minorCount, units, rangeClass);
        }
    };
    // The last trial's layout, which the answer need not lay out again.
    int laidOut = 0;
    const auto everyAxisShowsItsData = [&](int units) {
        laidOut = units;
        for (int index = 0; index < axes.size(); ++index) {
            ZLinearAxis* axis = axes[index];
            axis->GetScaleValues().SetSnapshot(grids[index]);
            axis->SetDivisionLayout(majorCount, minorCount, units, rangeClass);
            if (axis->ClassifyCommandedRange() != 0) {
                laidOut = 0;
                return false;
            }
        }
        return true;
    };
    // The outermost first major that lets every axis show its data: searched from the bound towards
    // zero, so that the first hit is the answer.
    int chosen = 1;
    const int step = negative ? 1 : -1;
    const int end = negative ? -1 : 1;
    if (negative ? bound <= -1 : bound >= 1) {
        int tries = 0;
        for (int units = bound; tries < MaximumGridAlignmentTries; units += step, ++tries) {
            if (everyAxisShowsItsData(units)) {
                chosen = units;
                break;
            }
            if (units == end)
                break;
        }
    }
    if (chosen != laidOut)
        layOut(chosen);
}

bool ZPlotArea::GetDataExtents(QPointF& minimum, QPointF& maximum)
{
    minimum = QPointF(DBL_MAX, DBL_MAX);
    maximum = QPointF(-DBL_MAX, -DBL_MAX);
    if (mIndependentAxis) {
        double low = -1.0;
        double high = 10.0;
        if (mIndependentAxis->GetCustomersValueRange(low, high)) {
            minimum.setX(low);
            maximum.setX(high);
        }
    }
    bool dependentFound = false;
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        double mins[2] = { 0.0, 0.0 };
        double maxs[2] = { 0.0, 0.0 };
        bool hasY = false;
        if (!renderSet->GetDataRange(mins, maxs, hasY))
            continue;
        minimum.setX(std::min(minimum.x(), mins[0]));
        minimum.setY(std::min(minimum.y(), mins[1]));
        maximum.setX(std::max(maximum.x(), maxs[0]));
        maximum.setY(std::max(maximum.y(), maxs[1]));
        dependentFound = dependentFound || hasY;
    }
    return dependentFound;
}
