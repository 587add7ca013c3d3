// Reading a data set: the read face, the full-replay face and the completed-frame reads.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZChangedRowsRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZExcludedRuns.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

using namespace ZData;

namespace {
// Storages read value by value are scanned for exclusions in blocks of this many values at most.
constexpr uint32_t ExclusionScanBlock = 100000;
} // namespace

// The view of a scope

ZDataSet::ReadView ZDataSet::ViewOf(ReadScope scope) const
{
    // Takes no lock itself: the caller holds the read lock for as long as it uses the view,
    // because the view keeps a bare segment pointer and a count that a write may change.
    ReadView view;
    if (scope == ReadScope::Completed) {
        // A completed view is tied to this one segment. While a stream is double-buffered it may
        // stand outside mSegments, so lookups must go to mOnly and not through the segment list.
        view.mOnly = mReadSegment;
        view.mReadable = mReadSegment != nullptr;
        view.mAbsent = UninitializedStorage;
        // The read segment's end index counts the indexes of the segments before it as well.
        if (!mReadSegment)
            view.mCount = 0;
        else if (mReplayActive)
            view.mCount = mReplayCount;
        else if (mReadSegment->GetEndIndex() != NoIndex)
            view.mCount = mReadSegment->GetEndIndex() + 1;
        return view;
    }
    // The other two scopes leave mOnly unset, which sends FindIn and SegmentsIn to the whole list.
    // They differ only in the count: the full one disregards a replay limit.
    view.mReadable = !mSegments.isEmpty();
    view.mAbsent = InvalidIndex;
    view.mCount = VisibleCount(scope == ReadScope::Full);
    return view;
}

// Index is a data-set index, not a position in a segment. In a completed view, passing the count
// check is not enough: with a read segment that holds 100 to 149 the count is 150, yet index 20
// finds no segment, so callers must expect null.
ZDataSegment* ZDataSet::FindIn(const ReadView& view, uint32_t index) const
{
    if (!view.mOnly)
        return FindSegment(index);
    return view.mOnly->Holds(index) ? view.mOnly : nullptr;
}

QList<ZDataSegment*> ZDataSet::SegmentsIn(const ReadView& view, uint32_t first, uint32_t last) const
{
    if (!view.mOnly)
        return SegmentsOf(first, last);
    // Checking the first index is enough here, as ReadRange and GetExcludedRuns have already kept
    // the range within the view's count.
    return view.mOnly->Holds(first) ? QList<ZDataSegment*> { view.mOnly } : QList<ZDataSegment*>();
}

uint32_t ZDataSet::ReadCount(ReadScope scope) const
{
    ReadLocker lock(mLock);
    return ViewOf(scope).mCount;
}

uint32_t ZDataSet::ReadValue(ReadScope scope, uint32_t index, ZDataValue& out, bool independent)
{
    // Reset before any check, so that a failed read never leaves the caller an older value.
    out.Reset();
    ReadLocker lock(mLock);
    const ReadView view = ViewOf(scope);
    if (!view.mReadable)
        return view.mAbsent;
    // The count is compared before the lookup because a value past the replay limit still sits in
    // a segment. With a replay count of 30 over 100 values, index 30 must answer InvalidIndex
    // although FindIn would find it.
    ZDataSegment* segment = index < view.mCount ? FindIn(view, index) : nullptr;
    if (!segment)
        return InvalidIndex;
    return independent ? segment->GetIndependentValue(index, out) : segment->GetValue(index, out);
}

uint32_t ZDataSet::ReadLastValue(ReadScope scope, ZDataValue& out, uint32_t* count)
{
    ReadLocker lock(mLock);
    return LastValueIn(ViewOf(scope), out, count);
}

// The caller holds the read lock and passes a view taken under it, so the count handed back and
// the value belong to the same state.
uint32_t ZDataSet::LastValueIn(const ReadView& view, ZDataValue& out, uint32_t* count)
{
    // Written before any failure is returned: a caller that gets an error still learns the count.
    if (count)
        *count = view.mCount;
    // A missing read segment leaves here with its own code and with out as it was. An empty
    // segment list carries InvalidIndex and goes on to the count check below.
    if (!view.mReadable && view.mAbsent != InvalidIndex)
        return view.mAbsent;
    out.Reset();
    if (view.mCount == 0)
        return InvalidIndex;
    // ReadValue's steps on the view already taken: a merge reads the last value after every block.
    ZDataSegment* segment = FindIn(view, view.mCount - 1);
    return segment ? segment->GetValue(view.mCount - 1, out) : uint32_t(InvalidIndex);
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
    // The list came by value, so dropping the emptied segments above does not touch the data set's
    // own list.
    if (segments.isEmpty()) {
        out.clear();
        count = 0;
        return InvalidIndex;
    }
    // One segment reads straight into the caller's vector and count, which saves the copy through
    // block.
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
        // Each segment is offered all that remains and lowers part to what it delivered. For five
        // values from index 8 over segments 0 to 9 and 10 to 19, the first read delivers two, then
        // first is 10 and remaining 3 for the second.
        uint32_t part = remaining;
        result = read(segment, first, part, block);
        if (result != NoError)
            break;
        out += block;
        delivered += part;
        first += part;
        remaining -= part;
    }
    // On an error the count covers the blocks before it, so a caller may hold values together with
    // an error code. If the segments end early, the result is NoError with a smaller count, so
    // callers that need every row compare the counts.
    count = delivered;
    return result;
}

// This and the next two adapters give the block reads one signature for ReadRange. The count goes
// in as the number wanted and comes back as the number delivered.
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
uint32_t ZDataSet::ReadRange(ReadScope scope, uint32_t first, uint32_t& count, QVector<Value>& out, Read read)
{
    // Asking for nothing succeeds even when first is past the end or there are no segments, and it
    // needs no lock.
    if (count == 0) {
        out.clear();
        return NoError;
    }
    ReadLocker lock(mLock);
    const ReadView view = ViewOf(scope);
    if (!view.mReadable && view.mAbsent != InvalidIndex)
        return view.mAbsent;
    // From here back, the error returns leave count and out as the caller passed them. Only the
    // reads below write to them.
    if (first >= view.mCount)
        return InvalidIndex;
    // Ten values asked from index 95 of 100 become five. The cut also keeps first + count - 1 from
    // wrapping, which the segment lookups below rely on.
    count = std::min(count, view.mCount - first);
    // A range inside one segment, the common case of a block read after an append, is read without
    // the list of segments.
    ZDataSegment* holder = FindIn(view, first);
    // Holding both the first and the last index means holding the whole range, since a segment's
    // indexes are consecutive.
    if (holder && holder->GetCount() != 0 && holder->Holds(first + count - 1))
        return read(holder, first, count, out);
    return ReadAcross(SegmentsIn(view, first, first + count - 1), first, count, out, read);
}

uint32_t ZDataSet::ReadValueAt(ReadScope scope, const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    // The caller sees NoIndex and a reset value unless take below gets as far as a readable value.
    index = NoIndex;
    out.Reset();
    ReadLocker lock(mLock);
    const ReadView view = ViewOf(scope);
    // Where an index read answers InvalidIndex, a read by independent value answers ValueNotFound.
    if (!view.mReadable)
        return view.mAbsent == InvalidIndex ? uint32_t(ValueNotFound) : view.mAbsent;
    // Checks a found index against the view before reading it, so a match past the replay limit
    // counts as not found. Index is set even when the read fails with some other error, which is
    // then passed on.
    const auto take = [&](uint32_t found) -> uint32_t {
        ZDataSegment* segment = found == NoIndex || found >= view.mCount ? nullptr : FindIn(view, found);
        const uint32_t result = segment ? segment->GetValue(found, out) : uint32_t(InvalidIndex);
        if (result == InvalidIndex)
            return ValueNotFound;
        index = found;
        return result;
    };
    // An equally spaced axis computes the index; the segment that holds index 0 stands for all.
    ZDataSegment* first = view.mOnly ? view.mOnly : FirstFilledSegment();
    IDataStorage* firstIndependent = first->GetIndependentStorage();
    if (firstIndependent && firstIndependent->IsEquallySpaced()) {
        // The computed position may lie beyond this segment. On an axis from 0 in steps of 1, x =
        // 60 gives position 60 even if the first segment holds 50 values; take then finds the
        // segment that really holds index 60.
        const uint32_t position = firstIndependent->FindValueUnbounded(x);
        return take(position == NoIndex ? NoIndex : first->GetStartIndex() + position);
    }
    const QList<ZDataSegment*> segments = view.mOnly ? QList<ZDataSegment*> { view.mOnly } : mSegments;
    // Segments are asked in order and the first match decides. If take rejects that index, the
    // later segments are not searched, unlike in GetIndexOf.
    for (ZDataSegment* segment : segments) {
        IDataStorage* independent = segment->GetIndependentStorage();
        const uint32_t position = independent ? independent->FindValue(x) : NoIndex;
        // A storage answers its own position; the data-set index starts at the segment's start.
        if (position != NoIndex)
            return take(segment->GetStartIndex() + position);
    }
    return ValueNotFound;
}

// Read face

uint32_t ZDataSet::GetCount()
{
    return ReadCount(ReadScope::Visible);
}

uint32_t ZDataSet::GetReadSegmentEndIndex() const
{
    ReadLocker lock(mLock);
    // Gives the segment's own end index, without the replay limit that GetCompletedCount applies.
    return mReadSegment ? mReadSegment->GetEndIndex() : uint32_t(NoIndex);
}

uint32_t ZDataSet::GetFullCount()
{
    return ReadCount(ReadScope::Full);
}

uint32_t ZDataSet::GetUsableCount()
{
    ReadLocker lock(mLock);
    // During a replay the limit itself is the answer, and the committed counts of the storages are
    // not consulted.
    if (mReplayActive)
        return mReplayCount;
    uint32_t usable = 0;
    for (const ZDataSegment* segment : qAsConst(mSegments)) {
        const IDataStorage* dependent = segment->GetDependentStorage();
        // An emptied segment holds nothing to count; a segment of previews ends the usable values.
        if (!dependent || dependent->GetCount() == 0)
            continue;
        const uint32_t committed = dependent->GetCommittedCount();
        // Two segments with 100 and 40 committed values, followed by one that holds only previews,
        // give 140, whatever comes after the third.
        if (committed == 0)
            break;
        usable += committed;
    }
    return usable;
}

void ZDataSet::GetCounts(uint32_t& count, uint32_t& usable)
{
    // The outer lock spans both calls, each of which locks again. Without it a write between them
    // could give a count and a usable count from different states.
    ReadLocker lock(mLock);
    count = GetCount();
    usable = GetUsableCount();
}

uint32_t ZDataSet::GetValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(ReadScope::Visible, index, out, false);
}

uint32_t ZDataSet::GetValueFull(uint32_t index, ZDataValue& out)
{
    // Full scope: values past the replay limit can be read as well, where GetValue answers
    // InvalidIndex for them.
    return ReadValue(ReadScope::Full, index, out, false);
}

uint32_t ZDataSet::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(ReadScope::Visible, index, out, true);
}

uint32_t ZDataSet::GetIndependentValueFull(uint32_t index, ZDataValue& out)
{
    return ReadValue(ReadScope::Full, index, out, true);
}

bool ZDataSet::FormatValue(const ZDataValue& value, ZTextValue& out) const
{
    // The number format belongs to the container. Without one there is nothing to format with, and
    // out keeps what it had.
    if (!mContainer)
        return false;
    ZNumberFormatter formatter = mContainer->GetNumberFormatter();
    out.SetText(formatter.FormatValue(value.GetRealValue()));
    return true;
}

// Chooses between the segment's own text and a number in the container's format. The caller holds
// the read lock and has checked that the index is visible.
uint32_t ZDataSet::ReadDisplayValue(ZDataSegment& segment, uint32_t index, ZTextValue& out)
{
    IDataStorage* values = segment.GetDependentStorage();
    const bool parameter = values->GetStorageType() == IDataStorage::RunParameterReferenceCache;
    // Texts are taken as stored, as passing them through the number formatter would lose them. For
    // a reference to a run parameter the storage alone cannot tell, so the container is asked too.
    if (values->IsText() || (parameter && mContainer && mContainer->HoldsTexts()))
        return segment.GetTextValue(index, out);
    out.Clear();
    ZDataValue value;
    const uint32_t result = segment.GetValue(index, value);
    // A parameter's value that is no number (a run's name) reads unset as a number: it shows as text.
    if (result == NoError && value.IsUnset() && parameter)
        return segment.GetTextValue(index, out);
    // FormatValue's answer is not passed on: without a container the read succeeds and out stays
    // cleared.
    if (result == NoError)
        FormatValue(value, out);
    return result;
}

uint32_t ZDataSet::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    ReadLocker lock(mLock);
    ZDataSegment* segment = index < VisibleCount(false) ? FindSegment(index) : nullptr;
    if (!segment)
        return InvalidIndex;
    return ReadDisplayValue(*segment, index, out);
}

uint32_t ZDataSet::GetDisplayValueFull(uint32_t, ZTextValue&)
{
    return 17;
}

uint32_t ZDataSet::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(ReadScope::Visible, first, count, out, SegmentValues);
}

uint32_t ZDataSet::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    // A block over several segments is read in parts: the marks of each part start where it does.
    const uint32_t start = first;
    return ReadRange(ReadScope::Visible, first, count, out,
        [&steps, start](ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZDataValue>& block) {
            // The step marks count from the start of the whole request. If the request starts at 8
            // and the second segment at 10, the second part needs the marks from offset 2 on;
            // passing steps unchanged would apply the first marks again.
            return from == start ? segment->GetSteppedValues(from, n, block, steps)
                                 : segment->GetSteppedValues(from, n, block, steps.From(int(from - start)));
        });
}

// Walks the rows segment by segment and uses the cheapest way each storage allows: skip it, look
// at its records in place, or read it in blocks. Indexes given to the collector are data-set
// indexes, so a run can go on over a segment border.
uint32_t ZDataSet::GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    if (count == 0)
        return NoError;
    ReadLocker lock(mLock);
    const ReadView view = ViewOf(ReadScope::Visible);
    if (!view.mReadable && view.mAbsent != InvalidIndex)
        return view.mAbsent;
    // Rows past the visible ones fail as a read that delivers fewer than asked.
    if (first >= view.mCount || count > view.mCount - first)
        return InvalidIndex;
    // Collects into runs as the walk goes on, so rows must be handed over in ascending order and
    // without gaps.
    ZExcludedRuns found(runs);
    uint32_t at = first;
    uint32_t remaining = count;
    for (ZDataSegment* segment : SegmentsIn(view, first, first + count - 1)) {
        IDataStorage* storage = segment->GetDependentStorage();
        const uint32_t start = segment->GetStartIndex();
        // Testing at < start first keeps the unsigned subtraction after it from wrapping. A
        // skipped segment lowers nothing, so rows that no segment supplies show up in the
        // remaining count at the end.
        if (remaining == 0 || !storage || start == NoIndex || at < start || at - start >= storage->GetCount())
            continue;
        // With at = 120, 60 rows remaining and a segment of 50 values from 100, position is 20 and
        // part is 30. The next segment goes on at 150 with 30 rows left.
        const uint32_t position = at - start;
        const uint32_t part = std::min(remaining, storage->GetCount() - position);
        // Storages that know their marks without reading their rows (a number cache that never took
        // a marked value, the kinds that keep their marks in a list): a long run without an
        // exclusion is not walked.
        const int type = storage->GetStorageType();
        // Only these kinds are asked through HasExclusionsIn. Any other kind except the number
        // cache is read value by value.
        const bool listed = type == IDataStorage::IntervalCache || type == IDataStorage::IndexCache
            || type == IDataStorage::ModelRangeCache;
        // The number cache answers for all its rows at once, the listed kinds just for the part
        // needed. So one marked value anywhere in a number cache makes the part be looked at.
        const bool noneHere = type == IDataStorage::NumberCache
            ? static_cast<const ZDataCache&>(*storage).KnowsNoExclusions()
            : listed && !storage->HasExclusionsIn(position, position + part - 1);
        if (!noneHere && type == IDataStorage::NumberCache) {
            const auto& cache = static_cast<const ZDataCache&>(*storage);
            const ZDataCache::RecordView records = cache.ViewRecords();
            // The sum is widened to 64 bits because position + part could wrap in 32 bits and pass
            // the check.
            if (!records.mRecords || uint64_t(position) + part > records.mCount)
                return InvalidIndex;
            found.AddRecords(at, records.At(position), part);
            // Asked after the records were used, since only then is it known whether they stayed
            // readable throughout. An error here makes the rows just added worthless.
            if (const uint32_t lost = cache.CheckViewed())
                return lost;
        } else if (!noneHere) {
            QVector<ZDataValue> block;
            for (uint32_t done = 0; done < part;) {
                // A part of 250000 values is read as 100000, 100000 and 50000, which bounds the
                // memory that block takes.
                uint32_t n = std::min(part - done, ExclusionScanBlock);
                const uint32_t wanted = n;
                if (const uint32_t result = storage->GetValues(position + done, n, block))
                    return result;
                // A short block is an error and not a reason to go on: the rows after it would be
                // reported under wrong indexes.
                if (n != wanted)
                    return InvalidIndex;
                found.AddValues(at + done, block.constData(), n);
                done += n;
            }
        }
        // Parts known to have no exclusions advance the walk too; otherwise the next segment would
        // be compared with an old index.
        at += part;
        remaining -= part;
    }
    if (remaining != 0)
        return InvalidIndex;
    // Reached only when the whole range was walked. The error returns leave before it, so a caller
    // looks at the result before it uses runs.
    found.Finish();
    return NoError;
}

uint32_t ZDataSet::GetValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(ReadScope::Full, first, count, out, SegmentValues);
}

uint32_t ZDataSet::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadRange(ReadScope::Visible, first, count, out, SegmentTexts);
}

uint32_t ZDataSet::GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadRange(ReadScope::Full, first, count, out, SegmentTexts);
}

uint32_t ZDataSet::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    // Starts as true, so a read that delivers nothing also reports all values as unset. The result
    // tells a failed read from values that are really unset.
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
    return ReadRange(ReadScope::Visible, first, count, out, SegmentIndependentValues);
}

uint32_t ZDataSet::GetIndependentValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(ReadScope::Full, first, count, out, SegmentIndependentValues);
}

// The caller gives the same rows twice, as values and as stored records. The records serve a quick
// comparison inside one plain number cache, the values serve every other case.
bool ZDataSet::HoldsIndependentValuesFull(
    uint32_t first, const QVector<ZDataValue>& values, const unsigned char* records)
{
    const uint32_t n = uint32_t(values.size());
    if (n == 0)
        return true;
    {
        // The inner block releases the lock before the value read further down, which takes its
        // own.
        ReadLocker lock(mLock);
        const ReadView view = ViewOf(ReadScope::Full);
        // The range is not cut to the count: rows that do not exist cannot be equal, so the answer
        // is false.
        if (!view.mReadable || first >= view.mCount || n > view.mCount - first)
            return false;
        ZDataSegment* holder = FindIn(view, first);
        // The quick way needs the whole range in one segment. It also needs an offset of zero,
        // because the comparison is made with the stored records.
        IDataStorage* storage = holder && holder->GetCount() != 0 && holder->Holds(first + n - 1)
            ? holder->GetIndependentStorage()
            : nullptr;
        // A kind of number cache that reads otherwise is asked through its reads.
        if (storage && typeid(*storage) == typeid(ZDataCache) && storage->GetOffset() == 0.0)
            return static_cast<const ZDataCache&>(*storage).HoldsRecords(
                first - holder->GetStartIndex(), records, n);
    }
    QVector<ZDataValue> read;
    uint32_t count = n;
    // GetIndependentValuesFull may succeed with fewer rows than asked, so the delivered count is
    // checked as well.
    if (GetIndependentValuesFull(first, count, read) != NoError || count != n || read.size() != values.size())
        return false;
    for (int i = 0; i < read.size(); ++i) {
        const double a = read.at(i).GetValue();
        const double b = values.at(i).GetValue();
        // The numbers are compared by their bits: a NaN equals a NaN with the same bits, while 0.0
        // and -0.0 differ. A plain == would decide both cases the other way.
        if (read.at(i).GetAttribute() != values.at(i).GetAttribute() || std::memcmp(&a, &b, sizeof a) != 0)
            return false;
    }
    return true;
}

namespace {
// The number cache without an offset that stores the n independent values from first on in one
// segment of the view, and the position of first in it.
const ZDataCache* StoredColumn(ZDataSegment* holder, uint32_t first, uint32_t n, uint32_t& position)
{
    // The caller makes sure that n is not 0, since first + n - 1 would then name the index before
    // the range. A null holder is allowed and gives null.
    IDataStorage* storage = holder && holder->GetCount() != 0 && holder->Holds(first + n - 1)
        ? holder->GetIndependentStorage()
        : nullptr;
    // The exact type is compared, so a class derived from ZDataCache is turned away: its reads may
    // give something other than its records.
    if (!storage || typeid(*storage) != typeid(ZDataCache) || storage->GetOffset() != 0.0)
        return nullptr;
    position = first - holder->GetStartIndex();
    return static_cast<const ZDataCache*>(storage);
}
} // namespace

// Called under the read lock. It makes sure that the whole range exists but returns the segment of
// its first index only; StoredColumn then checks that the same segment holds the last one.
ZDataSegment* ZDataSet::FullSegmentHolding(uint32_t first, uint32_t count) const
{
    const ReadView view = ViewOf(ReadScope::Full);
    if (!view.mReadable || first >= view.mCount || count > view.mCount - first)
        return nullptr;
    return FindIn(view, first);
}

bool ZDataSet::GetIndependentRecordsFull(uint32_t first, uint32_t count, std::vector<unsigned char>& out)
{
    return LookAtIndependentRecordsFull(first, count, [&out, count](const unsigned char* records) {
        // The bytes are copied before LookAtIndependentRecordsFull makes its final check, so out
        // may be filled although the answer is false.
        out.assign(records, records + size_t(count) * ZDataValue::StoredSize);
        return true;
    });
}

// Lends the stored records to look without copying them. The pointer is good only during that
// call, while the read lock is held. False can also mean that the rows do not lie in one plain
// number cache, so callers need another way to read them.
bool ZDataSet::LookAtIndependentRecordsFull(
    uint32_t first, uint32_t count, ZFunctionRef<bool(const unsigned char* records)> look)
{
    if (count == 0)
        return false;
    ReadLocker lock(mLock);
    uint32_t position = 0;
    const ZDataCache* column = StoredColumn(FullSegmentHolding(first, count), first, count, position);
    if (!column)
        return false;
    const ZDataCache::RecordView records = column->ViewRecords();
    if (uint64_t(position) + count > records.mCount)
        return false;
    // The check comes after look because the records are read in place while look runs. What look
    // took from them counts only if this returns true.
    return look(records.At(position)) && column->CheckViewed() == NoError;
}

bool ZDataSet::HoldsIndependentRecordsFull(uint32_t first, uint32_t count, const unsigned char* records)
{
    // No rows are trivially held, whereas LookAtIndependentRecordsFull answers false for none.
    // Leaving early also keeps a zero count away from StoredColumn.
    if (count == 0)
        return true;
    ReadLocker lock(mLock);
    uint32_t position = 0;
    const ZDataCache* column = StoredColumn(FullSegmentHolding(first, count), first, count, position);
    return column && column->HoldsRecords(position, records, count);
}

uint32_t ZDataSet::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return ReadValueAt(ReadScope::Visible, x, index, out);
}

uint32_t ZDataSet::GetValueAtFull(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return ReadValueAt(ReadScope::Full, x, index, out);
}

uint32_t ZDataSet::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    out.Clear();
    // Held over the search and the text read, so the index found still names the same value in the
    // second step.
    ReadLocker lock(mLock);
    ZDataValue value;
    const uint32_t result = ReadValueAt(ReadScope::Visible, x, index, value);
    if (result != NoError)
        return result;
    // The segment can be used without a null check: NoError means that ReadValueAt has just found
    // it through the same lookup under this lock.
    return ReadDisplayValue(*FindSegment(index), index, out);
}

uint32_t ZDataSet::GetLastDisplayValue(ZTextValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = VisibleCount(false);
    ZDataSegment* segment = count == 0 ? nullptr : FindSegment(count - 1);
    if (!segment)
        return InvalidIndex;
    // The text comes straight from the segment, without the container's number format that
    // GetDisplayValue uses.
    return segment->GetTextValue(count - 1, out);
}

uint32_t ZDataSet::GetLastValue(ZDataValue& out)
{
    return ReadLastValue(ReadScope::Visible, out);
}

uint32_t ZDataSet::GetLastValueFull(ZDataValue& out)
{
    return ReadLastValue(ReadScope::Full, out);
}

uint32_t ZDataSet::GetCountAndLastValueFull(uint32_t& count, ZDataValue& out)
{
    // One locked read gives both, so the value is the one at count - 1. Two separate calls could
    // have an append between them.
    return ReadLastValue(ReadScope::Full, out, &count);
}

uint32_t ZDataSet::GetChangedIndependentValues(
    ZDataChangedEventArgs& args, uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // Taken before the read: a write that begins after it spoils what is kept, one that ended before
    // it is in what was read.
    const uint64_t turns = mLock.GetWriteTurns();
    // The event's arguments carry the last successful read, so handlers of one event that ask for
    // the same rows share it.
    const ZChangedRowsRead* kept = args.mIndependentsRead.get();
    // The count is compared with what was asked for, not with what was delivered. If 50 rows were
    // asked and 30 came, the next request for 50 still matches and gets the same 30.
    if (kept && kept->mSource == this && kept->mWriteTurns == turns && kept->mFirst == first
        && kept->mRequested == count) {
        out = kept->mValues;
        count = uint32_t(out.size());
        return NoError;
    }
    const uint32_t requested = count;
    const uint32_t result = GetIndependentValuesFull(first, count, out);
    // A failed read is not kept, so the next caller tries again.
    if (result != NoError)
        return result;
    auto read = std::make_shared<ZChangedRowsRead>();
    read->mSource = this;
    read->mWriteTurns = turns;
    read->mFirst = first;
    read->mRequested = requested;
    // QVector shares its data until one side writes, so keeping the values here and handing them
    // out above copies no rows.
    read->mValues = out;
    args.mIndependentsRead = std::move(read);
    return NoError;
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
    // The end index is a data-set index, as GetValue of a segment expects; it is not the position
    // in the storage.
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
    // The decimal places follow from the value itself and not from the container's format. On
    // failure out stays cleared.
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
    // The last argument turns off the replay limit, so the index may lie beyond the visible
    // values.
    return FindIndexLimited(x, roundUp, mustBeInRange, true);
}

// Finds the index nearest to x in the wanted direction over all segments. The search covers the
// full data, and the replay limit is applied to the answer afterwards.
uint32_t ZDataSet::FindIndexLimited(const ZDataValue& x, bool roundUp, bool mustBeInRange, bool full)
{
    ReadLocker lock(mLock);
    const ZDataSegment* firstSegment = FirstFilledSegment();
    IDataStorage* firstIndependent = firstSegment ? firstSegment->GetIndependentStorage() : nullptr;
    // Searching by nearness needs rising independent values. The first filled segment is taken as
    // a sign for all of them.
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
            // Segments before the last are always asked with mustBeInRange, so that an x past the
            // end of one is left to the next. The caller's choice counts only at the last segment,
            // where nothing follows.
            const uint32_t position
                = independent->FindNearestIndex(x, true, i == last ? mustBeInRange : true);
            if (position != NoIndex)
                found = mSegments.at(i)->GetStartIndex() + position;
        }
    } else {
        // Rounding down goes backwards, so the latest segment that has a fitting value wins.
        for (int i = last; i >= 0 && found == NoIndex; --i) {
            IDataStorage* independent = mSegments.at(i)->GetIndependentStorage();
            if (!independent || mSegments.at(i)->GetCount() == 0)
                continue;
            const uint32_t position = independent->FindNearestIndex(x, false, mustBeInRange);
            if (position != NoIndex)
                found = mSegments.at(i)->GetStartIndex() + position;
        }
    }
    // With a replay count of 30 and a found index of 45, rounding down gives 29, the last visible
    // value, and rounding up gives NoIndex. The test for a count of 0 keeps the subtraction from
    // wrapping.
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
        // A match past the replay limit does not end the search; the loop goes on to the next
        // segment.
        if (found < visible)
            return found;
    }
    return NoIndex;
}

uint32_t ZDataSet::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    // Raw independent values are offered for time data sets only.
    if (mIndVarType != IndVarTime)
        return InvalidOperation;
    return GetIndependentValue(index, out);
}

namespace {
// The time storages of a data set's segments, probed directly by a search that holds the read lock:
// each probe reads where an index read would (the first segment that holds the index), the records
// of a number cache in place.
class SegmentTimeProbes
{
public:
    explicit SegmentTimeProbes(const QList<ZDataSegment*>& segments)
    {
        for (const ZDataSegment* segment : segments) {
            // Emptied segments are left out, so a probe cannot stop at one that has nothing to
            // read.
            if (segment->GetStartIndex() == NoIndex || segment->GetCount() == 0)
                continue;
            IDataStorage* times = segment->GetIndependentStorage();
            auto* cache = times && times->GetStorageType() == IDataStorage::NumberCache
                ? static_cast<ZDataCache*>(times)
                : nullptr;
            // The view of a number cache is taken once here and used by every probe. Other
            // storages get an empty view and are asked one value at a time.
            mStretches.append({ segment->GetStartIndex(), segment->GetCount(), times, cache,
                cache ? cache->ViewRecords() : ZDataCache::RecordView(), false });
        }
    }

    uint32_t Read(uint32_t index, ZDataValue& out)
    {
        out.Reset();
        for (Stretch& stretch : mStretches) {
            // Subtracting the start, after making sure that index is not below it, avoids the wrap
            // that mStart + mCount could have near the upper limit.
            if (index < stretch.mStart || index - stretch.mStart >= stretch.mCount)
                continue;
            const uint32_t position = index - stretch.mStart;
            // A position beyond the records in view is read through the storage instead of from
            // the view.
            if (!stretch.mCache || position >= stretch.mView.mCount)
                return stretch.mTimes ? stretch.mTimes->GetValueAt(position, out) : uint32_t(InvalidIndex);
            stretch.mView.Read(position, out);
            // Remembers that this view was used, so that Lost asks only the caches whose records
            // took part in the search.
            stretch.mViewed = true;
            return NoError;
        }
        return InvalidIndex;
    }

    // A value file cut short under the probes fails the search, as a failed read would.
    bool Lost() const
    {
        // mCache needs no null check: mViewed is set only after Read has found a cache.
        return std::any_of(mStretches.begin(), mStretches.end(),
            [](const Stretch& s) { return s.mViewed && s.mCache->CheckViewed() != NoError; });
    }

private:
    // The constructor fills this by position, so the order of the fields and the list in append
    // must change together.
    struct Stretch
    {
        uint32_t mStart;
        uint32_t mCount;
        IDataStorage* mTimes;
        ZDataCache* mCache;
        ZDataCache::RecordView mView;
        bool mViewed;
    };
    // Up to eight stretches need no heap allocation, which keeps a search over few segments cheap.
    QVarLengthArray<Stretch, 8> mStretches;
};

// Index of the last of the first count times at or before t (within the tolerance); NoIndex when
// none or when a probe fails.
uint32_t SearchTimes(SegmentTimeProbes& times, uint32_t count, const ZDataValue& t, double tolerance)
{
    // Signed 64-bit bounds hold the whole range of indexes and the steps below zero. The count
    // must be at least 1: with 0 the loop would not run and the last line would judge a value that
    // was never read.
    int64_t low = 0;
    int64_t high = int64_t(count) - 1;
    int64_t probe = 0;
    ZDataValue value;
    while (low <= high) {
        probe = low + (high - low) / 2;
        if (times.Read(uint32_t(probe), value) != NoError)
            return NoIndex;
        const int order = CompareWithTolerance(value.GetRealValue(), t.GetRealValue(), tolerance);
        // Among times equal within the tolerance, the one probed first is returned.
        if (order == 0)
            return uint32_t(probe);
        if (order < 0) {
            if (probe == int64_t(count) - 1)
                return uint32_t(probe);
            low = probe + 1;
        } else {
            // Even the first time is after t, so nothing lies at or before it. Leaving here also
            // keeps probe - 1 after the loop from going below 0.
            if (probe == 0)
                return NoIndex;
            high = probe - 1;
        }
    }
    // The last probe lies next to t on one side or the other. For times 0, 10, 20, 30 and t = 15
    // the probes are 1 and 2; 20 is after t, so the answer is 1.
    return CompareWithTolerance(t.GetRealValue(), value.GetRealValue(), tolerance) < 0 ? uint32_t(probe - 1)
                                                                                       : uint32_t(probe);
}
} // namespace

uint32_t ZDataSet::FindTimeIndex(const ZDataValue& t)
{
    if (mIndVarType != IndVarTime)
        return NoIndex;
    ReadLocker lock(mLock);
    const ZDataSegment* firstSegment = FirstFilledSegment();
    IDataStorage* independent = firstSegment ? firstSegment->GetIndependentStorage() : nullptr;
    const double interval = independent ? independent->GetInterval() : 0.0;
    // Equally spaced times need no search. The index is rounded to the nearest: with a first time
    // of 2.0, an interval of 0.5 and t = 3.3 the sum is 3.1, so the index is 3. The search below
    // takes the time at or before t instead.
    if (interval != 0.0) {
        ZDataValue first;
        if (GetIndependentValue(0, first) != NoError || t.IsLessThan(first))
            return NoIndex;
        return uint32_t(std::floor((t.GetRealValue() - first.GetRealValue()) / interval + 0.5));
    }
    const uint32_t visible = VisibleCount(false);
    // SearchTimes needs at least one time.
    if (visible == 0)
        return NoIndex;
    // The search stays inside the visible values (a probe past a replay limit would fail) and takes
    // no lock per probe.
    SegmentTimeProbes times(mSegments);
    const uint32_t found = SearchTimes(times, visible, t, ValueTolerance);
    // The probes read records in place, so an index found on records that were lost meanwhile is
    // dropped.
    return times.Lost() ? NoIndex : found;
}

// Completed-frame reads

uint32_t ZDataSet::GetCompletedCount()
{
    return ReadCount(ReadScope::Completed);
}

uint32_t ZDataSet::GetCompletedValue(uint32_t index, ZDataValue& out)
{
    // Reads the read segment only. After Load that is the last segment, so an index in an earlier
    // one answers InvalidIndex although GetCompletedCount includes it.
    return ReadValue(ReadScope::Completed, index, out, false);
}

uint32_t ZDataSet::GetCompletedValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // A range that starts before the read segment gives InvalidIndex, an empty vector and a count
    // of 0. Without a read segment the answer is UninitializedStorage, and count stays as asked.
    return ReadRange(ReadScope::Completed, first, count, out, SegmentValues);
}

uint32_t ZDataSet::GetCompletedValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    // Looks for x in the read segment alone; the index returned is still one of the whole data
    // set.
    return ReadValueAt(ReadScope::Completed, x, index, out);
}

uint32_t ZDataSet::GetCompletedLastValue(ZDataValue& out)
{
    return ReadLastValue(ReadScope::Completed, out);
}

uint32_t ZDataSet::GetCompletedIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(ReadScope::Completed, index, out, true);
}

uint32_t ZDataSet::GetCompletedIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(ReadScope::Completed, first, count, out, SegmentIndependentValues);
}
