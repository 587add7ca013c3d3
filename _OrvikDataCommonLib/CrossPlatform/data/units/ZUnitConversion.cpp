/*
 * Converts values by taking them from the source unit to the group's base unit and on to the
 * target unit. The two setters feed ComputeFactors, which derives a scale and an offset for each
 * side and sets the state to 1 when there is something to convert. The converting methods test
 * that state and leave values alone otherwise. Until both sides are given, the first unit set
 * stands for both.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// One line per unit for the whole run: conversions are set up again and again.
void ReportUnconvertibleUnit(int32_t unit)
{
    // The lock guards the shared set, because conversions on several threads may report at the
    // same time.
    static QMutex lock;
    static QSet<int32_t> reported;
    QMutexLocker locker(&lock);
    if (reported.contains(unit))
        return;
    reported.insert(unit);
    qWarning(
        "ZUnitConversion : unit %d has no usable entry in the unit table; values in it are not converted",
        unit);
}

} // namespace

int32_t ZUnitConversion::SetSourceUnit(int32_t unit)
{
    if (unit == mSourceUnit)
        return Ready;
    mSourceUnit = unit;
    if (mTargetUnit == -1)
        mTargetUnit = unit;
    return ComputeFactors();
}

int32_t ZUnitConversion::SetTargetUnit(int32_t unit)
{
    if (unit == mTargetUnit)
        return Ready;
    mTargetUnit = unit;
    if (mSourceUnit == -1)
        mSourceUnit = unit;
    return ComputeFactors();
}

int32_t ZUnitConversion::ComputeFactors()
{
    // Everything returns to neutral first, so an early return below cannot leave the factors of an
    // earlier unit pair in force.
    mState = 0;
    mSourceScale = mTargetScale = 1.0;
    mSourceOffset = mTargetOffset = 0.0;
    if (mSourceUnit == -1 || mTargetUnit == -1)
        return NoUnit;
    if (!AreUnitsInSameGroup(mSourceUnit, mTargetUnit))
        return DifferentGroups;
    if (mSourceUnit == mTargetUnit)
        return Ready;
    // A group code is also the code of the unit at index 0, the base unit: 1281 gives 1280. If the
    // table lacks it, the lookup yields scale 1 and offset 0, and the factors below are the
    // table's own.
    const ZUnitInfo base = ZUnitGroups::GetUnitInfo(ZUnitGroups::GetGroup(mSourceUnit));
    const ZUnitInfo source = ZUnitGroups::GetUnitInfo(mSourceUnit);
    const ZUnitInfo target = ZUnitGroups::GetUnitInfo(mTargetUnit);
    // A unit the table does not hold (the catalog refuses one whose scale or offset cannot convert)
    // has no factor: the conversion leaves the values as they are.
    if (source.mUnit == -1 || target.mUnit == -1) {
        ReportUnconvertibleUnit(source.mUnit == -1 ? mSourceUnit : mTargetUnit);
        return Ready;
    }
    mState = 1;
    mSourceScale = source.mScale / base.mScale;
    mSourceOffset = source.mOffset - base.mOffset;
    mTargetScale = target.mScale / base.mScale;
    mTargetOffset = target.mOffset - base.mOffset;
    return Ready;
}

void ZUnitConversion::Convert(ZDataValue& value) const
{
    if (value.IsUnset() || mSourceUnit == mTargetUnit || mState != 1)
        return;
    // With source scale 1.8 and offset 32, and target scale 1 and offset 0, 212 becomes (212 - 32)
    // / 1.8 = 100 in the base unit, then 100 * 1 + 0 = 100.
    SourceToBase(value);
    BaseToTarget(value);
}

bool ZUnitConversion::AddBlockStep(ZValueSteps& steps) const
{
    if (mSourceUnit == mTargetUnit || mState != 1)
        return true;
    // From the group's base unit, where data sets mostly keep their values, the division by 1 changes
    // nothing: left out, the block converts faster.
    if (mSourceScale == 1.0)
        return steps.AddScale(ZValueSteps::NumberValues, mSourceOffset, mTargetScale, mTargetOffset);
    return steps.AddRatio(
        ZValueSteps::NumberValues, mSourceOffset, mSourceScale, mTargetScale, mTargetOffset);
}

void ZUnitConversion::ConvertBlock(ZDataValue* values, int count) const
{
    ZValueSteps steps;
    AddBlockStep(steps);
    steps.Apply(values, count);
}

void ZUnitConversion::ConvertBack(ZDataValue& value) const
{
    if (value.IsUnset() || mSourceUnit == mTargetUnit || mState != 1)
        return;
    TargetToBase(value);
    BaseToSource(value);
}

double ZUnitConversion::ConvertDifference(double difference) const
{
    if (mSourceUnit == mTargetUnit || mState != 1)
        return difference;
    // Offsets cancel out between two values. With scales 1.8 and 1, a difference of 18 becomes 10.
    return difference / mSourceScale * mTargetScale;
}

bool ZUnitConversion::IsIdentity() const
{
    if (mSourceUnit == mTargetUnit)
        return true;
    // The group test is needed because ComputeFactors leaves equal neutral factors for units of
    // different groups, which would otherwise pass as an identity. Units without a table entry do
    // count as one, since their values stay unchanged.
    return AreUnitsInSameGroup(mSourceUnit, mTargetUnit) && mSourceScale == mTargetScale
        && mSourceOffset == mTargetOffset;
}

void ZUnitConversion::SourceToBase(ZDataValue& value) const
{
    // The offset goes before the division, the reverse of BaseToSource, which multiplies and then
    // adds. Swapping the two steps would break the round trip.
    value.Subtract(mSourceOffset);
    value.DivideBy(mSourceScale);
}

void ZUnitConversion::TargetToBase(ZDataValue& value) const
{
    value.Subtract(mTargetOffset);
    value.DivideBy(mTargetScale);
}

void ZUnitConversion::BaseToSource(ZDataValue& value) const
{
    value.MultiplyBy(mSourceScale);
    value.Add(mSourceOffset);
}

void ZUnitConversion::BaseToTarget(ZDataValue& value) const
{
    value.MultiplyBy(mTargetScale);
    value.Add(mTargetOffset);
}
