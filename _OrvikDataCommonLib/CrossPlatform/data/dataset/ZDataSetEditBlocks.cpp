// Editing a data set in stored blocks: shared records, a borrowed column, a replaced storage and
// encoded blocks.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <QDebug>

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

using namespace ZData;

// Moves whole blocks of values into a data set's segments: raw stored records, another set's
// column, a replacement storage or Base64 text. The editing functions here test their
// preconditions and change the segments under the write lock on mLock, held in an inner scope, and
// tell listeners only after that scope has closed. AppendSharedRecords and ShareStoredColumnOf are
// fast paths that may decline: they return NoError with their bool flag false, so the flag must be
// read as well as the result. ReplaceAllValues only chains other methods, and WriteEncodedBlock
// relies on DecodeRecords to turn text into values before it takes the lock.
uint32_t ZDataSet::AppendSharedRecords(
    uint32_t index, const unsigned char* records, uint32_t n, EditPolicy policy, bool& written)
{
    written = false;
    // The sum is taken in 64 bits so that a large index cannot wrap, and the last index written
    // must stay below NoIndex. Testing n for zero first keeps n - 1 valid.
    if (n == 0 || Refuses(policy) || uint64_t(index) + n - 1 >= NoIndex)
        return NoError;
    uint32_t result = NoError;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "AppendSharedRecords") || mSegments.isEmpty() || index != TotalCount())
            return NoError;
        ZDataSegment* segment = mSegments.last();
        // Raw records are taken only when both sides share one storage that is exactly a
        // ZDataCache; typeid also rules out derived classes, and the static_cast below depends on
        // it. The storage must end right where the records begin: with a start index of 100 and an
        // index of 150 it must hold 50.
        IDataStorage* storage = segment->SharesSides() ? segment->GetIndependentStorage() : nullptr;
        if (!storage || typeid(*storage) != typeid(ZDataCache) || storage->GetOffset() != 0.0
            || segment->GetStartIndex() == NoIndex || index < segment->GetStartIndex()
            || index - segment->GetStartIndex() != storage->GetCount())
            return NoError;
        // Set before the append, so a failed append returns its error with written true, which
        // differs from a declined call.
        written = true;
        result = static_cast<ZDataCache*>(storage)->AppendStoredRecords(records, n);
        RemoveEmptySegments();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    Announce(index, index + n - 1, ChangeAppended, false);
    return NoError;
}

// The caller passes in writes the write count it last saw on the other set; if that set has been
// written since, nothing is shared. On success this set's only, empty segment borrows the other
// segment's storage instead of copying values.
uint32_t ZDataSet::ShareStoredColumnOf(ZDataSet& other, uint64_t writes, uint32_t block, bool& shared)
{
    shared = false;
    // Sharing with itself would lock the same mLock twice, and a block of zero would keep the
    // announcing loop below from advancing.
    if (&other == this || block == 0)
        return NoError;
    uint32_t total = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ShareStoredColumnOf", Borrowed::Kept))
            return InvalidOperation;
        // Nothing of this data set is read or written here: its own empty storage goes.
        ReadLocker theirs(other.mLock);
        // Compared while the read lock on the other set is held, so the count still applies when
        // the storage is borrowed.
        if (other.GetWriteCount() != writes || mSegments.size() != 1 || other.mSegments.size() != 1
            || TotalCount() != 0)
            return NoError;
        ZDataSegment* const mine = mSegments.first();
        const ZDataSegment* const theirsSegment = other.mSegments.first();
        if (mReadSegment != mine || mWriteSegment != mine || other.mReadSegment != theirsSegment
            || other.mWriteSegment != theirsSegment)
            return NoError;
        const IDataStorage* const own = mine->GetDependentStorage();
        const IDataStorage* const stored = theirsSegment->GetDependentStorage();
        // Both storages must be plain ZDataCache objects that agree in epsilon and in the handling
        // of trailing unset values, because this set gives up its own storage and its settings
        // with it.
        if (!mine->SharesSides() || !theirsSegment->SharesSides() || !own || !stored
            || typeid(*own) != typeid(ZDataCache) || typeid(*stored) != typeid(ZDataCache)
            || own->GetOffset() != 0.0 || stored->GetOffset() != 0.0 || mine->GetStartIndex() != 0
            || theirsSegment->GetStartIndex() != 0 || stored->GetCount() == 0
            || own->GetEpsilon() != stored->GetEpsilon()
            || static_cast<const ZDataCache*>(own)->GetKeepTrailingUnset()
                != static_cast<const ZDataCache*>(stored)->GetKeepTrailingUnset())
            return NoError;
        mine->BorrowStorageOf(*theirsSegment);
        total = mine->GetCount();
        shared = true;
    }
    UpdateReplayCount();
    // Announces the column in pieces: a total of 250 with a block of 100 gives 0 to 99, 100 to 199
    // and 200 to 249.
    for (uint32_t first = 0; first < total; first += block)
        Announce(first, std::min(total, first + block) - 1, ChangeAppended, false);
    return NoError;
}

// Empties the set, then writes both columns from index 0 and returns the result of that write. No
// lock is held here across the two calls.
uint32_t ZDataSet::ReplaceAllValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    Clear();
    return WriteBlocks(0, independents, dependents, EditPolicy::Checked);
}

// Takes ownership of both storages, also when it refuses them, so the caller must not delete them
// afterwards. Only the last segment is replaced; earlier ones stay. One storage may be passed for
// both sides, hence the pointer comparison before the second delete.
void ZDataSet::ReplaceStorage(IDataStorage* dependent, IDataStorage* independent)
{
    if (!dependent || !independent) {
        qDebug() << "ZDataSet::ReplaceStorage : a storage is missing; nothing replaced";
        delete dependent;
        if (independent != dependent)
            delete independent;
        return;
    }
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    int32_t changeType = ChangeUndefined;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ReplaceStorage", Borrowed::Kept)) {
            delete dependent;
            if (independent != dependent)
                delete independent;
            return;
        }
        // Noted before the pointers are cleared below. A read segment that was also the write
        // segment follows to the new one; a separate read segment stays, unless it was the one
        // removed.
        const bool same = mWriteSegment == mReadSegment;
        uint32_t oldCount = 0;
        uint32_t oldStart = NoIndex;
        uint32_t oldEnd = NoIndex;
        if (!mSegments.isEmpty()) {
            ZDataSegment* old = mSegments.takeLast();
            // Count and range are read before the segment is deleted, as the change notice needs
            // them.
            oldCount = old->GetCount();
            oldStart = old->GetStartIndex();
            oldEnd = old->GetEndIndex();
            if (mReadSegment == old)
                mReadSegment = nullptr;
            if (mWriteSegment == old)
                mWriteSegment = nullptr;
            delete old;
        }
        ZDataSegment* segment = CreateSegment(dependent, independent);
        mSegments.append(segment);
        mWriteSegment = segment;
        if (same || !mReadSegment)
            mReadSegment = segment;
        const uint32_t newEnd = segment->GetEndIndex();
        first = qMin(oldStart, segment->GetStartIndex());
        // The range covers old and new rows, so rows that vanish are reported too: replacing 0 to
        // 99 by 0 to 49 gives 0 to 99. NoIndex marks an empty side and is tested explicitly, so it
        // does not win as the larger end.
        last = (newEnd == NoIndex || (oldEnd != NoIndex && newEnd < oldEnd)) ? oldEnd : newEnd;
        const bool holds = segment->GetCount() != 0;
        if (holds)
            changeType = oldCount != 0 ? ChangeModified : ChangeAppended;
        else if (oldCount != 0)
            changeType = ChangeDeleted;
    }
    // If the old and new segments are both empty, changeType is still ChangeUndefined and no event
    // is raised.
    if (first == NoIndex || last == NoIndex || changeType == ChangeUndefined)
        return;
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), changeType, GetRecordingMode() != 0, ContainerCollecting());
    RaiseChange(args);
}

namespace {
// Decodes one block of stored records; false when the text is no valid Base64 of exactly count records.
// A record is 12 bytes, so 16 characters without padding: each is decoded straight into its value.
bool DecodeRecords(const QByteArray& text, uint32_t count, QVector<ZDataValue>& out)
{
    // Built once, on first use. Characters outside the alphabet map to -1, including the padding
    // sign, and the unsigned index keeps every byte value within the 256 entries.
    static const std::array<int8_t, 256> digits = [] {
        std::array<int8_t, 256> table;
        table.fill(-1);
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int8_t i = 0; i < 64; ++i)
            table[static_cast<unsigned char>(alphabet[i])] = i;
        return table;
    }();
    constexpr int CharactersPerRecord = 16;
    // The exact length keeps the loop below inside the text; 3 records need 48 characters.
    if (uint64_t(text.size()) != uint64_t(count) * CharactersPerRecord)
        return false;
    out.resize(int(count));
    const auto* in = reinterpret_cast<const unsigned char*>(text.constData());
    unsigned char record[ZDataValue::StoredSize];
    for (uint32_t i = 0; i < count; ++i) {
        for (int quad = 0; quad < 4; ++quad, in += 4) {
            const int a = digits[in[0]];
            const int b = digits[in[1]];
            const int c = digits[in[2]];
            const int d = digits[in[3]];
            // A single -1 makes the combined value negative, so one test covers all four
            // characters.
            if ((a | b | c | d) < 0)
                return false;
            // Four 6-bit digits form three bytes: "AQID" gives 0, 16, 8 and 3, which pack into the
            // bytes 1, 2 and 3.
            const uint32_t bits
                = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
            record[quad * 3] = static_cast<unsigned char>(bits >> 16);
            record[quad * 3 + 1] = static_cast<unsigned char>(bits >> 8);
            record[quad * 3 + 2] = static_cast<unsigned char>(bits);
        }
        ZDataValue::ReadRecord(record, out[int(i)]);
    }
    return true;
}
} // namespace

// The text holds 16 characters per value, with all independents first, if present, and then all
// dependents. Rows may overwrite, extend or start past the existing data.
uint32_t ZDataSet::WriteEncodedBlock(
    uint32_t first, uint32_t count, bool hasIndependent, const char* base64Text)
{
    if (count == 0)
        return NoError;
    if (!base64Text)
        return StorageBufferError;
    const uint64_t blockLength = 16 * uint64_t(count);
    const uint64_t textLength = std::strlen(base64Text);
    // With independents, 100 rows need exactly 3200 characters. The last test keeps first + count
    // within 32 bits, so the index of the last row cannot wrap.
    if (count > MaxEncodedBlockRows || textLength != blockLength * (hasIndependent ? 2 : 1)
        || uint64_t(first) + count > 0xFFFFFFFFu) {
        qDebug() << "ZDataSet::WriteEncodedBlock : a text of" << textLength << "characters does not hold"
                 << count << "values";
        return InvalidOperation;
    }
    // Decoded before any storage is touched, so that a bad text changes nothing; read in place.
    const char* dependentText = base64Text + (hasIndependent ? blockLength : 0);
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    if ((hasIndependent
            && !DecodeRecords(QByteArray::fromRawData(base64Text, int(blockLength)), count, independents))
        || !DecodeRecords(QByteArray::fromRawData(dependentText, int(blockLength)), count, dependents)) {
        qDebug() << "ZDataSet::WriteEncodedBlock : the text is not a valid block of" << count << "values";
        return InvalidOperation;
    }

    const uint32_t last = first + count - 1;
    uint32_t result = NoError;
    uint32_t overwritten = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteEncodedBlock"))
            return InvalidOperation;
        const uint32_t total = TotalCount();
        // With 100 rows present, a block of 20 at 90 overwrites 10 and leaves no gap; at 105 it
        // overwrites none and leaves a gap of 5.
        overwritten = first < total ? std::min(count, total - first) : 0;
        const uint32_t gap = first > total ? first - total : 0;
        // A far start row would have us allocate the unset rows before it.
        if (gap > MaxEncodedBlockRows) {
            qDebug() << "ZDataSet::WriteEncodedBlock : a block starting" << gap
                     << "rows past the end is refused";
            return InvalidOperation;
        }
        ZDataSegment* segment = nullptr;
        if (overwritten > 0) {
            const QList<ZDataSegment*> segments = SegmentsOf(first, first + overwritten - 1);
            if (segments.isEmpty())
                result = InvalidIndex;
            else if (segments.size() > 1 || (overwritten < count && segments.first() != mSegments.last()))
                result = InvalidOperation;
            else
                segment = segments.first();
        } else if (!mSegments.isEmpty()) {
            segment = mSegments.last();
        } else {
            result = InvalidIndex;
        }
        IDataStorage* dependentStorage = segment ? segment->GetDependentStorage() : nullptr;
        IDataStorage* independentStorage = segment ? segment->GetIndependentStorage() : nullptr;
        // Without independents in the text, the independent side must be an IntervalCache, because
        // only its count is adjusted and no values are written to it.
        if (result == NoError
            && (!dependentStorage || !independentStorage
                || dependentStorage->GetStorageType() != IDataStorage::NumberCache
                || (!hasIndependent && independentStorage->GetStorageType() != IDataStorage::IntervalCache)))
            result = StorageBufferError;
        if (result == NoError) {
            // Writes start at the first index, or at the end when a gap of unset pairs comes first.
            const uint32_t from = overwritten > 0 ? first : total;
            // Unset pairs are put in front only when there is a gap: the blocks are large.
            QVector<ZDataValue> values = gap > 0 ? QVector<ZDataValue>(int(gap)) + dependents : dependents;
            if (hasIndependent) {
                QVector<ZDataValue> times
                    = gap > 0 ? QVector<ZDataValue>(int(gap)) + independents : independents;
                // A block across the end is split: the first part replaces existing rows, and the
                // rest is appended only if that succeeded.
                if (overwritten > 0)
                    result = segment->ReplaceValues(
                        from, times.mid(0, int(overwritten)), values.mid(0, int(overwritten)));
                if (result == NoError && int(overwritten) < values.size())
                    result = segment->AppendValues(times.mid(int(overwritten)), values.mid(int(overwritten)));
            } else if ((result = segment->SeparateSides()) == NoError) {
                // The independent side's own storage takes the new count.
                independentStorage = segment->GetIndependentStorage();
                const uint32_t oldCount = independentStorage->GetCount();
                // The count never shrinks here: in a segment starting at 100 with 50 rows, a block
                // ending at 129 keeps 50, while one ending at 159 raises it to 60.
                const uint32_t newCount = std::max(oldCount, last + 1 - segment->GetStartIndex());
                independentStorage->SetCount(newCount);
                result = segment->SetDependentValues(from, values);
                // The count was raised before the values were set, so a failure puts it back.
                if (result != NoError)
                    independentStorage->SetCount(oldCount);
            }
        }
        RenumberSegments();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    // One event covers the whole block, and a block that overwrites at least one row counts as
    // ChangeModified even where it also appends.
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), overwritten > 0 ? ChangeModified : ChangeAppended, true);
    RaiseChange(args);
    return NoError;
}
