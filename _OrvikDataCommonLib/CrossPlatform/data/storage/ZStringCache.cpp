/*
 * Stores texts as records of varying length, packed one after another in the memory-mapped value
 * file, with a table in memory of the byte offset where each record starts. Appends write only the
 * new records after the used bytes, and exclusion changes alter attribute words in place. Inserts
 * before or past the end, replacements and deletions decode the whole file into a vector, change
 * that and write it back through Rewrite. The offset table, the used bytes and the data size
 * describe the same records and must change together. Load rebuilds the table by walking the
 * records from the start of the file.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"

#include <QDebug>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A record is an attribute word at byte 0, the length of its characters in bytes at byte 4, then
// the characters as 16-bit units. This is its size without characters.
constexpr uint32_t kEmptyRecordSize = ZTextValue::HeaderSize;
// Records are handed out in QVectors: their size is an int.
constexpr uint64_t kLargestRecordCount = uint64_t(std::numeric_limits<int>::max() / 2);
// Must have a bit inside AttributeStateMask, or TrimTrailingUnset would take packed texts for
// unset records.
constexpr uint32_t kTextState = 2;

// Bytes of the record at the pointer; -1 when its length does not fit in what is available.
int64_t RecordBytes(const unsigned char* record, uint64_t available)
{
    // The length word can be read only when a whole header is there; this also keeps the
    // subtraction below from wrapping.
    if (available < kEmptyRecordSize)
        return -1;
    const qint32 bytes = qFromLittleEndian<qint32>(record + 4);
    // A character takes two bytes, so an odd length is as invalid as a negative one. With 20 bytes
    // available and a header of 8, a length of 12 gives a record of 20 bytes, while 14 gives -1.
    if (bytes < 0 || bytes % 2 != 0 || uint64_t(bytes) > available - kEmptyRecordSize)
        return -1;
    return int64_t(kEmptyRecordSize) + bytes;
}
} // namespace

ZStringCache::ZStringCache()
{
    // Records differ in length, so the base gets the smallest size one can have; the count times
    // this size is a lower bound of the bytes in use, not their number.
    SetElementSize(kEmptyRecordSize);
}

ZStringCache::ZStringCache(bool keepTrailingUnset)
    : ZStorageCacheBase(keepTrailingUnset)
{
    SetElementSize(kEmptyRecordSize);
}

ZTextValue ZStringCache::FromValue(const ZDataValue& value)
{
    return ZTextValue(value);
}

QVector<ZTextValue> ZStringCache::FromValues(const QVector<ZDataValue>& values)
{
    QVector<ZTextValue> records;
    records.reserve(values.size());
    for (const ZDataValue& value : values)
        records.append(FromValue(value));
    return records;
}

// Called with the count a change could lead to, before anything is decoded or written, so that the
// later conversions of counts to int stay in range.
uint32_t ZStringCache::CheckRoom(uint64_t count) const
{
    if (count <= kLargestRecordCount)
        return ZData::NoError;
    qWarning().noquote() << "ZStringCache::CheckRoom : a text cache cannot hold" << count << "records";
    return ZData::StorageBufferOverflow;
}

// The index must be within the offset table; nothing is checked here. Decode gets the bytes from
// the record's start to the end of the used ones as its limit, so the used bytes must already
// cover the record.
ZTextValue ZStringCache::RecordAt(int index) const
{
    ZTextValue record;
    const uint64_t offset = mOffsets[size_t(index)];
    record.Decode(GetBasePointer() + offset, int64_t(GetUsedBytes() - offset));
    return record;
}

uint32_t ZStringCache::AttributeAt(int index) const
{
    return qFromLittleEndian<quint32>(GetBasePointer() + mOffsets[size_t(index)]);
}

// The attribute word has a fixed size, so the record keeps its length and the offsets of the later
// records stay valid.
void ZStringCache::SetAttributeAt(int index, uint32_t attribute)
{
    qToLittleEndian<quint32>(attribute, GetBasePointer() + mOffsets[size_t(index)]);
}

// Decodes every record, so the cost grows with the whole file and not with the size of the edit
// that asked for it.
QVector<ZTextValue> ZStringCache::Records() const
{
    QVector<ZTextValue> records(RecordCount());
    for (int i = 0; i < records.size(); ++i)
        records[i] = RecordAt(i);
    return records;
}

// Writes the given list as the entire content, from byte 0. Sizes are summed first so that the
// file grows once, before the first byte is written.
uint32_t ZStringCache::Rewrite(const QVector<ZTextValue>& records)
{
    uint64_t total = 0;
    for (const ZTextValue& record : records)
        total += uint64_t(record.EncodedSize());
    // Asks for at least twice the capacity but accepts the bare total: with 1000 bytes and a total
    // of 1200 it asks for 2000 and settles for no less than 1200. An empty list needs no storage,
    // so it does not cause a file to be opened.
    if (BackingLost()
        || ((total > GetCapacityBytes() || (!HasStorage() && total > 0))
            && (!IncreaseStorageBytes(std::max(total, 2 * GetCapacityBytes()), total)
                || total > GetCapacityBytes()))) {
        qWarning().noquote() << "ZStringCache::Rewrite : the value file cannot take the change; it is undone";
        return ZData::FileSystemError;
    }
    std::vector<uint64_t> offsets;
    offsets.reserve(size_t(records.size()));
    // Taken only after the growth, which can move the mapping.
    unsigned char* const base = GetBasePointer();
    uint64_t at = 0;
    for (const ZTextValue& record : records) {
        offsets.push_back(at);
        at += uint64_t(record.Encode(base + at));
    }
    if (BackingLost())
        return ZData::FileSystemError;
    mOffsets.swap(offsets);
    SetUsedBytes(total);
    SetDataSize(uint32_t(mOffsets.size()));
    return ZData::NoError;
}

// Gives the address just past the used bytes, with room for the added ones. Nothing counts as
// stored until the caller raises the used bytes and the data size. Adding 0 bytes without storage
// gives null together with NoError, so null alone does not mean failure.
unsigned char* ZStringCache::RoomAtEndBytes(uint64_t added, uint32_t& result)
{
    const uint64_t total = GetUsedBytes() + added;
    // Doubling the capacity keeps a long series of small appends from growing the file at each
    // call.
    if (BackingLost()
        || ((total > GetCapacityBytes() || (!HasStorage() && total > 0))
            && (!IncreaseStorageBytes(std::max(total, 2 * GetCapacityBytes()), total)
                || total > GetCapacityBytes()))) {
        qWarning().noquote()
            << "ZStringCache::AppendRecords : the value file cannot take the change; it is undone";
        result = ZData::FileSystemError;
        return nullptr;
    }
    result = ZData::NoError;
    return GetBasePointer() + GetUsedBytes();
}

// Only the unset records at the end go; one between set records stays, because removing it would
// shift the indexes after it.
void ZStringCache::TrimRecords(QVector<ZTextValue>& records) const
{
    if (GetKeepTrailingUnset())
        return;
    while (!records.isEmpty() && records.last().IsEmptyRecord())
        records.removeLast();
}

void ZStringCache::TrimTrailingUnset()
{
    if (GetKeepTrailingUnset())
        return;
    int kept = RecordCount();
    while (kept > 0 && (AttributeAt(kept - 1) & ZData::AttributeStateMask) == 0)
        --kept;
    if (kept == RecordCount())
        return;
    // The start of the first dropped record is where the last kept one ends, so it must be read
    // before the table is cut. No bytes are moved: for one set record followed by two unset ones,
    // the used bytes become the offset of record 1.
    SetUsedBytes(mOffsets[size_t(kept)]);
    mOffsets.resize(size_t(kept));
    SetDataSize(uint32_t(kept));
}

void ZStringCache::Save(QDomElement& element)
{
    ZStorageCacheBase::Save(element);
}

void ZStringCache::Load(QDomElement& element)
{
    mOffsets.clear();
    ZStorageCacheBase::Load(element);
    const uint32_t wanted = GetCount();
    if (!HasStorage()) {
        SetDataSize(0);
        return;
    }
    // Every record takes at least eight bytes of the file, so the file bounds what is read.
    const unsigned char* base = GetBasePointer();
    // The used bytes are a result of the walk below, so the capacity serves as its limit.
    const uint64_t capacity = GetCapacityBytes();
    uint64_t offset = 0;
    mOffsets.reserve(size_t(std::min<uint64_t>(wanted, capacity / kEmptyRecordSize)));
    while (uint32_t(mOffsets.size()) < wanted) {
        // Zero bytes read as a valid record without characters, so unused space after the last
        // record does not end the walk; the wanted count does. A length that does not fit ends it
        // early, and the records before it are kept.
        const int64_t bytes = RecordBytes(base + offset, capacity - offset);
        if (bytes < 0)
            break;
        mOffsets.push_back(offset);
        offset += uint64_t(bytes);
    }
    // Lost bytes read as zeros and would have passed as empty records, so nothing found by the
    // walk is kept.
    if (BackingLost()) {
        mOffsets.clear();
        offset = 0;
    }
    if (uint32_t(mOffsets.size()) < wanted)
        qWarning().noquote() << QStringLiteral("ZStringCache::Load : the file holds %1 of %2 records")
                                    .arg(mOffsets.size())
                                    .arg(wanted);
    SetUsedBytes(offset);
    SetDataSize(uint32_t(mOffsets.size()));
}

std::unique_ptr<ZStorageCacheBase> ZStringCache::CreateEmpty() const
{
    return std::make_unique<ZStringCache>(GetKeepTrailingUnset());
}

std::unique_ptr<IDataStorage> ZStringCache::Clone() const
{
    auto copy = std::make_unique<ZStringCache>(GetKeepTrailingUnset());
    copy->SetEpsilon(GetEpsilon());
    // Leaves about a tenth of spare room: 1000 records reserve 1100, and 60,000,000 are capped at
    // 50,000,000 while the number is still a double.
    const double wanted = std::trunc(double(GetCount()) * 1.1 + 0.5);
    copy->Reserve(uint32_t(std::min<double>(wanted, double(MaximumReservation))));
    // The records are encoded anew into the copy's own file, which also builds its offset table. A
    // copy that cannot take them all is given up and the caller gets null.
    if (copy->Rewrite(Records()) != ZData::NoError) {
        qWarning().noquote() << "ZStringCache::Clone : the copy cannot hold the records";
        return nullptr;
    }
    return copy;
}

void ZStringCache::Clear()
{
    ZStorageCacheBase::Clear();
    mOffsets.clear();
}

void ZStringCache::Close(bool deleteFile)
{
    ZStorageCacheBase::Close(deleteFile);
    mOffsets.clear();
}

uint32_t ZStringCache::GetTextAt(uint32_t index, ZTextValue& out)
{
    // Cleared first, so that a wrong index leaves an empty text and not the caller's old one;
    // GetValueAt relies on this, as it converts the text whatever the result.
    out.Clear();
    if (index >= uint32_t(RecordCount()))
        return ZData::InvalidIndex;
    out = RecordAt(int(index));
    // Checked after the read, since the file can be cut short while the record is being decoded.
    return Checked(ZData::NoError);
}

uint32_t ZStringCache::GetValueAt(uint32_t index, ZDataValue& out)
{
    ZTextValue text;
    const uint32_t result = GetTextAt(index, text);
    out = ZDataValue::FromTextValue(text);
    return result;
}

uint32_t ZStringCache::GetTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    const uint32_t size = uint32_t(RecordCount());
    if (first >= size)
        return ZData::InvalidIndex;
    // On return count holds the number delivered. The sum is 64-bit so that a huge count means "to
    // the end": first 10, count 4294967295 and 15 records give 5.
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, size) - first);
    out.resize(int(count));
    for (uint32_t i = 0; i < count; ++i)
        out[int(i)] = RecordAt(int(first + i));
    return Checked(ZData::NoError);
}

uint32_t ZStringCache::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    QVector<ZTextValue> texts;
    const uint32_t result = GetTexts(first, count, texts);
    if (result != ZData::NoError)
        return result;
    out.resize(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        out[i] = ZDataValue::FromTextValue(texts[i]);
    return ZData::NoError;
}

// Scans from the start and returns the first match. Only the characters are compared; attributes
// such as the exclusion play no part.
uint32_t ZStringCache::FindText(const ZTextValue& text)
{
    for (int i = 0; i < RecordCount(); ++i)
        if (RecordAt(i).GetText() == text.GetText())
            return uint32_t(i);
    return ZData::NoIndex;
}

// Texts are kept in the order they were put in, not sorted, so there is no position to offer.
uint32_t ZStringCache::FindSortedPosition(const ZDataValue&, bool& exact)
{
    exact = false;
    return ZData::NoIndex;
}

uint32_t ZStringCache::AppendText(const ZTextValue& text)
{
    return InsertRecords(uint32_t(RecordCount()), QVector<ZTextValue> { text });
}

uint32_t ZStringCache::AppendValue(const ZDataValue& value)
{
    return AppendText(FromValue(value));
}

uint32_t ZStringCache::AppendTexts(const QVector<ZTextValue>& texts)
{
    return InsertRecords(uint32_t(RecordCount()), texts);
}

// Encodes straight from the packed block into the mapping, without a ZTextValue for each text. The
// layout written here must therefore stay the one that RecordBytes and Decode read.
uint32_t ZStringCache::AppendPackedTexts(const ZPackedTexts& texts)
{
    const int count = texts.Count();
    if (count == 0)
        return ZData::NoError;
    uint32_t result = CheckRoom(uint64_t(RecordCount()) + uint64_t(count));
    if (result != ZData::NoError)
        return result;
    // Three texts with 10 characters together need 3 headers of 8 bytes and 20 bytes of
    // characters, 44 in all.
    const uint64_t added = uint64_t(count) * kEmptyRecordSize + uint64_t(texts.CharCount()) * 2;
    unsigned char* slot = RoomAtEndBytes(added, result);
    if (!slot)
        return result;
    const size_t before = mOffsets.size();
    uint64_t offset = GetUsedBytes();
    for (int i = 0; i < count; ++i) {
        const int size = texts.Size(i);
        // A text of size 0 is stored as unset, with a state of 0.
        qToLittleEndian<quint32>(size > 0 ? kTextState : 0u, slot);
        qToLittleEndian<qint32>(size * 2, slot + 4);
        // A block of unset texts has no characters and no buffer to copy from.
        if (size > 0)
            qToLittleEndian<quint16>(texts.Data(i), size, slot + kEmptyRecordSize);
        mOffsets.push_back(offset);
        const uint64_t bytes = kEmptyRecordSize + uint64_t(size) * 2;
        slot += bytes;
        offset += bytes;
    }
    // Takes back the offsets pushed above; the used bytes and the data size have not been touched
    // yet.
    if (BackingLost()) {
        mOffsets.resize(before);
        return ZData::FileSystemError;
    }
    SetUsedBytes(offset);
    SetDataSize(uint32_t(mOffsets.size()));
    return ZData::NoError;
}

uint32_t ZStringCache::AppendValues(const QVector<ZDataValue>& values)
{
    return AppendTexts(FromValues(values));
}

uint32_t ZStringCache::AppendDoubles(
    const double* first, const double* end, uint32_t count, int stride, uint32_t flags)
{
    // The count must be the span divided by the stride, rounded up: 7 doubles with stride 3 give
    // (7 + 2) / 3 = 3, the ones at 0, 3 and 6. The stride is tested first because it is the
    // divisor, and end before first would turn into a huge unsigned span.
    if (stride <= 0 || first == nullptr || end < first
        || uint64_t((end - first) + stride - 1) / uint64_t(stride) != count)
        return ZData::InvalidValue;
    const uint32_t room = CheckRoom(uint64_t(RecordCount()) + count);
    if (room != ZData::NoError)
        return room;
    QVector<ZTextValue> records;
    records.reserve(int(count));
    for (uint64_t i = 0; i < count; ++i) {
        ZTextValue record(ZDataValue::MakeSet(first[i * uint64_t(stride)]));
        // The caller's flags may add bits but not touch the state, which comes from the value
        // itself.
        record.SetAttribute(record.GetAttribute() | (flags & ~ZData::AttributeStateMask));
        records.append(record);
    }
    return AppendTexts(records);
}

// Appends and inserts of ZTextValue lists come through here. An index past the end is allowed, and
// the gap is filled with unset records. Trailing unset records are not trimmed on this path.
uint32_t ZStringCache::InsertRecords(uint32_t index, const QVector<ZTextValue>& records)
{
    if (records.isEmpty())
        return ZData::NoError;
    const uint32_t room
        = CheckRoom(std::max<uint64_t>(index, uint64_t(RecordCount())) + uint64_t(records.size()));
    if (room != ZData::NoError)
        return room;
    if (index == uint32_t(RecordCount()))
        return AppendRecords(records);
    QVector<ZTextValue> all = Records();
    while (uint32_t(all.size()) < index)
        all.append(ZTextValue());
    for (int i = 0; i < records.size(); ++i)
        all.insert(int(index) + i, records[i]);
    return Rewrite(all);
}

uint32_t ZStringCache::AppendRecords(const QVector<ZTextValue>& records)
{
    // Only the new records are written, after the used bytes: rewriting the file for every block of an
    // import made it quadratic.
    uint64_t added = 0;
    for (const ZTextValue& record : records)
        added += uint64_t(record.EncodedSize());
    uint32_t result = ZData::NoError;
    unsigned char* slot = RoomAtEndBytes(added, result);
    // Null is a failure only when bytes were asked for.
    if (!slot && added > 0)
        return result;
    const size_t before = mOffsets.size();
    uint64_t offset = GetUsedBytes();
    for (const ZTextValue& record : records) {
        mOffsets.push_back(offset);
        // Encode must return the same size that EncodedSize announced, because the room was made
        // from those sums.
        const int32_t bytes = record.Encode(slot);
        slot += bytes;
        offset += uint64_t(bytes);
    }
    if (BackingLost()) {
        mOffsets.resize(before);
        return ZData::FileSystemError;
    }
    SetUsedBytes(offset);
    SetDataSize(uint32_t(mOffsets.size()));
    return ZData::NoError;
}

uint32_t ZStringCache::InsertText(uint32_t index, const ZTextValue& text)
{
    return InsertRecords(index, QVector<ZTextValue> { text });
}

uint32_t ZStringCache::InsertValue(uint32_t index, const ZDataValue& value)
{
    return InsertText(index, FromValue(value));
}

uint32_t ZStringCache::InsertTexts(uint32_t index, const QVector<ZTextValue>& texts)
{
    return InsertRecords(index, texts);
}

uint32_t ZStringCache::InsertValues(uint32_t index, const QVector<ZDataValue>& values)
{
    return InsertRecords(index, FromValues(values));
}

// The new text may differ in length, which moves the records after it, so the whole file is
// written again. The index must exist; there is no padding as in InsertRecords.
uint32_t ZStringCache::SetTextAt(uint32_t index, const ZTextValue& text)
{
    if (index >= uint32_t(RecordCount()))
        return ZData::InvalidIndex;
    QVector<ZTextValue> all = Records();
    const bool wasText = !all[int(index)].IsEmptyRecord();
    all[int(index)] = text;
    // Trims only when a set text was emptied: emptying the last of two texts leaves one record,
    // while storing an empty record over an empty one does not shorten the list.
    if (wasText && text.IsEmptyRecord())
        TrimRecords(all);
    return Rewrite(all);
}

uint32_t ZStringCache::SetValueAt(uint32_t index, const ZDataValue& value)
{
    return SetTextAt(index, FromValue(value));
}

uint32_t ZStringCache::SetRecords(uint32_t index, const QVector<ZTextValue>& records)
{
    if (records.isEmpty())
        return ZData::NoError;
    // Takes the worst case, in which no existing record is replaced and all the new ones are
    // appended.
    const uint32_t room = CheckRoom(uint64_t(RecordCount()) + uint64_t(records.size()));
    if (room != ZData::NoError)
        return room;
    QVector<ZTextValue> all = Records();
    int k = 0;
    // Replaces as long as there are records to replace; the rest is appended below. Three records
    // set at index 4 of 5 replace the last one and add two, giving 7.
    for (uint64_t i = index; k < records.size() && i < uint64_t(all.size()); ++i, ++k)
        all[int(i)] = records[k];
    for (; k < records.size(); ++k)
        all.append(records[k]);
    TrimRecords(all);
    return Rewrite(all);
}

uint32_t ZStringCache::SetTexts(uint32_t index, const QVector<ZTextValue>& texts)
{
    return SetRecords(index, texts);
}

uint32_t ZStringCache::SetValues(uint32_t index, const QVector<ZDataValue>& values)
{
    return SetRecords(index, FromValues(values));
}

uint32_t ZStringCache::DeleteAt(uint32_t index)
{
    QVector<ZTextValue> all = Records();
    if (index < uint32_t(all.size()))
        all.remove(int(index));
    TrimRecords(all);
    // An index past the end removes nothing and is no error, but the trim above may still have
    // shortened the list. Only an unchanged size saves the rewrite.
    if (all.size() == RecordCount())
        return ZData::NoError;
    return Rewrite(all);
}

uint32_t ZStringCache::DeleteRange(uint32_t first, uint32_t last)
{
    const uint32_t size = uint32_t(RecordCount());
    if (last < first || first >= size)
        return ZData::InvalidIndex;
    // The last index is inclusive and is cut to the final record before 1 is added below, so
    // 0xFFFFFFFF means "to the end": from 2 with 5 records, 4 - 2 + 1 = 3 are removed.
    last = std::min(last, size - 1);
    QVector<ZTextValue> all = Records();
    all.remove(int(first), int(last - first + 1));
    TrimRecords(all);
    return Rewrite(all);
}

// Reports only records whose exclusion really changes, joined into runs with inclusive ends.
// Excluding 0 to 5 when 2 is already excluded gives the runs 0 to 1 and 3 to 5. An empty range, or
// one that starts past the end, changes nothing and is no error.
uint32_t ZStringCache::ChangeExclusion(
    uint32_t first, uint32_t count, bool exclude, QVector<ZSelectionChangeRecord>& changes)
{
    const uint64_t end = std::min<uint64_t>(uint64_t(first) + count, uint64_t(RecordCount()));
    if (first >= end)
        return ZData::NoError;
    if (BackingLost())
        return ZData::FileSystemError;
    // The attribute words change in place in the file.
    const int32_t kind = exclude ? ZSelectionChangeRecord::Excluded : ZSelectionChangeRecord::Included;
    const int changesBefore = changes.size();
    int64_t runStart = -1;
    for (uint64_t i = first; i < end; ++i) {
        const uint32_t attribute = AttributeAt(int(i));
        const bool flagged = (attribute & ZData::AttributeExclusion) != 0;
        const bool changesHere = exclude ? !flagged : flagged;
        if (changesHere && runStart < 0)
            runStart = int64_t(i);
        if (!changesHere && runStart >= 0) {
            changes.append({ kind, uint32_t(runStart), uint32_t(i - 1) });
            runStart = -1;
        }
        SetAttributeAt(
            int(i), exclude ? attribute | ZData::AttributeExclusion : attribute & ~ZData::AttributeExclusion);
    }
    // A run that reaches the end of the range has no unchanged record after it to close it in the
    // loop.
    if (runStart >= 0)
        changes.append({ kind, uint32_t(runStart), uint32_t(end - 1) });
    // Drops the runs added by this call but keeps those the caller had collected before.
    if (BackingLost()) {
        changes.resize(changesBefore);
        return ZData::FileSystemError;
    }
    return ZData::NoError;
}

uint32_t ZStringCache::ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    return ChangeExclusion(first, count, true, changes);
}

uint32_t ZStringCache::IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    // A start past the end is an error here, whereas ExcludeRange lets it pass as a range with
    // nothing to change.
    if (first >= uint32_t(RecordCount()))
        return ZData::InvalidIndex;
    return ChangeExclusion(first, count, false, changes);
}

bool ZStringCache::HasExclusions()
{
    // The test for an empty cache comes first, since 0 - 1 would wrap to 0xFFFFFFFF.
    return RecordCount() > 0 && HasExclusionsIn(0, uint32_t(RecordCount()) - 1);
}

bool ZStringCache::HasExclusionsIn(uint32_t first, uint32_t last)
{
    // Here 0xFFFFFFFF as the last index means "none" and gives false, unlike in DeleteRange.
    if (last < first || last == ZData::NoIndex)
        return false;
    const uint64_t end = std::min<uint64_t>(uint64_t(last) + 1, uint64_t(RecordCount()));
    for (uint64_t i = first; i < end; ++i)
        if (AttributeAt(int(i)) & ZData::AttributeExclusion)
            return true;
    return false;
}

// Looks only at the exclusion bit, so an unset record that is not excluded counts as included.
// This is not the opposite of HasExclusionsIn: a mixed range gives true for both, and a range past
// the end gives false for both.
bool ZStringCache::HasInclusionsIn(uint32_t first, uint32_t last)
{
    if (last < first || last == ZData::NoIndex)
        return false;
    const uint64_t end = std::min<uint64_t>(uint64_t(last) + 1, uint64_t(RecordCount()));
    for (uint64_t i = first; i < end; ++i)
        if (!(AttributeAt(int(i)) & ZData::AttributeExclusion))
            return true;
    return false;
}
