/*
 * Buffers one contiguous window of a data set's values, so that neighbouring searches, inserts and
 * replacements work in memory and reach the data set as block writes. Edits go into two parallel
 * columns and lower the mark of the first changed index; the write-back later overwrites what had
 * been loaded and inserts what the window gained. The count and last value include pending edits,
 * so a place at the end is decided without a read. Loading another window flushes first, and
 * writing back empties the window, so an offset into it does not outlive such a call. The searches
 * rely on ascending values.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <algorithm>

using namespace ZData;

// The data set is held by plain pointer and must outlive the cache, because the destructor may
// still write to it. A null one gives a count of 0, and loads and inserts then answer
// NoDataConnection.
DataSetCache::DataSetCache(ZDataSet* dataSet)
    : mDataSet(dataSet)
{
    Reset();
}

// Pending edits are written here at the latest. A destructor can only log a failure, so an owner
// that needs the result has to flush beforehand.
DataSetCache::~DataSetCache()
{
    const uint32_t result = Flush();
    if (result != NoError)
        qDebug().noquote() << QStringLiteral(
            "DataSetCache::~DataSetCache: Error writing back values, error = %1(%2)")
                                  .arg(DataErrorName(result))
                                  .arg(result);
}

// Drops the window together with any edits in it, without writing. The count and last value stay,
// so callers that lose edits have to correct those themselves.
void DataSetCache::EmptyWindow()
{
    mIndependent.clear();
    mDependent.clear();
    mBase = NoIndex;
    mLoaded = 0;
    // NoIndex has to lie above every real index: the edits take the minimum of this mark and their
    // own index, so the first edit replaces it.
    mFirstChanged = NoIndex;
    mChanged = false;
}

// Discards pending edits and takes the count and last value afresh from the data set. The cleared
// search hint makes the next search bisect instead of scanning.
void DataSetCache::Reset()
{
    EmptyWindow();
    mSearchHint = NoIndex;
    mCount = 0;
    mLastValue.Reset();
    if (!mDataSet)
        return;
    // An empty data set answers an unset value, which is all the cache needs to know.
    mDataSet->GetCountAndLastValueFull(mCount, mLastValue);
}

bool DataSetCache::Covers(uint32_t index) const
{
    return mBase != NoIndex && index >= mBase && index - mBase < uint32_t(mDependent.size());
}

// Example: base 100, 50 values loaded, one inserted at 120. The window now has 51 values, from is
// 20 and overwriteEnd is 50: window values 20 to 49 overwrite rows 120 to 149, and value 50, the
// old row 149, is inserted at row 150.
uint32_t DataSetCache::WriteBack()
{
    if (!mChanged) {
        EmptyWindow();
        return NoError;
    }
    const uint32_t size = uint32_t(mDependent.size());
    const uint32_t from = mFirstChanged - mBase;
    const uint32_t overwriteEnd = std::min(size, mLoaded);
    uint32_t result = NoError;
    // The unchanged head stays; what the window stood for is overwritten and what it gained is
    // inserted after it, so that the data set's values beyond the window move instead of being lost.
    if (from < overwriteEnd) {
        const int first = int(from);
        const int n = int(overwriteEnd - from);
        result = mDataSet->WriteValues(mFirstChanged, mIndependent.mid(first, n), mDependent.mid(first, n),
            false, ZDataSet::EditPolicy::Forced);
    }
    // Only a window that grew gets here. Starting at the later of the two offsets leaves out what
    // the overwrite has just written, and also an unchanged head when the edits began behind the
    // loaded part.
    if (result == NoError && size > mLoaded) {
        const uint32_t insertFrom = std::max(from, mLoaded);
        const int first = int(insertFrom);
        const int n = int(size - insertFrom);
        result = mDataSet->WriteBlocks(mBase + insertFrom, mIndependent.mid(first, n),
            mDependent.mid(first, n), ZDataSet::EditPolicy::Forced);
    }
    EmptyWindow();
    // After a failed write the edits are gone and the cache counts 0 values, since it cannot tell
    // how much of the window arrived.
    if (result != NoError) {
        mCount = 0;
        mLastValue.Reset();
        return result;
    }
    mDataSet->GetCountAndLastValueFull(mCount, mLastValue);
    return NoError;
}

// Centres nothing: the window begins ReloadBefore values ahead of the index, or further ahead near
// the end so that it is still full. If WindowSize were 1000 and ReloadBefore 100, index 4950 of
// 5000 would give min(4850, 4000) = 4000.
uint32_t DataSetCache::Load(uint32_t index)
{
    if (!mDataSet)
        return NoDataConnection;
    // The flush comes before mCount is read and the window replaced; otherwise pending edits would
    // be overwritten by the values loaded.
    const uint32_t flushed = Flush();
    if (flushed != NoError)
        return flushed;
    const uint32_t count = mCount;
    uint32_t start = 0;
    if (count >= WindowSize && index != NoIndex && index >= ReloadBefore)
        start = std::min(index - ReloadBefore, count - WindowSize);
    return ReadWindow(start, std::min(WindowSize, count - start));
}

// Loads from just before the value's place to the end of the data set, but at most the last
// WindowSize values. With more values than that behind the place, the place itself lies ahead of
// the window.
uint32_t DataSetCache::LoadTail(const ZDataValue& value)
{
    if (!mDataSet)
        return NoDataConnection;
    uint32_t index = 0;
    const uint32_t result = FirstIndexNotBelow(value, index);
    if (result != NoError)
        return result;
    const uint32_t count = mCount;
    // One value before the place, so that a search can tell the place is inside.
    uint32_t start = index > 0 ? index - 1 : 0;
    if (count > WindowSize)
        start = std::max(start, count - WindowSize);
    return ReadWindow(start, count - start);
}

// Expects start + n within the data set and no pending edits. With n of 0 nothing is read, yet the
// base is set: an empty window at the end is a valid place to insert.
uint32_t DataSetCache::ReadWindow(uint32_t start, uint32_t n)
{
    uint32_t result = NoError;
    if (n > 0) {
        uint32_t independentCount = n;
        result = mDataSet->GetValuesFull(start, n, mDependent);
        if (result == NoError)
            result = mDataSet->GetIndependentValuesFull(start, independentCount, mIndependent);
        // One offset addresses both columns, so they must have the same length; differing counts
        // leave no window at all.
        if (result == NoError && independentCount != n)
            result = StorageBufferError;
    }
    if (result != NoError) {
        EmptyWindow();
        return result;
    }
    mBase = start;
    mLoaded = n;
    return NoError;
}

// A read outside the window moves it, which writes pending edits back first, so even a read can
// return a write error. The output is reset on each failure.
uint32_t DataSetCache::GetDataAtIndex(uint32_t index, ZDataValue& out)
{
    if (index == NoIndex) {
        out.Reset();
        return InvalidIndex;
    }
    if (!Covers(index)) {
        const uint32_t result = Load(index);
        if (result != NoError) {
            out.Reset();
            return result;
        }
    }
    // Loading succeeds for an index at or past the end too, since it takes the nearest window;
    // this second check is what turns such an index into InvalidIndex.
    if (!Covers(index)) {
        const uint32_t size = uint32_t(mDependent.size());
        qDebug().noquote() << QStringLiteral(
            "DataSetCache::GetDataAtIndex: Index is not in cache, index = %1, "
            "base index = %2, end index = %3, cache size = %4")
                                  .arg(index)
                                  .arg(mBase)
                                  .arg(mBase + size - 1)
                                  .arg(size);
        out.Reset();
        return InvalidIndex;
    }
    out = mDependent.at(int(index - mBase));
    return NoError;
}

// Makes index - mBase a valid insert offset. The place right behind the last window value counts
// as inside, so successive appends go on in the same window.
uint32_t DataSetCache::PrepareInsert(uint32_t index)
{
    const bool inside = mBase != NoIndex && index >= mBase && index - mBase <= uint32_t(mDependent.size());
    if (!inside) {
        const uint32_t result = Load(std::min(index, mCount));
        if (result != NoError)
            return result;
    }
    const uint32_t size = uint32_t(mDependent.size());
    // Example: 10 values, all in the window, and an insert at 13. Both columns grow to 13 with
    // default values at 10 to 12, the first change becomes 10 and the count 13; the insert then
    // makes it 14.
    if (index - mBase > size) {
        // Padding stands for values the data set never had.
        mIndependent.resize(int(index - mBase));
        mDependent.resize(int(index - mBase));
        mFirstChanged = std::min(mFirstChanged, mBase + size);
        mCount += index - mBase - size;
    }
    return NoError;
}

uint32_t DataSetCache::FlushIfFull()
{
    return uint32_t(mDependent.size()) >= FlushAt ? Flush() : NoError;
}

// Stores the value in both columns and shifts the window's later values by one. The flush at the
// end may empty the window, and its error is returned although the insert itself was made.
uint32_t DataSetCache::InsertAt(uint32_t index, const ZDataValue& value)
{
    if (!mDataSet)
        return NoDataConnection;
    if (index == NoIndex)
        return InvalidIndex;
    const uint32_t prepared = PrepareInsert(index);
    if (prepared != NoError)
        return prepared;
    const int at = int(index - mBase);
    mIndependent.insert(at, value);
    mDependent.insert(at, value);
    mFirstChanged = std::min(mFirstChanged, index);
    mChanged = true;
    ++mCount;
    // mCount already includes the new value here, so the comparison holds for an insert at the
    // very end and no other.
    if (index == mCount - 1)
        mLastValue = value;
    return FlushIfFull();
}

uint32_t DataSetCache::Append(const ZDataValue& value)
{
    return InsertAt(mCount, value);
}

// Appends values from the position given; a negative one counts as 0, and one past the end is a
// successful no-op. The window is not refilled afterwards.
uint32_t DataSetCache::AppendValues(const QVector<ZDataValue>& values, int from)
{
    if (!mDataSet)
        return NoDataConnection;
    from = std::max(from, 0);
    if (from >= values.size())
        return NoError;
    // What the window holds goes first; the block then goes to the data set's end in one write instead
    // of through the window, which would copy it twice more.
    const uint32_t flushed = Flush();
    if (flushed != NoError)
        return flushed;
    QVector<ZDataValue> rest;
    if (from > 0)
        rest = values.mid(from);
    const QVector<ZDataValue>& block = from == 0 ? values : rest;
    ZDataSet::WrittenTail tail;
    const uint32_t result = mDataSet->WriteBlocks(mCount, block, block, ZDataSet::EditPolicy::Forced, &tail);
    if (result != NoError) {
        mCount = 0;
        mLastValue.Reset();
        return result;
    }
    // The write may report the new end itself, which spares a query of the data set.
    if (tail.mValid) {
        mCount = tail.mCount;
        mLastValue = tail.mLastValue;
    } else {
        mDataSet->GetCountAndLastValueFull(mCount, mLastValue);
    }
    return NoError;
}

// The read comes first because it brings the index into the window and rejects one that does not
// exist; the offsets below depend on it. The window's size stays the same, so no check for a full
// window is needed.
uint32_t DataSetCache::ReplaceAt(uint32_t index, const ZDataValue& value)
{
    ZDataValue old;
    const uint32_t result = GetDataAtIndex(index, old);
    if (result != NoError)
        return result;
    mIndependent[int(index - mBase)] = value;
    mDependent[int(index - mBase)] = value;
    mFirstChanged = std::min(mFirstChanged, index);
    mChanged = true;
    if (index == mCount - 1)
        mLastValue = value;
    return NoError;
}

// Bisects the data set itself, not the window, hence the flush first. The comparison is exact. For
// 10, 20, 30, 40 and the value 25 it probes 30, then 20, and yields 2; a value above all of them
// yields mCount.
uint32_t DataSetCache::FirstIndexNotBelow(const ZDataValue& value, uint32_t& index)
{
    uint32_t result = Flush();
    if (result != NoError)
        return result;
    uint32_t low = 0;
    uint32_t high = mCount;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        ZDataValue probe;
        result = mDataSet->GetValueFull(middle, probe);
        if (result != NoError)
            return result;
        if (probe.GetRealValue() < value.GetRealValue())
            low = middle + 1;
        else
            high = middle;
    }
    index = low;
    return NoError;
}

uint32_t DataSetCache::FindWindow(const ZDataValue& value)
{
    uint32_t index = 0;
    const uint32_t result = FirstIndexNotBelow(value, index);
    return result != NoError ? result : Load(index);
}

// True when the window reaches the end and the value's place must be in it. The first value has to
// be strictly below: were it equal, an earlier equal one could lie ahead of the window. A window
// from row 0 has nothing ahead of it.
bool DataSetCache::HoldsPlaceAtTail(const ZDataValue& value, double tolerance) const
{
    const uint32_t size = uint32_t(mDependent.size());
    if (mBase == NoIndex || mBase + size != mCount)
        return false;
    return mBase == 0
        || (size > 0
            && CompareWithTolerance(mDependent.first().GetRealValue(), value.GetRealValue(), tolerance) < 0);
}

// The order is negative when the stored value is below the one given. It is set only when true is
// returned; otherwise error tells why the read failed.
bool DataSetCache::CompareAt(
    uint32_t index, const ZDataValue& value, double tolerance, int& order, uint32_t& error)
{
    ZDataValue cached;
    error = GetDataAtIndex(index, cached);
    if (error != NoError)
        return false;
    order = CompareWithTolerance(cached.GetRealValue(), value.GetRealValue(), tolerance);
    return true;
}

// Finds the first value not below the given one within the tolerance. With base 100, window values
// 1, 2, 3 and a search for 2, the offset is 1, so the index is 101 and found is true. An index
// just behind the window means that all its values are below.
uint32_t DataSetCache::Bisect(const ZDataValue& value, double tolerance, bool& found, uint32_t& error)
{
    // Merges at the end of a recording search the tail they work in; reloading it per block would read
    // a full window each time.
    error = HoldsPlaceAtTail(value, tolerance) ? NoError : FindWindow(value);
    if (error != NoError)
        return NoIndex;
    const auto first = mDependent.cbegin();
    const auto last = mDependent.cend();
    const auto at
        = std::lower_bound(first, last, value, [tolerance](const ZDataValue& a, const ZDataValue& b) {
              return CompareWithTolerance(a.GetRealValue(), b.GetRealValue(), tolerance) < 0;
          });
    const uint32_t index = mBase + uint32_t(at - first);
    found = at != last && CompareWithTolerance(at->GetRealValue(), value.GetRealValue(), tolerance) == 0;
    return index;
}

// The incoming value replaces the stored one as a whole, so the number can shift within the
// tolerance as well as gaining the flag.
void DataSetCache::TakePreviewFlag(uint32_t index, const ZDataValue& value)
{
    ZDataValue cached;
    if (GetDataAtIndex(index, cached) != NoError)
        return;
    if (!cached.HasFlags(AttributePreview) && value.HasFlags(AttributePreview))
        ReplaceAt(index, value);
}

bool DataSetCache::FollowsLastValue(const ZDataValue& value, double tolerance) const
{
    return mCount != 0 && mDataSet && mLastValue.IsSet()
        && CompareWithTolerance(value.GetRealValue(), mLastValue.GetRealValue(), tolerance) > 0;
}

// Tries the cheapest decision first: behind the last value, equal to it, a short scan from start,
// then bisection. The caller must pass a start with no value at or above the searched one ahead of
// it, since the scan does not look back. NoIndex without an error means that there are no values
// or no data set.
uint32_t DataSetCache::FindInsertPosition(
    const ZDataValue& value, uint32_t start, double tolerance, bool& found, bool& atEnd, uint32_t& error)
{
    found = false;
    atEnd = false;
    error = NoError;
    if (mCount == 0 || !mDataSet)
        return NoIndex;
    uint32_t index = NoIndex;
    const int againstLast = CompareWithTolerance(value.GetRealValue(), mLastValue.GetRealValue(), tolerance);
    if (FollowsLastValue(value, tolerance)) {
        atEnd = true;
        index = mCount;
    } else if (mLastValue.IsSet() && againstLast == 0) {
        found = true;
        index = mCount - 1;
    } else {
        bool decided = false;
        // The hint is how far from start the previous search ended. A short distance suggests that
        // the values arrive in step with the stored ones, where a scan costs less than a
        // bisection.
        if (mSearchHint < LinearScanLimit && start < mCount) {
            const uint32_t end = std::min(mCount, start + LinearScanLimit);
            for (uint32_t i = start; i < end && !decided; ++i) {
                int order = 0;
                if (!CompareAt(i, value, tolerance, order, error))
                    return NoIndex;
                if (order < 0)
                    continue;
                found = order == 0;
                index = i;
                decided = true;
            }
        }
        if (!decided) {
            index = Bisect(value, tolerance, found, error);
            if (error != NoError)
                return NoIndex;
        }
    }
    if (found && value.HasFlags(AttributePreview))
        TakePreviewFlag(index, value);
    // A place ahead of start would wrap in the unsigned subtraction, so it is recorded as NoIndex,
    // which sends the next search to the bisection.
    mSearchHint = index >= start && start != NoIndex ? index - start : NoIndex;
    return index;
}

// Counts the values that match the stored ones one after another and moves start to the last
// match, sparing a search for each. With stored 1 to 5, start 0 and values 2, 3, 9, it returns 2
// and leaves start at 2, as 9 is past the last value.
int DataSetCache::SkipFoundRun(const QVector<ZDataValue>& values, int from, uint32_t& start, double tolerance)
{
    if (!mDataSet || !mLastValue.IsSet() || from < 0 || mSearchHint >= LinearScanLimit || start == NoIndex
        || !Covers(start))
        return 0;
    const double last = mLastValue.GetRealValue();
    // The window's values up to the one before the last value, which a search decides on its own.
    const uint32_t end = std::min(mCount - 1, mBase + uint32_t(mDependent.size()));
    const ZDataValue* window = mDependent.constData();
    double below = window[start - mBase].GetRealValue();
    int run = 0;
    for (int i = from; i < values.size() && start + 1 < end; ++i, ++run) {
        const ZDataValue& value = values.at(i);
        const double number = value.GetRealValue();
        const double next = window[start + 1 - mBase].GetRealValue();
        // What FindInsertPosition decides before its linear scan, and the scan's first two steps: the
        // value at start is below, the next one equal.
        if (value.HasFlags(AttributePreview) || CompareWithTolerance(number, last, tolerance) >= 0
            || CompareWithTolerance(below, number, tolerance) >= 0
            || CompareWithTolerance(next, number, tolerance) != 0)
            break;
        ++start;
        below = next;
        // The same distance a search would have recorded, each match being one row after start, so
        // the next search chooses its method as if these had been searched singly.
        mSearchHint = 1;
    }
    return run;
}
