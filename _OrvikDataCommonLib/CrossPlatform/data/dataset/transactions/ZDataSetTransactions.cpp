// Edit transactions of a data set: recorded deletions, exclusions and offsets.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>
#include <cmath>

using namespace ZData;

// Edit transactions

namespace {
// Deleted values are copied and given back in blocks of this size at most.
constexpr uint32_t TransactionChunk = 1000000;

QString ErrorText(uint32_t code)
{
    return QStringLiteral("%1(%2)").arg(DataErrorName(code)).arg(code);
}

// May return null. CopySideForDeletion tests for that itself, while RestoreSide relies on its
// callers having made sure that the side exists.
IDataStorage* SideOf(ZDataSegment& segment, bool dependent)
{
    return dependent ? segment.GetDependentStorage() : segment.GetIndependentStorage();
}

// Takes a raw pointer. RestoreSide passes what release() gives it, so from this call on no
// unique_ptr there looks after the storage.
void ReplaceSide(ZDataSegment& segment, bool dependent, IDataStorage* storage)
{
    if (dependent)
        segment.ReplaceDependentStorage(storage);
    else
        segment.ReplaceIndependentStorage(storage);
}

// Copies the ranges of positions of a number or text storage, one after another, into a new cache,
// block by block.
template <typename Cache, typename Block>
uint32_t CopyBlocks(IDataStorage& storage, const ZIndexRanges& positions, std::unique_ptr<IDataStorage>& out,
    uint32_t (*read)(IDataStorage&, uint32_t, uint32_t&, Block&),
    uint32_t (*append)(IDataStorage&, const Block&))
{
    auto cache = std::make_unique<Cache>(true);
    const uint64_t count = ZIndexRangeList::TotalCount(positions);
    // The spare room of 10 is added in 64 bits and the sum is capped before the cast, so a very
    // large total cannot wrap to a small reservation.
    if (!cache->Reserve(uint32_t(std::min<uint64_t>(count + 10, ZStorageCacheBase::MaximumReservation))))
        return FileSystemError;
    Block block;
    for (const ZIndexRange& range : positions) {
        // The counter has 64 bits, so it can step past a last position near the 32-bit limit and
        // still end the loop. A range 0 to 2499999 is read in three blocks of 1000000, 1000000 and
        // 500000 values.
        for (uint64_t at = range.mFirst; at <= range.mLast; at += TransactionChunk) {
            uint32_t n = uint32_t(std::min<uint64_t>(TransactionChunk, uint64_t(range.mLast) - at + 1));
            // read gets n by reference and may lower it. A short block counts as a failure,
            // because a copy with a gap would give back later values at the wrong positions.
            const uint32_t wanted = n;
            uint32_t result = read(storage, uint32_t(at), n, block);
            if (result == NoError && n != wanted)
                result = StorageBufferError;
            if (result == NoError)
                result = append(*cache, block);
            if (result != NoError)
                return result;
        }
    }
    // Handed over only after the last block, so a failed copy leaves the caller's pointer as it
    // was.
    out = std::move(cache);
    return NoError;
}

// The ranges of data-set indexes as positions of the segment.
ZIndexRanges PositionsIn(const ZDataSegment& segment, const ZIndexRanges& ranges)
{
    ZIndexRanges positions = ranges;
    const uint32_t start = segment.GetStartIndex();
    // With a segment starting at 100, the indexes 120 to 129 become positions 20 to 29. The ranges
    // must not begin before the segment, because the unsigned subtraction would wrap round.
    for (ZIndexRange& range : positions) {
        range.mFirst -= start;
        range.mLast -= start;
    }
    return positions;
}

uint32_t ReadStoredValues(IDataStorage& storage, uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // Without the offset, so that giving the values back never adds it twice.
    if (auto* cache = dynamic_cast<ZDataCache*>(&storage))
        return cache->GetStoredValues(first, count, out);
    return storage.GetValues(first, count, out);
}

uint32_t AppendValueBlock(IDataStorage& storage, const QVector<ZDataValue>& block)
{
    return storage.AppendValues(block);
}

uint32_t ReadTexts(IDataStorage& storage, uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return storage.GetTexts(first, count, out);
}

uint32_t AppendTextBlock(IDataStorage& storage, const QVector<ZTextValue>& block)
{
    return storage.AppendTexts(block);
}
} // namespace

// Prepares one side for a deletion and, if asked, keeps what RestoreSide needs to reverse it. What
// is kept depends on the storage kind: the deleted values themselves, a clone of the whole
// storage, or just a count. It has to run before the cut, and also when no copy is wanted, because
// it may turn an interval side into single values.
uint32_t ZDataSet::CopySideForDeletion(ZDataSegment& segment, bool dependent, const ZIndexRanges& positions,
    bool withCopy, std::unique_ptr<ZStorageCopy>& copy)
{
    if (positions.isEmpty())
        return InvalidIndex;
    IDataStorage* storage = SideOf(segment, dependent);
    if (!storage)
        return UninitializedStorage;
    const int kind = storage->GetStorageType();
    switch (kind) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        if (!withCopy)
            return NoError;
        std::unique_ptr<IDataStorage> kept;
        if (auto* cache = dynamic_cast<ZDataCache*>(storage)) {
            // Copied record by record: the deleted values keep their stored bits and marks.
            auto copied = std::make_unique<ZDataCache>(true);
            // The kept cache holds the ranges back to back without the gaps between them.
            // Positions 10 to 19 and 30 to 34 give 15 kept values, and RestoreSide needs the same
            // ranges again to spread them out.
            const uint64_t count = ZIndexRangeList::TotalCount(positions);
            if (!copied->Reserve(
                    uint32_t(std::min<uint64_t>(count + 10, ZStorageCacheBase::MaximumReservation))))
                return FileSystemError;
            if (const uint32_t result = copied->AppendRangesOf(*cache, positions))
                return result;
            copy = std::make_unique<ZStorageCopy>(kind, std::move(copied));
            return NoError;
        }
        const uint32_t result = kind == IDataStorage::TextCache
            ? CopyBlocks<ZStringCache, QVector<ZTextValue>>(
                *storage, positions, kept, &ReadTexts, &AppendTextBlock)
            : CopyBlocks<ZDataCache, QVector<ZDataValue>>(
                *storage, positions, kept, &ReadStoredValues, &AppendValueBlock);
        if (result == NoError)
            copy = std::make_unique<ZStorageCopy>(kind, std::move(kept));
        return result;
    }
    // With 100 values, a cut of 0 to 9 touches the start and a cut of 90 to 99 touches the end,
    // since 99 + 1 equals the count; both leave the interval form alone. A cut of 40 to 49, or
    // more than one range, makes the side materialize first.
    case IDataStorage::IntervalCache:
        if (withCopy) {
            // The clone is taken before the side may be materialized and covers all its values,
            // not just the deleted ones. Recovery can therefore put the interval storage back as a
            // whole.
            std::unique_ptr<IDataStorage> clone = storage->Clone();
            if (!clone)
                return StorageBufferError;
            copy = std::make_unique<ZStorageCopy>(kind, std::move(clone));
        }
        // An interval storage loses only values at its start or its end; holes need the values themselves.
        if ((positions.size() > 1
                || (positions.first().mFirst != 0 && storage->GetCount() != positions.first().mLast + 1))
            && !MaterializeSide(segment, dependent))
            return StorageBufferError;
        return NoError;
    case IDataStorage::IndexCache:
        // The count before the deletion is enough here, because recovery extends the indexes again
        // up to that count and needs no values.
        if (withCopy)
            copy = ZStorageCopy::MakeCount(storage->GetCount());
        return NoError;
    // DeleteData and DeleteRanges have already returned for a dependent EvaluationCache, so from
    // there this refusal concerns an independent side of that kind or a ReferenceCache on either
    // side.
    case IDataStorage::EvaluationCache:
    case IDataStorage::ReferenceCache:
        return InvalidOperation;
    default:
        if (withCopy)
            copy = std::make_unique<ZStorageCopy>();
        return NoError;
    }
}

// Deletes one range in a single segment and adds the record that can reverse it. Runs under the
// write lock of DeleteData. Both copies are taken before the cut, because the values are gone
// afterwards, and the record is added last, so a failed deletion leaves none behind.
uint32_t ZDataSet::DeleteRecorded(
    ZDataSegment& segment, QUuid& id, uint32_t first, uint32_t last, bool withoutCopy)
{
    const ZIndexRanges positions = PositionsIn(segment, { ZIndexRange { first, last } });
    std::unique_ptr<ZStorageCopy> independentCopy;
    std::unique_ptr<ZStorageCopy> dependentCopy;
    // Shared sides keep one copy for both.
    const bool shared = segment.SharesSides();
    uint32_t result = shared ? uint32_t(NoError)
                             : CopySideForDeletion(segment, false, positions, !withoutCopy, independentCopy);
    if (result == NoError)
        result = CopySideForDeletion(segment, true, positions, !withoutCopy, dependentCopy);
    if (result != NoError) {
        qDebug().noquote()
            << QStringLiteral("ZDataSet: Error deleting data block, error = %1.").arg(ErrorText(result));
        return result;
    }
    // The segment takes data-set indexes here, while the copies above were made with positions
    // counted from the segment's start. Mixing the two goes unnoticed as long as the segment
    // starts at 0.
    result = segment.DeleteRange(first, last);
    if (result != NoError) {
        qDebug().noquote()
            << QStringLiteral("ZDataSet: Error deleting data block, error = %1.").arg(ErrorText(result));
        return result;
    }
    // Without copies there is nothing to recover from, so no record is added and the null ID tells
    // the caller so. ApplyTransactions depends on this while it walks through the list.
    if (withoutCopy) {
        id = QUuid();
        return NoError;
    }
    // The record stores the first index and a count: deleting 20 to 29 gives 20 and 10.
    auto deletion = std::make_unique<ZDeletionTransaction>(first, last - first + 1);
    if (shared)
        deletion->SetOneCopyForBothSides();
    deletion->SetIndependentCopy(std::move(independentCopy));
    deletion->SetDependentCopy(std::move(dependentCopy));
    auto record = std::make_unique<ZDataTransactionRecord>(
        ZExperimentUIDManager::Instance().CreateUID(), std::move(deletion));
    // The ID must be read before the record is moved into the list, because the local pointer is
    // null afterwards.
    id = record->GetID();
    mTransactions.push_back(std::move(record));
    return NoError;
}

// Deletes first to last, both included. The work is done inside a block that holds the write lock;
// the replay count and the announcement follow after the lock is released, so that a receiver
// reading the data set does not meet a lock still held by this call.
uint32_t ZDataSet::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool transaction, bool withoutCopy)
{
    uint32_t result = NoError;
    // NoIndex means that no value has been deleted yet; if it is still there at the end, nothing
    // is announced.
    uint32_t end = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "DeleteData"))
            return InvalidOperation;
        // No segment for a range that is malformed or lies outside the values.
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        if (segments.isEmpty())
            return InvalidIndex;
        if (segments.size() == 1) {
            ZDataSegment* segment = segments.first();
            const IDataStorage* dependent = segment->GetDependentStorage();
            if (!dependent || !segment->GetIndependentStorage())
                return UninitializedStorage;
            // Computed from a rule: there is nothing to delete.
            if (dependent->GetStorageType() == IDataStorage::ModelRangeCache
                || dependent->GetStorageType() == IDataStorage::EvaluationCache)
                return NoError;
            // A last index beyond the segment is cut to its end, and the announcement uses the cut
            // value. If the segment ends at 99, a request for 90 to 150 becomes 90 to 99.
            end = qMin(last, segment->GetEndIndex());
            // The recorded way lets CopySideForDeletion prepare the sides; the plain way has to
            // call MaterializeForDelete itself before it cuts.
            if (transaction)
                result = DeleteRecorded(*segment, id, first, end, withoutCopy);
            else if (!MaterializeForDelete(*segment, first, end))
                result = StorageBufferError;
            else
                result = segment->DeleteRange(first, end);
        } else {
            // Start indexes keep their old numbering until the segments are renumbered.
            for (ZDataSegment* segment : segments) {
                // An empty segment has no last index to cut the range to.
                if (segment->GetCount() == 0)
                    continue;
                // Each segment gets just its own share of the range. With segments 0 to 99 and 100
                // to 199, a request for 90 to 120 deletes 90 to 99 from the first and 100 to 120
                // from the second, and end finishes at 120.
                const uint32_t from = qMax(first, segment->GetStartIndex());
                const uint32_t to = qMin(last, segment->GetEndIndex());
                result = segment->DeleteRange(from, to);
                if (result != NoError)
                    break;
                end = end == NoIndex ? to : qMax(end, to);
            }
        }
        // Reached after a failed cut as well, since segments handled before the failure may have
        // become empty. It needs the write lock, so it stays inside the block.
        RemoveEmptySegments();
    }
    if (result != NoError)
        return result;
    UpdateReplayCount();
    mDataHasBeenDeleted = true;
    if (end != NoIndex)
        Announce(first, end, ChangeDeleted);
    return NoError;
}

// Deletes several ranges of one segment as a single transaction. It cuts the storages directly,
// the dependent side first, and gives that side its values back if the independent side then
// refuses, so that the two sides do not end up with different counts. Runs under the write lock of
// DeleteRanges.
uint32_t ZDataSet::DeleteRangesRecorded(
    ZDataSegment& segment, QUuid& id, const ZIndexRanges& ranges, bool withoutCopy)
{
    const ZIndexRanges positions = PositionsIn(segment, ranges);
    std::unique_ptr<ZStorageCopy> independentCopy;
    std::unique_ptr<ZStorageCopy> dependentCopy;
    const bool shared = segment.SharesSides();
    // Without a record only the side cut first needs its values kept, to take it back when the second
    // side refuses; shared sides are one cut and keep nothing.
    uint32_t result = shared ? uint32_t(NoError)
                             : CopySideForDeletion(segment, false, positions, !withoutCopy, independentCopy);
    if (result == NoError)
        result = CopySideForDeletion(segment, true, positions, !withoutCopy || !shared, dependentCopy);
    // Storages count from the segment's start, hence positions and not ranges. With shared sides
    // this one cut serves both.
    if (result == NoError)
        result = segment.GetDependentStorage()->DeleteRanges(positions);
    if (result == NoError && !shared) {
        result = segment.GetIndependentStorage()->DeleteRanges(positions);
        std::function<void()> undo;
        // The caller gets the error of the independent side whether or not giving back succeeds.
        // The undo callable is there because RestoreSide asks for one; nothing follows here that
        // would need it.
        if (result != NoError && RestoreSide(segment, true, *dependentCopy, positions, undo) != NoError)
            qDebug() << "ZDataSet::DeleteRanges : the dependent values could not be given back after the"
                     << "independent side refused the deletion";
    }
    if (result != NoError) {
        qDebug().noquote()
            << QStringLiteral("ZDataSet: Error deleting data blocks, error = %1.").arg(ErrorText(result));
        return result;
    }
    // A dependent copy taken just for the way back is released here with its pointer; it does not
    // become a record.
    if (withoutCopy) {
        id = QUuid();
        return NoError;
    }
    // For 10 to 19 and 30 to 34 the record gets the first index 10 and the count 15. These two
    // numbers alone would describe one block 10 to 24, so the ranges are stored as well.
    auto deletion = std::make_unique<ZDeletionTransaction>(
        ranges.first().mFirst, uint32_t(ZIndexRangeList::TotalCount(ranges)));
    deletion->SetRanges(ranges);
    if (shared)
        deletion->SetOneCopyForBothSides();
    deletion->SetIndependentCopy(std::move(independentCopy));
    deletion->SetDependentCopy(std::move(dependentCopy));
    auto record = std::make_unique<ZDataTransactionRecord>(
        ZExperimentUIDManager::Instance().CreateUID(), std::move(deletion));
    id = record->GetID();
    mTransactions.push_back(std::move(record));
    return NoError;
}

// Deletes several ranges so that one ID recovers them all and one change is announced. The ranges
// must be ascending and apart, and must lie in one segment.
uint32_t ZDataSet::DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool transaction, bool withoutCopy)
{
    // Cleared first, so that the early returns below leave a null ID and not one from an earlier
    // call.
    id = QUuid();
    if (ranges.isEmpty())
        return NoError;
    if (!ZIndexRangeList::IsOrdered(ranges)) {
        qDebug() << "ZDataSet::DeleteRanges : the ranges are not ascending and apart, error(" << InvalidIndex
                 << ") = InvalidIndex";
        return InvalidIndex;
    }
    // Passed on before the lock is taken, because DeleteData takes the write lock itself.
    if (ranges.size() == 1)
        return DeleteData(id, ranges.first().mFirst, ranges.first().mLast, transaction, withoutCopy);
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "DeleteRanges"))
            return InvalidOperation;
        const QList<ZDataSegment*> segments = SegmentsOf(ranges.first().mFirst, ranges.last().mLast);
        // Unlike a single range, a list is not cut to fit. If the values end at 99, the ranges 10
        // to 19 and 95 to 105 are refused as a whole.
        if (segments.isEmpty() || !segments.last()->Holds(ranges.last().mLast))
            return InvalidIndex;
        // Ranges over several segments are the caller's to delete one by one.
        if (segments.size() != 1)
            return InvalidOperation;
        ZDataSegment& segment = *segments.first();
        const IDataStorage* dependent = segment.GetDependentStorage();
        if (!dependent || !segment.GetIndependentStorage())
            return UninitializedStorage;
        // Computed from a rule: there is nothing to delete.
        if (dependent->GetStorageType() == IDataStorage::ModelRangeCache
            || dependent->GetStorageType() == IDataStorage::EvaluationCache)
            return NoError;
        // Without a transaction there is no record, and a transaction without a copy leads to the
        // same: both arrive as withoutCopy.
        const uint32_t result = DeleteRangesRecorded(segment, id, ranges, !transaction || withoutCopy);
        RemoveEmptySegments();
        if (result != NoError)
            return result;
    }
    UpdateReplayCount();
    mDataHasBeenDeleted = true;
    AnnounceRanges(ranges, ChangeDeleted);
    return NoError;
}

// Announces the span from the first to the last index and adds the list itself when there is more
// than one range. For 10 to 19 and 30 to 34 the span is 10 to 34, and mRanges shows that 20 to 29
// was not touched. The list must not be empty.
void ZDataSet::AnnounceRanges(const ZIndexRanges& ranges, int32_t changeType)
{
    ZDataChangedEventArgs args(int32_t(ranges.first().mFirst), int32_t(ranges.last().mLast), changeType,
        false, ContainerCollecting());
    if (ranges.size() > 1)
        args.mRanges = std::make_shared<const ZIndexRanges>(ranges);
    RaiseChange(args);
}

// Tells whether a kept copy can fill the gap in a storage as it is now. A missing copy, a missing
// storage or a kind without a way back counts as not fitting, so that RestoreSide can use the
// copy's storage without testing it.
bool ZDataSet::CopyFits(const ZStorageCopy* copy, const IDataStorage* storage, uint32_t restoreCount) const
{
    if (!copy || !storage)
        return false;
    switch (copy->GetKind()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache:
        // Number and text copies hold just the deleted values, so their count must equal the
        // restore count, and text cannot go back into a number storage or the other way round.
        return copy->GetStorage() && copy->GetStorage()->GetCount() == restoreCount
            && copy->GetStorage()->IsText() == storage->IsText();
    case IDataStorage::IntervalCache:
    case IDataStorage::IndexCache:
        // These copies stand for the whole side before the deletion. With 90 values left and 10
        // deleted, the copy must stand for 100; the 64-bit sum cannot wrap.
        return uint64_t(copy->GetRestoreCount()) == uint64_t(storage->GetCount()) + restoreCount;
    default:
        return false;
    }
}

// Gives one side its deleted values back. On success undo receives a callable that takes the gain
// away again, which the caller needs when the other side fails; on failure undo stays unset. The
// callable refers to the live storage or segment, so it has to be run before either is replaced or
// destroyed.
uint32_t ZDataSet::RestoreSide(ZDataSegment& segment, bool dependent, const ZStorageCopy& copy,
    const ZIndexRanges& positions, std::function<void()>& undo)
{
    IDataStorage* storage = SideOf(segment, dependent);
    const uint32_t countBefore = storage->GetCount();
    switch (copy.GetKind()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        IDataStorage& kept = *copy.GetStorage();
        auto* cache = dynamic_cast<ZDataCache*>(storage);
        auto* keptCache = dynamic_cast<ZDataCache*>(&kept);
        // Several ranges between two number caches go in with one call; all other cases are
        // inserted block by block below.
        if (positions.size() > 1 && cache && keptCache) {
            const uint32_t result = cache->InsertRanges(positions, *keptCache);
            if (result != NoError)
                return result;
            // The positions are captured by value, because the caller's list may be gone when the
            // callable runs. They are the places the values have after the insertion, so the same
            // list removes them.
            undo = [cache, positions]() { cache->DeleteRanges(positions); };
            return NoError;
        }
        // What this side gained so far, taken back when a later block fails.
        auto inserted = std::make_shared<ZIndexRanges>();
        // The callable shares the list with this method, so it also sees ranges added after this
        // line, and the list outlives the return when the callable becomes undo.
        auto cutBack = [storage, inserted]() { storage->DeleteRanges(*inserted); };
        const bool texts = copy.GetKind() == IDataStorage::TextCache;
        uint32_t read = 0;
        // The kept values lie back to back, so read runs on while at jumps to the start of each
        // range. With 10 to 19 and 30 to 34, kept values 0 to 9 go to position 10 and kept values
        // 10 to 14 to position 30. The ascending order matters: filling the first gap moves the
        // later values back to where the second position is right.
        for (const ZIndexRange& range : positions) {
            uint32_t at = range.mFirst;
            const uint32_t end = read + range.Count();
            while (read < end) {
                // The storage may lower n; the loop then goes on after the values it did get.
                uint32_t n = qMin(TransactionChunk, end - read);
                uint32_t result = NoError;
                if (texts) {
                    QVector<ZTextValue> block;
                    result = kept.GetTexts(read, n, block);
                    if (result == NoError)
                        result = storage->InsertTexts(at, block);
                } else {
                    QVector<ZDataValue> block;
                    result = kept.GetValues(read, n, block);
                    if (result == NoError)
                        result = storage->InsertValues(at, block);
                }
                // A read of no values would leave read unchanged and the loop would not end, so it
                // is treated as an error.
                if (result == NoError && n == 0)
                    result = StorageBufferError;
                if (result != NoError) {
                    cutBack();
                    return result;
                }
                // Blocks that follow each other are joined, which keeps the list ascending and
                // apart. A block at 1000000 after one ending at 999999 extends that range and does
                // not start a new one.
                if (!inserted->isEmpty() && inserted->last().mLast + 1 == at)
                    inserted->last().mLast = at + n - 1;
                else
                    inserted->append({ at, at + n - 1 });
                read += n;
                at += n;
            }
        }
        undo = cutBack;
        return NoError;
    }
    case IDataStorage::IntervalCache: {
        // The record keeps its copy until the whole recovery succeeded; the side keeps a way back.
        std::unique_ptr<IDataStorage> restored = copy.GetStorage()->Clone();
        // The unique_ptr sits inside a shared_ptr because std::function needs a callable that can
        // be copied.
        auto previous = std::make_shared<std::unique_ptr<IDataStorage>>(storage->Clone());
        if (!restored || !*previous)
            return StorageBufferError;
        ReplaceSide(segment, dependent, restored.release());
        // Releasing the previous storage empties the pointer, so a second call changes nothing.
        undo = [&segment, dependent, previous]() {
            if (*previous)
                ReplaceSide(segment, dependent, previous->release());
        };
        return NoError;
    }
    case IDataStorage::IndexCache: {
        // An index storage is grown by its last value: a kept count of 100 extends it to 99. If
        // that fails part of the way, whatever lies beyond the old count is cut off again.
        const uint32_t result
            = storage->ExtendToValue(ZDataValue::MakeSet(double(copy.GetCount()) - 1.0), false);
        if (result != NoError) {
            if (storage->GetCount() > countBefore)
                storage->DeleteRange(countBefore, storage->GetCount() - 1);
            return result;
        }
        undo = [storage, countBefore]() {
            if (storage->GetCount() > countBefore)
                storage->DeleteRange(countBefore, storage->GetCount() - 1);
        };
        return NoError;
    }
    default:
        return InvalidOperation;
    }
}

// Checks a deletion against the segment before anything is changed, because RestoreDeletion uses
// the storages and copies without testing them.
bool ZDataSet::DeletionFits(ZDataSegment& segment, const ZDeletionTransaction& deletion) const
{
    const IDataStorage* independent = segment.GetIndependentStorage();
    const IDataStorage* dependent = segment.GetDependentStorage();
    uint32_t last = 0;
    // The start is compared before it is subtracted, so the unsigned difference cannot wrap. With
    // a start of 0 and 90 values left, a deletion of 90 to 99 fits: its first index may equal the
    // count, as the block then goes to the end, and its last index 99 is below 90 + 10.
    if (!independent || !dependent || !deletion.GetLastIndex(last)
        || deletion.GetRestoreIndex() < segment.GetStartIndex()
        || deletion.GetRestoreIndex() - segment.GetStartIndex() > dependent->GetCount()
        || uint64_t(last) - segment.GetStartIndex()
            >= uint64_t(dependent->GetCount()) + deletion.GetRestoreCount()) {
        qDebug() << "ZDataSet::RecoverDeletion : the block at" << deletion.GetRestoreIndex() << "of"
                 << deletion.GetRestoreCount() << "values does not fit the data";
        return false;
    }
    if (!CopyFits(deletion.GetIndependentSideCopy(), independent, deletion.GetRestoreCount())
        || !CopyFits(deletion.GetDependentCopy(), dependent, deletion.GetRestoreCount())) {
        qDebug() << "ZDataSet::RecoverDeletion : the kept values do not match the deleted block";
        return false;
    }
    return true;
}

// Gives back both sides or, if the second one fails, takes the first one back too. The deletion
// must have passed DeletionFits for this segment.
uint32_t ZDataSet::RestoreDeletion(ZDataSegment& segment, const ZDeletionTransaction& deletion)
{
    const ZIndexRanges positions = PositionsIn(segment, deletion.GetRanges());
    if (segment.SharesSides()) {
        // With one storage for both sides there is no second step that could fail, so this undo is
        // not used.
        std::function<void()> undo;
        if (deletion.HasOneCopyForBothSides())
            return RestoreSide(segment, true, *deletion.GetDependentCopy(), positions, undo);
        // Values kept for each side: the independent side needs a storage of its own to take them.
        const uint32_t parted = segment.SeparateSides();
        if (parted != NoError)
            return parted;
    }
    // One copy kept while the sides were shared gives back both sides that have parted since.
    std::function<void()> undoIndependent;
    std::function<void()> undoDependent;
    uint32_t result
        = RestoreSide(segment, false, *deletion.GetIndependentSideCopy(), positions, undoIndependent);
    if (result != NoError)
        return result;
    result = RestoreSide(segment, true, *deletion.GetDependentCopy(), positions, undoDependent);
    // The independent side has its values again by now; without taking them back it would be
    // longer than the dependent side.
    if (result != NoError) {
        undoIndependent();
        return result;
    }
    return NoError;
}

// Recovers the newest record only, and only if it is the deletion with this ID. The stored indexes
// describe the data right after that edit; with a later deletion still in place they would point
// to other values.
uint32_t ZDataSet::RecoverDeletion(const QUuid& id)
{
    ZIndexRanges restored;
    {
        // Released on every path by the holder.
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "RecoverDeletion"))
            return InvalidOperation;
        if (mTransactions.empty() || mTransactions.back()->GetID() != id
            || mTransactions.back()->GetKind() != ZDataTransactionRecord::Deletion
            || !mTransactions.back()->GetDeletion())
            return TransactionIDNotFound;
        if (mSegments.isEmpty())
            return InvalidOperation;
        const ZDeletionTransaction& deletion = *mTransactions.back()->GetDeletion();
        if (!DeletionFits(*mSegments.last(), deletion)) {
            // It can never be given back: dropped, so that the records before it stay recoverable.
            qDebug().noquote() << QStringLiteral("ZDataSet: Error recovering deleted data block, error = %1")
                                      .arg(ErrorText(InvalidIndex));
            mTransactions.pop_back();
            return InvalidIndex;
        }
        const uint32_t result = RestoreDeletion(*mSegments.last(), deletion);
        if (result != NoError) {
            // The record stays the newest, so the recovery can be tried again.
            qDebug().noquote() << QStringLiteral("ZDataSet: Error recovering deleted data block, error = %1")
                                      .arg(ErrorText(result));
            return result;
        }
        // Copied while the record still exists: deletion refers into it and is not valid after
        // pop_back. The copy also serves the announcement after the lock is released.
        restored = deletion.GetRanges();
        mTransactions.pop_back();
        RenumberSegments();
    }
    UpdateReplayCount();
    AnnounceRanges(restored, ChangeInserted);
    return NoError;
}

// Does the work of ExcludeRange and IncludeRange, and keeps the changes the segments report so
// that RecoverExclusion can reverse them. The range is cut to each segment, and the change is
// announced after the lock is released.
uint32_t ZDataSet::ChangeExclusion(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord, bool exclude)
{
    id = QUuid();
    uint32_t end = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ChangeExclusion"))
            return InvalidOperation;
        // No segment for a range that is malformed or lies outside the values.
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        if (segments.isEmpty())
            return InvalidIndex;
        QVector<ZSelectionChangeRecord> entries;
        for (ZDataSegment* segment : segments) {
            if (segment->GetCount() == 0)
                continue;
            // The storages count from the segment's start; the records are kept in data-set indexes.
            const uint32_t start = segment->GetStartIndex();
            const uint32_t from = qMax(first, start);
            const uint32_t to = qMin(last, segment->GetEndIndex());
            QVector<ZSelectionChangeRecord> changes;
            // The segments take a position and a count. With a segment starting at 100, the
            // indexes 120 to 129 are passed as 20 and 10, and a reported change of 20 to 24 is
            // stored as 120 to 124.
            const uint32_t result = exclude ? segment->ExcludeRange(from - start, to - from + 1, changes)
                                            : segment->IncludeRange(from - start, to - from + 1, changes);
            if (result != NoError)
                return result;
            for (ZSelectionChangeRecord& change : changes) {
                change.mFirst += start;
                change.mLast += start;
                entries.append(change);
            }
            end = end == NoIndex ? to : qMax(end, to);
        }
        // Every segment found was empty, so there is neither a change to record nor a range to
        // announce.
        if (end == NoIndex)
            return InvalidIndex;
        if (!withoutRecord) {
            auto record
                = std::make_unique<ZDataTransactionRecord>(ZExperimentUIDManager::Instance().CreateUID(),
                    std::make_unique<ZExclusionTransaction>(entries));
            id = record->GetID();
            mTransactions.push_back(std::move(record));
        }
    }
    Announce(first, end, ChangeAttributeExclusion);
    return NoError;
}

uint32_t ZDataSet::ExcludeRange(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord)
{
    return ChangeExclusion(id, first, last, withoutRecord, true);
}

uint32_t ZDataSet::IncludeRange(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord)
{
    return ChangeExclusion(id, first, last, withoutRecord, false);
}

// Reverses the newest record if it is the exclusion with this ID, by running the opposite call for
// each of its entries.
uint32_t ZDataSet::RecoverExclusion(const QUuid& id)
{
    if (mTransactions.empty() || mTransactions.back()->GetID() != id
        || mTransactions.back()->GetKind() != ZDataTransactionRecord::Exclusion
        || !mTransactions.back()->GetExclusion())
        return TransactionIDNotFound;
    // The record is moved out first, so its entries stay alive in this method while the calls
    // below run. These ask for no record, so a recovery does not become a new edit in the list.
    const std::unique_ptr<ZDataTransactionRecord> record = std::move(mTransactions.back());
    mTransactions.pop_back();
    uint32_t result = TransactionIDNotFound;
    QUuid scratch;
    for (const ZSelectionChangeRecord& entry : record->GetExclusion()->GetEntries()) {
        if (entry.mKind == ZSelectionChangeRecord::Excluded)
            result = IncludeRange(scratch, entry.mFirst, entry.mLast, true);
        else if (entry.mKind == ZSelectionChangeRecord::Included)
            result = ExcludeRange(scratch, entry.mFirst, entry.mLast, true);
        else
            result = NoError;
    }
    return result;
}

// Sets the offset of one side in all segments. The first segment's storage speaks for the others:
// it decides whether offsets are supported and supplies the previous value for the record. No ID
// is handed back; GetNewestTransactionID gives it.
uint32_t ZDataSet::ChangeOffset(bool dependent, double offset, bool withoutRecord)
{
    uint32_t total = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ChangeOffset"))
            return InvalidOperation;
        const IDataStorage* storage = mSegments.isEmpty() ? nullptr : SideOf(*mSegments.first(), dependent);
        if (!storage || !storage->SupportsOffset())
            return InvalidOperation;
        const double previous = storage->GetOffset();
        // An unchanged offset leaves neither a record nor an announcement.
        if (offset == previous)
            return NoError;
        for (ZDataSegment* segment : qAsConst(mSegments)) {
            if (dependent)
                segment->SetDependentOffset(offset);
            else
                segment->SetIndependentOffset(offset);
        }
        if (!withoutRecord)
            mTransactions.push_back(
                std::make_unique<ZDataTransactionRecord>(ZExperimentUIDManager::Instance().CreateUID(),
                    std::make_unique<ZOffsetTransaction>(dependent, offset, previous)));
        total = TotalCount();
    }
    // Without values there is no range to announce, and total - 1 would wrap round. The offset and
    // its record are already in place at this point.
    if (total == 0)
        return NoError;
    ZDataChangedEventArgs args(
        0, int32_t(total - 1), ChangeModified, GetRecordingMode() != 0, false, dependent);
    RaiseChange(args);
    return NoError;
}

uint32_t ZDataSet::SetDependentOffset(double offset, bool withoutRecord)
{
    return ChangeOffset(true, offset, withoutRecord);
}

uint32_t ZDataSet::SetIndependentOffset(double offset, bool withoutRecord)
{
    return ChangeOffset(false, offset, withoutRecord);
}

// Puts the previous offset back if the newest record is the offset change with this ID. The record
// is removed only on success, so a refused change can be tried again.
uint32_t ZDataSet::RecoverOffset(const QUuid& id)
{
    if (mTransactions.empty() || mTransactions.back()->GetID() != id
        || mTransactions.back()->GetKind() != ZDataTransactionRecord::Offset
        || !mTransactions.back()->GetOffset())
        return TransactionIDNotFound;
    const ZOffsetTransaction& offset = *mTransactions.back()->GetOffset();
    // A previous offset that is not a number marks one that is not known, and setting it would
    // spoil the values.
    if (std::isnan(offset.GetPreviousOffset())) {
        qDebug() << "ZDataSet::RecoverOffset : the replaced offset is not known; the record stays";
        return InvalidOperation;
    }
    // No new record is asked for, so the last one in the list is still the one being recovered
    // when pop_back removes it.
    const uint32_t result = ChangeOffset(offset.IsDependent(), offset.GetPreviousOffset(), true);
    if (result == NoError)
        mTransactions.pop_back();
    return result;
}

bool ZDataSet::TakeTransactions(ZDataTransactionHolder& holder)
{
    holder.SetRecords(std::move(mTransactions));
    // A container that has been moved from is valid but its content is unspecified; clearing it
    // makes sure the data set starts again without records.
    mTransactions.clear();
    return true;
}

// Tests a record before it is applied again, when its values are still in the data. That differs
// from DeletionFits, where they are already gone: with 100 values a deletion of 90 to 99 fits
// here, one of 90 to 100 does not.
bool ZDataSet::RecordFitsData(const ZDataTransactionRecord& record) const
{
    uint32_t count = 0;
    {
        // Held just for the count. ApplyTransactions goes on to calls that take the write lock, so
        // the read lock must be gone by then.
        ReadLocker lock(mLock);
        count = TotalCount();
    }
    if (const ZDeletionTransaction* deletion = record.GetDeletion()) {
        uint32_t last = 0;
        return deletion->GetLastIndex(last) && last < count;
    }
    if (const ZExclusionTransaction* exclusion = record.GetExclusion()) {
        for (const ZSelectionChangeRecord& entry : exclusion->GetEntries())
            if (entry.mFirst > entry.mLast || entry.mLast >= count)
                return false;
        return true;
    }
    // An offset does not depend on the number of values. A record that holds none of the three
    // transactions does not fit.
    return record.GetOffset() != nullptr;
}

// Replaces this set's records with those of the holder and carries out their edits from the oldest
// to the newest. Each record is checked against the data as the earlier ones have left it, since
// its indexes count from that state.
bool ZDataSet::ApplyTransactions(ZDataTransactionHolder& holder)
{
    mTransactions = holder.TakeRecords();
    QUuid scratch;
    // The calls in this loop are made so that they add no records. An added one would be a
    // duplicate and could make the iterator invalid.
    for (auto it = mTransactions.begin(); it != mTransactions.end();) {
        const ZDataTransactionRecord& record = **it;
        if (!RecordFitsData(record)) {
            qDebug() << "ZDataSet::ApplyTransactions : a record of kind" << record.GetKind()
                     << "does not fit the data; dropped";
            it = mTransactions.erase(it);
            continue;
        }
        if (const ZDeletionTransaction* deletion = record.GetDeletion()) {
            // A single range is worked out from the first index and the count: 20 and 10 give 20
            // to 29. Passing true for withoutCopy keeps the copies already in the record and adds
            // no second one.
            if (deletion->HasSeveralRanges())
                DeleteRanges(scratch, deletion->GetRanges(), true, true);
            else
                DeleteData(scratch, deletion->GetRestoreIndex(),
                    deletion->GetRestoreIndex() + deletion->GetRestoreCount() - 1, true, true);
        } else if (const ZExclusionTransaction* exclusion = record.GetExclusion()) {
            for (const ZSelectionChangeRecord& entry : exclusion->GetEntries()) {
                if (entry.mKind == ZSelectionChangeRecord::Excluded)
                    ExcludeRange(scratch, entry.mFirst, entry.mLast, true);
                else if (entry.mKind == ZSelectionChangeRecord::Included)
                    IncludeRange(scratch, entry.mFirst, entry.mLast, true);
            }
        } else if (const ZOffsetTransaction* offset = record.GetOffset()) {
            if (offset->IsDependent())
                SetDependentOffset(offset->GetOffset(), true);
            else
                SetIndependentOffset(offset->GetOffset(), true);
        }
        ++it;
    }
    return true;
}

int ZDataSet::GetTransactionCount() const
{
    return int(mTransactions.size());
}

bool ZDataSet::HasDeletions() const
{
    return std::any_of(mTransactions.begin(), mTransactions.end(),
        [](const auto& record) { return record->GetKind() == ZDataTransactionRecord::Deletion; });
}

bool ZDataSet::HasOffsetTransactions() const
{
    return std::any_of(mTransactions.begin(), mTransactions.end(),
        [](const auto& record) { return record->GetKind() == ZDataTransactionRecord::Offset; });
}

// The Recover methods accept only this ID, as they work on the newest record. A null ID means that
// the list is empty.
QUuid ZDataSet::GetNewestTransactionID() const
{
    return mTransactions.empty() ? QUuid() : mTransactions.back()->GetID();
}

// Saved from the oldest to the newest; the order matters, because recovery goes backwards from the
// last record.
void ZDataSet::SaveTransactions(QDomElement& parent) const
{
    for (const auto& record : mTransactions)
        record->Save(parent);
}

// Adds the stored records behind those already in the list, in document order. Records that cannot
// be loaded, and deletions that contradict their own kept values, are left out without stopping
// the rest.
void ZDataSet::LoadTransactions(const QDomElement& parent)
{
    for (QDomElement child = parent.firstChildElement(TransactionElementNames::TransactionRecord);
         !child.isNull(); child = child.nextSiblingElement(TransactionElementNames::TransactionRecord)) {
        std::unique_ptr<ZDataTransactionRecord> record = ZDataTransactionRecord::Load(child);
        if (!record)
            continue;
        if (const ZDeletionTransaction* deletion = record->GetDeletion()) {
            // Checked once more against the data when it is recovered or applied again.
            uint32_t last = 0;
            // Compares the count only where the copy holds just the deleted values. An interval
            // copy holds the whole side and a copy without a storage has nothing to count, so both
            // pass here and are left to CopyFits.
            const auto keptCount = [&](const ZStorageCopy* copy) {
                return !copy || !copy->GetStorage() || copy->GetKind() == IDataStorage::IntervalCache
                    || copy->GetStorage()->GetCount() == deletion->GetRestoreCount();
            };
            if (!deletion->GetLastIndex(last) || !keptCount(deletion->GetIndependentCopy())
                || !keptCount(deletion->GetDependentCopy())) {
                qDebug() << "ZDataSet::LoadTransactions : a deletion at" << deletion->GetRestoreIndex()
                         << "of" << deletion->GetRestoreCount()
                         << "values does not fit its kept values; dropped";
                continue;
            }
        }
        mTransactions.push_back(std::move(record));
    }
}
