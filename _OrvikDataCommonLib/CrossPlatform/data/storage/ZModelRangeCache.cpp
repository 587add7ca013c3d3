/*
 * Computes the values of a model range from its begin, increment and step count, and holds only
 * the exceptions to them as data. The constructors and Load settle the grid; GetValueAt and
 * GetValues turn indexes into values through ValueDouble and then lay the exceptions over them.
 * The searches go the other way, from value to index, through NearestGridIndex. Indexes run from 0
 * to mSteps inclusive, so the bounds checks compare with mSteps and not with the count.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageIndexes.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <algorithm>
#include <cmath>

using namespace ZStorageIndexes;

namespace {
constexpr double kModelRangeEpsilon = 1e-8;
// steps + 1 values must stay countable.
constexpr uint32_t kLargestSteps = uint32_t(ZStorageCacheBase::MaximumCount - 1);
} // namespace

ZModelRangeCache::ZModelRangeCache(double begin, double end)
    : mBegin(begin)
    , mEnd(end)
    , mSteps(1)
    , mEpsilon(kModelRangeEpsilon)
    , mEndIsLast(true)
{
}

ZModelRangeCache::ZModelRangeCache(double begin, double end, uint32_t steps)
    : mBegin(begin)
    , mEnd(end)
    , mEpsilon(kModelRangeEpsilon)
{
    if (steps > 0) {
        mSteps = std::min(steps, kLargestSteps);
        // Divides by the capped mSteps, not by the argument, so that the last grid point still
        // falls on the end: 0 to 1 in 4 steps gives 0.25.
        mIncrement = (end - begin) / mSteps;
    } else {
        // Zero steps leave mSteps at 0: the range has a single value, and the flag makes that
        // value the end.
        mEndIsLast = true;
    }
}

ZModelRangeCache::ZModelRangeCache(double begin, double end, double increment)
    : mBegin(begin)
    , mEnd(end)
    , mSteps(1)
    , mEpsilon(kModelRangeEpsilon)
{
    // True only when the increment leads from begin towards end; otherwise mIncrement stays 0 and
    // the range keeps its two indexes.
    if ((end - begin) * increment > 0) {
        mIncrement = increment;
        // An endless range has no step count to work out: index 0 gives begin and index 1 the
        // infinite end.
        if (!std::isfinite(end)) {
            mEndIsLast = true;
            return;
        }
        const double steps = std::trunc((end - begin) / increment);
        // The negated test also catches NaN, which must not reach the cast to uint32_t. From 0 to
        // 10 by 4 the quotient 2.5 is cut to 2 steps, so the values are 0, 4 and 8.
        if (!(steps <= double(kLargestSteps))) {
            qWarning().noquote() << "ZModelRangeCache::ZModelRangeCache : the increment" << increment
                                 << "makes too many steps; the range keeps" << kLargestSteps;
            mSteps = kLargestSteps;
        } else {
            mSteps = uint32_t(steps);
        }
        // One decimal place finer than the increment: with one place counted, the tolerance is
        // 0.01.
        mEpsilon = std::pow(10.0, -(CountDecimalPlaces(increment) + 1));
        return;
    }
    mEndIsLast = increment == 0.0;
}

// Multiplies instead of adding up increments, so rounding errors do not pile up along the range.
// The index is not checked here: one at or beyond mSteps gives the last value, so callers test the
// bounds first.
double ZModelRangeCache::ValueDouble(uint32_t index) const
{
    if (index < mSteps)
        return mBegin + double(index) * mIncrement;
    const double gridEnd = mBegin + double(mSteps) * mIncrement;
    // With two ends only, the increment is 0 and gridEnd equals begin, so the flag is what brings
    // out the end: 2 to 5 gives 2, then 5. The tolerance lets a grid end that rounding left just
    // short of the end become the exact end.
    if (mEndIsLast || mEnd - gridEnd <= mEpsilon)
        return mEnd;
    return gridEnd;
}

// The grid index nearest a value, beyond the range too; -1 when there is none.
int64_t ZModelRangeCache::NearestGridIndex(double value) const
{
    if (mIncrement == 0.0) {
        // Without an increment only the two ends are on the grid.
        if (CompareWithTolerance(value, mBegin, mEpsilon) == 0)
            return 0;
        if (CompareWithTolerance(value, mEnd, mEpsilon) == 0)
            return mSteps;
        return -1;
    }
    uint32_t index = 0;
    // Adding 0.5 before the truncation picks the nearest grid point: with begin 0 and increment
    // 0.25, the value 0.6 gives 2.4 + 0.5 = 2.9 and so index 2. The index is not limited to
    // mSteps.
    if (!TruncToIndex((value - mBegin) / mIncrement + 0.5, index))
        return -1;
    return index;
}

void ZModelRangeCache::Save(QDomElement& element)
{
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheBegin, mBegin);
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheEnd, mEnd);
    XmlWriteUIntAttribute(element, ZStorageAttributeNames::ModelRangeCacheSteps, mSteps);
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheInc, mIncrement);
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mEpsilon);
    XmlWriteBoolAttribute(element, ZStorageAttributeNames::ModelRangeCacheEndIsLast, mEndIsLast);
    // The list element is written only when there are exceptions; Load takes a missing one as
    // none.
    if (!mExceptions.IsEmpty()) {
        QDomElement list
            = element.ownerDocument().createElement(ZStorageAttributeNames::AttributeExceptionList);
        mExceptions.Save(list);
        element.appendChild(list);
    }
}

void ZModelRangeCache::Load(QDomElement& element)
{
    mBegin = 0.0;
    mEnd = 0.0;
    double steps = 0.0;
    mIncrement = 0.0;
    mEpsilon = kModelRangeEpsilon;
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheBegin, mBegin);
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheEnd, mEnd);
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheSteps, steps);
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::ModelRangeCacheInc, mIncrement);
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mEpsilon);
    uint32_t truncated = 0;
    // A step count that cannot be turned into an index becomes 0, which leaves a range of one
    // value.
    mSteps = TruncToIndex(steps, truncated) ? std::min(truncated, kLargestSteps) : 0;
    // Older documents do not keep the flag: every form that sets it has no increment or no finite end.
    if (!XmlReadBoolAttribute(element, ZStorageAttributeNames::ModelRangeCacheEndIsLast, mEndIsLast))
        mEndIsLast = mIncrement == 0.0 || !std::isfinite(mEnd);
    // Without this, exceptions from before the load would survive a document that has no list.
    mExceptions.Clear();
    QDomElement list = element.firstChildElement(ZStorageAttributeNames::AttributeExceptionList);
    if (!list.isNull()) {
        mExceptions.Load(list);
        // Saved exceptions can reach past the last index, for example after the step count was
        // capped above; they are cut off so that the list stays within 0 to mSteps.
        if (mExceptions.GetLastIndex() != ZData::NoIndex && mExceptions.GetLastIndex() > mSteps)
            mExceptions.RemoveRange(mSteps + 1, mExceptions.GetLastIndex());
    }
}

void ZModelRangeCache::CommitPreview(uint32_t& first, uint32_t& last)
{
    // Computed values have no preview state, so both calls report an empty run of changed indexes.
    first = ZData::NoIndex;
    last = ZData::NoIndex;
}

void ZModelRangeCache::DropPreview(uint32_t& first, uint32_t& last)
{
    first = ZData::NoIndex;
    last = ZData::NoIndex;
}

std::unique_ptr<IDataStorage> ZModelRangeCache::Clone() const
{
    // Copies field by field: a field added to the class must be added here too, or clones would
    // keep its default.
    auto copy = std::make_unique<ZModelRangeCache>();
    copy->mBegin = mBegin;
    copy->mEnd = mEnd;
    copy->mIncrement = mIncrement;
    copy->mSteps = mSteps;
    copy->mEpsilon = mEpsilon;
    copy->mEndIsLast = mEndIsLast;
    copy->mExceptions = mExceptions;
    return copy;
}

uint32_t ZModelRangeCache::GetValueAt(uint32_t index, ZDataValue& out)
{
    out.Clear();
    if (index > mSteps)
        return ZData::InvalidIndex;
    uint32_t attribute = ZDataValue::StateSet;
    mExceptions.ApplyToValue(index, attribute);
    out = ZDataValue(attribute, ValueDouble(index));
    return ZData::NoError;
}

uint32_t ZModelRangeCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (first > mSteps)
        return ZData::InvalidIndex;
    // Cuts the count to what the range holds and hands it back to the caller. The sum is made in
    // 64 bits because first + count may pass 32: with mSteps 4, first 3 and count 10 it is min(13,
    // 5) - 3 = 2.
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, uint64_t(mSteps) + 1) - first);
    out.resize(int(count));
    // Through the vector's pointer: its index operator checks for a shared copy at every value.
    ZDataValue* values = out.data();
    for (uint32_t i = 0; i < count; ++i)
        values[i] = ZDataValue::MakeSet(ValueDouble(first + i));
    mExceptions.ApplyToValues(first, out);
    return ZData::NoError;
}

uint32_t ZModelRangeCache::FindValue(const ZDataValue& value)
{
    const double v = value.GetRealValue();
    // The ends swap roles in a descending range: 10 to 0 accepts values from 0 to 10. NaN fails
    // both comparisons and so needs its own test below.
    const bool outside = mEnd > mBegin ? (v < mBegin || v > mEnd) : (v < mEnd || v > mBegin);
    if (outside || std::isnan(v))
        return ZData::NoIndex;
    const int64_t index = NearestGridIndex(v);
    return index < 0 ? ZData::NoIndex : uint32_t(index);
}

uint32_t ZModelRangeCache::FindValueUnbounded(const ZDataValue& value)
{
    const int64_t index = NearestGridIndex(value.GetRealValue());
    return index < 0 ? ZData::NoIndex : uint32_t(index);
}

uint32_t ZModelRangeCache::FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange)
{
    const double v = value.GetRealValue();
    int64_t result = NearestGridIndex(v);
    if (result >= 0 && roundUp
        && CompareWithTolerance(mBegin + double(result) * mIncrement, v, mEpsilon) != 0)
        ++result;
    // The 64-bit result can be stepped up and tested before it is narrowed. A search that may
    // leave the range is still held below MaximumCount.
    if (result < 0 || result >= int64_t(ZStorageCacheBase::MaximumCount)
        || (mustBeInRange && result > int64_t(mSteps)))
        return ZData::NoIndex;
    return uint32_t(result);
}

uint32_t ZModelRangeCache::FindSortedPosition(const ZDataValue&, bool& exact)
{
    exact = false;
    return ZData::NoIndex;
}

uint32_t ZModelRangeCache::ExcludeRange(
    uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    // A count of 0 must stop here: with first 0, the 64-bit first + count - 1 below would wrap
    // round and be cut to mSteps, which would exclude the whole range.
    if (first > mSteps || count == 0)
        return ZData::InvalidIndex;
    mExceptions.ExcludeRange(
        first, uint32_t(std::min<uint64_t>(uint64_t(first) + count - 1, mSteps)), changes);
    return ZData::NoError;
}

uint32_t ZModelRangeCache::IncludeRange(
    uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    if (first > mSteps || count == 0)
        return ZData::InvalidIndex;
    mExceptions.IncludeRange(
        first, uint32_t(std::min<uint64_t>(uint64_t(first) + count - 1, mSteps)), changes);
    return ZData::NoError;
}
