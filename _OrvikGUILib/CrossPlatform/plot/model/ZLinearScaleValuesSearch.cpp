#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <cmath>

namespace {

// Where the last commanded range lies against the view of a tick setting.
enum CommandedRangePlace {
    CommandedInView = 0,
    CommandedAboveView = 1,
    OnlyMinimumInView = 2,
    ClippedAtBothEnds = 3,
    OnlyMaximumInView = 4,
    CommandedBelowView = 5,
    PlaceUnknown = -1,
};

// Step budgets per table entry: the outer searches, the share search and the search for one end.
constexpr int OuterSearchStepsPerEntry = 15;
constexpr int ShareSearchStepsPerEntry = 5;
constexpr int SingleEndStepsPerEntry = 50;

} // namespace

// Lays another axis's pattern onto the scale: a tick setting of size s shows the view
// s × first .. s × (first + count), and the search steps through the table until a view suits the
// last commanded range. Every loop stops when its step budget runs out.
class ZLinearScaleValues::DivisionSearch
{
public:
    DivisionSearch(ZLinearScaleValues& values, double majorCount, double firstInUnits)
        : mValues(values)
        , mMajorCount(majorCount)
        , mFirstInUnits(firstInUnits)
        , mCommandedMinimum(values.mState.mLastCommandedMinimum)
        , mCommandedMaximum(values.mState.mLastCommandedMaximum)
        , mTableSize(values.mTickSettings.size())
    {
    }

    // False when the range class or a failed search for one end leaves the pattern unapplied.
    bool Run(int rangeClass)
    {
        const int startPlace = Place();
        const int sides = CommandedSides();
        const bool goesOn = rangeClass == 2 || rangeClass == 3 || (rangeClass == 0 && sides != 1)
            || (rangeClass == 1 && sides != 0);
        if (!goesOn)
            return false;
        const int budget = OuterSearchStepsPerEntry * mTableSize;
        const double cmin = mCommandedMinimum;
        const double cmax = mCommandedMaximum;
        if (rangeClass == 2 || rangeClass == 3) {
            if (startPlace == CommandedInView) {
                StepWhile(-1, budget, [&] { return Place() == CommandedInView; });
                mValues.StepUp();
            } else if ((startPlace == ClippedAtBothEnds || startPlace == OnlyMaximumInView
                           || startPlace == CommandedBelowView)
                && mFirstInUnits == 0.0 && cmin < 0.0) {
                if (cmax < Last()) {
                    StepWhile(-1, budget, [&] { return cmax < Last(); });
                    mValues.StepUp();
                } else if (cmax > Last()) {
                    StepWhile(+1, budget, [&] { return cmax > Last(); });
                }
            } else {
                StepWhile(+1, budget, [&] { return Place() != CommandedInView; });
            }
        } else if (rangeClass == 1) {
            if (mFirstInUnits + mMajorCount == 0.0)
                return SearchSingleEnd(cmin);
            if (cmax >= 0.0) {
                StepWhile(+1, budget, [&] { return cmin < Last(); });
                SearchShare(-1, CommandedBelowView);
            } else {
                StepWhile(-1, budget, [&] { return cmax > First(); });
                SearchShare(+1, CommandedAboveView);
            }
        } else {
            if (mFirstInUnits == 0.0)
                return SearchSingleEnd(cmax);
            if (cmin <= 0.0) {
                StepWhile(+1, budget, [&] { return cmax > First(); });
                SearchShare(-1, CommandedAboveView);
            } else {
                StepWhile(-1, budget, [&] { return cmin < Last(); });
                SearchShare(+1, CommandedBelowView);
            }
        }
        return true;
    }

    double Size() const { return mValues.TickSize(mValues.mState.mTickSettingsIndex); }

private:
    double First() const { return Size() * mFirstInUnits; }
    double Last() const { return Size() * (mFirstInUnits + mMajorCount); }

    int Place() const
    {
        const double first = First();
        const double last = Last();
        const double cmin = mCommandedMinimum;
        const double cmax = mCommandedMaximum;
        if (cmin > last)
            return CommandedAboveView;
        if (cmax < first)
            return CommandedBelowView;
        if (cmin >= first && cmax <= last)
            return CommandedInView;
        if (cmin <= first && cmax >= last)
            return ClippedAtBothEnds;
        if (cmin >= first && cmax >= last)
            return OnlyMinimumInView;
        if (cmin <= first && cmax <= last)
            return OnlyMaximumInView;
        return PlaceUnknown;
    }

    // The part of the commanded range that the view shows.
    double Share() const
    {
        const double span = mCommandedMaximum - mCommandedMinimum;
        if (!(span > 0.0))
            return 0.0;
        switch (Place()) {
        case CommandedInView:
        case ClippedAtBothEnds:
            return (Last() - First()) / span;
        case OnlyMinimumInView:
            return (Last() - mCommandedMinimum) / span;
        case OnlyMaximumInView:
            return (mCommandedMaximum - First()) / span;
        default:
            return 0.0;
        }
    }

    // Which sides of 0 the commanded range covers: 3 both, mostly above; 2 both, mostly below;
    // 1 below only; 0 above only.
    int CommandedSides() const
    {
        const double cmin = mCommandedMinimum;
        const double cmax = mCommandedMaximum;
        if (cmin <= 0.0 && cmax >= 0.0)
            return cmax >= std::fabs(cmin) ? 3 : 2;
        if (cmax < 0.0)
            return 1;
        if (cmin > 0.0)
            return 0;
        return -1;
    }

    template <typename Condition> void StepWhile(int direction, int budget, Condition holds)
    {
        while (budget-- > 0 && holds())
            mValues.Step(direction);
    }

    // Steps while the view shows a growing share of the commanded range; a search that ends with
    // the range beyond the view on the stop side is undone.
    void SearchShare(int direction, int stopPlace)
    {
        const Snapshot remembered = mValues.mState;
        double best = Share();
        int budget = ShareSearchStepsPerEntry * mTableSize;
        for (int place = Place(); place != CommandedInView && place != stopPlace && budget-- > 0;
             place = Place()) {
            mValues.Step(direction);
            const double share = Share();
            if (!(share >= best))
                break;
            best = share;
        }
        const int place = Place();
        if (place == stopPlace)
            mValues.SetSnapshot(remembered);
        else if (place != CommandedInView)
            mValues.Step(-direction);
    }

    // Finds the smallest view that holds x; false when x passes the view on the way.
    bool SearchSingleEnd(double x)
    {
        int budget = SingleEndStepsPerEntry * mTableSize;
        if (x >= First() && x <= Last()) {
            StepWhile(-1, budget, [&] { return x >= First() && x <= Last(); });
            mValues.StepUp();
            return true;
        }
        if (x > Last()) {
            while (x > Last() && budget-- > 0) {
                mValues.StepUp();
                if (x < First())
                    return false;
            }
            return true;
        }
        while (x < First() && budget-- > 0) {
            mValues.Step(First() <= 0.0 && Last() >= 0.0 ? +1 : -1);
            if (x > Last())
                return false;
        }
        return true;
    }

    ZLinearScaleValues& mValues;
    const double mMajorCount;
    const double mFirstInUnits;
    const double mCommandedMinimum;
    const double mCommandedMaximum;
    const int mTableSize;
};

bool ZLinearScaleValues::SetDivisions(
    double majorCount, double minorCount, double firstInUnits, int rangeClass)
{
    DivisionSearch search(*this, majorCount, firstInUnits);
    if (!search.Run(rangeClass))
        return false;
    mState.mMajorDivisions = majorCount;
    mState.mMinorDivisions = minorCount;
    mState.mMajorSize = search.Size();
    mState.mFirstMajorValue = mState.mMajorSize * firstInUnits;
    return true;
}
