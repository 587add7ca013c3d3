// Reading a data set: the read face, the full-replay face, the completed-frame reads and copies.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace ZData;

// Read face

uint32_t ZDataSet::GetCount()
{
    ReadLocker lock(mLock);
    return VisibleCount(false);
}

uint32_t ZDataSet::GetFullCount()
{
    ReadLocker lock(mLock);
    return TotalCount();
}

uint32_t ZDataSet::GetUsableCount()
{
    ReadLocker lock(mLock);
    if (mReplayActive)
        return mReplayCount;
    uint32_t usable = 0;
    for (const ZDataSegment* segment : qAsConst(mSegments)) {
        const IDataStorage* dependent = segment->GetDependentStorage();
        // An emptied segment holds nothing to count; a segment of previews ends the usable values.
        if (!dependent || dependent->GetCount() == 0)
            continue;
        const uint32_t committed = dependent->GetCommittedCount();
        if (committed == 0)
            break;
        usable += committed;
    }
    return usable;
}

void ZDataSet::GetCounts(uint32_t& count, uint32_t& usable)
{
    ReadLocker lock(mLock);
    count = GetCount();
    usable = GetUsableCount();
}

uint32_t ZDataSet::ReadValue(uint32_t index, ZDataValue& out, bool full, bool independent)
{
    out.Reset();
    ReadLocker lock(mLock);
    if (index >= VisibleCount(full))
        return InvalidIndex;
    ZDataSegment* segment = FindSegment(index);
    if (!segment)
        return InvalidIndex;
    return independent ? segment->GetIndependentValue(index, out) : segment->GetValue(index, out);
}

uint32_t ZDataSet::GetValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, false, false);
}

uint32_t ZDataSet::GetValueFull(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, true, false);
}

uint32_t ZDataSet::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, false, true);
}

uint32_t ZDataSet::GetIndependentValueFull(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, true, true);
}

bool ZDataSet::FormatValue(const ZDataValue& value, ZTextValue& out) const
{
    if (!mContainer)
        return false;
    ZNumberFormatter formatter = mContainer->GetNumberFormatter();
    out.SetText(formatter.FormatValue(value.GetRealValue()));
    return true;
}

uint32_t ZDataSet::ReadDisplayValue(uint32_t index, ZTextValue& out, bool full)
{
    ReadLocker lock(mLock);
    if (index >= VisibleCount(full))
        return InvalidIndex;
    ZDataSegment* segment = FindSegment(index);
    if (!segment)
        return InvalidIndex;
    if (segment->GetDependentStorage()->IsText())
        return segment->GetTextValue(index, out);
    out.Clear();
    ZDataValue value;
    const uint32_t result = segment->GetValue(index, value);
    if (result == NoError)
        FormatValue(value, out);
    return result;
}

uint32_t ZDataSet::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return ReadDisplayValue(index, out, false);
}

uint32_t ZDataSet::GetDisplayValueFull(uint32_t, ZTextValue&)
{
    return 17;
}

namespace {
// The block read over the segments of a range: stops at the first error and keeps what it delivered.
template <typename Value, typename Read>
uint32_t ReadAcross(
    QList<ZDataSegment*> segments, uint32_t first, uint32_t& count, QVector<Value>& out, Read read)
{
    // An emptied segment holds no index: the read goes on in the next one.
    segments.erase(std::remove_if(segments.begin(), segments.end(),
                       [](const ZDataSegment* segment) { return segment->GetCount() == 0; }),
        segments.end());
    if (segments.isEmpty()) {
        out.clear();
        count = 0;
        return InvalidIndex;
    }
    if (segments.size() == 1)
        return read(segments.first(), first, count, out);
    out.clear();
    uint32_t remaining = count;
    uint32_t delivered = 0;
    uint32_t result = NoError;
    QVector<Value> block;
    for (ZDataSegment* segment : segments) {
        if (remaining == 0)
            break;
        uint32_t part = remaining;
        result = read(segment, first, part, block);
        if (result != NoError)
            break;
        out += block;
        delivered += part;
        first += part;
        remaining -= part;
    }
    count = delivered;
    return result;
}

uint32_t SegmentValues(ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZDataValue>& block)
{
    return segment->GetValues(from, n, block);
}

uint32_t SegmentTexts(ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZTextValue>& block)
{
    return segment->GetTextValues(from, n, block);
}

uint32_t SegmentIndependentValues(
    ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZDataValue>& block)
{
    return segment->GetIndependentValues(from, n, block);
}
} // namespace

template <typename Value, typename Read>
uint32_t ZDataSet::ReadRange(uint32_t first, uint32_t& count, QVector<Value>& out, bool full, Read read)
{
    if (count == 0) {
        out.clear();
        return NoError;
    }
    ReadLocker lock(mLock);
    const uint32_t visible = VisibleCount(full);
    if (first >= visible)
        return InvalidIndex;
    count = std::min(count, visible - first);
    return ReadAcross(SegmentsOf(first, first + count - 1), first, count, out, read);
}

uint32_t ZDataSet::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, false, SegmentValues);
}

uint32_t ZDataSet::GetValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, true, SegmentValues);
}

uint32_t ZDataSet::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadRange(first, count, out, false, SegmentTexts);
}

uint32_t ZDataSet::GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadRange(first, count, out, true, SegmentTexts);
}

uint32_t ZDataSet::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    allUnset = true;
    QVector<ZDataValue> values;
    const uint32_t result = GetValues(first, count, values);
    for (const ZDataValue& value : qAsConst(values))
        if (!value.IsUnset()) {
            allUnset = false;
            break;
        }
    return result;
}

uint32_t ZDataSet::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, false, SegmentIndependentValues);
}

uint32_t ZDataSet::GetIndependentValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, true, SegmentIndependentValues);
}

uint32_t ZDataSet::ReadValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out, bool full)
{
    index = NoIndex;
    out.Reset();
    ReadLocker lock(mLock);
    if (mSegments.isEmpty())
        return ValueNotFound;
    const uint32_t visible = VisibleCount(full);
    IDataStorage* firstIndependent = FirstFilledSegment()->GetIndependentStorage();
    if (firstIndependent && firstIndependent->IsEquallySpaced()) {
        const uint32_t found = firstIndependent->FindValueUnbounded(x);
        ZDataSegment* segment = found == NoIndex || found >= visible ? nullptr : FindSegment(found);
        if (!segment)
            return ValueNotFound;
        index = found;
        return segment->GetValue(found, out);
    }
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        IDataStorage* independent = segment->GetIndependentStorage();
        if (!independent)
            continue;
        const uint32_t position = independent->FindValue(x);
        if (position == NoIndex)
            continue;
        // A storage answers its own position; the data-set index starts at the segment's start.
        const uint32_t found = segment->GetStartIndex() + position;
        if (found >= visible)
            return ValueNotFound;
        index = found;
        return segment->GetValue(found, out);
    }
    return ValueNotFound;
}

uint32_t ZDataSet::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return ReadValueAt(x, index, out, false);
}

uint32_t ZDataSet::GetValueAtFull(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return ReadValueAt(x, index, out, true);
}

uint32_t ZDataSet::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    out.Clear();
    ReadLocker lock(mLock);
    ZDataValue value;
    const uint32_t result = ReadValueAt(x, index, value, false);
    if (result != NoError)
        return result;
    ZDataSegment* segment = FindSegment(index);
    if (segment && segment->GetDependentStorage()->IsText())
        return segment->GetTextValue(index, out);
    FormatValue(value, out);
    return NoError;
}

uint32_t ZDataSet::GetLastDisplayValue(ZTextValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = VisibleCount(false);
    ZDataSegment* segment = count == 0 ? nullptr : FindSegment(count - 1);
    if (!segment)
        return InvalidIndex;
    return segment->GetTextValue(count - 1, out);
}

uint32_t ZDataSet::GetLastValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = VisibleCount(false);
    if (count == 0) {
        out.Reset();
        return InvalidIndex;
    }
    return GetValue(count - 1, out);
}

uint32_t ZDataSet::GetLastValueFull(ZDataValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = TotalCount();
    if (count == 0) {
        out.Reset();
        return InvalidIndex;
    }
    return GetValueFull(count - 1, out);
}

uint32_t ZDataSet::GetLastValidValue(ZDataValue& out)
{
    out.Reset();
    ReadLocker lock(mLock);
    ZDataSegment* last = nullptr;
    for (ZDataSegment* segment : qAsConst(mSegments))
        if (segment->GetCount() > 0)
            last = segment;
    if (!last)
        return ValueNotFound;
    const uint32_t result = last->GetValue(last->GetEndIndex(), out);
    if (result != NoError)
        return result;
    if (!out.HasFlags(AttributePreview)) {
        out = mLastValue;
        if (mLastValue.IsUnset())
            return ValueNotFound;
    }
    return NoError;
}

uint32_t ZDataSet::GetLastValidDisplayValue(ZTextValue& out)
{
    out.Clear();
    ZDataValue value;
    const uint32_t result = GetLastValidValue(value);
    if (result == NoError)
        out.SetFromDataValue(value, CountDecimalPlaces(value.GetRealValue()));
    return result;
}

uint32_t ZDataSet::GetCurrentValue(ZDataValue& out)
{
    out = mCurrentValue;
    return NoError;
}

uint32_t ZDataSet::MapValue(const ZDataValue&, ZDataValue&)
{
    return InvalidOperation;
}

uint32_t ZDataSet::FindIndexUnlimited(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    return FindIndexLimited(x, roundUp, mustBeInRange, true);
}

uint32_t ZDataSet::FindIndexLimited(const ZDataValue& x, bool roundUp, bool mustBeInRange, bool full)
{
    ReadLocker lock(mLock);
    const ZDataSegment* firstSegment = FirstFilledSegment();
    IDataStorage* firstIndependent = firstSegment ? firstSegment->GetIndependentStorage() : nullptr;
    if (!firstIndependent || !firstIndependent->IsIncreasing())
        return NoIndex;
    // Storages answer positions inside themselves: search the segments, each answer offset by its start.
    uint32_t found = NoIndex;
    const int last = mSegments.size() - 1;
    if (roundUp) {
        for (int i = 0; i <= last && found == NoIndex; ++i) {
            IDataStorage* independent = mSegments.at(i)->GetIndependentStorage();
            if (!independent || mSegments.at(i)->GetCount() == 0)
                continue;
            const uint32_t position
                = independent->FindNearestIndex(x, true, i == last ? mustBeInRange : true);
            if (position != NoIndex)
                found = mSegments.at(i)->GetStartIndex() + position;
        }
    } else {
        for (int i = last; i >= 0 && found == NoIndex; --i) {
            IDataStorage* independent = mSegments.at(i)->GetIndependentStorage();
            if (!independent || mSegments.at(i)->GetCount() == 0)
                continue;
            const uint32_t position = independent->FindNearestIndex(x, false, mustBeInRange);
            if (position != NoIndex)
                found = mSegments.at(i)->GetStartIndex() + position;
        }
    }
    if (!full && mReplayActive && found != NoIndex && found >= mReplayCount)
        return roundUp || mReplayCount == 0 ? NoIndex : mReplayCount - 1;
    return found;
}

uint32_t ZDataSet::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    return FindIndexLimited(x, roundUp, mustBeInRange, false);
}

uint32_t ZDataSet::GetIndexOf(const ZDataValue& x)
{
    ReadLocker lock(mLock);
    const uint32_t visible = VisibleCount(false);
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        IDataStorage* independent = segment->GetIndependentStorage();
        const uint32_t position = independent ? independent->FindValue(x) : NoIndex;
        if (position == NoIndex)
            continue;
        const uint32_t found = segment->GetStartIndex() + position;
        if (found < visible)
            return found;
    }
    return NoIndex;
}

uint32_t ZDataSet::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    if (mIndVarType != IndVarTime)
        return InvalidOperation;
    return GetIndependentValue(index, out);
}

uint32_t ZDataSet::FindTimeIndex(const ZDataValue& t)
{
    if (mIndVarType != IndVarTime)
        return NoIndex;
    ReadLocker lock(mLock);
    const ZDataSegment* firstSegment = FirstFilledSegment();
    IDataStorage* independent = firstSegment ? firstSegment->GetIndependentStorage() : nullptr;
    const double interval = independent ? independent->GetInterval() : 0.0;
    if (interval != 0.0) {
        ZDataValue first;
        if (GetIndependentValue(0, first) != NoError || t.IsLessThan(first))
            return NoIndex;
        return uint32_t(std::floor((t.GetRealValue() - first.GetRealValue()) / interval + 0.5));
    }
    const uint32_t visible = VisibleCount(false);
    if (visible == 0)
        return NoIndex;
    // The search stays inside the visible values: a probe past a replay limit would fail.
    int64_t low = 0;
    int64_t high = int64_t(visible) - 1;
    int64_t probe = 0;
    ZDataValue value;
    while (low <= high) {
        probe = low + (high - low) / 2;
        if (GetIndependentValue(uint32_t(probe), value) != NoError)
            return NoIndex;
        const int order = CompareWithTolerance(value.GetRealValue(), t.GetRealValue(), ValueTolerance);
        if (order == 0)
            return uint32_t(probe);
        if (order < 0) {
            if (probe == int64_t(visible) - 1)
                return uint32_t(probe);
            low = probe + 1;
        } else {
            if (probe == 0)
                return NoIndex;
            high = probe - 1;
        }
    }
    return CompareWithTolerance(t.GetRealValue(), value.GetRealValue(), ValueTolerance) < 0
        ? uint32_t(probe - 1)
        : uint32_t(probe);
}

// Completed-frame reads

uint32_t ZDataSet::GetCompletedCount()
{
    ReadLocker lock(mLock);
    if (!mReadSegment)
        return 0;
    if (mReplayActive)
        return mReplayCount;
    const uint32_t end = mReadSegment->GetEndIndex();
    return end == NoIndex ? 0 : end + 1;
}

uint32_t ZDataSet::ReadCompletedValue(uint32_t index, ZDataValue& out, bool independent)
{
    out.Reset();
    ReadLocker lock(mLock);
    if (!mReadSegment)
        return UnitializedStorage;
    if (index >= GetCompletedCount())
        return InvalidIndex;
    return independent ? mReadSegment->GetIndependentValue(index, out) : mReadSegment->GetValue(index, out);
}

template <typename Read>
uint32_t ZDataSet::ReadCompletedRange(uint32_t first, uint32_t& count, QVector<ZDataValue>& out, Read read)
{
    if (count == 0) {
        out.clear();
        return NoError;
    }
    ReadLocker lock(mLock);
    if (!mReadSegment)
        return UnitializedStorage;
    const uint32_t completed = GetCompletedCount();
    if (first >= completed)
        return InvalidIndex;
    count = std::min(count, completed - first);
    return read(mReadSegment, first, count, out);
}

uint32_t ZDataSet::GetCompletedValue(uint32_t index, ZDataValue& out)
{
    return ReadCompletedValue(index, out, false);
}

uint32_t ZDataSet::GetCompletedValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadCompletedRange(first, count, out, SegmentValues);
}

uint32_t ZDataSet::GetCompletedValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    index = NoIndex;
    out.Reset();
    ReadLocker lock(mLock);
    if (!mReadSegment || !mReadSegment->GetIndependentStorage())
        return UnitializedStorage;
    const uint32_t position = mReadSegment->GetIndependentStorage()->FindValueUnbounded(x);
    const uint32_t found = position == NoIndex ? NoIndex : mReadSegment->GetStartIndex() + position;
    if (found == NoIndex || found >= GetCompletedCount()
        || mReadSegment->GetValue(found, out) == InvalidIndex) {
        index = NoIndex;
        return ValueNotFound;
    }
    index = found;
    return NoError;
}

uint32_t ZDataSet::GetCompletedLastValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = GetCompletedCount();
    if (!mReadSegment)
        return UnitializedStorage;
    if (count == 0) {
        out.Reset();
        return InvalidIndex;
    }
    return GetCompletedValue(count - 1, out);
}

uint32_t ZDataSet::GetCompletedIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadCompletedValue(index, out, true);
}

uint32_t ZDataSet::GetCompletedIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadCompletedRange(first, count, out, SegmentIndependentValues);
}

// Copies

namespace {
QByteArray StoredRecords(ZDataCache& cache, uint32_t first, uint32_t count, uint32_t total, uint32_t previews)
{
    QByteArray records;
    const auto append = [&](uint32_t from, uint32_t n) {
        QVector<ZDataValue> values;
        if (n == 0 || cache.GetStoredValues(from, n, values) != NoError)
            return;
        const int start = records.size();
        records.resize(start + values.size() * ZDataValue::StoredSize);
        auto* slot = reinterpret_cast<unsigned char*>(records.data() + start);
        for (const ZDataValue& value : qAsConst(values))
            slot += ZDataValue::WriteRecord(slot, value);
    };
    append(first, count);
    append(total - previews, previews);
    return records.toBase64();
}

uint32_t FillCopy(IDataStorage& from, IDataStorage& to, uint32_t first, uint32_t count)
{
    switch (to.GetStorageType()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        QVector<ZDataValue> values;
        const uint32_t read = from.GetValues(first, count, values);
        return read != NoError ? read : to.AppendValues(values);
    }
    case IDataStorage::IntervalCache: {
        ZDataValue start;
        uint32_t result = from.GetValueAt(first, start);
        if (result == NoError)
            result = to.AppendValue(start);
        if (result == NoError)
            to.SetCount(count);
        return result;
    }
    case IDataStorage::IndexCache:
        to.SetCount(count);
        return NoError;
    default:
        return to.GetStorageType() >= IDataStorage::RunParameterReferenceCache ? uint32_t(NoError)
                                                                               : uint32_t(InvalidOperation);
    }
}
} // namespace

uint32_t ZDataSet::EncodeValues(
    uint32_t first, uint32_t count, uint32_t maxPreview, bool withIndependent, char** out)
{
    if (count == 0) {
        *out = nullptr;
        return NoError;
    }
    ReadLocker lock(mLock);
    const uint32_t total = TotalCount();
    if (first >= total)
        return InvalidIndex;
    // Reads stay inside the stored values: the range is cut at the last one.
    count = std::min(count, total - first);
    const QList<ZDataSegment*> segments = SegmentsOf(first, first + count - 1);
    if (segments.isEmpty()) {
        *out = nullptr;
        return InvalidIndex;
    }
    if (segments.size() > 1)
        return InvalidOperation;
    ZDataSegment* segment = segments.first();
    auto* dependent = dynamic_cast<ZDataCache*>(segment->GetDependentStorage());
    if (!dependent || dependent->GetStorageType() != IDataStorage::NumberCache)
        return InvalidIndex;
    const uint32_t previews = std::min(total - GetUsableCount(), maxPreview);
    const uint32_t position = first - segment->GetStartIndex();
    const uint32_t segmentTotal = segment->GetCount();
    const qsizetype length = (4 * qsizetype(ZDataValue::StoredSize) * (qsizetype(count) + previews) + 2) / 3;
    QByteArray text;
    if (withIndependent) {
        auto* independent = dynamic_cast<ZDataCache*>(segment->GetIndependentStorage());
        QByteArray part = independent ? StoredRecords(*independent, position, count, segmentTotal, previews)
                                      : QByteArray();
        part.resize(length);
        text += part;
    }
    text += StoredRecords(*dependent, position, count, segmentTotal, previews);
    auto* buffer = static_cast<char*>(std::malloc(size_t(text.size()) + 1));
    if (!buffer)
        return StorageBufferError;
    std::memcpy(buffer, text.constData(), size_t(text.size()));
    buffer[text.size()] = '\0';
    *out = buffer;
    return NoError;
}

uint32_t ZDataSet::CopyRange(uint32_t first, uint32_t count, IDataStorage** independentOut,
    IDataStorage** dependentOut, bool fromReadSegment)
{
    if (!independentOut || !dependentOut)
        return InvalidOperation;
    ReadLocker lock(mLock);
    ZDataSegment* segment = fromReadSegment ? mReadSegment : mWriteSegment;
    if (!segment || !segment->GetDependentStorage() || !segment->GetIndependentStorage())
        return StorageBufferError;
    if (segment->GetEndIndex() == NoIndex || segment->GetEndIndex() < first)
        return InvalidIndex;
    std::unique_ptr<IDataStorage> independent = EmptyStorageLike(*segment->GetIndependentStorage());
    std::unique_ptr<IDataStorage> dependent = EmptyStorageLike(*segment->GetDependentStorage());
    if (!independent || !dependent)
        return InvalidOperation;
    uint32_t result = FillCopy(*segment->GetIndependentStorage(), *independent, first, count);
    if (result == NoError)
        result = FillCopy(*segment->GetDependentStorage(), *dependent, first, count);
    if (result != NoError)
        return result;
    *independentOut = independent.release();
    *dependentOut = dependent.release();
    return NoError;
}
