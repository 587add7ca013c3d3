/*
 * Serves a run of equally spaced numbers without storing them: a value is computed from the start,
 * the grid steps and its index, and a lookup divides to turn a number back into an index. Flags of
 * single values sit in the exception list, which is keyed by index and so is shifted or cut when
 * values are inserted or deleted. Appending, inserting and setting take from a passed value its
 * attribute, and its number only where it becomes the start. New counts are formed in 64 bits and
 * tested first, so a refused append leaves the cache unchanged.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageIndexes.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace ZStorageIndexes;

namespace {
// Absolute, in the unit of the values, not relative to the interval.
constexpr double kIntervalEpsilon = 1e-8;
constexpr double kLargestIndex = 4294967294.0;
constexpr uint32_t kMaterializeBlock = 65536;
constexpr uint64_t kLargestMarkedRun = 1u << 24;
} // namespace

// Interval and epsilon stay 0 here, and IndexOf answers -1 for any value until a spacing is
// supplied.
ZIntervalCache::ZIntervalCache() = default;

ZIntervalCache::ZIntervalCache(double interval)
    : mInterval(interval)
    , mSteps(interval)
    , mSignificantDigits(CountDecimalPlaces(interval))
    , mEpsilon(kIntervalEpsilon)
{
}

double ZIntervalCache::StartDouble() const
{
    // An unset start counts as 0, so computing and searching work as if the grid began there.
    if (mStart.IsUnset())
        return 0.0;
    return mStart.GetRealValue();
}

double ZIntervalCache::ValueDouble(uint64_t index) const
{
    return StartDouble() + mSteps.At(int64_t(index));
}

int64_t ZIntervalCache::IndexOf(double value) const
{
    if (mInterval == 0.0)
        return -1;
    const double difference = value - StartDouble();
    const double d = (difference + std::copysign(mEpsilon, difference)) / mInterval;
    // Tested while still a double, since converting a NaN or an out-of-range number to an integer
    // is undefined.
    if (!IsValidNumber(d) || CompareWithTolerance(d, 0.0, 1e-9) < 0
        || CompareWithTolerance(d, kLargestIndex, 1e-9) > 0)
        return -1;
    return int64_t(std::max(0.0, std::trunc(d)));
}

// Truncation alone would accept 2.4 as index 2 on a grid of whole numbers, so the grid value is
// compared with the one sought. An index of -1 also answers true here; callers must test the index
// themselves.
bool ZIntervalCache::IsOnGrid(double value, int64_t index) const
{
    if (mStart.IsUnset() || index < 0)
        return true;
    return CompareWithTolerance(ValueDouble(uint64_t(index)), value, mEpsilon) == 0;
}

// Callers that have already found a count too large also come here, just for the warning and the
// error code; mCount then keeps its value.
uint32_t ZIntervalCache::SetCountChecked(uint64_t count)
{
    if (!FitsCount(count)) {
        qWarning().noquote() << "ZIntervalCache::SetCount : a count of" << count
                             << "lies beyond the largest index";
        return ZData::StorageBufferOverflow;
    }
    mCount = uint32_t(count);
    return ZData::NoError;
}

void ZIntervalCache::Save(QDomElement& element)
{
    XmlWriteUIntAttribute(element, ZStorageAttributeNames::CacheDataCount, mCount);
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::IntervalCacheStartValue, mStart.GetRealValue());
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::IntervalCacheInterval, mInterval);
    XmlWriteIntAttribute(element, ZStorageAttributeNames::CacheNumSigDigits, mSignificantDigits);
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mEpsilon);
    // Written only when there are flags; Load takes a missing list as no flags.
    if (!mExceptions.IsEmpty()) {
        QDomElement list
            = element.ownerDocument().createElement(ZStorageAttributeNames::AttributeExceptionList);
        mExceptions.Save(list);
        element.appendChild(list);
    }
}

void ZIntervalCache::Load(QDomElement& element)
{
    unsigned int count = 0;
    XmlReadUIntAttribute(element, ZStorageAttributeNames::CacheDataCount, count);
    // Settled before the exception list is read, since the list is trimmed against this count.
    mCount = uint32_t(std::min<uint64_t>(count, ZStorageCacheBase::MaximumCount));
    double start = 0.0;
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::IntervalCacheStartValue, start);
    mStart = ZDataValue::MakeSet(start);
    mInterval = 0.0;
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::IntervalCacheInterval, mInterval);
    // The steps are not saved, so they are rebuilt from the interval just read.
    mSteps = ZGridSteps(mInterval);
    mSignificantDigits = 0;
    XmlReadIntAttribute(element, ZStorageAttributeNames::CacheNumSigDigits, mSignificantDigits);
    mEpsilon = kIntervalEpsilon;
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mEpsilon);
    mExceptions.Clear();
    QDomElement list = element.firstChildElement(ZStorageAttributeNames::AttributeExceptionList);
    if (!list.isNull()) {
        mExceptions.Load(list);
        // Flags of indexes past the count belong to no value.
        if (mExceptions.GetLastIndex() != ZData::NoIndex && mExceptions.GetLastIndex() >= mCount)
            mExceptions.RemoveRange(mCount, mExceptions.GetLastIndex());
    }
}

void ZIntervalCache::CommitPreview(uint32_t& first, uint32_t& last)
{
    mExceptions.TakeFirstPreviewRun(first, last);
}

void ZIntervalCache::DropPreview(uint32_t& first, uint32_t& last)
{
    mExceptions.TakeFirstPreviewRun(first, last);
    // NoIndex means that no preview run was found, so there is nothing to delete.
    if (first != ZData::NoIndex)
        DeleteRange(first, last);
}

// Copies member by member onto a default-constructed cache; a member added to the class has to be
// added here too, or the copy keeps its default.
std::unique_ptr<IDataStorage> ZIntervalCache::Clone() const
{
    auto copy = std::make_unique<ZIntervalCache>();
    copy->mStart = mStart;
    copy->mInterval = mInterval;
    copy->mSteps = mSteps;
    copy->mCount = mCount;
    copy->mSignificantDigits = mSignificantDigits;
    copy->mEpsilon = mEpsilon;
    copy->mExceptions = mExceptions;
    return copy;
}

// Interval, steps and epsilon survive, so the next append starts a new run with the same spacing.
void ZIntervalCache::Clear()
{
    mCount = 0;
    mStart.Clear();
    mExceptions.Clear();
}

void ZIntervalCache::SetCount(uint32_t count)
{
    SetCountChecked(count);
}

uint32_t ZIntervalCache::GetCommittedCount() const
{
    // Signed and floored at 0, because an unsigned difference would wrap to a huge count if the
    // preview marks outnumbered the values.
    const int64_t committed = int64_t(mCount) - mExceptions.GetPreviewCount();
    return uint32_t(std::max<int64_t>(committed, 0));
}

uint32_t ZIntervalCache::GetValueAt(uint32_t index, ZDataValue& out)
{
    out.Clear();
    if (index >= mCount)
        return ZData::InvalidIndex;
    uint32_t attribute = ZDataValue::StateSet;
    mExceptions.ApplyToValue(index, attribute);
    out = ZDataValue(attribute, ValueDouble(index));
    return ZData::NoError;
}

// The count goes in as the number wanted and comes out as the number delivered: with 10 values
// held, first 8 and count 5 give min(13, 10) - 8 = 2.
uint32_t ZIntervalCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (first >= mCount)
        return ZData::InvalidIndex;
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, mCount) - first);
    out.resize(int(count));
    // One detach for the block, not a check at every value.
    ZDataValue* const values = out.data();
    for (uint32_t i = 0; i < count; ++i)
        values[i] = ZDataValue::MakeSet(ValueDouble(uint64_t(first) + i));
    mExceptions.ApplyToValues(first, out);
    return ZData::NoError;
}

uint32_t ZIntervalCache::FindValue(const ZDataValue& value)
{
    const double v = value.GetRealValue();
    const int64_t index = IndexOf(v);
    if (!IsOnGrid(v, index) || index < 0 || index >= int64_t(mCount))
        return ZData::NoIndex;
    return uint32_t(index);
}

// Gives the index a value has on the endless grid, even one the cache has not reached: with start
// 0, interval 1 and 3 values, 7 is found at index 7, where FindValue gives NoIndex.
uint32_t ZIntervalCache::FindValueUnbounded(const ZDataValue& value)
{
    const double v = value.GetRealValue();
    const int64_t index = IndexOf(v);
    if (!IsOnGrid(v, index) || index < 0)
        return ZData::NoIndex;
    return uint32_t(index);
}

// IndexOf rounds down; rounding up adds one unless the value already lies on the grid point. With
// start 0, interval 1 and 3 values, 2.4 gives 2, or 3 when rounding up, and that 3 becomes NoIndex
// if the result must be in range.
uint32_t ZIntervalCache::FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange)
{
    const double v = value.GetRealValue();
    int64_t result = IndexOf(v);
    if (result >= 0 && roundUp && CompareWithTolerance(ValueDouble(uint64_t(result)), v, mEpsilon) != 0)
        ++result;
    if (result < 0 || result >= int64_t(ZStorageCacheBase::MaximumCount)
        || (mustBeInRange && result >= int64_t(mCount)))
        return ZData::NoIndex;
    return uint32_t(result);
}

uint32_t ZIntervalCache::FindSortedPosition(const ZDataValue& value, bool& exact)
{
    exact = false;
    const double v = value.GetRealValue();
    if (mInterval == 0.0)
        return ZData::NoIndex;
    if (!(std::fabs(v - std::round(v / mInterval) * mInterval) < mEpsilon))
        return ZData::NoIndex;
    // From here the answer is a position among the held values: the index itself within the run,
    // the count past its end, and 0 before its start or in an empty cache.
    if (mCount > 0 && CompareWithTolerance(v, StartDouble(), mEpsilon) >= 0) {
        if (CompareWithTolerance(v, ValueDouble(mCount - 1), mEpsilon) <= 0) {
            const int64_t index = IndexOf(v);
            exact = index >= 0;
            return index >= 0 ? uint32_t(index) : ZData::NoIndex;
        }
        return mCount;
    }
    return 0;
}

uint32_t ZIntervalCache::AppendValue(const ZDataValue& value)
{
    if (!FitsCount(uint64_t(mCount) + 1))
        return SetCountChecked(uint64_t(mCount) + 1);
    if (mCount == 0)
        mStart = value;
    // Only attributes from 256 up need an entry, as GetValueAt builds the plain set state without
    // one.
    if (value.GetAttribute() >= 256)
        mExceptions.RecordValue(mCount, value.GetAttribute());
    ++mCount;
    return ZData::NoError;
}

uint32_t ZIntervalCache::AppendValues(const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return ZData::NoError;
    const uint64_t newCount = uint64_t(mCount) + uint64_t(values.size());
    if (!FitsCount(newCount))
        return SetCountChecked(newCount);
    if (mCount == 0)
        mStart = values.first();
    // Recorded against the old count, which is the index of the first new value, so the count must
    // move afterwards.
    mExceptions.RecordValues(mCount, values);
    mCount = uint32_t(newCount);
    return ZData::NoError;
}

uint32_t ZIntervalCache::AppendDoubles(
    const double* first, const double* end, uint32_t count, int stride, uint32_t flags)
{
    // The count must equal the length divided by the stride, rounded up: 7 doubles with stride 3
    // stand at 0, 3 and 6, and (7 + 2) / 3 = 3.
    if (stride <= 0 || first == nullptr || end < first
        || uint64_t((end - first) + stride - 1) / uint64_t(stride) != count)
        return ZData::InvalidValue;
    if (count == 0)
        return ZData::NoError;
    const uint64_t newCount = uint64_t(mCount) + count;
    if (!FitsCount(newCount))
        return SetCountChecked(newCount);
    if (mCount == 0)
        mStart = ZDataValue::MakeSet(*first);
    mExceptions.RecordRange(mCount, uint32_t(newCount - 1), flags & ~ZData::AttributeStateMask);
    mCount = uint32_t(newCount);
    return ZData::NoError;
}

uint32_t ZIntervalCache::InsertValue(uint32_t index, const ZDataValue& value)
{
    // An index past the end grows the run up to it: with 3 values, inserting at 5 makes 6, and the
    // grid supplies the points between.
    const uint64_t newCount = index < mCount ? uint64_t(mCount) + 1 : uint64_t(index) + 1;
    if (!FitsCount(newCount))
        return SetCountChecked(newCount);
    if (mCount == 0 || index == 0)
        mStart = value;
    mCount = uint32_t(newCount);
    // Existing flags move up before the new ones are recorded; the other order would shift the new
    // flags off their index.
    if (!mExceptions.IsEmpty())
        mExceptions.ShiftIndices(index, 1);
    mExceptions.RecordValue(index, value.GetAttribute());
    return ZData::NoError;
}

// Makes the run end at the grid point nearest the value, which can also shorten it. With start 0,
// interval 0.5 and value 2.3, 2.3 / 0.5 + 0.5 = 5.1 gives 5 steps, so 6 values ending at 2.5.
uint32_t ZIntervalCache::ExtendToValue(const ZDataValue& value, bool markAdded)
{
    if (!mStart.IsUsable())
        mStart = ZDataValue::MakeSet(0.0);
    const double v = value.GetRealValue();
    if (CompareWithTolerance(v, mStart.GetValue(), mEpsilon) < 0)
        return ZData::InvalidValue;
    if (mInterval == 0.0)
        return ZData::InvalidValue;
    uint32_t steps = 0;
    if (!TruncToIndex((v - mStart.GetValue()) / mInterval + 0.5, steps))
        return ZData::InvalidValue;
    const uint64_t newCount = uint64_t(steps) + 1;
    if (!FitsCount(newCount))
        return SetCountChecked(newCount);
    const uint32_t oldCount = mCount;
    if (markAdded && newCount > oldCount && newCount - oldCount > kLargestMarkedRun) {
        // Every marked value takes an entry of the exception list.
        qWarning().noquote() << "ZIntervalCache::ExtendToValue : cannot mark" << newCount - oldCount
                             << "new values";
        return ZData::StorageBufferOverflow;
    }
    mCount = uint32_t(newCount);
    if (markAdded) {
        if (mCount < oldCount && !mExceptions.IsEmpty())
            mExceptions.RemoveRange(mCount, oldCount - 1);
        else if (mCount > oldCount)
            mExceptions.RecordRange(oldCount, mCount - 1, ZData::AttributePreview);
    }
    return ZData::NoError;
}

uint32_t ZIntervalCache::SetValueAt(uint32_t index, const ZDataValue& value)
{
    if (index >= mCount)
        return ZData::InvalidIndex;
    // Index 0 moves the start and with it the whole run; at other indexes the number stays what
    // the grid gives.
    if (index == 0)
        mStart = value;
    mExceptions.RecordValue(index, value.GetAttribute());
    return ZData::NoError;
}

uint32_t ZIntervalCache::SetValues(uint32_t index, const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return ZData::NoError;
    // The block may run past the end: with 4 values, 3 new ones from index 3 give max(4, 6) = 6.
    const uint64_t newCount = std::max<uint64_t>(mCount, uint64_t(index) + uint64_t(values.size()));
    if (!FitsCount(newCount))
        return SetCountChecked(newCount);
    if (index == 0)
        mStart = values.first();
    mCount = uint32_t(newCount);
    mExceptions.RecordValues(index, values);
    return ZData::NoError;
}

void ZIntervalCache::SetOffset(double offset)
{
    if (mCount > 0)
        mStart = ZDataValue(mStart.GetFlags() | ZDataValue::StateSet, offset);
}

double ZIntervalCache::GetOffset() const
{
    return mStart.IsUsable() ? mStart.GetValue() : 0.0;
}

uint32_t ZIntervalCache::DeleteAt(uint32_t index)
{
    if (index >= mCount)
        return ZData::InvalidIndex;
    // The second value becomes the start. If only one is held, GetValueAt(1) fails after clearing
    // its output, which leaves the start unset.
    if (index == 0) {
        ZDataValue next;
        GetValueAt(1, next);
        mStart = next;
    }
    --mCount;
    if (!mExceptions.IsEmpty())
        mExceptions.RemoveRange(index, index);
    return ZData::NoError;
}

uint32_t ZIntervalCache::DeleteRange(uint32_t first, uint32_t last)
{
    if (last < first || first >= mCount)
        return ZData::InvalidIndex;
    const uint32_t cut = std::min(last, mCount - 1);
    // Only a stretch at either end can go, since start, interval and count cannot express a gap.
    if (first != 0 && cut != mCount - 1)
        return ZData::InvalidOperation;
    // With 10 values from 0 by 1, deleting 0 to 2 removes 3, and the new start is the old value at
    // index 3.
    const uint32_t removed = cut - first + 1;
    if (removed == mCount)
        mStart.Clear();
    else if (first == 0)
        mStart = ZDataValue::MakeSet(ValueDouble(removed));
    mCount -= removed;
    if (!mExceptions.IsEmpty())
        mExceptions.RemoveRange(first, cut);
    return ZData::NoError;
}

uint32_t ZIntervalCache::ExcludeRange(
    uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    if (first >= mCount || count == 0)
        return ZData::InvalidIndex;
    // The last index is formed in 64 bits and capped at the last value; a count of 0 is refused
    // above, as first + count - 1 would fall before first.
    mExceptions.ExcludeRange(
        first, uint32_t(std::min<uint64_t>(uint64_t(first) + count - 1, mCount - 1)), changes);
    return ZData::NoError;
}

uint32_t ZIntervalCache::IncludeRange(
    uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    if (first >= mCount || count == 0)
        return ZData::InvalidIndex;
    mExceptions.IncludeRange(
        first, uint32_t(std::min<uint64_t>(uint64_t(first) + count - 1, mCount - 1)), changes);
    return ZData::NoError;
}

bool ZIntervalCache::HasExclusions()
{
    // The count is tested first because mCount - 1 would wrap around in an empty cache.
    return mCount > 0 && mExceptions.HasExclusionsIn(0, mCount - 1);
}

bool ZIntervalCache::HasExclusionsIn(uint32_t first, uint32_t last)
{
    return mExceptions.HasExclusionsIn(first, last);
}

bool ZIntervalCache::HasInclusionsIn(uint32_t first, uint32_t last)
{
    return mExceptions.HasInclusionsIn(first, last);
}

void ZIntervalCache::SetInterval(double interval)
{
    Clear();
    mInterval = interval;
    mSteps = ZGridSteps(interval);
}

// Works in blocks so that a long run needs no array of its full length: 150000 values go over as
// 65536, 65536 and 18928.
std::unique_ptr<ZDataCache> ZIntervalCache::MaterializeIntervalCache() const
{
    auto cache = std::make_unique<ZDataCache>(false);
    cache->SetEpsilon(mEpsilon);
    if (!cache->Reserve(
            uint32_t(std::min<uint64_t>(uint64_t(mCount) + 10, ZStorageCacheBase::MaximumReservation))))
        return nullptr;
    QVector<ZDataValue> block;
    // A 64-bit counter, as a 32-bit one could wrap on its last step and never reach the count.
    for (uint64_t first = 0; first < mCount; first += kMaterializeBlock) {
        const uint32_t n = uint32_t(std::min<uint64_t>(kMaterializeBlock, mCount - first));
        block.resize(int(n));
        for (uint32_t i = 0; i < n; ++i)
            block[int(i)] = ZDataValue::MakeSet(ValueDouble(first + i));
        mExceptions.ApplyToValues(uint32_t(first), block);
        if (cache->AppendValues(block) != ZData::NoError) {
            qWarning().noquote() << "ZIntervalCache::MaterializeIntervalCache : the number cache cannot hold"
                                 << mCount << "values";
            return nullptr;
        }
    }
    return cache;
}
