#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZReferenceCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr uint64_t kReferenceRowSize = ZDataValue::StoredSize;

uint64_t PackedRun(uint64_t rows, int32_t start)
{
    return uint64_t(uint32_t(start)) << 32 | uint32_t(rows);
}
} // namespace

ZReferenceCache::ZReferenceCache(ZData::IDataRead* reader)
    : ZStorageCacheBase(false)
    , mReferencedReader(reader)
{
}

ZDataValue ZReferenceCache::StoredAt(uint32_t row) const
{
    if (mLeadRows != 0)
        return ZDataValue(mLeadAttribute, double(int64_t(mLeadStart) + row));
    ZDataValue value;
    ZDataValue::ReadRecord(ElementPointer(row), value);
    return value;
}

int32_t ZReferenceCache::ReferenceOf(const ZDataValue& row)
{
    if (row.IsImaginary())
        return 0;
    const double index = std::trunc(row.GetValue());
    // Rows past any reader's end (or not numbers at all) refer to nothing a reader holds.
    if (!std::isfinite(index) || index < 0.0 || index > 2147483647.0)
        return -1;
    return int32_t(index);
}

std::unique_ptr<ZStorageCacheBase> ZReferenceCache::CreateEmpty() const
{
    return std::make_unique<ZReferenceCache>(mReferencedReader);
}

uint32_t ZReferenceCache::GetCommittedCount() const
{
    if (!mReferencedReader)
        return 0;
    ZData::IDataInfo* info = mReferencedReader->GetDataInfo();
    if (!info)
        return 0;
    if (!info->IsCollectingLive())
        return RowsBeforeTheReadersEnd();
    // While values arrive, the committed rows are the leading ones whose values carry no preview flag.
    auto* self = const_cast<ZReferenceCache*>(this); // reads only
    uint32_t committed = 0;
    QVector<ZDataValue> values;
    for (uint32_t first = 0; first < GetCount();) {
        const uint32_t block = std::min(CommittedCountBlock, GetCount() - first);
        uint32_t count = block;
        if (self->GetValues(first, count, values) != ZData::NoError)
            return committed;
        for (const ZDataValue& value : values) {
            if (value.HasFlags(ZData::AttributePreview))
                return committed;
            ++committed;
        }
        if (count < block)
            return committed; // the later rows refer past the reader's values
        first += block;
    }
    return committed;
}

uint32_t ZReferenceCache::RowsBeforeTheReadersEnd() const
{
    // The reader's end cut (a run trimmed at its Stop) before the owner has cut the rows that referred
    // past it: those are not there.
    const int64_t held = int64_t(mReferencedReader->GetCount());
    if (mLeadRows != 0)
        return uint32_t(std::max<int64_t>(0, std::min<int64_t>(mLeadRows, held - mLeadStart)));
    uint32_t rows = GetCount();
    while (rows > 0) {
        const ZDataValue last = StoredAt(rows - 1);
        if (!IsReference(last) || ReferenceOf(last) < held)
            break;
        --rows;
    }
    return rows;
}

uint32_t ZReferenceCache::GetValueAt(uint32_t row, ZDataValue& out)
{
    out = ZDataValue();
    if (row >= GetCount())
        return ZData::InvalidIndex;
    out = StoredAt(row);
    if (!IsReference(out))
        return ZData::NoError;
    if (!mReferencedReader)
        return ZData::UninitializedStorage;
    const int32_t index = ReferenceOf(out);
    out = ZDataValue();
    if (index < 0)
        return ZData::InvalidIndex;
    return mReferencedReader->GetValue(uint32_t(index), out);
}

uint32_t ZReferenceCache::ResolveBlock(uint32_t first, uint32_t& count, QVector<ZDataValue>& out,
    int& stopRow, bool* allUnsetBeforeFirstReference)
{
    if (first >= GetCount())
        return ZData::InvalidIndex;
    count = std::min(count, GetCount() - first);
    const int rowCount = int(count);
    // The usual block refers to consecutive rows: those are read straight into the answer.
    const int32_t start = FirstOfConsecutiveReferences(first, rowCount);
    if (start >= 0) {
        if (!mReferencedReader)
            return ZData::UninitializedStorage;
        const uint32_t read = mReferencedReader->GetValues(uint32_t(start), count, out);
        if (read != ZData::NoError)
            return read;
        count = uint32_t(out.size());
        stopRow = out.size();
        return ZData::NoError;
    }
    out.resize(rowCount);
    // One pass over the stored rows: their values, the first reference and the rows referred to.
    ZDataValue* rows = out.data();
    const unsigned char* record = ElementPointer(first);
    int firstRef = -1;
    int32_t f = std::numeric_limits<int32_t>::max();
    int32_t h = -1;
    for (int i = 0; i < rowCount; ++i, record += kReferenceRowSize) {
        ZDataValue::ReadRecord(record, rows[i]);
        if (!IsReference(rows[i])) {
            if (firstRef < 0 && allUnsetBeforeFirstReference && rows[i].IsUnset())
                *allUnsetBeforeFirstReference = true;
            continue;
        }
        if (firstRef < 0)
            firstRef = i;
        const int32_t r = ReferenceOf(rows[i]);
        if (r >= 0) {
            f = std::min(f, r);
            h = std::max(h, r);
        }
    }
    stopRow = rowCount;
    if (firstRef < 0)
        return ZData::NoError;
    if (h < 0) {
        // References to no row only: each reads as unset, as a single row read answers nothing for it.
        for (int i = firstRef; i < rowCount; ++i)
            if (IsReference(rows[i]))
                rows[i] = ZDataValue();
        return ZData::NoError;
    }
    if (!mReferencedReader)
        return ZData::UninitializedStorage;

    // The rows referred to, read in one block; references need not increase from row to row.
    uint32_t wanted = uint32_t(h - f) + 1;
    QVector<ZDataValue> values;
    const uint32_t read = mReferencedReader->GetValues(uint32_t(f), wanted, values);
    if (read != ZData::NoError)
        return read;

    const ZDataValue* referred = values.constData();
    const int referredCount = values.size();
    int i = 0;
    for (; i < rowCount; ++i) {
        if (!IsReference(rows[i]))
            continue;
        const int32_t r = ReferenceOf(rows[i]);
        // A reference to no row reads as unset, as a single row read answers nothing for it.
        if (r < 0) {
            rows[i] = ZDataValue();
            continue;
        }
        if (r - f >= referredCount)
            break;
        rows[i] = referred[r - f];
    }
    stopRow = i;
    int kept = rowCount;
    while (kept > i && IsReference(rows[kept - 1]))
        --kept;
    for (int j = i; j < kept; ++j)
        if (IsReference(rows[j]))
            rows[j] = ZDataValue();
    out.resize(kept);
    count = uint32_t(kept);
    return ZData::NoError;
}

int32_t ZReferenceCache::FirstOfConsecutiveReferences(uint32_t first, int rowCount) const
{
    if (rowCount <= 0)
        return -1;
    if (mLeadRows != 0)
        return uint64_t(first) + uint64_t(rowCount) <= mLeadRows ? int32_t(int64_t(mLeadStart) + first) : -1;
    // Each row of the run has passed the test below against the run's first row, which its first row
    // here passes as well.
    const uint64_t run = mConsecutiveRun.load(std::memory_order_relaxed);
    const uint32_t runRows = uint32_t(run);
    const int32_t runStart = int32_t(uint32_t(run >> 32));
    if (uint64_t(first) + uint64_t(rowCount) <= runRows && runRows <= GetCount())
        return int32_t(int64_t(runStart) + first);
    const unsigned char* record = ElementPointer(first);
    ZDataValue row;
    ZDataValue::ReadRecord(record, row);
    const int32_t start = IsReference(row) ? ReferenceOf(row) : -1;
    if (start < 0 || int64_t(start) + rowCount - 1 > std::numeric_limits<int32_t>::max())
        return -1;
    // Each later row refers to the row after the one before when its number truncates to that row:
    // lies in [row, row + 1). A compare instead of the truncation of ReferenceOf; NaN and the
    // infinities fail it, and an imaginary row, which refers to row 0, cannot follow another.
    for (int i = 1; i < rowCount; ++i) {
        record += kReferenceRowSize;
        // From the row's own index, not a running sum: no row waits for the one before.
        if (!FollowsInRun(record, int64_t(start) + i))
            return -1;
    }
    // A block that starts at or within the run and goes on from it makes the run longer.
    if (runRows <= GetCount() && first <= runRows
        && (runRows == 0 || int64_t(start) == int64_t(runStart) + first)) {
        const uint64_t end = std::max<uint64_t>(runRows, uint64_t(first) + uint64_t(rowCount));
        mConsecutiveRun.store(PackedRun(end, runRows == 0 ? start : runStart), std::memory_order_relaxed);
    }
    return start;
}

bool ZReferenceCache::FollowsInRun(const unsigned char* record, int64_t expectedRow)
{
    ZDataValue row;
    ZDataValue::ReadRecord(record, row);
    const uint32_t attribute = row.GetAttribute();
    const double number = row.GetValue();
    const double expected = double(expectedRow);
    return (attribute & ZData::AttributeReferenceRow) != 0
        && (attribute & ZData::AttributeStateMask) != ZDataValue::StateImaginary && number >= expected
        && number < expected + 1.0;
}

void ZReferenceCache::DropStaleRun(uint32_t countBefore)
{
    if (uint32_t(mConsecutiveRun.load(std::memory_order_relaxed)) > countBefore)
        mConsecutiveRun.store(0, std::memory_order_relaxed);
}

void ZReferenceCache::Clear()
{
    ZStorageCacheBase::Clear();
    mConsecutiveRun.store(0, std::memory_order_relaxed);
    mLeadRows = 0;
}

void ZReferenceCache::Close(bool deleteFile)
{
    ZStorageCacheBase::Close(deleteFile);
    mConsecutiveRun.store(0, std::memory_order_relaxed);
    mLeadRows = 0;
}

bool ZReferenceCache::GoesOnLead(const ZDataValue& value, uint32_t attribute, int64_t row)
{
    return value.GetAttribute() == attribute && row <= std::numeric_limits<int32_t>::max()
        && value.GetValue() == double(row);
}

uint64_t ZReferenceCache::RowsGoingOnLead(
    const ZDataValue* values, uint64_t count, int32_t& start, uint32_t& attribute) const
{
    start = mLeadStart;
    attribute = mLeadAttribute;
    if (DataSize() != 0 || count == 0)
        return 0;
    if (mLeadRows == 0) {
        // A lead starts at a reference to a row itself: no imaginary row, no fraction of a row.
        const ZDataValue& first = values[0];
        const double number = first.GetValue();
        if (!IsReference(first) || first.IsImaginary() || !(number >= 0.0)
            || number > double(std::numeric_limits<int32_t>::max()) || number != std::trunc(number))
            return 0;
        start = int32_t(number);
        attribute = first.GetAttribute();
    }
    const uint64_t room = MaximumCount - mLeadRows;
    uint64_t rows = 0;
    while (
        rows < count && rows < room && GoesOnLead(values[rows], attribute, int64_t(start) + mLeadRows + rows))
        ++rows;
    return rows;
}

uint32_t ZReferenceCache::WriteOutLead(uint32_t rows, int32_t start, uint32_t attribute)
{
    if (rows == 0)
        return ZData::NoError;
    uint32_t result = ZData::NoError;
    unsigned char* slot = RoomAtEnd(rows, result);
    if (!slot)
        return result;
    for (uint32_t row = 0; row < rows; ++row)
        slot += ZDataValue::WriteRecord(slot, ZDataValue(attribute, double(int64_t(start) + row)));
    result = TakeAtEnd(rows);
    if (result != ZData::NoError)
        return result;
    mLeadRows = 0;
    // Read back, the rows written are one run.
    mConsecutiveRun.store(PackedRun(rows, start), std::memory_order_relaxed);
    return ZData::NoError;
}

uint32_t ZReferenceCache::AppendRows(const ZDataValue* values, uint64_t count)
{
    if (count == 0)
        return ZData::NoError;
    int32_t start = 0;
    uint32_t attribute = 0;
    const uint64_t leading = RowsGoingOnLead(values, count, start, attribute);
    if (leading == count) {
        mLeadStart = start;
        mLeadAttribute = attribute;
        mLeadRows = uint32_t(mLeadRows + leading);
        return ZData::NoError;
    }
    // A row that goes otherwise: the lead and the rows that go on with it are written out first.
    const uint32_t leadBefore = mLeadRows;
    const bool writesOut = leadBefore != 0 || leading != 0;
    if (writesOut) {
        const uint32_t result = WriteOutLead(uint32_t(leadBefore + leading), start, attribute);
        if (result != ZData::NoError)
            return result;
    }
    const uint32_t before = GetCount();
    const uint32_t result = AppendRecords(values + leading, count - leading);
    if (result != ZData::NoError && writesOut) {
        // Nothing changes on a refused append: the rows that went on with the lead go again.
        SetDataSize(leadBefore);
        SetUsedBytes(uint64_t(leadBefore) * kReferenceRowSize);
        DropStaleRun(leadBefore);
        return result;
    }
    DropStaleRun(before);
    return result;
}

uint32_t ZReferenceCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    int stopRow = 0;
    return ResolveBlock(first, count, out, stopRow, nullptr);
}

uint32_t ZReferenceCache::AreRowsUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    allUnset = false;
    QVector<ZDataValue> values;
    int stopRow = 0;
    const uint32_t result = ResolveBlock(first, count, values, stopRow, &allUnset);
    if (result != ZData::NoError)
        return result;
    bool unset = true;
    for (int i = 0; i < std::min(stopRow, values.size()); ++i)
        unset = unset && values[i].IsUnset();
    allUnset = unset;
    return result;
}

void ZReferenceCache::AppendUnchecked(const ZDataValue& value)
{
    const uint32_t count = GetCount();
    ZDataValue::WriteRecord(ElementPointer(count), value);
    SetUsedBytes((uint64_t(count) + 1) * kReferenceRowSize);
    SetDataSize(uint32_t(CountFromBytes()));
    DropStaleRun(count);
}

uint32_t ZReferenceCache::AppendValue(const ZDataValue& value)
{
    return AppendRows(&value, 1);
}

uint32_t ZReferenceCache::AppendValues(const QVector<ZDataValue>& values)
{
    return AppendRows(values.constData(), uint64_t(values.size()));
}

uint32_t ZReferenceCache::DeleteRange(uint32_t first, uint32_t last)
{
    const uint32_t count = GetCount();
    if (last < first || first >= count)
        return ZData::InvalidIndex;
    last = std::min(last, count - 1);
    if (mLeadRows != 0) {
        // A cut at either end leaves consecutive references; one inside them does not.
        if (last == count - 1) {
            mLeadRows = first;
            return ZData::NoError;
        }
        if (first == 0) {
            mLeadStart = int32_t(int64_t(mLeadStart) + last + 1);
            mLeadRows = count - last - 1;
            return ZData::NoError;
        }
        if (const uint32_t result = WriteOutLead(mLeadRows, mLeadStart, mLeadAttribute))
            return result;
    }
    const uint64_t tail = count - last - 1;
    if (tail > 0)
        std::memmove(
            ElementPointer(first), ElementPointer(uint64_t(last) + 1), size_t(tail * kReferenceRowSize));
    const uint64_t remaining = count - (last - first + 1);
    SetUsedBytes(remaining * kReferenceRowSize);
    SetDataSize(uint32_t(remaining));
    // The rows after the gap need not follow the rows before it.
    const uint64_t run = mConsecutiveRun.load(std::memory_order_relaxed);
    mConsecutiveRun.store(
        PackedRun(std::min(uint32_t(run), first), int32_t(uint32_t(run >> 32))), std::memory_order_relaxed);
    return ZData::NoError;
}

int32_t ZReferenceCache::FindRowOfReference(const ZDataValue& index) const
{
    if (mLeadRows != 0) {
        // The last row whose reference lies within the epsilon of the index.
        const double wanted = index.IsImaginary() ? std::nan("") : index.GetValue();
        const double lowest = std::max(std::ceil(wanted - GetEpsilon()), double(mLeadStart));
        const double highest
            = std::min(std::floor(wanted + GetEpsilon()), double(int64_t(mLeadStart) + mLeadRows - 1));
        return highest >= lowest ? int32_t(int64_t(highest) - mLeadStart) : -1;
    }
    const ZDataValue wanted = index.IsImaginary() ? ZDataValue::MakeSet(std::nan("")) : index;
    for (int64_t row = int64_t(GetCount()) - 1; row >= 0; --row) {
        const ZDataValue stored = StoredAt(uint32_t(row));
        if (!IsReference(stored))
            continue;
        const double reference = stored.IsImaginary() ? std::nan("") : std::trunc(stored.GetValue());
        if (std::fabs(reference - wanted.GetValue()) <= GetEpsilon())
            return int32_t(row);
    }
    return -1;
}

int32_t ZReferenceCache::FindNearestReference(uint32_t row, bool forward) const
{
    const uint32_t count = GetCount();
    if (count == 0)
        return -1;
    if (row >= count) {
        if (forward)
            return -1;
        row = count - 1;
    }
    if (forward) {
        for (uint32_t r = row; r < count; ++r)
            if (IsReference(StoredAt(r)))
                return ReferenceOf(StoredAt(r));
        return -1;
    }
    return GetReferenceAtOrBefore(row);
}

int32_t ZReferenceCache::GetReferenceAtOrBefore(uint32_t row) const
{
    if (GetCount() == 0)
        return -1;
    row = std::min(row, GetCount() - 1);
    for (int64_t r = row; r >= 0; --r) {
        const ZDataValue stored = StoredAt(uint32_t(r));
        if (IsReference(stored))
            return ReferenceOf(stored);
    }
    return -1;
}

int32_t ZReferenceCache::GetLastReference() const
{
    return GetCount() == 0 ? -1 : GetReferenceAtOrBefore(GetCount() - 1);
}
