/*
 * Keeps an axis's value range and its pixel scale in step while gestures and live data ask for new
 * ranges. Each request works out candidate ends from the current range, applies the locks and
 * limits, and hands the result to the scale values, which may refuse or widen it. After an
 * accepted change the pixels per unit are computed again, since both mapping directions and the
 * snapping rely on them. A stretch takes two calls: the press is recorded first, and later pointer
 * positions are measured against that record.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearAxisMapping.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

bool IsUsableEnd(double value, bool allowLargest)
{
    if (!std::isfinite(value))
        return false;
    // With allowLargest off, plus and minus DBL_MAX count as unset ends and are turned away like
    // infinities.
    return allowLargest || std::fabs(value) != DBL_MAX;
}

} // namespace

// The scale values get this object as their owner while it is still being built. That works
// because their constructor only stores the pointer and SetRange does not call the owner. The
// pixel scale comes last, as it divides by the range set just before.
ZLinearAxisMapping::ZLinearAxisMapping(bool horizontal)
    : mMinimumMajorDivisions(horizontal ? 4 : 6)
    , mMaximumMajorDivisions(horizontal ? 15 : 12)
    , mHorizontal(horizontal)
    , mScaleValues(this)
{
    if (horizontal)
        mScaleValues.SetRange(-1.0, 10.0);
    else
        mScaleValues.SetRange(-10.5, 10.5);
    UpdatePixelsPerUnit();
}

ZLinearAxisMapping::~ZLinearAxisMapping() = default;

// The snap distance is overwritten on each call: a 400 pixel axis snaps within 20 pixels, whatever
// was stored in the behaviour before.
void ZLinearAxisMapping::SetGeometry(const QRectF& rect)
{
    mGeometry = rect;
    mBehavior.mSnapDistance = GetAxisLength() / 20.0;
    UpdatePixelsPerUnit();
}

double ZLinearAxisMapping::GetAxisLength() const
{
    // The floor of 5 pixels keeps the scale above zero while the rectangle is still empty.
    return std::fmax(5.0, mHorizontal ? mGeometry.width() : mGeometry.height());
}

// Has to run after every change of the geometry or the range, or the mapping works with a stale
// scale. A quotient that is zero, negative or not finite is replaced by 0.1, so the divisions by
// mPixelsPerUnit elsewhere stay defined.
void ZLinearAxisMapping::UpdatePixelsPerUnit()
{
    const double ppu = GetAxisLength() / mScaleValues.GetUnitRange();
    mPixelsPerUnit = (ppu > 0.0 && std::isfinite(ppu)) ? ppu : 0.1;
    mThreePixelSpan = PixelsToValueSpan(3);
}

double ZLinearAxisMapping::ValueToPixel(double value) const
{
    // Horizontal values count from the left edge, vertical ones upwards from the bottom, because
    // pixel y grows downwards. With left 50, width 400 and range 0 to 10 the scale is 40, so 2.5
    // falls on pixel 150.
    const double offset = (value - GetMinimum()) * mPixelsPerUnit;
    const double pixel = mHorizontal ? mGeometry.left() + offset : mGeometry.bottom() - offset;
    // Painters and lines take single precision. As the library's fmin and fmax would clamp it, without
    // their calls at every point a curve maps: NaN gives the largest pixel.
    if (!(pixel <= FLT_MAX))
        return FLT_MAX;
    return pixel < -FLT_MAX ? -FLT_MAX : pixel;
}

double ZLinearAxisMapping::PixelToValue(double pixel) const
{
    const double offset = mHorizontal ? pixel - mGeometry.left() : mGeometry.bottom() - pixel;
    return offset / mPixelsPerUnit + GetMinimum();
}

double ZLinearAxisMapping::PixelsToValueSpan(int pixels) const
{
    return mPixelsPerUnit == 0.0 ? 0.0 : pixels / mPixelsPerUnit;
}

double ZLinearAxisMapping::ValueSpanToPixels(double span) const
{
    return span * mPixelsPerUnit;
}

double ZLinearAxisMapping::PixelsToValueSpanForRange(int pixels, double lo, double hi) const
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return 0.0;
    // Equal ends make this infinite and reversed ends make it negative; both give a span of 0.
    const double k = GetAxisLength() / (hi - lo);
    return (std::isfinite(k) && k > 0.0) ? pixels / k : 0.0;
}

// Each end is clamped by itself, so the span can shrink: limits 0 and 100 turn -20 .. 50 into 0 ..
// 50.
bool ZLinearAxisMapping::ClampToLimits(double& minimum, double& maximum) const
{
    bool changed = false;
    if (mBehavior.mHasLowerLimit && minimum < mBehavior.mLowerLimit) {
        minimum = mBehavior.mLowerLimit;
        changed = true;
    }
    if (mBehavior.mHasUpperLimit && maximum > mBehavior.mUpperLimit) {
        maximum = mBehavior.mUpperLimit;
        changed = true;
    }
    return changed;
}

bool ZLinearAxisMapping::ApplyCandidate(double minimum, double maximum)
{
    ClampToLimits(minimum, maximum);
    const double oldMinimum = GetMinimum();
    const double oldMaximum = GetMaximum();
    if (!mScaleValues.SetRange(minimum, maximum))
        return false;
    UpdatePixelsPerUnit();
    // The ends are read back rather than compared with the candidate, because the scale values
    // widen a range that is too narrow for its magnitude.
    return GetMinimum() != oldMinimum || GetMaximum() != oldMaximum;
}

bool ZLinearAxisMapping::SetRange(double a, double b, bool allowLargest)
{
    if (!IsUsableEnd(a, allowLargest) || !IsUsableEnd(b, allowLargest))
        return false;
    double minimum = std::fmin(a, b);
    double maximum = std::fmax(a, b);
    return ApplyCandidate(minimum, maximum);
}

bool ZLinearAxisMapping::ScrollToIncludeRange(double lo, double hi)
{
    // A locked scale forces mode 4, which keeps the span. Scroll mode 0 still switches scrolling
    // off, since the next test reads the stored mode and not this one.
    const int mode = mBehavior.mScalingLocked ? 4 : mBehavior.mScrollMode;
    if (mBehavior.mScrollMode == 0 || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    const double oldMinimum = GetMinimum();
    const double oldMaximum = GetMaximum();
    if (oldMinimum <= lo && oldMaximum >= hi)
        return false;

    const double span = oldMaximum - oldMinimum;
    double minimum = oldMinimum;
    double maximum = oldMaximum;
    const bool below = lo < oldMinimum;
    const bool above = hi > oldMaximum;
    if (mode >= 1 && mode <= 3) {
        // Modes 1 to 3 move just the end that was passed and so grow the span. For 0 .. 10 and a
        // new value of 12, mode 1 ends at 12 + 10/7, mode 2 five pixels past 12 and mode 3 at 12.
        const double margin = mode == 1 ? span / 7.0 : (mode == 2 ? PixelsToValueSpan(5) : 0.0);
        if (below)
            minimum = lo - margin;
        if (above)
            maximum = hi + margin;
    } else if (mode == 4 && mHorizontal) {
        // The horizontal axis turns a page: with 0 .. 10 and hi at 12 the new range is 12 .. 22,
        // leaving room for the data to come. When both sides are passed, the upper one wins.
        if (above) {
            minimum = hi;
            maximum = hi + span;
        } else if (below) {
            minimum = lo - span;
            maximum = lo;
        }
    } else if (mode == 4 || mode == 5) {
        // Here the range slides just far enough: 0 .. 10 with hi at 12 becomes 2 .. 12.
        if (above) {
            minimum = hi - span;
            maximum = hi;
        } else if (below) {
            minimum = lo;
            maximum = lo + span;
        }
    }
    ClampToLimits(minimum, maximum);

    const double minorCount = mScaleValues.GetNumberOfMinorDivisions();
    // An end must move outwards by more than a tenth of a minor division, which spares a new
    // layout for tiny steps. With major size 2 and 4 minor divisions the threshold is 0.05. Limits
    // that stop both ends also lead to false here.
    const double threshold
        = mScaleValues.GetMajorDivisionSize() / (minorCount > 0.0 ? minorCount : 1.0) / 10.0;
    if (!(oldMinimum - minimum > threshold || maximum - oldMaximum > threshold))
        return false;
    if (!mScaleValues.SetRange(minimum, maximum))
        return false;
    UpdatePixelsPerUnit();
    return true;
}

bool ZLinearAxisMapping::TranslateByValue(double delta)
{
    if (mBehavior.mTranslationLocked || !std::isfinite(delta))
        return false;
    // A pointer moving down brings higher values into view on a vertical axis, while one moving
    // right brings lower values into view on a horizontal axis, hence the opposite sign.
    if (!mHorizontal)
        delta = -delta;
    const double oldMinimum = GetMinimum();
    const double oldMaximum = GetMaximum();
    double minimum = oldMinimum - delta;
    double maximum = oldMaximum - delta;

    if (mBehavior.mKeepZeroInView) {
        // Refuses to push the range further from zero once the end on that side is within three
        // pixels of zero or past it.
        if ((oldMinimum >= -mThreePixelSpan && delta < 0.0) || (oldMaximum <= mThreePixelSpan && delta > 0.0))
            return false;
    }
    // A pan from an end already at its limit is refused as a whole. One that crosses the limit on
    // the way is clamped further down instead.
    if (mBehavior.mHasLowerLimit && oldMinimum <= mBehavior.mLowerLimit && minimum < mBehavior.mLowerLimit)
        return false;
    if (mBehavior.mHasUpperLimit && oldMaximum >= mBehavior.mUpperLimit && maximum > mBehavior.mUpperLimit)
        return false;

    if (mBehavior.mSnapToZero) {
        // The snap distance is in pixels and is compared in values: 20 pixels at 40 pixels per
        // unit is 0.5, so a pan to 0.3 .. 10.3 lands on 0 .. 10.
        const double snap = mBehavior.mSnapDistance / mPixelsPerUnit;
        const double span = oldMaximum - oldMinimum;
        bool maximumSnapped = false;
        if (std::fabs(maximum) < snap) {
            minimum = -span;
            maximum = 0.0;
            maximumSnapped = true;
        }
        if (std::fabs(minimum) < snap) {
            minimum = 0.0;
            maximum = span;
            // An end already resting on zero leaves it only when a single step carries it at least
            // the snap distance; smaller steps report no change.
            if (oldMinimum == 0.0)
                return false;
        }
        if (maximumSnapped && oldMaximum == 0.0)
            return false;
    }
    ClampToLimits(minimum, maximum);
    if (!mScaleValues.SetRange(minimum, maximum))
        return false;
    UpdatePixelsPerUnit();
    return true;
}

ZLinearAxisMapping::Outcome ZLinearAxisMapping::ZoomAboutValue(double factor, double anchor)
{
    if (mBehavior.mScalingLocked || mBehavior.mTranslationLocked)
        return Outcome::Refused;
    const double span = GetMaximum() - GetMinimum();
    const double newSpan = factor * span;
    // The anchor keeps its relative place in the range and so its pixel. For 0 .. 10, factor 0.5
    // and anchor 2, the range becomes 1 .. 6, with 2 still a fifth of the way along.
    double minimum = anchor - (anchor - GetMinimum()) / span * newSpan;
    double maximum = minimum + newSpan;
    return ApplyCandidate(minimum, maximum) ? Outcome::Changed : Outcome::Unchanged;
}

// Keeps the span: -5 .. 15 becomes -10 .. 10. True means that the lock allowed the request, not
// that the range differs.
bool ZLinearAxisMapping::CenterOnZero()
{
    if (mBehavior.mScalingLocked)
        return false;
    const double half = (GetMaximum() - GetMinimum()) / 2.0;
    ApplyCandidate(-half, half);
    return true;
}

// Shifts the range without changing its span, so 5 .. 25 becomes 0 .. 20.
bool ZLinearAxisMapping::StartAtZero()
{
    if (mBehavior.mScalingLocked || GetMinimum() == 0.0)
        return false;
    ApplyCandidate(0.0, GetMaximum() - GetMinimum());
    return true;
}

double ZLinearAxisMapping::AlongAxis(const QPointF& point) const
{
    return mHorizontal ? point.x() : point.y();
}

ZLinearAxisMapping::DragStart ZLinearAxisMapping::BeginDrag(const QPointF& point) const
{
    DragStart start;
    start.mPoint = point;
    // This pixel may lie outside the rectangle when the range does not contain zero; the stretch
    // still uses it to tell the sides apart.
    start.mZeroPixel = ValueToPixel(0.0);
    start.mGrabValue = PixelToValue(AlongAxis(point));
    const double minimum = GetMinimum();
    const double maximum = GetMaximum();
    // Zones 3 and 4 are presses on the positive and negative side of a zero inside the range. In
    // zone 1 the range lies at or above zero, in zone 2 at or below it.
    if (minimum < 0.0 && maximum > 0.0)
        start.mZone = start.mGrabValue >= 0.0 ? 3 : 4;
    else if (minimum >= 0.0)
        start.mZone = 1;
    else if (maximum <= 0.0)
        start.mZone = 2;
    start.mPixelsPerUnit = mPixelsPerUnit;
    start.mScale = mScaleValues.GetSnapshot();
    return start;
}

// Chooses the range that puts the grabbed value under the pointer. It starts from the ends and
// pixels recorded at the press, so successive steps of one drag do not add up rounding errors.
ZLinearAxisMapping::Outcome ZLinearAxisMapping::StretchByDrag(const DragStart& start, const QPointF& pointer)
{
    if (mBehavior.mScalingLocked || !mGeometry.contains(pointer))
        return Outcome::Refused;
    const double p = AlongAxis(pointer);
    // Truncation to whole pixels means that a move of less than one pixel is refused.
    const int d = int(p - AlongAxis(start.mPoint));
    if (d == 0)
        return Outcome::Refused;

    if (mScaleValues.IsManualScaleSettings()) {
        const double v = (mHorizontal ? d : -d) / mPixelsPerUnit;
        // With manual settings the drag changes the division size instead of the ends, one step
        // per 0.3 of a major division. At size 2 and 40 pixels per unit that takes 24 pixels.
        const double step = 0.3 * mScaleValues.GetMajorDivisionSize();
        if (v >= step)
            mScaleValues.StepDown();
        else if (v <= -step)
            mScaleValues.StepUp();
        else
            return Outcome::Refused;
        UpdatePixelsPerUnit();
        return Outcome::Changed;
    }

    const double z = start.mZeroPixel;
    // The zones around zero divide by the distance between these two pixels.
    if (p == z)
        return Outcome::Unchanged;
    const double g = start.mGrabValue;
    const double m0 = start.mScale.mMinimum;
    const double M0 = start.mScale.mMaximum;
    double minimum = GetMinimum();
    double maximum = GetMaximum();
    const QRectF& r = mGeometry;
    if (mHorizontal) {
        switch (start.mZone) {
        case 1:
            if (!(p > z))
                return Outcome::Refused;
            // The minimum stays on the left edge. With width 400 and range 0 .. 10, dragging value
            // 5 from pixel 200 to 250 gives 50 pixels per unit and a maximum of 8.
            if (p != r.left() && g != m0)
                maximum = r.width() / ((p - r.left()) / (g - m0)) + m0;
            break;
        case 2:
            if (!(p < z))
                return Outcome::Refused;
            if (p != r.right() && g != M0)
                minimum = M0 - r.width() / ((r.right() - p) / (M0 - g));
            break;
        case 3:
        case 4: {
            if (start.mZone == 3 ? !(p > z) : !(p < z))
                return Outcome::Refused;
            // The new pixels per unit, with zero staying on its pixel. The side test above gives
            // the numerator the sign of the grabbed value, so the scale comes out positive.
            const double k = (p - z) / g;
            minimum = (r.left() - z) / k;
            maximum = (r.right() - z) / k;
            break;
        }
        default:
            return Outcome::Refused;
        }
    } else {
        switch (start.mZone) {
        case 1:
            if (!(p < z))
                return Outcome::Refused;
            if (g != m0)
                maximum = r.height() / ((r.bottom() - p) / (g - m0)) + m0;
            break;
        case 2:
            if (!(p > z))
                return Outcome::Refused;
            if (g != M0)
                minimum = M0 - r.height() / ((p - r.top()) / (M0 - g));
            break;
        case 3:
        case 4: {
            if (start.mZone == 3 ? !(p < z) : !(p > z))
                return Outcome::Refused;
            // Numerator reversed against the horizontal case, as pixels grow downwards while
            // values grow upwards.
            const double k = (z - p) / g;
            minimum = (z - r.bottom()) / k;
            maximum = (z - r.top()) / k;
            break;
        }
        default:
            return Outcome::Refused;
        }
    }

    // An end already at its limit is not pushed further; the other may still move.
    const bool lowRefused = mBehavior.mHasLowerLimit && GetMinimum() <= mBehavior.mLowerLimit
        && minimum < mBehavior.mLowerLimit;
    const bool highRefused = mBehavior.mHasUpperLimit && GetMaximum() >= mBehavior.mUpperLimit
        && maximum > mBehavior.mUpperLimit;
    if (lowRefused && highRefused)
        return Outcome::Unchanged;
    if (lowRefused)
        minimum = GetMinimum();
    if (highRefused)
        maximum = GetMaximum();
    // A pointer on the bottom edge in zone 1, with a minimum above zero, divides by zero and gives
    // an infinite maximum; the range then stays.
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return Outcome::Unchanged;
    ApplyCandidate(minimum, maximum);
    return Outcome::Changed;
}

int ZLinearAxisMapping::ComputeLabelDecimals(bool integerScaleValues) const
{
    if (integerScaleValues)
        return 0;
    // Bounding the size keeps the logarithm's argument positive and finite.
    const double size = std::fmax(DBL_MIN, std::fmin(DBL_MAX, mScaleValues.GetMajorDivisionSize()));
    const int exponent = std::max(-305, std::min(306, int(std::floor(std::log10(size)))));
    if (exponent >= 0)
        return 0;
    double mantissa = 1.0;
    const auto& table = mScaleValues.GetTickSettings();
    const int index = mScaleValues.GetTickSettingsIndex();
    if (index >= 0 && index < table.size())
        mantissa = table.at(index).mSize;
    const double tenfold = mantissa * 10.0;
    // A table size that is not a whole number of tenths needs one digit more. Size 0.2 has
    // exponent -1 and gets 1 decimal, and 0.05 gets 2; a table size of 0.25 would get 2 as well.
    const int decimals = tenfold != std::floor(tenfold) ? 1 - exponent : -exponent;
    return std::min(15, decimals);
}

int ZLinearAxisMapping::GetMinimumMajorDivisionCount() const
{
    return mMinimumMajorDivisions;
}

// The scale values ask for this through their owner pointer during each fit, so a changed
// mMaximumMajorDivisions takes effect at the next one.
int ZLinearAxisMapping::GetMaximumMajorDivisionCount() const
{
    return mMaximumMajorDivisions;
}

bool ZLinearAxisMapping::IsHorizontal() const
{
    return mHorizontal;
}

bool ZLinearAxisMapping::UsesFixedIndependentRange() const
{
    return mUsesFixedIndependentRange;
}
