/*
 * Keeps a column of values as packed 12-byte records, an attribute word followed by the number, in
 * storage that the base class maps and grows. A change first asks for room, then writes or moves
 * records, then sets the count and the used bytes. Alongside, three derived facts must stay in
 * step with the records: how many are not previews, whether exclusions may occur, and whether the
 * order of the column is known. Lookups use the known order to halve instead of scan. The offset
 * is never written into the records; reading and searching methods add it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/RecordCompaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Whether values appended after the last stored one keep an increasing axis increasing.
bool ContinuesIncreasing(ZDataValue last, const ZDataValue* values, size_t count, double epsilon)
{
    for (size_t i = 0; i < count; ++i) {
        // Equal within epsilon counts as a break, so the order is strict: after 2.0 the values 3.0
        // and 4.0 continue it, while another 2.0 compares as 0 and ends it. An unset value ends it
        // too.
        if (values[i].IsUnset()
            || CompareWithTolerance(last.GetRealValue(), values[i].GetRealValue(), epsilon) >= 0)
            return false;
        last = values[i];
    }
    return true;
}
// Whether values appended after the stored ones leave the column increasing, known from the values
// as they come: a column filled from empty (a calculation's times) is searched by halving at once,
// not after a look at every row it holds.
bool AppendKeepsIncreasing(bool increasingBefore, uint32_t storedCount, const ZDataValue& lastStored,
    const ZDataValue* values, size_t count, double epsilon)
{
    if (count == 0)
        return increasingBefore;
    // With records already stored, an unknown order stays unknown, because the new values cannot
    // prove anything about those before them. An empty column starts afresh, its first new value
    // taking the part of the last stored one.
    if (storedCount > 0)
        return increasingBefore && ContinuesIncreasing(lastStored, values, count, epsilon);
    return !values[0].IsUnset() && ContinuesIncreasing(values[0], values + 1, count - 1, epsilon);
}
constexpr uint32_t kStoredSize = ZDataValue::StoredSize;
// Blocks of at least this many values are written through the file rather than the mapping.
constexpr uint64_t ThroughFileCount = 4096;

bool IsPreview(const ZDataValue& value)
{
    return value.HasFlags(ZData::AttributePreview);
}

#if !defined(__SSE2__)
// Two records one after the other, byte for byte as two WriteRecord calls make them, in three words of
// eight bytes where those make four stores.
void WriteTwoCacheRecords(unsigned char* slot, const ZDataValue& first, const ZDataValue& second)
{
    const double firstValue = first.GetValue();
    const double secondValue = second.GetValue();
    quint64 firstBits;
    quint64 secondBits;
    std::memcpy(&firstBits, &firstValue, sizeof(firstBits));
    std::memcpy(&secondBits, &secondValue, sizeof(secondBits));
    // The low half of this word is the attribute, the high half the low four bytes of the number.
    // The number's other four bytes open the second word and the next attribute closes it, so two
    // records fill exactly 24 bytes without padding.
    qToLittleEndian<quint64>(quint64(first.GetAttribute()) | (firstBits << 32), slot);
    qToLittleEndian<quint64>((firstBits >> 32) | (quint64(second.GetAttribute()) << 32), slot + 8);
    qToLittleEndian<quint64>(secondBits, slot + 16);
}
#endif

// The records of `count` values written one after another from `slot`, byte for byte as WriteRecord
// makes them; the number of previews among the values. Two values at a time as vectors where the
// processor has them: a value in memory is its attribute's word, padding and its number, so two make
// three words of eight bytes by two shuffles.
uint32_t WriteCacheRecords(unsigned char* slot, const ZDataValue* value, uint64_t count)
{
    const ZDataValue* const end = value + count;
    uint32_t previews = 0;
#if defined(__SSE2__)
    static_assert(sizeof(ZDataValue) == 16 && alignof(ZDataValue) == 8, "a value is two words");
    // Lanes 0 and 3 of the first 16 bytes of two records hold their attributes.
    const __m128i previewBits
        = _mm_setr_epi32(int(ZData::AttributePreview), 0, 0, int(ZData::AttributePreview));
    __m128i previewCounts = _mm_setzero_si128();
    constexpr int PreviewShift = 10;
    static_assert(ZData::AttributePreview == 1u << PreviewShift, "the preview flag is bit 10");
    for (; end - value >= 2; value += 2, slot += 2 * ZDataValue::StoredSize) {
        // A value in memory is four lanes: attribute, padding, low half and high half of the
        // number. The loads are unaligned ones because a value is aligned to 8 bytes only.
        const __m128 first = _mm_loadu_ps(reinterpret_cast<const float*>(value));
        const __m128 second = _mm_loadu_ps(reinterpret_cast<const float*>(value + 1));
        // [first number's high word, -, second attribute, -], then [attribute, number, attribute].
        const __m128 high = _mm_shuffle_ps(first, second, _MM_SHUFFLE(0, 0, 3, 3));
        // For attributes a0, a1 and numbers n0, n1 this gives a0, low n0, high n0, a1. The upper
        // half of second is n1 as a whole and fills the last 8 of the 24 bytes.
        const __m128i head = _mm_castps_si128(_mm_shuffle_ps(first, high, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slot), head);
        _mm_storeh_pd(reinterpret_cast<double*>(slot + 16), _mm_castps_pd(second));
        previewCounts
            = _mm_add_epi32(previewCounts, _mm_srli_epi32(_mm_and_si128(head, previewBits), PreviewShift));
    }
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), previewCounts);
    // Each pass adds 0 or 1 to lanes 0 and 3, where head holds the two attributes, so their sum is
    // the count so far. The middle lanes are masked out and stay 0.
    previews = lanes[0] + lanes[3];
#else
    for (; end - value >= 2; value += 2, slot += 2 * ZDataValue::StoredSize) {
        WriteTwoCacheRecords(slot, value[0], value[1]);
        previews += (IsPreview(value[0]) ? 1 : 0) + (IsPreview(value[1]) ? 1 : 0);
    }
#endif
    // Both loops above go by pairs, so an odd count leaves one value here: of 5 values, the fifth.
    if (value != end) {
        ZDataValue::WriteRecord(slot, *value);
        previews += IsPreview(*value) ? 1 : 0;
    }
    return previews;
}
// The values of `count` records from `slot`, as ReadRecord reads them one by one; the padding of each
// value is zero. Two records at a time as vectors where the processor has them: two loads of 16 bytes
// within the 24 of the records, each shuffled into one value.
void ReadCacheRecords(const unsigned char* slot, ZDataValue* value, uint64_t count)
{
    const ZDataValue* const end = value + count;
#if defined(__SSE2__)
    static_assert(sizeof(ZDataValue) == 16 && alignof(ZDataValue) == 8, "a value is two words");
    // The shuffles below put a second copy of the attribute into the padding lane; this mask
    // clears it.
    const __m128i noPadding = _mm_setr_epi32(-1, 0, -1, -1);
    for (; end - value >= 2; value += 2, slot += 2 * ZDataValue::StoredSize) {
        // [attribute, number, next attribute] and [number's high word, attribute, next number].
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot));
        // Starting at byte 8 the load ends at byte 24, the end of the second record. Started at
        // byte 12, where that record begins, it would read 4 bytes too far.
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(value),
            _mm_and_si128(_mm_shuffle_epi32(head, _MM_SHUFFLE(2, 1, 0, 0)), noPadding));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(value + 1),
            _mm_and_si128(_mm_shuffle_epi32(tail, _MM_SHUFFLE(3, 2, 1, 1)), noPadding));
    }
#endif
    // Takes the odd last record, or the whole run where the vector loop is not built.
    for (; value != end; ++value, slot += ZDataValue::StoredSize)
        ZDataValue::ReadRecord(slot, *value);
}
} // namespace

ZDataCache::ZDataCache()
{
    // A cache made before Load can also take appends at once, like one made with the flag.
    SetElementSize(DefaultElementSize);
}

ZDataCache::ZDataCache(bool keepTrailingUnset)
    : ZStorageCacheBase(keepTrailingUnset)
{
}

// Gives the record as stored, without mOffset, which methods that answer in shifted values add
// themselves. The index is not checked here, so callers keep it below the count.
ZDataValue ZDataCache::StoredAt(uint64_t index) const
{
    ZDataValue value;
    ZDataValue::ReadRecord(Record(index), value);
    return value;
}

void ZDataCache::WriteAt(uint64_t index, const ZDataValue& value)
{
    ZDataValue::WriteRecord(Record(index), value);
}

// The caller must have made room for the new record and decides on mMonotony, which is left alone
// here. The record is written before the count grows, so the count does not cover an unwritten
// one.
void ZDataCache::AppendUnchecked(const ZDataValue& value)
{
    const uint32_t count = GetCount();
    WriteAt(count, value);
    SetDataSize(count + 1);
    SetUsedBytes(ByteOffsetOf(count + 1));
    if (!IsPreview(value))
        ++mCommittedCount;
    NoteAdded(AnyExcluded(&value, 1));
}

// Starting at first lets SetValues and AppendThroughFile hand over only the values they have not
// stored yet.
void ZDataCache::AppendUnchecked(const QVector<ZDataValue>& values, int first)
{
    const uint32_t count = GetCount();
    const uint32_t added = uint32_t(values.size() - first);
    const uint32_t previews = WriteCacheRecords(Record(count), values.constData() + first, added);
    const uint32_t total = count + added;
    SetDataSize(total);
    SetUsedBytes(ByteOffsetOf(total));
    mCommittedCount += added - previews;
    NoteAdded(AnyExcluded(values.constData() + first, added));
}

namespace {
// Chunks written through the file end next to its MiB steps: the kernel then gives out the new pages
// in large pieces, where writes of 96 KiB cost it nearly twice as much per page.
constexpr uint64_t ChunkBytes = uint64_t(1) << 20;

// The records of a chunk from the byte offset start, up to the step after it (a start just before a
// step goes on to the next one), at most left.
uint32_t ChunkFrom(uint64_t start, uint32_t left)
{
    // This is the next MiB step strictly after start. From 0, 87381 records of 12 bytes fit and
    // end at 1048572. The 4 bytes before the step hold no record, so the next chunk aims at
    // 2097152 and takes 87381 again. The one after that starts 8 bytes before its step and takes
    // 87382.
    const uint64_t step = (start / ChunkBytes + 1) * ChunkBytes;
    uint32_t take = uint32_t((step - start) / kStoredSize);
    if (take == 0)
        take = uint32_t((step + ChunkBytes - start) / kStoredSize);
    return std::min(take, left);
}

// The previews among n stored records.
uint32_t CountRecordPreviews(const unsigned char* slot, uint32_t n)
{
    const unsigned char* const end = slot + size_t(n) * kStoredSize;
    uint32_t previews = 0;
#if defined(__SSE2__)
    // The first 16 bytes of two records hold their attributes in lanes 0 and 3.
    const __m128i previewBits
        = _mm_setr_epi32(int(ZData::AttributePreview), 0, 0, int(ZData::AttributePreview));
    __m128i counts = _mm_setzero_si128();
    for (; end - slot >= std::ptrdiff_t(2 * kStoredSize); slot += 2 * kStoredSize) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot));
        // Shifting the masked flag down by its bit number makes it 0 or 1, so adding the lanes
        // counts previews.
        counts = _mm_add_epi32(counts, _mm_srli_epi32(_mm_and_si128(head, previewBits), 10));
    }
    static_assert(ZData::AttributePreview == 1u << 10, "the preview flag is bit 10");
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), counts);
    previews = lanes[0] + lanes[3];
#endif
    for (; slot != end; slot += kStoredSize)
        previews += (ZDataValue::ReadRecordAttribute(slot) & ZData::AttributePreview) != 0;
    return previews;
}
} // namespace

// Needs EnsureRoom for the last index beforehand, as InsertValues does. Values are encoded chunk
// by chunk and written through the file; GetCount stays put during the loop, so offsets are built
// from count + done. If a write fails, the rest goes through the mapping instead.
void ZDataCache::AppendThroughFile(const QVector<ZDataValue>& values)
{
    // A chunk stays in the processor's cache between the encoding and the write.
    constexpr uint32_t ChunkRecords = uint32_t(ChunkBytes / kStoredSize) + 1;
    // One buffer for each thread, kept between calls so that a series of large appends does not
    // allocate it again.
    thread_local std::vector<unsigned char> buffer;
    buffer.resize(size_t(ChunkRecords) * kStoredSize);
    const uint32_t count = GetCount();
    const uint32_t n = uint32_t(values.size());
    uint32_t done = 0;
    while (done < n) {
        const uint32_t take = ChunkFrom(ByteOffsetOf(count + done), n - done);
        const uint32_t previews = WriteCacheRecords(buffer.data(), values.constData() + done, take);
        if (!WriteThrough(ByteOffsetOf(count + done), buffer.data(), uint64_t(take) * kStoredSize))
            break;
        NoteAdded(AnyExcluded(values.constData() + done, take));
        done += take;
        // Added only after the chunk's write succeeded. The values of a failed chunk are counted
        // later by AppendUnchecked, so none is counted twice.
        mCommittedCount += take - previews;
    }
    SetDataSize(count + done);
    SetUsedBytes(ByteOffsetOf(count + done));
    if (done < n) {
        // The mapping is made ready before AppendUnchecked writes into it. The count was set above
        // to the part already written, so the rest lands right behind it.
        PrepareWriteUpTo(ByteOffsetOf(uint64_t(count) + n));
        AppendUnchecked(values, int(done));
    }
}

// Takes records that are already in stored form, so nothing is encoded. Previews and exclusions
// are looked up in the source bytes, whichever way those then reach the storage.
uint32_t ZDataCache::AppendStoredRecords(const unsigned char* records, uint32_t n)
{
    if (n == 0)
        return Checked(ZData::NoError);
    const uint32_t count = GetCount();
    const uint64_t lastIndex = uint64_t(count) + n - 1;
    // As InsertValues: a large block goes to the file at once.
    const bool throughFile = n >= ThroughFileCount;
    const uint32_t room = throughFile ? EnsureRoom(lastIndex) : EnsureCapacity(lastIndex);
    if (room != ZData::NoError)
        return room;
    mMonotony = MonotonyUnknown;
    const uint32_t previews = CountRecordPreviews(records, n);
    NoteAdded(AnyExcludedRecords(records, n));
    uint32_t done = 0;
    if (throughFile) {
        while (done < n) {
            const uint32_t take = ChunkFrom(ByteOffsetOf(count + done), n - done);
            if (!WriteThrough(ByteOffsetOf(count + done), records + size_t(done) * kStoredSize,
                    uint64_t(take) * kStoredSize))
                break;
            done += take;
        }
        SetDataSize(count + done);
        SetUsedBytes(ByteOffsetOf(count + done));
        // So far only EnsureRoom was called for a large block, so after a failed write the mapping
        // must be prepared before the copy below.
        if (done < n)
            PrepareWriteUpTo(ByteOffsetOf(uint64_t(count) + n));
    }
    // Serves both ways: a small block comes here with done at 0 and is copied whole, a large one
    // brings only what WriteThrough did not take.
    if (done < n)
        std::memcpy(
            Record(count + done), records + size_t(done) * kStoredSize, size_t(n - done) * kStoredSize);
    SetDataSize(count + n);
    SetUsedBytes(ByteOffsetOf(count + n));
    mCommittedCount += n - previews;
    return Checked(ZData::NoError);
}

// Positions and count are in records, not bytes. It has to be memmove, since source and target
// overlap when a tail shifts by less than its own length. The counts are left to the caller, and a
// count of 0, as when the last record is deleted, touches no memory.
void ZDataCache::MoveElements(uint64_t from, uint64_t to, uint64_t count)
{
    if (count > 0 && from != to)
        std::memmove(Record(to), Record(from), size_t(count * kStoredSize));
}

// The range is half-open, so callers with an inclusive last pass last + 1, widened to 64 bits
// first. When records are about to be removed, call it before they are moved over.
uint32_t ZDataCache::CountPreviews(uint64_t first, uint64_t end) const
{
    return end > first ? CountRecordPreviews(Record(first), uint32_t(end - first)) : 0;
}

void ZDataCache::Save(QDomElement& element)
{
    ZStorageCacheBase::Save(element);
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::DataOffsetValue, mOffset);
}

// Works out the size of a saved number cache from its element alone, without its file. The answer
// is -1 for another storage type, a missing, unreadable or out-of-range count, or an empty file
// name, while 0 is a proper size. A count of 1000 gives 12000 bytes.
qint64 ZDataCache::SavedValueBytes(const QDomElement& element)
{
    bool typed = false;
    bool counted = false;
    const int type = element.attribute(DataSetElementNames::StorageType).toInt(&typed);
    const qint64 count = element.attribute(ZStorageAttributeNames::DataCacheDataSize).toLongLong(&counted);
    if (!typed || type != NumberCache || !counted || count < 0 || count > qint64(MaximumCount)
        || element.attribute(ZStorageAttributeNames::FileName).isEmpty())
        return -1;
    return count * kStoredSize;
}

void ZDataCache::Load(QDomElement& element)
{
    ZStorageCacheBase::Load(element);
    mMonotony = MonotonyUnknown;
    XmlReadDoubleAttribute(element, ZStorageAttributeNames::DataOffsetValue, mOffset);
    // Save adds only the offset to what the base writes, so the committed count is rebuilt here by
    // a pass over the records. That pass does not look for exclusions, hence Unknown unless the
    // cache is empty.
    mCommittedCount = GetCount() - CountPreviews(0, GetCount());
    mExclusions = GetCount() ? Exclusions::Unknown : Exclusions::None;
}

void ZDataCache::Clear()
{
    ZStorageCacheBase::Clear();
    // The order of an empty column is left Unknown; the first append settles it from its own
    // values. Exclusions, in contrast, are certain: without records there are none.
    mMonotony = MonotonyUnknown;
    mCommittedCount = 0;
    mExclusions = Exclusions::None;
}

void ZDataCache::Close(bool deleteFile)
{
    ZStorageCacheBase::Close(deleteFile);
    mMonotony = MonotonyUnknown;
    mCommittedCount = 0;
    mExclusions = Exclusions::None;
}

std::unique_ptr<ZStorageCacheBase> ZDataCache::CreateEmpty() const
{
    return std::make_unique<ZDataCache>(GetKeepTrailingUnset());
}

std::unique_ptr<IDataStorage> ZDataCache::Clone() const
{
    auto copy = std::make_unique<ZDataCache>(GetKeepTrailingUnset());
    if (!CopyStorageInto(*copy))
        return nullptr;
    copy->mOffset = mOffset;
    // Carried over to spare the copy a pass over its records like the one Load makes.
    copy->mCommittedCount = mCommittedCount;
    copy->mExclusions = mExclusions;
    return copy;
}

uint32_t ZDataCache::GetStoredValueAt(uint32_t index, ZDataValue& out) const
{
    // Cleared before the check, so that an invalid index does not leave an old value with the
    // caller.
    out.Clear();
    if (index >= DataSize())
        return ZData::InvalidIndex;
    out = StoredAt(index);
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    const uint32_t result = GetStoredValues(first, count, out);
    // A zero offset saves the second pass. Otherwise each value is rebuilt with its attribute
    // unchanged and the offset added to its number.
    if (result == ZData::NoError && mOffset != 0.0)
        for (ZDataValue& value : out)
            value = ZDataValue(value.GetAttribute(), value.GetValue() + mOffset);
    return result;
}

uint32_t ZDataCache::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    if (first >= DataSize())
        return ZData::InvalidIndex;
    // count comes in as the number wanted and goes out as the number given. With 10 values stored,
    // first 7 and count 5, the end is min(12, 10) and 3 are given. The 64-bit sum keeps a very
    // large count from wrapping round.
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, DataSize()) - first);
    out.resize(int(count));
    // The offset goes in together with the raw records, so no second pass like that of GetValues
    // follows.
    steps.ReadRecords(Record(first), mOffset, out.data(), int(count));
    return Checked(ZData::NoError);
}

// Gives the numbers without mOffset, which GetValues adds on top. The count is cut to what is
// stored, as in GetSteppedValues.
uint32_t ZDataCache::GetStoredValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) const
{
    if (first >= DataSize())
        return ZData::InvalidIndex;
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, DataSize()) - first);
    out.resize(int(count));
    // Through plain pointers: an index into the vector checks its sharing at every value.
    ReadCacheRecords(Record(first), out.data(), count);
    return Checked(ZData::NoError);
}

void ZDataCache::WriteRecords(unsigned char* slot, const ZDataValue* values, uint64_t count)
{
    WriteCacheRecords(slot, values, count);
}

bool ZDataCache::HoldsRecords(uint32_t first, const unsigned char* records, uint32_t count) const
{
    if (uint64_t(first) + count > DataSize())
        return false;
    // BackingLost is asked after the comparison, so a loss that comes up while the records are
    // being read still makes the answer false.
    return std::memcmp(records, Record(first), size_t(count) * kStoredSize) == 0 && !BackingLost();
}

uint32_t ZDataCache::FindValue(const ZDataValue& value)
{
    const double wanted = value.GetRealValue();
    const uint32_t count = GetCount();
    // An increasing axis (time stored sample by sample) is searched by halving: rows aligned on it
    // look up every time, which scanning would make quadratic in the length of the run. The first
    // value within the tolerance is answered, as the scan does.
    UpdateMonotony();
    if (mMonotony == MonotonyIncreasing) {
        bool found = false;
        uint32_t position = BinarySearch(wanted, found);
        if (!found || position >= count)
            return ZData::NoIndex;
        // Halving can land on either of two matches, because neighbours that differ by more than
        // the tolerance may both lie within it of a value between them. Stepping back finds the
        // first one.
        while (position > 0) {
            const ZDataValue before = StoredAt(position - 1);
            const double candidate
                = before.IsImaginary() ? before.GetRealValue() : before.GetValue() + mOffset;
            if (CompareWithTolerance(candidate, wanted, GetEpsilon()) != 0)
                break;
            --position;
        }
        return position;
    }
    // Without a known increasing order the column is scanned from the front, a decreasing one
    // included. A value that is not stored costs a look at the whole column.
    for (uint32_t i = 0; i < count; ++i) {
        const ZDataValue stored = StoredAt(i);
        const double candidate = stored.IsImaginary() ? stored.GetRealValue() : stored.GetValue() + mOffset;
        if (CompareWithTolerance(candidate, wanted, GetEpsilon()) == 0)
            return i;
    }
    return ZData::NoIndex;
}

// Finds the order in one pass and keeps it until a change sets it back to Unknown. In 1, 3, 2 the
// first pair makes the state increasing, the second contradicts it, and the loop stops with None.
// An equal pair or an unset value stops it the same way. An empty column stays Unknown, which is
// why FindSortedPosition and FindNearestIndex test the count themselves.
void ZDataCache::UpdateMonotony()
{
    if (mMonotony != MonotonyUnknown)
        return;
    const uint32_t count = GetCount();
    if (count == 0)
        return;
    if (count == 1) {
        mMonotony = MonotonyIncreasing;
        return;
    }
    ZDataValue previous = StoredAt(0);
    if (previous.IsUnset()) {
        mMonotony = MonotonyNone;
        return;
    }
    int32_t state = MonotonyUnknown;
    for (uint32_t i = 1; i < count; ++i) {
        const ZDataValue current = StoredAt(i);
        if (current.IsUnset()) {
            state = MonotonyNone;
            break;
        }
        const int order = CompareWithTolerance(previous.GetRealValue(), current.GetRealValue(), GetEpsilon());
        if (order == 0) {
            state = MonotonyNone;
            break;
        }
        if (order < 0) {
            if (state == MonotonyDecreasing) {
                state = MonotonyNone;
                break;
            }
            state = MonotonyIncreasing;
        } else {
            if (state == MonotonyIncreasing) {
                state = MonotonyNone;
                break;
            }
            state = MonotonyDecreasing;
        }
        previous = current;
    }
    mMonotony = state;
}

// Answers from the known order if there is one and compares neighbours otherwise. A false found by
// comparing is not remembered, as the column may still be decreasing; UpdateMonotony tells these
// cases apart. A single value of unknown order counts as increasing.
bool ZDataCache::IsIncreasing()
{
    if (mMonotony == MonotonyNone || mMonotony == MonotonyDecreasing)
        return false;
    if (mMonotony == MonotonyIncreasing)
        return true;
    const uint32_t count = GetCount();
    if (count == 0)
        return false;
    for (uint32_t i = 1; i < count; ++i)
        if (CompareWithTolerance(StoredAt(i - 1).GetValue(), StoredAt(i).GetValue(), GetEpsilon()) >= 0)
            return false;
    mMonotony = MonotonyIncreasing;
    return true;
}

// Needs an increasing column, which its callers establish through UpdateMonotony. If nothing
// matches, low ends as the place where the value would go: in 10, 20, 30 with offset 0, a search
// for 25 tries 20, then 30, and returns 2 with found false.
uint32_t ZDataCache::BinarySearch(double value, bool& found) const
{
    found = false;
    int64_t low = 0;
    // Signed, because high becomes -1 for an empty column or for a value before the first one;
    // unsigned, it would wrap and the loop would go on.
    int64_t high = int64_t(DataSize()) - 1;
    const double epsilon = GetEpsilon();
    while (high >= low) {
        const int64_t middle = low + (high - low) / 2;
        const ZDataValue stored = StoredAt(uint64_t(middle));
        const double candidate = stored.IsImaginary() ? stored.GetRealValue() : stored.GetValue() + mOffset;
        const int order = CompareWithTolerance(candidate, value, epsilon);
        if (order == 0) {
            found = true;
            return uint32_t(middle);
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return uint32_t(low);
}

// Returns 0 for an empty column, where a value can only go first, and NoIndex where the order is
// not increasing and no place can be named. Otherwise exact tells a match from a mere place to
// insert.
uint32_t ZDataCache::FindSortedPosition(const ZDataValue& value, bool& exact)
{
    exact = false;
    UpdateMonotony();
    if (GetCount() == 0)
        return 0;
    if (mMonotony != MonotonyIncreasing)
        return ZData::NoIndex;
    return BinarySearch(value.GetRealValue(), exact);
}

uint32_t ZDataCache::FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange)
{
    UpdateMonotony();
    if (GetCount() == 0 || mMonotony != MonotonyIncreasing)
        return ZData::NoIndex;
    bool found = false;
    const uint32_t position = BinarySearch(value.GetRealValue(), found);
    // In 10, 20, 30 the value 25 has position 2, so rounding up gives 2 and rounding down 1. For 5
    // rounded down, 0 - 1 wraps to 0xFFFFFFFF, and for 35 rounded up the result is 3; with
    // mustBeInRange the test below turns both into NoIndex.
    const uint32_t result = (found || roundUp) ? position : position - 1;
    if (mustBeInRange && result >= GetCount())
        return ZData::NoIndex;
    return result;
}

uint32_t ZDataCache::AppendValue(const ZDataValue& value)
{
    // Samples appended in time order keep the axis known as increasing, without a look at every value.
    const uint32_t stored = GetCount();
    // Worked out before the append, while the last stored value is still the neighbour of the new
    // one.
    const bool increasing = AppendKeepsIncreasing(mMonotony == MonotonyIncreasing, stored,
        stored > 0 ? StoredAt(stored - 1) : ZDataValue(), &value, 1, GetEpsilon());
    const uint32_t result = AppendRecords(&value, 1);
    // A failed append returns before the committed count, the exclusions and the order are
    // touched, so they still describe the old records.
    if (result != ZData::NoError)
        return result;
    if (!IsPreview(value))
        ++mCommittedCount;
    NoteAdded(AnyExcluded(&value, 1));
    mMonotony = increasing ? MonotonyIncreasing : MonotonyUnknown;
    return ZData::NoError;
}

uint32_t ZDataCache::AppendText(const ZTextValue& text)
{
    return AppendValue(ZDataValue::FromTextValue(text));
}

uint32_t ZDataCache::AppendValues(const QVector<ZDataValue>& values)
{
    const uint64_t count = uint64_t(values.size());
    if (count == 0)
        return ZData::NoError;
    const uint32_t stored = GetCount();
    const bool increasing = AppendKeepsIncreasing(mMonotony == MonotonyIncreasing, stored,
        stored > 0 ? StoredAt(stored - 1) : ZDataValue(), values.constData(), size_t(count), GetEpsilon());
    uint32_t result = ZData::NoError;
    // Gives the place of the first new record, or null with the error in result. The new records
    // join the column only through TakeAtEnd, and the derived facts are updated after that has
    // succeeded.
    unsigned char* slot = RoomAtEnd(count, result);
    if (!slot)
        return result;
    // One pass writes the records and counts the previews.
    const uint32_t previews = WriteCacheRecords(slot, values.constData(), count);
    result = TakeAtEnd(count);
    if (result != ZData::NoError)
        return result;
    mCommittedCount += uint32_t(count) - previews;
    NoteAdded(AnyExcluded(values.constData(), count));
    mMonotony = increasing ? MonotonyIncreasing : MonotonyUnknown;
    return ZData::NoError;
}

uint32_t ZDataCache::AppendDoubles(
    const double* first, const double* end, uint32_t count, int stride, uint32_t flags)
{
    if (stride <= 0 || first == nullptr || end < first)
        return ZData::InvalidValue;
    // Rounded up, because the last step may be incomplete: 7 doubles with stride 3 give (7 + 2) /
    // 3 = 3 values, those at 0, 3 and 6. If the announced count differs, nothing is stored.
    const uint64_t available = uint64_t((end - first) + stride - 1) / uint64_t(stride);
    if (available != count) {
        qWarning().noquote() << QStringLiteral("ZDataCache::AppendDoubles : %1 doubles given, %2 announced")
                                    .arg(available)
                                    .arg(count);
        return ZData::InvalidValue;
    }
    if (count == 0)
        return ZData::NoError;
    uint32_t result = ZData::NoError;
    unsigned char* slot = RoomAtEnd(count, result);
    if (!slot)
        return result;
    // The caller's state bits are dropped in favour of StateSet and its other flags kept, so each
    // number arrives as a set value.
    const uint32_t attribute = (flags & ~ZData::AttributeStateMask) | ZDataValue::StateSet;
    for (uint64_t i = 0; i < count; ++i)
        slot += ZDataValue::WriteRecordParts(slot, attribute, first[i * uint64_t(stride)]);
    result = TakeAtEnd(count);
    if (result != ZData::NoError)
        return result;
    // One attribute serves the whole block, so its records are either all previews or all
    // committed.
    if (!(attribute & ZData::AttributePreview))
        mCommittedCount += count;
    NoteAdded(attribute & ZData::AttributeExclusion);
    // The numbers are not compared while they are written; the next search finds the order through
    // UpdateMonotony.
    mMonotony = MonotonyUnknown;
    return ZData::NoError;
}

uint32_t ZDataCache::InsertValue(uint32_t index, const ZDataValue& value)
{
    const uint32_t count = GetCount();
    // An insertion inside moves the tail up by one, so the highest record needed is count; beyond
    // the end it is index. With 5 values, index 2 needs record 5 and index 8 needs record 8.
    const uint32_t room = EnsureCapacity(std::max(count, index));
    if (room != ZData::NoError)
        return room;
    mMonotony = MonotonyUnknown;
    if (index < count) {
        // The tail has to move before the write, which would otherwise overwrite the record now at
        // index.
        MoveElements(index, uint64_t(index) + 1, count - index);
        WriteAt(index, value);
        SetDataSize(count + 1);
        SetUsedBytes(ByteOffsetOf(count + 1));
        if (!IsPreview(value))
            ++mCommittedCount;
        NoteAdded(AnyExcluded(&value, 1));
        return Checked(ZData::NoError);
    }
    // Default values fill the gap between the old end and index, so that the new value really
    // lands at index.
    while (GetCount() < index)
        AppendUnchecked(ZDataValue());
    AppendUnchecked(value);
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::InsertText(uint32_t index, const ZTextValue& text)
{
    return InsertValue(index, ZDataValue::FromTextValue(text));
}

uint32_t ZDataCache::InsertValues(uint32_t index, const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return Checked(ZData::NoError);
    const uint64_t n = uint64_t(values.size());
    const uint32_t count = GetCount();
    // The highest index in use afterwards. With 5 values and 3 new ones, index 2 gives 5 + 3 - 1 =
    // 7, and index 9 gives 9 + 3 - 1 = 11.
    const uint64_t lastIndex = index < count ? count + n - 1 : uint64_t(index) + n - 1;
    // A large block after the last value goes to the file at once: zeros written ahead of it and the
    // mapping's faults would cost more than the block itself.
    const bool throughFile = index == count && n >= ThroughFileCount;
    // Only a block placed directly after the last value can keep the order known. After an
    // insertion inside or across a gap it stays Unknown.
    const bool increasing = index == count
        && AppendKeepsIncreasing(mMonotony == MonotonyIncreasing, count,
            count > 0 ? StoredAt(count - 1) : ZDataValue(), values.constData(), size_t(n), GetEpsilon());
    const uint32_t room = throughFile ? EnsureRoom(lastIndex) : EnsureCapacity(lastIndex);
    if (room != ZData::NoError)
        return room;
    mMonotony = MonotonyUnknown;
    if (throughFile) {
        AppendThroughFile(values);
        mMonotony = increasing ? MonotonyIncreasing : MonotonyUnknown;
        return Checked(ZData::NoError);
    }
    if (index < count) {
        MoveElements(index, index + n, count - index);
        for (uint64_t i = 0; i < n; ++i) {
            WriteAt(index + i, values[int(i)]);
            if (!IsPreview(values[int(i)]))
                ++mCommittedCount;
        }
        SetDataSize(uint32_t(count + n));
        SetUsedBytes(ByteOffsetOf(count + n));
        NoteAdded(AnyExcluded(values.constData(), n));
        return Checked(ZData::NoError);
    }
    while (GetCount() < index)
        AppendUnchecked(ZDataValue());
    AppendUnchecked(values, 0);
    if (increasing)
        mMonotony = MonotonyIncreasing;
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::SetValueAt(uint32_t index, const ZDataValue& value)
{
    if (index >= GetCount())
        return ZData::InvalidIndex;
    const ZDataValue old = StoredAt(index);
    WriteAt(index, value);
    // Adds 1 when a committed value replaces a preview, takes 1 away in the opposite case, and
    // changes nothing when both are of the same kind.
    mCommittedCount += (IsPreview(old) ? 1 : 0) - (IsPreview(value) ? 1 : 0);
    if (old.GetFlags() & ZData::AttributeExclusion)
        NoteRemoved();
    NoteAdded(AnyExcluded(&value, 1));
    mMonotony = MonotonyUnknown;
    // Only a set value that becomes unset can leave a new unset end. If index 2 of 1, unset, 3 is
    // unset, trimming drops indexes 2 and 1 and the count falls from 3 to 1, unless trailing unset
    // values are kept.
    if (old.IsSet() && value.IsUnset())
        TrimTrailingUnset();
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::SetTextAt(uint32_t index, const ZTextValue& text)
{
    return SetValueAt(index, ZDataValue::FromTextValue(text));
}

// Works in up to three stages: overwrite, fill a gap, append. With 5 values stored, 4 new ones at
// index 3 overwrite 3 and 4 and append the other two as 5 and 6. At index 7 nothing is
// overwritten; default values fill 5 and 6, then all four are appended.
uint32_t ZDataCache::SetValues(uint32_t index, const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return Checked(ZData::NoError);
    const uint64_t n = uint64_t(values.size());
    const uint32_t count = GetCount();
    if (count < index + n) {
        const uint32_t room = EnsureCapacity(index + n - 1);
        if (room != ZData::NoError)
            return room;
    }
    mMonotony = MonotonyUnknown;
    if (index < count)
        NoteRemoved();
    NoteAdded(AnyExcluded(values.constData(), n));
    bool lastOverwrittenWasSet = false;
    uint64_t i = 0;
    for (; i < n && index + i < count; ++i) {
        const ZDataValue old = StoredAt(index + i);
        lastOverwrittenWasSet = old.IsSet();
        WriteAt(index + i, values[int(i)]);
        mCommittedCount += (IsPreview(old) ? 1 : 0) - (IsPreview(values[int(i)]) ? 1 : 0);
    }
    while (GetCount() < index)
        AppendUnchecked(ZDataValue());
    if (i < n)
        AppendUnchecked(values, int(i));
    // Trims only if the last record overwritten had been set. Unset values that were merely
    // appended behind the old end stay.
    if (lastOverwrittenWasSet && values.last().IsUnset())
        TrimTrailingUnset();
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::DeleteAt(uint32_t index)
{
    const uint32_t count = GetCount();
    if (index >= count)
        return ZData::InvalidIndex;
    const ZDataValue gone = StoredAt(index);
    if (!IsPreview(gone))
        --mCommittedCount;
    if (gone.GetFlags() & ZData::AttributeExclusion)
        NoteRemoved();
    // For the last record the length is 0 and nothing moves; the smaller count alone removes it.
    MoveElements(uint64_t(index) + 1, index, count - index - 1);
    SetDataSize(count - 1);
    SetUsedBytes(ByteOffsetOf(count - 1));
    mMonotony = MonotonyUnknown;
    TrimTrailingUnset();
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::DeleteRange(uint32_t first, uint32_t last)
{
    const uint32_t count = GetCount();
    if (last < first || first >= count)
        return ZData::InvalidIndex;
    // A last beyond the end is cut back, while a first beyond it is an error: with 10 values, 8 to
    // 20 deletes 8 and 9.
    last = std::min(last, count - 1);
    const uint64_t removed = uint64_t(last) - first + 1;
    // Counted before the move, which writes other records over the range.
    const uint32_t removedCommitted = uint32_t(removed) - CountPreviews(first, uint64_t(last) + 1);
    MoveElements(uint64_t(last) + 1, first, count - uint64_t(last) - 1);
    SetDataSize(uint32_t(count - removed));
    SetUsedBytes(ByteOffsetOf(count - removed));
    mCommittedCount -= removedCommitted;
    mMonotony = MonotonyUnknown;
    NoteRemoved();
    TrimTrailingUnset();
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::DeleteRanges(const ZIndexRanges& ranges)
{
    const uint32_t count = GetCount();
    if (ranges.isEmpty())
        return Checked(ZData::NoError);
    // Stricter than DeleteRange: ranges that are out of order or reach past the end are refused as
    // a whole, before a record is touched.
    if (!ZIndexRangeList::IsOrdered(ranges) || ranges.last().mLast >= count)
        return ZData::InvalidIndex;
    uint64_t removed = 0;
    uint32_t removedCommitted = 0;
    for (const ZIndexRange& range : ranges) {
        removed += range.Count();
        // The previews are counted while the records are still in place, since RemoveRanges moves
        // the ones that stay over them.
        removedCommitted += range.Count() - CountPreviews(range.mFirst, uint64_t(range.mLast) + 1);
    }
    RecordCompaction::RemoveRanges(GetBasePointer(), count, kStoredSize, ranges);
    SetDataSize(uint32_t(count - removed));
    SetUsedBytes(ByteOffsetOf(count - removed));
    mCommittedCount -= removedCommitted;
    mMonotony = MonotonyUnknown;
    NoteRemoved();
    TrimTrailingUnset();
    return Checked(ZData::NoError);
}

// The ranges are positions in the column after the insertion, and kept holds their records one
// after another. Ranges 1-2 and 5-5 put into A, B, C, D give 7 records: D moves to 6 and the third
// kept record goes to 5, then B and C move to 3 and 4 and the first two kept records go to 1 and
// 2. A stays at 0.
uint32_t ZDataCache::InsertRanges(const ZIndexRanges& ranges, const ZDataCache& kept)
{
    const uint64_t total = ZIndexRangeList::TotalCount(ranges);
    const uint64_t countBefore = GetCount();
    const uint64_t countAfter = countBefore + total;
    if (ranges.isEmpty())
        return Checked(ZData::NoError);
    if (!ZIndexRangeList::IsOrdered(ranges) || total != kept.GetCount() || ranges.last().mLast >= countAfter
        || countAfter > 0xFFFFFFFFu)
        return ZData::InvalidIndex;
    const uint32_t room = EnsureCapacity(countAfter - 1);
    if (room != ZData::NoError)
        return room;
    // From the last range back, each kept value moves once to where it ends up.
    uint64_t shift = total;
    for (int i = ranges.size() - 1; i >= 0; --i) {
        const ZIndexRange& range = ranges[i];
        const uint64_t keptEnd = i + 1 < ranges.size() ? ranges[i + 1].mFirst : countAfter;
        const uint64_t keptFrom = uint64_t(range.mLast) + 1;
        MoveElements(keptFrom - shift, keptFrom, keptEnd - keptFrom);
        shift -= range.Count();
        std::memcpy(Record(range.mFirst), kept.Record(shift), size_t(range.Count()) * kStoredSize);
    }
    SetDataSize(uint32_t(countAfter));
    SetUsedBytes(ByteOffsetOf(countAfter));
    mCommittedCount += uint32_t(total) - kept.CountPreviews(0, total);
    // Some outranks the other states, and Unknown replaces only None. A cache that knows it has
    // exclusions thus keeps that knowledge whatever kept brings.
    if (kept.mExclusions == Exclusions::Some)
        mExclusions = Exclusions::Some;
    else if (kept.mExclusions == Exclusions::Unknown && mExclusions == Exclusions::None)
        mExclusions = Exclusions::Unknown;
    mMonotony = MonotonyUnknown;
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::AppendRangesOf(const ZDataCache& from, const ZIndexRanges& ranges)
{
    const uint64_t total = ZIndexRangeList::TotalCount(ranges);
    if (ranges.isEmpty())
        return Checked(ZData::NoError);
    // The new count is summed in 64 bits, so one past the 32-bit index range is refused rather
    // than wrapped.
    if (&from == this || !ZIndexRangeList::IsOrdered(ranges) || ranges.last().mLast >= from.GetCount()
        || uint64_t(GetCount()) + total > 0xFFFFFFFFu)
        return ZData::InvalidIndex;
    uint32_t result = ZData::NoError;
    unsigned char* slot = RoomAtEnd(total, result);
    if (!slot)
        return result;
    // The records copied as they are stored: nothing to decode and encode again.
    uint32_t previews = 0;
    for (const ZIndexRange& range : ranges) {
        const size_t bytes = size_t(range.Count()) * kStoredSize;
        std::memcpy(slot, from.Record(range.mFirst), bytes);
        // The copied records need no look when the source already knows that it has no exclusions.
        if (!from.KnowsNoExclusions())
            NoteAdded(AnyExcludedRecords(slot, range.Count()));
        slot += bytes;
        previews += from.CountPreviews(range.mFirst, uint64_t(range.mLast) + 1);
    }
    // The source is checked after its records were read and before TakeAtEnd counts them, so
    // copies made from lost storage do not join the column.
    if (const uint32_t lost = from.Checked(ZData::NoError))
        return lost;
    result = TakeAtEnd(total);
    if (result != ZData::NoError)
        return result;
    mCommittedCount += uint32_t(total) - previews;
    mMonotony = MonotonyUnknown;
    return ZData::NoError;
}

// Clears the flag in the attribute word and leaves the numbers alone. first and last enclose the
// changed records and perhaps others between them: previews at 2, 3 and 6 give 2 and 6. Without
// previews both come back as NoIndex.
void ZDataCache::CommitPreview(uint32_t& first, uint32_t& last)
{
    first = ZData::NoIndex;
    last = ZData::NoIndex;
    const uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char* slot = Record(i);
        const uint32_t attribute = ZDataValue::ReadRecordAttribute(slot);
        if (!(attribute & ZData::AttributePreview))
            continue;
        ZDataValue::WriteRecordAttribute(slot, attribute & ~ZData::AttributePreview);
        if (first == ZData::NoIndex)
            first = i;
        last = i;
    }
    mCommittedCount = count;
    mMonotony = MonotonyUnknown;
}

// Removes only the first run of previews. With previews at 2, 3 and 6, records 2 and 3 go and the
// one at 6 moves to 4, still a preview; to remove them all, repeat the call until first is
// NoIndex. mCommittedCount stays as it is, because the run holds no committed record.
void ZDataCache::DropPreview(uint32_t& first, uint32_t& last)
{
    first = ZData::NoIndex;
    last = ZData::NoIndex;
    mMonotony = MonotonyUnknown;
    const uint32_t count = GetCount();
    uint32_t i = 0;
    while (i < count && !(ZDataValue::ReadRecordAttribute(Record(i)) & ZData::AttributePreview))
        ++i;
    if (i == count)
        return;
    first = i;
    while (i + 1 < count && (ZDataValue::ReadRecordAttribute(Record(i + 1)) & ZData::AttributePreview))
        ++i;
    last = i;
    MoveElements(uint64_t(last) + 1, first, count - uint64_t(last) - 1);
    SetUsedBytes(ByteOffsetOf(count - (uint64_t(last) - first + 1)));
    // The count is derived from the used bytes, so those must be set first.
    SetDataSize(uint32_t(IndexOfByteOffset(GetUsedBytes())));
    NoteRemoved();
    // May shorten the column further than the run; first and last do not tell of that.
    TrimTrailingUnset();
}

void ZDataCache::TrimTrailingUnset()
{
    if (GetKeepTrailingUnset() || mTrimming)
        return;
    // DeleteAt calls this method again. The flag makes that inner call return at once, so the loop
    // removes the values one by one instead of nesting a call for each.
    mTrimming = true;
    while (GetCount() != 0 && StoredAt(GetCount() - 1).IsUnset())
        DeleteAt(GetCount() - 1);
    mTrimming = false;
}

void ZDataCache::RecountFirst(uint32_t count)
{
    // Limits the count to the records the storage can hold: 120 bytes take 10 at most, and without
    // storage the count becomes 0.
    const uint64_t fitting = HasStorage() ? GetCapacityBytes() / kStoredSize : 0;
    count = uint32_t(std::min<uint64_t>(count, fitting));
    SetDataSize(count);
    // As in Load, previews are counted from the records themselves, while exclusions are left to
    // be found out later.
    mCommittedCount = count - CountPreviews(0, count);
    mExclusions = count ? Exclusions::Unknown : Exclusions::None;
    mMonotony = MonotonyUnknown;
}

// Takes in records that already stand in the mapping; nothing is copied. The count grows by the
// length of the range while the used bytes end at to, so from must point right behind the last
// stored record for the two to agree. A range outside the mapping changes nothing.
void ZDataCache::AdoptRawValues(const unsigned char* from, const unsigned char* to)
{
    const unsigned char* base = GetBasePointer();
    if (!base || from < base || to < from || uint64_t(to - base) > GetCapacityBytes()) {
        qWarning().noquote() << "ZDataCache::AdoptRawValues : the range lies outside the mapping";
        return;
    }
    // The divisions drop a remainder, so both pointers should lie on record boundaries.
    const uint64_t firstIndex = uint64_t(from - base) / kStoredSize;
    const uint64_t endIndex = uint64_t(to - base) / kStoredSize;
    const uint64_t added = endIndex - firstIndex;
    SetDataSize(uint32_t(std::min<uint64_t>(GetCount() + added, MaximumCount)));
    mCommittedCount += uint32_t(added) - CountPreviews(firstIndex, endIndex);
    SetUsedBytes(uint64_t(to - base));
    NoteAdded(AnyExcludedRecords(from, added));
    mMonotony = MonotonyUnknown;
}
