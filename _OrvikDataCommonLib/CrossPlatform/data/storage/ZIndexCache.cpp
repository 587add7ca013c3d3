#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageIndexes.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <algorithm>

using namespace ZStorageIndexes;

namespace {
bool IsIntegralValue(const ZDataValue& value)
{
    return value.IsSet() && !value.IsImaginary() && IsIntegral(value.GetValue());
}
} // namespace

uint32_t ZIndexCache::Grow(uint64_t newCount)
{
    if (!FitsCount(newCount)) {
        qWarning().noquote() << "ZIndexCache::Grow : a count of" << newCount
                             << "lies beyond the largest index";
        return ZData::StorageBufferOverflow;
    }
    mCount = uint32_t(newCount);
    return ZData::NoError;
}

void ZIndexCache::Save(QDomElement& element)
{
    XmlWriteUIntAttribute(element, ZStorageAttributeNames::CacheDataCount, mCount);
}

void ZIndexCache::Load(QDomElement& element)
{
    unsigned int count = 0;
    if (!XmlReadUIntAttribute(element, ZStorageAttributeNames::CacheDataCount, count))
        XmlReadUIntAttribute(element, ZStorageAttributeNames::DataCacheDataSize, count);
    mCount = uint32_t(std::min<uint64_t>(count, ZStorageCacheBase::MaximumCount));
}

void ZIndexCache::CommitPreview(uint32_t& first, uint32_t& last)
{
    first = ZData::NoIndex;
    last = ZData::NoIndex;
}

void ZIndexCache::DropPreview(uint32_t& first, uint32_t& last)
{
    first = ZData::NoIndex;
    last = ZData::NoIndex;
}

std::unique_ptr<IDataStorage> ZIndexCache::Clone() const
{
    return std::make_unique<ZIndexCache>(mCount);
}

void ZIndexCache::SetCount(uint32_t count)
{
    Grow(count);
}

uint32_t ZIndexCache::GetValueAt(uint32_t index, ZDataValue& out)
{
    out.Clear();
    if (index >= mCount)
        return ZData::InvalidIndex;
    out = ZDataValue::MakeSet(double(index));
    return ZData::NoError;
}

uint32_t ZIndexCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (first >= mCount)
        return ZData::InvalidIndex;
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, mCount) - first);
    out.resize(int(count));
    for (uint32_t i = 0; i < count; ++i)
        out[int(i)] = ZDataValue::MakeSet(double(first) + i);
    return ZData::NoError;
}

uint32_t ZIndexCache::FindValueUnbounded(const ZDataValue& value)
{
    uint32_t index = 0;
    if (!IsIntegralValue(value) || !TruncToIndex(value.GetValue(), index))
        return ZData::NoIndex;
    return index;
}

uint32_t ZIndexCache::FindValue(const ZDataValue& value)
{
    const uint32_t index = FindValueUnbounded(value);
    return index < mCount ? index : ZData::NoIndex;
}

uint32_t ZIndexCache::FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange)
{
    const double v = value.IsImaginary() ? 0.0 : value.GetValue();
    uint64_t result;
    if (v < 0.0) {
        // Below every index: only rounding up finds one.
        if (!roundUp)
            return ZData::NoIndex;
        result = 0;
    } else {
        uint32_t index = 0;
        if (!TruncToIndex(v, index))
            return ZData::NoIndex;
        result = index;
        if (!IsIntegral(v) && roundUp)
            ++result;
    }
    if ((mustBeInRange && result >= mCount) || result >= ZStorageCacheBase::MaximumCount)
        return ZData::NoIndex;
    return uint32_t(result);
}

uint32_t ZIndexCache::FindSortedPosition(const ZDataValue&, bool& exact)
{
    exact = false;
    return ZData::NoIndex;
}

uint32_t ZIndexCache::AppendValue(const ZDataValue&)
{
    return Grow(uint64_t(mCount) + 1);
}

uint32_t ZIndexCache::AppendValues(const QVector<ZDataValue>& values)
{
    return Grow(uint64_t(mCount) + uint64_t(values.size()));
}

uint32_t ZIndexCache::AppendDoubles(const double*, const double*, uint32_t count, int, uint32_t)
{
    return Grow(uint64_t(mCount) + count);
}

uint32_t ZIndexCache::InsertValue(uint32_t index, const ZDataValue& value)
{
    if (!IsIntegralValue(value))
        return ZData::InvalidValue;
    return Grow(index < mCount ? uint64_t(mCount) + 1 : uint64_t(index) + 1);
}

uint32_t ZIndexCache::ExtendToValue(const ZDataValue& value, bool)
{
    if (value.IsImaginary())
        return Grow(1);
    uint32_t index = 0;
    if (!IsIntegralValue(value) || !TruncToIndex(value.GetValue(), index))
        return ZData::InvalidValue;
    return Grow(uint64_t(index) + 1);
}

uint32_t ZIndexCache::SetValueAt(uint32_t index, const ZDataValue& value)
{
    if (!IsIntegralValue(value))
        return ZData::InvalidValue;
    if (index >= mCount)
        return ZData::InvalidIndex;
    return ZData::NoError;
}

uint32_t ZIndexCache::SetValues(uint32_t index, const QVector<ZDataValue>& values)
{
    return Grow(std::max<uint64_t>(mCount, uint64_t(index) + uint64_t(values.size())));
}

uint32_t ZIndexCache::DeleteAt(uint32_t index)
{
    if (index >= mCount)
        return ZData::InvalidIndex;
    --mCount;
    return ZData::NoError;
}

uint32_t ZIndexCache::DeleteRange(uint32_t first, uint32_t last)
{
    if (last < first || first >= mCount)
        return ZData::InvalidIndex;
    mCount -= std::min(last, mCount - 1) - first + 1;
    return ZData::NoError;
}
