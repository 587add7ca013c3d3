#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr uint32_t kEmptyRecordSize = ZTextValue::HeaderSize;
// The records live in a QVector: its size is an int.
constexpr uint64_t kLargestRecordCount = uint64_t(std::numeric_limits<int>::max() / 2);
} // namespace

ZStringCache::ZStringCache()
{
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

uint32_t ZStringCache::CheckRoom(uint64_t count) const
{
    if (count <= kLargestRecordCount)
        return ZData::NoError;
    qWarning().noquote() << "ZStringCache::CheckRoom : a text cache cannot hold" << count << "records";
    return ZData::StorageBufferOverflow;
}

bool ZStringCache::RewriteFile()
{
    uint64_t total = 0;
    for (const ZTextValue& record : qAsConst(mRecords))
        total += uint64_t(record.EncodedSize());
    if (total > GetCapacityBytes() || (!HasStorage() && total > 0)) {
        if (!IncreaseStorageBytes(std::max(total, 2 * GetCapacityBytes()), total)
            || total > GetCapacityBytes())
            return false;
    }
    unsigned char* slot = GetBasePointer();
    for (const ZTextValue& record : qAsConst(mRecords))
        slot += record.Encode(slot);
    SetUsedBytes(total);
    return !BackingLost();
}

uint32_t ZStringCache::Commit(const QVector<ZTextValue>& previous)
{
    if (!RewriteFile()) {
        qWarning().noquote() << "ZStringCache::Commit : the value file cannot take the change; it is undone";
        mRecords = previous;
        SetDataSize(uint32_t(mRecords.size()));
        return ZData::FileSystemError;
    }
    SetDataSize(uint32_t(mRecords.size()));
    return ZData::NoError;
}

void ZStringCache::TrimRecords()
{
    if (GetKeepTrailingUnset() || mTrimming)
        return;
    mTrimming = true;
    while (!mRecords.isEmpty() && mRecords.last().IsEmptyRecord())
        mRecords.removeLast();
    mTrimming = false;
}

void ZStringCache::TrimTrailingUnset()
{
    if (GetKeepTrailingUnset() || mTrimming || mRecords.isEmpty() || !mRecords.last().IsEmptyRecord())
        return;
    const QVector<ZTextValue> previous = mRecords;
    TrimRecords();
    Commit(previous);
}

void ZStringCache::Save(QDomElement& element)
{
    ZStorageCacheBase::Save(element);
}

void ZStringCache::Load(QDomElement& element)
{
    mRecords.clear();
    ZStorageCacheBase::Load(element);
    const uint32_t wanted = GetCount();
    if (!HasStorage()) {
        SetDataSize(0);
        return;
    }
    // Every record takes at least eight bytes of the file, so the file bounds what is read.
    const unsigned char* base = GetBasePointer();
    const int64_t capacity = int64_t(GetCapacityBytes());
    int64_t offset = 0;
    while (uint32_t(mRecords.size()) < wanted) {
        ZTextValue record;
        const int32_t read = record.Decode(base + offset, capacity - offset);
        if (read < 0)
            break;
        offset += read;
        mRecords.append(record);
    }
    if (BackingLost())
        mRecords.clear();
    if (uint32_t(mRecords.size()) < wanted)
        qWarning().noquote() << QStringLiteral("ZStringCache::Load : the file holds %1 of %2 records")
                                    .arg(mRecords.size())
                                    .arg(wanted);
    SetUsedBytes(uint64_t(offset));
    SetDataSize(uint32_t(mRecords.size()));
}

std::unique_ptr<ZStorageCacheBase> ZStringCache::CreateEmpty() const
{
    return std::make_unique<ZStringCache>(GetKeepTrailingUnset());
}

std::unique_ptr<IDataStorage> ZStringCache::Clone() const
{
    auto copy = std::make_unique<ZStringCache>(GetKeepTrailingUnset());
    copy->SetEpsilon(GetEpsilon());
    const double wanted = std::trunc(double(GetCount()) * 1.1 + 0.5);
    copy->Reserve(uint32_t(std::min<double>(wanted, double(MaximumReservation))));
    copy->mRecords = mRecords;
    if (copy->Commit(QVector<ZTextValue>()) != ZData::NoError) {
        qWarning().noquote() << "ZStringCache::Clone : the copy cannot hold the records";
        return nullptr;
    }
    return copy;
}

void ZStringCache::Clear()
{
    ZStorageCacheBase::Clear();
    mRecords.clear();
}

void ZStringCache::Close(bool deleteFile)
{
    ZStorageCacheBase::Close(deleteFile);
    mRecords.clear();
}

uint32_t ZStringCache::GetTextAt(uint32_t index, ZTextValue& out)
{
    out.Clear();
    if (index >= uint32_t(mRecords.size()))
        return ZData::InvalidIndex;
    out = mRecords[int(index)];
    return ZData::NoError;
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
    const uint32_t size = uint32_t(mRecords.size());
    if (first >= size)
        return ZData::InvalidIndex;
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, size) - first);
    out = mRecords.mid(int(first), int(count));
    return ZData::NoError;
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

uint32_t ZStringCache::FindText(const ZTextValue& text)
{
    for (int i = 0; i < mRecords.size(); ++i)
        if (mRecords[i].GetText() == text.GetText())
            return uint32_t(i);
    return ZData::NoIndex;
}

uint32_t ZStringCache::FindSortedPosition(const ZDataValue&, bool& exact)
{
    exact = false;
    return ZData::NoIndex;
}

uint32_t ZStringCache::AppendText(const ZTextValue& text)
{
    return InsertRecords(uint32_t(mRecords.size()), QVector<ZTextValue> { text });
}

uint32_t ZStringCache::AppendValue(const ZDataValue& value)
{
    return AppendText(FromValue(value));
}

uint32_t ZStringCache::AppendTexts(const QVector<ZTextValue>& texts)
{
    return InsertRecords(uint32_t(mRecords.size()), texts);
}

uint32_t ZStringCache::AppendValues(const QVector<ZDataValue>& values)
{
    return AppendTexts(FromValues(values));
}

uint32_t ZStringCache::AppendDoubles(
    const double* first, const double* end, uint32_t count, int stride, uint32_t flags)
{
    if (stride <= 0 || first == nullptr || end < first
        || uint64_t((end - first) + stride - 1) / uint64_t(stride) != count)
        return ZData::InvalidValue;
    const uint32_t room = CheckRoom(uint64_t(mRecords.size()) + count);
    if (room != ZData::NoError)
        return room;
    QVector<ZTextValue> records;
    records.reserve(int(count));
    for (uint64_t i = 0; i < count; ++i) {
        ZTextValue record(ZDataValue::MakeSet(first[i * uint64_t(stride)]));
        record.SetAttribute(record.GetAttribute() | (flags & ~ZData::AttributeStateMask));
        records.append(record);
    }
    return AppendTexts(records);
}

uint32_t ZStringCache::InsertRecords(uint32_t index, const QVector<ZTextValue>& records)
{
    if (records.isEmpty())
        return ZData::NoError;
    const uint32_t room
        = CheckRoom(std::max<uint64_t>(index, uint64_t(mRecords.size())) + uint64_t(records.size()));
    if (room != ZData::NoError)
        return room;
    if (index == uint32_t(mRecords.size()))
        return AppendRecords(records);
    const QVector<ZTextValue> previous = mRecords;
    while (uint32_t(mRecords.size()) < index)
        mRecords.append(ZTextValue());
    for (int i = 0; i < records.size(); ++i)
        mRecords.insert(int(index) + i, records[i]);
    return Commit(previous);
}

uint32_t ZStringCache::AppendRecords(const QVector<ZTextValue>& records)
{
    // Only the new records are written, after the used bytes: rewriting the file for every block of an
    // import made it quadratic.
    uint64_t added = 0;
    for (const ZTextValue& record : records)
        added += uint64_t(record.EncodedSize());
    const uint64_t used = GetUsedBytes();
    const uint64_t total = used + added;
    if (total > GetCapacityBytes() || (!HasStorage() && total > 0)) {
        if (!IncreaseStorageBytes(std::max(total, 2 * GetCapacityBytes()), total)
            || total > GetCapacityBytes()) {
            qWarning().noquote()
                << "ZStringCache::AppendRecords : the value file cannot take the change; it is undone";
            return ZData::FileSystemError;
        }
    }
    unsigned char* slot = GetBasePointer() + used;
    for (const ZTextValue& record : records)
        slot += record.Encode(slot);
    if (BackingLost())
        return ZData::FileSystemError;
    SetUsedBytes(total);
    mRecords.append(records);
    SetDataSize(uint32_t(mRecords.size()));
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

uint32_t ZStringCache::SetTextAt(uint32_t index, const ZTextValue& text)
{
    if (index >= uint32_t(mRecords.size()))
        return ZData::InvalidIndex;
    const QVector<ZTextValue> previous = mRecords;
    const bool wasText = !mRecords[int(index)].IsEmptyRecord();
    mRecords[int(index)] = text;
    if (wasText && text.IsEmptyRecord())
        TrimRecords();
    return Commit(previous);
}

uint32_t ZStringCache::SetValueAt(uint32_t index, const ZDataValue& value)
{
    return SetTextAt(index, FromValue(value));
}

uint32_t ZStringCache::SetRecords(uint32_t index, const QVector<ZTextValue>& records)
{
    if (records.isEmpty())
        return ZData::NoError;
    const uint32_t room = CheckRoom(uint64_t(mRecords.size()) + uint64_t(records.size()));
    if (room != ZData::NoError)
        return room;
    const QVector<ZTextValue> previous = mRecords;
    int k = 0;
    for (uint64_t i = index; k < records.size() && i < uint64_t(mRecords.size()); ++i, ++k)
        mRecords[int(i)] = records[k];
    for (; k < records.size(); ++k)
        mRecords.append(records[k]);
    TrimRecords();
    return Commit(previous);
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
    const QVector<ZTextValue> previous = mRecords;
    if (index < uint32_t(mRecords.size()))
        mRecords.remove(int(index));
    TrimRecords();
    if (mRecords.size() == previous.size())
        return ZData::NoError;
    return Commit(previous);
}

uint32_t ZStringCache::DeleteRange(uint32_t first, uint32_t last)
{
    const uint32_t size = uint32_t(mRecords.size());
    if (last < first || first >= size)
        return ZData::InvalidIndex;
    last = std::min(last, size - 1);
    const QVector<ZTextValue> previous = mRecords;
    mRecords.remove(int(first), int(last - first + 1));
    TrimRecords();
    return Commit(previous);
}

uint32_t ZStringCache::ChangeExclusion(
    uint32_t first, uint32_t count, bool exclude, QVector<ZSelectionChangeRecord>& changes)
{
    const uint64_t end = std::min<uint64_t>(uint64_t(first) + count, uint64_t(mRecords.size()));
    if (first >= end)
        return ZData::NoError;
    const QVector<ZTextValue> previous = mRecords;
    const int32_t kind = exclude ? ZSelectionChangeRecord::Excluded : ZSelectionChangeRecord::Included;
    const int changesBefore = changes.size();
    int64_t runStart = -1;
    for (uint64_t i = first; i < end; ++i) {
        ZTextValue& record = mRecords[int(i)];
        const bool flagged = (record.GetAttribute() & ZData::AttributeExclusion) != 0;
        const bool changesHere = exclude ? !flagged : flagged;
        if (changesHere && runStart < 0)
            runStart = int64_t(i);
        if (!changesHere && runStart >= 0) {
            changes.append({ kind, uint32_t(runStart), uint32_t(i - 1) });
            runStart = -1;
        }
        record.SetAttribute(exclude ? record.GetAttribute() | ZData::AttributeExclusion
                                    : record.GetAttribute() & ~ZData::AttributeExclusion);
    }
    if (runStart >= 0)
        changes.append({ kind, uint32_t(runStart), uint32_t(end - 1) });
    const uint32_t result = Commit(previous);
    if (result != ZData::NoError)
        changes.resize(changesBefore);
    return result;
}

uint32_t ZStringCache::ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    return ChangeExclusion(first, count, true, changes);
}

uint32_t ZStringCache::IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    if (first >= uint32_t(mRecords.size()))
        return ZData::InvalidIndex;
    return ChangeExclusion(first, count, false, changes);
}

bool ZStringCache::HasExclusions()
{
    return !mRecords.isEmpty() && HasExclusionsIn(0, uint32_t(mRecords.size()) - 1);
}

bool ZStringCache::HasExclusionsIn(uint32_t first, uint32_t last)
{
    if (last < first || last == ZData::NoIndex)
        return false;
    const uint64_t end = std::min<uint64_t>(uint64_t(last) + 1, uint64_t(mRecords.size()));
    for (uint64_t i = first; i < end; ++i)
        if (mRecords[int(i)].GetAttribute() & ZData::AttributeExclusion)
            return true;
    return false;
}

bool ZStringCache::HasInclusionsIn(uint32_t first, uint32_t last)
{
    if (last < first || last == ZData::NoIndex)
        return false;
    const uint64_t end = std::min<uint64_t>(uint64_t(last) + 1, uint64_t(mRecords.size()));
    for (uint64_t i = first; i < end; ++i)
        if (!(mRecords[int(i)].GetAttribute() & ZData::AttributeExclusion))
            return true;
    return false;
}
