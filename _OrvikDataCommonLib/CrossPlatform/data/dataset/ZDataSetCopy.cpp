// Copying a data set: ZDataSet::CopyFrom, and the copies and encodings of its ranges.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataAnnouncement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace ZData;

namespace {
// The clones of one segment's storages: dependent, independent.
using ClonedStorages = std::pair<std::unique_ptr<IDataStorage>, std::unique_ptr<IDataStorage>>;

bool CloneInto(const IDataStorage* storage, std::unique_ptr<IDataStorage>& clone)
{
    if (storage)
        clone = storage->Clone();
    return !storage || clone;
}
} // namespace

uint32_t ZDataSet::CopyFrom(
    const ZDataSet& other, const QUuid& newId, bool copySymbol, bool copyGroupNumber, bool copyName)
{
    const bool self = &other == this;
    std::vector<ClonedStorages> clones;
    if (!self) {
        // Under the other's read lock only: this data set's write lock is taken apart, below.
        ZRecursiveReadWriteLock::ReadLocker lock(other.mLock);
        for (const ZDataSegment* segment : other.mSegments) {
            ClonedStorages cloned;
            if (!CloneInto(segment->GetDependentStorage(), cloned.first)
                || !CloneInto(segment->GetIndependentStorage(), cloned.second)) {
                qWarning().noquote() << "ZDataSet::CopyFrom : a storage of" << other.mDataSetID.toString()
                                     << "could not be cloned; nothing is copied.";
                return StorageBufferError;
            }
            clones.push_back(std::move(cloned));
        }
    }

    {
        // A thread that only reads this data set cannot copy into it: refused before anything changes.
        ZRecursiveReadWriteLock::WriteLocker probe(mLock);
        if (!WriteGranted(probe, "CopyFrom"))
            return InvalidOperation;
    }
    // Unsubscribed first: the stream must neither feed the copy nor reach it once it is destroyed.
    DisconnectStream();
    mDataSetID = newId;
    mDataGroup = other.mDataGroup;
    if (copyGroupNumber)
        mDataGroupNumber = other.mDataGroupNumber;
    if (copyName)
        mName = other.mName;
    mIndVarType = other.mIndVarType;
    mReadOnly = other.mReadOnly;
    mCollecting = false;
    mMonitoring = false;
    mStatisticsLoaded = false;
    if (copySymbol && other.mSymbol) {
        if (!mSymbol)
            mSymbol = std::make_unique<ZDataSymbol>();
        *mSymbol = *other.mSymbol;
    }
    // A copy of itself keeps its values.
    if (self || clones.empty())
        return NoError;

    if (!mSegments.isEmpty()) {
        const uint32_t cleared = Clear();
        if (cleared != NoError)
            return cleared;
    }
    uint32_t total = 0;
    {
        ZRecursiveReadWriteLock::WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CopyFrom"))
            return InvalidOperation;
        // The cleared segment is replaced by the copied ones.
        const std::unique_ptr<ZDataSegment> kept(mSegments.isEmpty() ? nullptr : mSegments.takeLast());
        for (ClonedStorages& cloned : clones)
            mSegments.append(CreateSegment(cloned.first.release(), cloned.second.release()));
        mWriteSegment = mReadSegment = mSegments.last();
        total = TotalCount();
    }
    UpdateReplayCount();
    if (total > 0 && DataSetChanged.HandlerCount() > 0) {
        ZDataChangedEventArgs args(
            0, int32_t(total - 1), ChangeAppended, other.GetRecordingMode() != 0, ContainerCollecting());
        const ZDataAnnouncement::Scope announcing;
        DataSetChanged.Raise(*this, args);
    }
    return NoError;
}

// Copies and encodings of ranges

namespace {
QByteArray StoredRecords(ZDataCache& cache, uint32_t first, uint32_t count, uint32_t total, uint32_t previews)
{
    // Without preview values the records are one run of the mapping, encoded in place.
    const ZDataCache::RecordView view = cache.ViewRecords();
    if (previews == 0 && view.mRecords && uint64_t(first) + count <= view.mCount) {
        const QByteArray text = QByteArray::fromRawData(
            reinterpret_cast<const char*>(view.At(first)), int(uint64_t(count) * ZDataValue::StoredSize))
                                    .toBase64();
        return cache.CheckViewed() == NoError ? text : QByteArray();
    }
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
    QByteArray independentPart;
    if (withIndependent) {
        auto* independent = dynamic_cast<ZDataCache*>(segment->GetIndependentStorage());
        if (independent)
            independentPart = StoredRecords(*independent, position, count, segmentTotal, previews);
        independentPart.resize(length);
    }
    const QByteArray dependentPart = StoredRecords(*dependent, position, count, segmentTotal, previews);
    // The parts go straight into the caller's buffer: the blocks may be large.
    const size_t size = size_t(independentPart.size()) + size_t(dependentPart.size());
    auto* buffer = static_cast<char*>(std::malloc(size + 1));
    if (!buffer)
        return StorageBufferError;
    std::memcpy(buffer, independentPart.constData(), size_t(independentPart.size()));
    std::memcpy(buffer + independentPart.size(), dependentPart.constData(), size_t(dependentPart.size()));
    buffer[size] = '\0';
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

uint32_t ZDataSet::CopyAcrossSegments(
    uint32_t first, uint32_t count, IDataStorage** independentOut, IDataStorage** dependentOut)
{
    if (!independentOut || !dependentOut)
        return InvalidOperation;
    ReadLocker lock(mLock);
    const uint32_t total = TotalCount();
    if (count == 0 || first >= total)
        return InvalidIndex;
    count = std::min(count, total - first);
    const QList<ZDataSegment*> segments = SegmentsOf(first, first + count - 1);
    if (segments.isEmpty())
        return InvalidIndex;
    for (ZDataSegment* segment : segments) {
        if (!segment->GetDependentStorage() || !segment->GetIndependentStorage())
            return StorageBufferError;
    }
    std::unique_ptr<IDataStorage> copies[2];
    for (int side = 0; side < 2; ++side) {
        const auto storageOf = [side](ZDataSegment* segment) {
            return side == 0 ? segment->GetIndependentStorage() : segment->GetDependentStorage();
        };
        IDataStorage& layout = *storageOf(segments.first());
        if (segments.size() == 1) {
            copies[side] = EmptyStorageLike(layout);
            if (!copies[side])
                return InvalidOperation;
            const uint32_t result
                = FillCopy(layout, *copies[side], first - segments.first()->GetStartIndex(), count);
            if (result != NoError)
                return result;
            continue;
        }
        // Segments recorded apart each count or time from their own start: the copy keeps their values.
        if (layout.GetStorageType() == IDataStorage::IndexCache) {
            copies[side] = std::make_unique<ZIndexCache>();
            copies[side]->SetCount(count);
            continue;
        }
        copies[side] = layout.GetStorageType() == IDataStorage::IntervalCache ? std::make_unique<ZDataCache>()
                                                                              : EmptyStorageLike(layout);
        if (!copies[side])
            return InvalidOperation;
        uint32_t next = first;
        const uint32_t end = first + count;
        for (ZDataSegment* segment : segments) {
            const uint32_t from = next - segment->GetStartIndex();
            uint32_t part = std::min(end, segment->GetStartIndex() + segment->GetCount()) - next;
            QVector<ZDataValue> values;
            uint32_t result = storageOf(segment)->GetValues(from, part, values);
            if (result == NoError)
                result = copies[side]->AppendValues(values);
            if (result != NoError)
                return result;
            next += part;
        }
    }
    *independentOut = copies[0].release();
    *dependentOut = copies[1].release();
    return NoError;
}
