/*
 * Maps values to angles on an arc and picks the tick divisions that suit its length. Angles,
 * direction, range and ticks all end up in mDegreesPerUnit, the factor AngleOfValue works with, so
 * a method that changes one of them finishes with UpdateDegreesPerUnit. Ticks have to be fitted
 * before that, because the shown range may run from the first to the last tick instead of between
 * the scale's own bounds. Restoring a saved state follows the same order, and replaces a scale
 * that cannot be drawn with a fitted one.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double PolarFullCircle = 360.0;
// The spacing of angular ticks, major and minor, in degrees: the first whose minor ticks lie far
// enough apart on the circle is taken.
struct PolarAngularSpacing
{
    double mMajor;
    double mMinor;
};
constexpr PolarAngularSpacing PolarAngularTable[]
    = { { 15, 1 }, { 15, 3 }, { 30, 5 }, { 30, 6 }, { 45, 5 }, { 45, 9 } };
constexpr int PolarAngularTableSize = int(sizeof PolarAngularTable / sizeof PolarAngularTable[0]);
// In pixels of arc between two neighbouring minor ticks.
constexpr double PolarMinimumMinorGap = 5.59;
// Pixels of arc per major division, and the tick counts allowed on an arc.
constexpr int PolarPixelsPerDivision = 45;
constexpr int PolarFewestTicks = 3;
constexpr int PolarMostTicks = 10;
// The preset sweeps: the first whose span matches gives the kind.
struct PolarSweepPreset
{
    double mA;
    double mB;
    int mKind;
};
constexpr PolarSweepPreset PolarSweepPresets[]
    = { { 75, 105, 0 }, { 0, 180, 1 }, { -45, 225, 2 }, { 0, 360, 3 } };

const QString PolarTicksEndKey = QStringLiteral("TicksEndOnEndPoints");
const QString PolarScaleElement = QStringLiteral("ZLinearAxisScaleValueController");

// Whether the saved scale, if there is one, can be drawn as saved: ordered finite bounds, a division
// size, and division counts the tick loops can run through.
bool PolarSavedScaleDrawable(const QDomElement& element, int minorLimit)
{
    const QDomElement scale = element.firstChildElement(PolarScaleElement);
    // Nothing saved means nothing to reject.
    if (scale.isNull())
        return true;
    // Stands in for a missing attribute: each comparison with NaN is false, so an incomplete scale
    // counts as not drawable.
    const double nan = std::nan("");
    const double low = XmlDoubleAttributeOr(scale, QStringLiteral("ZLASVCMinimumUnitValue"), nan);
    const double high = XmlDoubleAttributeOr(scale, QStringLiteral("ZLASVCMaximumUnitValue"), nan);
    const double size = XmlDoubleAttributeOr(scale, QStringLiteral("ZLASVCMajorDivisionSize"), nan);
    const double majors = XmlDoubleAttributeOr(scale, QStringLiteral("ZLASVCNumberOfMajorDivisions"), nan);
    const double minors = XmlDoubleAttributeOr(scale, QStringLiteral("ZLASVCNumberOfMinorDivisions"), nan);
    return std::isfinite(low) && std::isfinite(high) && low < high && std::isfinite(size) && size > 0.0
        && majors >= 1.0 && majors <= ZPolarAxis::MaximumMajorDivisions && minors >= 1.0
        && minors <= minorLimit;
}

// A double from geometry or a file as an int, held to the int range (NaN gives 0).
int PolarToInt(double value)
{
    if (!(value == value))
        return 0;
    // Clamped while still a double, since converting a double outside the int range is undefined.
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

} // namespace

ZPolarAxis::ZPolarAxis()
{
    SetAngles(ZAngle(180, true), ZAngle(0, true));
}

ZPolarAxis::~ZPolarAxis() = default;

void ZPolarAxis::SetAngles(const ZAngle& start, const ZAngle& end)
{
    bool changed = false;
    if (start.Degrees() != mStart.Degrees()) {
        mStart = start;
        changed = true;
    }
    if (end.Degrees() != mEnd.Degrees()) {
        mEnd = end;
        changed = true;
    }
    // Unchanged angles leave the present ticks as they are.
    if (!changed)
        return;
    ApplyDirection();
    FitTickCount();
    UpdateDegreesPerUnit();
}

// Keeps start and end in the order of the direction: a clockwise axis given 0 to 90 is turned into
// 90 to 0, so that values grow clockwise. Equal angles are left alone.
void ZPolarAxis::ApplyDirection()
{
    const double d = ZAngle::Fold(mEnd.Degrees() - mStart.Degrees());
    if ((!mCounterClockwise && d > 0.0) || (mCounterClockwise && d < 0.0))
        std::swap(mStart, mEnd);
}

void ZPolarAxis::SetCounterClockwise(bool counterClockwise)
{
    if (counterClockwise == mCounterClockwise)
        return;
    // The ticks need no refit: swapping the ends keeps the length of the arc, and only the sign of
    // the degrees per unit changes.
    mCounterClockwise = counterClockwise;
    ApplyDirection();
    UpdateDegreesPerUnit();
}

void ZPolarAxis::SetRange(double low, double high)
{
    if (mScale.SetRange(low, high)) {
        FitTickCount();
        UpdateDegreesPerUnit();
    }
}

void ZPolarAxis::SetManualTicks(bool manual)
{
    mScale.SetManualScaleSettings(manual);
    if (!manual) {
        FitTickCount();
        UpdateDegreesPerUnit();
    }
}

bool ZPolarAxis::IsManualTicks() const
{
    return mScale.IsManualScaleSettings();
}

// Stepping through the tick settings makes them manual, and GetValueRange then spans the scale's
// minimum and maximum instead of the tick ends; hence the new degrees per unit.
void ZPolarAxis::SelectCoarserTicks()
{
    mScale.SetManualScaleSettings(true);
    mScale.NextTickSetting();
    UpdateDegreesPerUnit();
}

void ZPolarAxis::SelectFinerTicks()
{
    mScale.SetManualScaleSettings(true);
    mScale.PreviousTickSetting();
    UpdateDegreesPerUnit();
}

// Only stores; the next tick fitting reads the new radius. The absolute value keeps the radius
// positive for a rectangle of negative width.
void ZPolarAxis::SetGeometry(const QRectF& square)
{
    mCenter = square.center();
    mRadius = std::fabs(square.width() / 2.0);
    mRect = square;
}

// Automatic ticks may widen the range to whole divisions: data from 0.3 to 9.7 with five divisions
// of 2 from 0 are shown as 0 to 10.
void ZPolarAxis::GetValueRange(double& low, double& high) const
{
    if (IsManualTicks() || !mTicksEndOnEndPoints) {
        low = mScale.GetMinimum();
        high = mScale.GetMaximum();
        return;
    }
    low = mScale.GetFirstMajorDivisionValue();
    high = GetTickEnd();
}

void ZPolarAxis::UpdateDegreesPerUnit()
{
    double low = 0.0;
    double high = 0.0;
    GetValueRange(low, high);
    const double span = std::fabs(high - low);
    // An empty range leaves the factor at zero, which avoids a division by zero and puts every
    // value at the start angle. An arc from 180 to 0 degrees over a range of 10 gives -18, the
    // minus meaning clockwise.
    mDegreesPerUnit = 0.0;
    if (span != 0.0)
        mDegreesPerUnit = double(float((mEnd.Degrees() - mStart.Degrees()) / span));
}

// For that arc and a range of 0 to 10, the value 2.5 gives an offset of -45 and so 135 degrees.
// The value is not limited to the range; callers that need this clamp it first.
ZAngle ZPolarAxis::AngleOfValue(double value) const
{
    double low = 0.0;
    double high = 0.0;
    GetValueRange(low, high);
    const ZAngle offset((value - low) * mDegreesPerUnit.Degrees(), true);
    return ZAngle(mStart.Degrees() + offset.Degrees(), true);
}

QPointF ZPolarAxis::PointAtAngle(const ZAngle& angle) const
{
    return QPointF(mCenter.x() + angle.Cos() * mRadius, mCenter.y() - angle.Sin() * mRadius);
}

// Only the span counts, not where the arc lies: 180 to 0 degrees spans 180 and gives kind 1. The
// comparison is exact, so a span slightly off a preset is OtherSweep.
int ZPolarAxis::GetSweepKind() const
{
    const double lo = std::min(mStart.Degrees(), mEnd.Degrees());
    const double hi = std::max(mStart.Degrees(), mEnd.Degrees());
    const double d = ZAngle::Fold(hi - lo);
    for (const PolarSweepPreset& preset : PolarSweepPresets) {
        if (ZAngle::Fold(preset.mB - preset.mA) == d)
            return preset.mKind;
    }
    return OtherSweep;
}

// Both counts are clamped, which bounds loops over the ticks; a NaN count becomes 0.
ZPolarAxis::TickInfo ZPolarAxis::GetTickInfo() const
{
    TickInfo info;
    info.mMinorPerMajor
        = std::clamp(PolarToInt(mScale.GetNumberOfMinorDivisions()), 0, MaximumMinorDivisions);
    info.mMajorCount = GetMajorDivisionCount();
    info.mFirstTick = mScale.GetFirstMajorDivisionValue();
    info.mDivisionSize = mScale.GetMajorDivisionSize();
    return info;
}

double ZPolarAxis::GetMajorDivisionSize() const
{
    return mScale.GetMajorDivisionSize();
}

int ZPolarAxis::GetMajorDivisionCount() const
{
    return std::clamp(PolarToInt(mScale.GetNumberOfMajorDivisions()), 0, MaximumMajorDivisions);
}

double ZPolarAxis::GetTickEnd() const
{
    return mScale.GetFirstMajorDivisionValue()
        + mScale.GetNumberOfMajorDivisions() * mScale.GetMajorDivisionSize();
}

// Without a radius there is no arc to measure, and the ticks stay as they are. For 180 degrees at
// radius 100 the arc is 314 pixels and 314 / 45 gives 6; a range exponent of 2 or -2 takes one
// off, leaving 5.
void ZPolarAxis::FitTickCount()
{
    if (!(mRadius > 0.0))
        return;
    const double sweep = std::fabs(mEnd.Degrees() - mStart.Degrees()) * M_PI / 180.0;
    const int arc = PolarToInt(sweep * mRadius);
    const int power = std::abs(PolarToInt(mScale.GetSnapshot().mUnitRangeExponent));
    const int count = std::clamp(arc / PolarPixelsPerDivision - power / 2, PolarFewestTicks, PolarMostTicks);
    mScale.FitDivisions(count);
}

void ZPolarAxis::FitAngularTicks()
{
    mAngularTickChoice = 0;
    for (int index = 0; index < PolarAngularTableSize; ++index) {
        // Set before the test, so that the coarsest entry remains when none is wide enough. At
        // radius 100, 1 and 3 degrees give 1.7 and 5.2 pixels, too little; 5 degrees give 8.7, so
        // ticks at 30 and 5 degrees are chosen.
        mAngularTickChoice = index;
        if (PolarAngularTable[index].mMinor * M_PI / 180.0 * mRadius >= PolarMinimumMinorGap)
            break;
    }
    const TickInfo info = ComputeAngularTicks(mStart, mEnd);
    mScale.SetManualDivisions(info.mMajorCount, info.mMinorPerMajor, info.mDivisionSize, info.mFirstTick);
}

// Uses the spacing chosen last, so FitAngularTicks sets the choice first. From 180 to 0 degrees
// with 30 and 5 it gives six major divisions of six minor ones, starting at 0; a remainder of the
// arc is dropped.
ZPolarAxis::TickInfo ZPolarAxis::ComputeAngularTicks(const ZAngle& a, const ZAngle& b) const
{
    const PolarAngularSpacing& spacing = PolarAngularTable[mAngularTickChoice];
    TickInfo info;
    info.mMajorCount = PolarToInt(std::fabs(b.Degrees() - a.Degrees()) / spacing.mMajor);
    info.mMinorPerMajor = PolarToInt(spacing.mMajor / spacing.mMinor);
    info.mDivisionSize = spacing.mMajor;
    info.mFirstTick = std::min(a.Degrees(), b.Degrees());
    return info;
}

void ZPolarAxis::SaveState(QDomElement& element)
{
    element.setAttribute(
        PolarTicksEndKey, mTicksEndOnEndPoints ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    mScale.Save(element);
}

void ZPolarAxis::RestoreState(QDomElement& element)
{
    // Restored first, since UpdateDegreesPerUnit reads it at the end through GetValueRange. A
    // missing attribute counts as TRUE.
    mTicksEndOnEndPoints
        = element.attribute(PolarTicksEndKey, QStringLiteral("TRUE")) == QLatin1String("TRUE");
    // The saved attributes are checked as well as the loaded scale, and failing either leads to a
    // refit. Angular ticks are fitted anew even when the saved scale is good, as they depend on
    // the present arc and radius.
    const bool drawable = PolarSavedScaleDrawable(element, MinorLimit());
    mScale.Load(element);
    if (!drawable || !HasDrawableScale())
        RefitRestoredScale();
    else if (mAngularData)
        FitAngularTicks();
    UpdateDegreesPerUnit();
}

// Every condition is worded so that NaN fails it.
bool ZPolarAxis::HasDrawableScale() const
{
    const double low = mScale.GetMinimum();
    const double high = mScale.GetMaximum();
    const double size = mScale.GetMajorDivisionSize();
    const double majors = mScale.GetNumberOfMajorDivisions();
    const double minors = mScale.GetNumberOfMinorDivisions();
    return std::isfinite(low) && std::isfinite(high) && low < high && std::isfinite(size) && size > 0.0
        && majors >= 1.0 && majors <= MaximumMajorDivisions && minors >= 1.0
        && minors <= MaximumMinorDivisions && std::isfinite(mScale.GetFirstMajorDivisionValue());
}

int ZPolarAxis::MinorLimit() const
{
    return mAngularData ? MaximumAngularMinorDivisions : MaximumMinorDivisions;
}

void ZPolarAxis::RefitRestoredScale()
{
    // Copied before the scale is overwritten: the bounds are used again if they are sound, and the
    // warning reports the saved numbers.
    const ZLinearScaleValues::Snapshot saved = mScale.GetSnapshot();
    double low = saved.mMinimum;
    double high = saved.mMaximum;
    // Bounds that are not finite or not in order, such as 5 to 5, give way to -1 to 1.
    if (!(std::isfinite(low) && std::isfinite(high) && low < high)) {
        low = -1.0;
        high = 1.0;
    }
    // The saved manual and lock settings are dropped first, so that they do not hold back the new
    // range and divisions.
    mScale.SetManualScaleSettings(false);
    mScale.SetManualMinorDivisionCount(false);
    mScale.SetLockEndPoints(false);
    if (mAngularData) {
        // Angular ticks follow the angles of the arc.
        mScale.SetRange(
            std::min(mStart.Degrees(), mEnd.Degrees()), std::max(mStart.Degrees(), mEnd.Degrees()));
        mScale.SetManualScaleSettings(true);
        FitAngularTicks();
    } else {
        mScale.SetRange(low, high);
        // FitTickCount returns at once without a radius, so a scale restored before the first
        // layout gets five divisions here.
        if (mRadius > 0.0)
            FitTickCount();
        else
            mScale.FitDivisions(PolarFewestTicks + 2);
    }
    qWarning().noquote() << QStringLiteral(
        "ZPolarAxis::RestoreState : the saved scale (%1 .. %2, size %3, %4 major and %5 minor divisions) "
        "cannot be drawn; fitted afresh to %6 major divisions")
                                .arg(saved.mMinimum)
                                .arg(saved.mMaximum)
                                .arg(saved.mMajorSize)
                                .arg(saved.mMajorDivisions)
                                .arg(saved.mMinorDivisions)
                                .arg(mScale.GetNumberOfMajorDivisions());
}
