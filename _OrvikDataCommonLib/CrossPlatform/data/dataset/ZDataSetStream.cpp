// The hardware stream of a data set: live samples, frames, the deferred trim, preview values and clock-driven
// data.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <cmath>

using namespace ZData;

// Hardware stream

void ZDataSet::ConnectStream(Korvel::IDataStreamProvider* provider)
{
    // Null does not disconnect: a provider that is already connected stays in place.
    if (!provider)
        return;
    // Detaching first keeps the data set on one provider and avoids double handlers when the same
    // one is connected again. It also clears the last kept value and the start bound.
    DisconnectStream();
    mStreamProvider = provider;
    // Storage failures are logged once per connection, so a new connection may log again.
    mStreamFailureLogged = false;
    provider->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnNewData));
    provider->TriggerFoundEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameStarted));
    provider->CaptureCompleteEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameCompleted));
    provider->CurrentValueEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnCurrentValue));
}

void ZDataSet::DisconnectStream()
{
    if (mStreamProvider) {
        mStreamProvider->NewDataEvent.RemoveHandler(ZTwoArgDelegate(this, &ZDataSet::OnNewData));
        mStreamProvider->TriggerFoundEvent.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameStarted));
        mStreamProvider->CaptureCompleteEvent.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameCompleted));
        mStreamProvider->CurrentValueEvent.RemoveHandler(ZTwoArgDelegate(this, &ZDataSet::OnCurrentValue));
        mStreamProvider = nullptr;
    }
    // Cleared even when no provider was connected, so that a bound from an earlier stream cannot
    // filter the samples of the next one.
    mLastValue.Clear();
    mStartBound.Clear();
}

void ZDataSet::OnCurrentValue(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
{
    // An empty block sets the current value to 0.0 rather than leaving it unset or keeping the old
    // reading.
    mCurrentValue = ZDataValue::MakeSet(args.mData && args.mCount > 0 ? args.ValueAt(0) : 0.0);
}

// Works in two passes: the loop finds which samples of the block lie after the start bound and not
// past the end time, then AppendThrough writes that run in one go. The run is described by its
// start and length, so the times within a block are expected to rise.
void ZDataSet::OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
{
    const bool boundUsable = mStartBound.IsUsable();
    const double bound = mStartBound.GetValue();
    int32_t blockStart = 0;
    uint32_t n = 0;
    bool endReached = false;
    // With times 1 to 5, a bound of 2 and an end time of 4, samples 1 and 2 are skipped,
    // blockStart becomes 2, samples 3 and 4 give n = 2, and 5 ends the loop.
    for (int32_t i = 0; i < args.mCount; ++i) {
        const double t = mTimeOffset + args.TimeAt(i);
        // A sample exactly at the bound is dropped too. KeepValue sets the bound to the time of
        // the reading it has just kept, which would otherwise be stored again.
        if (boundUsable && CompareWithTolerance(t, bound, ZDataValue::Tolerance) != 1) {
            blockStart = i + 1;
            continue;
        }
        const int c = CompareWithTolerance(t, mEndTime, ZDataValue::Tolerance);
        if (c == 1) {
            endReached = true;
            break;
        }
        ++n;
        // The sample on the end time is still stored, yet it already counts as reaching the end.
        if (c == 0)
            endReached = true;
    }

    bool recheckPeriod = false;
    if (mPeriodCheckPending) {
        // The flag is taken down before the check, so the check runs for one block and later
        // blocks do not clear the data again.
        mPeriodCheckPending = false;
        if (mWriteSegment && mWriteSegment->GetIndependentStorage()
            && mWriteSegment->GetIndependentStorage()->GetStorageType() == 1) {
            Clear();
            recheckPeriod = true;
        }
    }
    if (!mWriteSegment)
        return;

    // The write segment is the last one, where the append road writes.
    const uint32_t result = AppendThrough(
        [&](ZDataSegment& segment) -> uint32_t {
            // The interval is set on the emptied segment before samples go in, and before the test
            // for an empty block, so a block without usable samples still updates it.
            if (recheckPeriod && mContainer)
                static_cast<ZIntervalCache*>(segment.GetIndependentStorage())
                    ->SetInterval(mContainer->GetSamplingPeriod());
            if (n == 0)
                return NoError;
            // Samples are interleaved pairs of time and value, so sample 2 starts at element 4.
            const double* first = args.mData + 2 * blockStart;
            const double shift = StoredTimeShift(segment);
            if (shift != 0.0) {
                // The sender's pairs are read-only: shifted times go through a buffer kept between blocks.
                mShiftedSamples.resize(int(2 * n));
                for (uint32_t i = 0; i < 2 * n; i += 2) {
                    mShiftedSamples[int(i)] = first[i] + shift;
                    mShiftedSamples[int(i + 1)] = first[i + 1];
                }
                first = mShiftedSamples.constData();
            }
            // Samples that arrive while mAppendFlag is set are marked as preview; CommitPreview
            // makes them permanent and CancelDeferredTrim drops them.
            return segment.AppendSamples(first, first + 2 * n, n, 2, mAppendFlag ? AttributePreview : 0);
        },
        EditPolicy::Forced, true);
    if (result != NoError && !mStreamFailureLogged) {
        mStreamFailureLogged = true;
        qDebug() << "ZDataSet::OnNewData : a block of" << n << "samples could not be stored, error" << result;
    }

    // mEndTimeReached is a latch shared with TellEndTimeReached: the container is told once,
    // however many blocks follow. A block may reach the end without storing a sample.
    if (endReached && !mEndTimeReached && mContainer) {
        mEndTimeReached = true;
        mContainer->OnEndTimeReached();
    }
}

// Sets the end time and deletes the stored samples past it. While a trim is pending the time is
// only remembered, because the trim will still shift the time scale; ApplyDeferredTrim calls this
// method again when it is done.
void ZDataSet::SetEndTime(double t)
{
    if (mAppendFlag && mPendingTrim) {
        mPendingTrim->mPendingEndTime = t;
        return;
    }
    mEndTime = t;
    if (mIndVarType != IndVarTime)
        return;
    uint32_t i = FindIndexUnlimited(ZDataValue::MakeSet(t), true, true);
    ZDataValue firstTime;
    // An interval storage finds nothing before its first time: then every sample lies past the end.
    if (i == NoIndex && GetIndependentValueFull(0, firstTime) == NoError && firstTime.IsUsable()
        && CompareWithTolerance(t, firstTime.GetRealValue(), ValueTolerance) == -1)
        i = 0;
    if (i == NoIndex)
        return;
    uint32_t total = 0;
    {
        ReadLocker lock(mLock);
        // If the end time is 5.0 and the sample found at index 50 is also 5.0, i moves to 51 and
        // deletion starts there.
        total = TotalCount();
        ZDataSegment* segment = i < total ? FindSegment(i) : nullptr;
        ZDataValue time;
        // The search matches within the storage's epsilon: a sample that is not past the end time stays.
        if (segment && segment->GetIndependentValue(i, time) == NoError && !std::isnan(time.GetRealValue())
            && CompareWithTolerance(mEndTime, time.GetRealValue(), ValueTolerance) >= 0)
            ++i;
    }
    // The zero test must come first, since total - 1 would wrap. An i beyond the last index means
    // that nothing lies past the end time.
    if (total == 0 || i > total - 1)
        return;
    QUuid none;
    const uint32_t result = DeleteData(none, i, total - 1, false, false);
    if (result != NoError)
        qDebug() << "ZDataSet::SetEndTime : the values after the end time could not be deleted, error"
                 << result;
}

void ZDataSet::SetTimeOrigin(double t)
{
    // The origin becomes time zero: with an origin of 2.5, a sample sent at 4.0 counts as 1.5.
    // Samples already stored are not moved.
    if (mIndVarType == IndVarTime)
        mTimeOffset = -t;
}

// Frames

namespace {
// A storage reports positions; the data set's events carry indexes.
void ToDataSetIndexes(const ZDataSegment& segment, uint32_t& first, uint32_t& last)
{
    // A range needs both bounds, so one missing bound voids the pair and callers can test either
    // of them.
    if (first == NoIndex || last == NoIndex) {
        first = last = NoIndex;
        return;
    }
    // In a segment that starts at index 100, positions 3 to 7 become indexes 103 to 107.
    first += segment.GetStartIndex();
    last += segment.GetStartIndex();
}

// Gives null for a null storage and for other storage types, so callers need just one test.
ZIntervalCache* AsIntervalCache(IDataStorage* storage)
{
    return storage && storage->GetStorageType() == IDataStorage::IntervalCache
        ? dynamic_cast<ZIntervalCache*>(storage)
        : nullptr;
}
} // namespace

void ZDataSet::OnStreamFrameStarted(Korvel::IKorvel&, Korvel::MeasurementEventArgs&)
{
    StartFrame();
}

void ZDataSet::OnStreamFrameCompleted(Korvel::IKorvel&, Korvel::MeasurementEventArgs&)
{
    CompleteFrame();
}

// Builds an empty segment with the same kinds of storage as the write segment, which must exist.
// StartFrame then uses it as the second buffer, so a finished frame can be read while the next one
// is written.
ZDataSegment* ZDataSet::MakeFrameBuffer()
{
    IDataStorage* dependent = mWriteSegment->GetDependentStorage();
    IDataStorage* independent = mWriteSegment->GetIndependentStorage();
    std::unique_ptr<IDataStorage> newDependent = dependent ? EmptyStorageLike(*dependent) : nullptr;
    std::unique_ptr<IDataStorage> newIndependent;
    const double period = mContainer ? mContainer->GetSamplingPeriod() : 0.0;
    // A copy would inherit the old interval, so a changed sampling period gets a new interval
    // storage instead.
    if (AsIntervalCache(independent) && period > 0.0 && independent->GetInterval() != period)
        newIndependent = std::make_unique<ZIntervalCache>(period);
    else if (independent)
        newIndependent = EmptyStorageLike(*independent);
    // Both sides are needed. On null, StartFrame leaves the read and write segments the same, and
    // CompleteFrame then has nothing to swap.
    if (!newDependent || !newIndependent) {
        qDebug() << "ZDataSet::StartFrame : no storage for a second frame buffer; frames are written into "
                    "one segment";
        return nullptr;
    }
    // The new segment receives raw pointers, so the unique pointers let go of the storages here.
    return CreateSegment(newDependent.release(), newIndependent.release());
}

// Empties the write segment for a new frame. The last completed frame stays readable when a second
// buffer exists.
void ZDataSet::StartFrame()
{
    mFrameInProgress = true;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "StartFrame"))
            return;
        if (!mWriteSegment) {
            qDebug() << "ZDataSet::StartFrame : no segment to write the frame into";
            return;
        }
        // The two pointers are equal until a second buffer has been made, and again after
        // CloseOpenSegment; later frames reuse the two buffers.
        if (mWriteSegment == mReadSegment) {
            if (ZDataSegment* buffer = MakeFrameBuffer()) {
                buffer->SetStartIndex(0);
                mReadSegment = buffer;
            }
        }
        // A period of 0 (no sampling period) would leave the interval storage without times.
        const double period = mContainer ? mContainer->GetSamplingPeriod() : 0.0;
        if (ZIntervalCache* times = AsIntervalCache(mWriteSegment->GetIndependentStorage()))
            if (period > 0.0 && times->GetInterval() != period)
                times->SetInterval(period);
        // The interval has just been brought up to date. A check left pending would make OnNewData
        // clear the data when the next block arrives.
        mPeriodCheckPending = false;
        mWriteSegment->Clear();
        mWriteSegment->SetFrameNumber(++mFrameCount);
    }
    if (FrameStarted.HandlerCount() > 0)
        FrameStarted.Raise(*this);
}

// Swaps the buffers. With A in the list being written and B being read, B goes to the end of the
// list as the next write segment and A becomes the read segment.
void ZDataSet::CompleteFrame()
{
    mFrameInProgress = false;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CompleteFrame"))
            return;
        if (mWriteSegment != mReadSegment && mReadSegment && !mSegments.isEmpty()) {
            // The segment being written is the last in the list; the read segment is kept outside
            // it.
            ZDataSegment* written = mSegments.takeLast();
            mSegments.append(mReadSegment);
            mReadSegment = written;
            mWriteSegment = mSegments.last();
            RenumberSegments();
            // Completed-frame reads count from the frame's first value.
            mReadSegment->SetStartIndex(0);
        }
    }
    // Raised after the lock's scope, and also when a single segment serves for both reading and
    // writing and no swap took place.
    if (FrameCompleted.HandlerCount() > 0)
        FrameCompleted.Raise(*this);
}

// Ends double buffering: the segment still being written is discarded and the last completed frame
// takes its place in the list. With one shared segment there is nothing to close.
void ZDataSet::CloseOpenSegment()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "CloseOpenSegment"))
        return;
    if (mReadSegment == mWriteSegment || !mReadSegment)
        return;
    ZDataSegment* open = mSegments.isEmpty() ? nullptr : mSegments.takeLast();
    mSegments.append(mReadSegment);
    // Both pointers move to the surviving segment before the other is deleted, so neither is left
    // pointing at freed memory. Being equal, they make the next StartFrame build a new buffer.
    mWriteSegment = mReadSegment = mSegments.last();
    delete open;
    RenumberSegments();
}

// Deletes empty segments from the end of the list but leaves at least one, even if it is empty.
// Removing empty ones at the tail does not change the start indexes of the others.
void ZDataSet::DropEmptyTrailingSegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "DropEmptyTrailingSegments"))
        return;
    // Noted before the loop, because afterwards the pointers can no longer tell whether both roles
    // shared a segment.
    const bool same = mReadSegment == mWriteSegment;
    while (mSegments.size() > 1 && mSegments.last()->GetCount() == 0) {
        ZDataSegment* empty = mSegments.takeLast();
        // A deleted read segment is set to null here and replaced by the write segment below. A
        // separate frame buffer is not in the list and survives.
        if (empty == mReadSegment)
            mReadSegment = nullptr;
        delete empty;
    }
    if (mSegments.isEmpty())
        return;
    mWriteSegment = mSegments.last();
    if (same || !mReadSegment)
        mReadSegment = mWriteSegment;
}

// Deferred trim and preview values

void ZDataSet::StartDeferredTrim(double startTime, double keepBefore)
{
    // Truncated toward zero to a multiple of the quantum; a time already on a multiple keeps it
    // (0.7 / 1e-10 is 6999999999.999999 in doubles).
    constexpr double Quantum = ValueTolerance / 10.0;
    const double steps = startTime / Quantum;
    const double nearest = std::round(steps);
    // For 0.7 the quotient is within 1e-3 of 7000000000 and is rounded to it; 6.4 steps are cut to
    // 6, and -6.4 steps to -6.
    const double whole = std::fabs(steps - nearest) < 1e-3 ? nearest : std::trunc(steps);
    // A new request replaces the pending one, along with any end time remembered in it.
    mPendingTrim = std::make_unique<PendingTrim>(PendingTrim { whole * Quantum, keepBefore, 0.0 });
    // The timer is made once and reused, so its handler is attached a single time.
    if (!mTrimTimer) {
        mTrimTimer = std::make_unique<ZTimer>();
        mTrimTimer->SetInterval(0);
        mTrimTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnTrimTimerElapsed));
    }
    // Started before the first attempt because ApplyDeferredTrim stops it on success. In the
    // reverse order it would still be running after an immediate success.
    mTrimTimer->Start();
    ApplyDeferredTrim();
}

void ZDataSet::OnTrimTimerElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    ApplyDeferredTrim();
}

// Tries to trim the newest segment once its times have reached the cut. It moves the times so that
// the trim time becomes zero, deletes the samples before the cut and commits the preview values.
// Until the cut is reached, the request stays pending and the timer tries again.
void ZDataSet::ApplyDeferredTrim()
{
    // A tick without a request stops the timer.
    if (!mPendingTrim) {
        if (mTrimTimer)
            mTrimTimer->Stop();
        return;
    }
    uint32_t countBefore = 0;
    bool reached = false;
    int32_t type = ChangeAttributePreview;
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ApplyDeferredTrim"))
            return;
        ZDataSegment* segment = mSegments.isEmpty() ? nullptr : mSegments.last();
        // The trim moves each side by its own offset.
        if (segment && segment->SeparateSides() != NoError)
            segment = nullptr;
        IDataStorage* times = segment ? segment->GetIndependentStorage() : nullptr;
        countBefore = segment ? segment->GetCount() : 0;
        const double trimTime = mPendingTrim->mTrimTime;
        const double keepBefore = mPendingTrim->mKeepBefore;
        // With a trim time of 10 and 2 to keep, the cut is 8, and the sample at 8 ends up at -2.
        // With a trim time of 1 and 2 to keep, the cut is held at 0.
        const double cut = trimTime > keepBefore ? trimTime - keepBefore : 0.0;
        uint32_t i = times ? times->FindNearestIndex(ZDataValue::MakeSet(cut), true, true) : NoIndex;
        ZDataValue firstTime;
        // An interval storage finds nothing before its first time, which has reached the cut all the same.
        if (i == NoIndex && times && times->GetCount() > 0 && times->GetValueAt(0, firstTime) == NoError
            && firstTime.IsUsable()
            && CompareWithTolerance(firstTime.GetRealValue(), cut, ValueTolerance) >= 0)
            i = 0;
        if (i != NoIndex) {
            reached = true;
            if (mTrimTimer)
                mTrimTimer->Stop();
            // OnNewData adds the same offset, which keeps later samples on the shifted scale. A
            // trim time within tolerance of zero gives exactly 0.0.
            mTimeOffset = CompareWithTolerance(trimTime, 0.0, ValueTolerance) != 0 ? -trimTime : 0.0;
            mAppendFlag = false;
            ZDataValue kept;
            if (times->GetValueAt(i, kept) == NoError) {
                // Added to the storage's own offset: an interval storage's offset is its first time.
                times->SetOffset(times->GetOffset() + mTimeOffset);
                // The values of a time-like measurement are times as well.
                IDataMeasurement* measurement = mContainer ? mContainer->GetMeasurement() : nullptr;
                IDataStorage* values = segment->GetDependentStorage();
                if (measurement && values && measurement->GetGenericType() == 1)
                    values->SetOffset(values->GetOffset() + mTimeOffset);
                const uint32_t start = segment->GetStartIndex();
                // Deletion goes by index, so the offset applied above does not affect which
                // samples go. For a segment starting at 100 and i = 5, indexes 100 to 104 are
                // removed; i = 0 has nothing before it.
                if (i == 0 || segment->DeleteRange(start, start + i - 1) == NoError) {
                    // The shift changes every time in the segment, so the event covers the values
                    // from index 0 to the end and not just the deleted part.
                    first = 0;
                    last = segment->GetEndIndex();
                    type = ChangeModified;
                    uint32_t previewFirst = NoIndex;
                    uint32_t previewLast = NoIndex;
                    segment->CommitPreview(previewFirst, previewLast);
                    ToDataSetIndexes(*segment, previewFirst, previewLast);
                    if (previewLast != NoIndex && (last == NoIndex || last < previewLast))
                        last = previewLast;
                } else {
                    qDebug()
                        << "ZDataSet::ApplyDeferredTrim : the samples before the cut could not be deleted";
                    type = ChangeUndefined;
                }
            }
        }
    }
    if (!reached) {
        // While there are no values to name, listeners get a preview event without a range.
        if (countBefore == 0) {
            ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, true);
            RaiseChange(args);
        }
        return;
    }
    // The replay limit is a count, so it must be found again after samples have been removed and
    // times shifted.
    UpdateReplayCount();
    // Copied out because the next line destroys the request. The request has to be gone before
    // SetEndTime runs, or that call could merely remember the time again.
    const double pendingEndTime = mPendingTrim->mPendingEndTime;
    mPendingTrim.reset();
    // Announced before the pending end time trims the tail, so that every range lies inside the values.
    if (first != NoIndex && last != NoIndex && type != ChangeUndefined) {
        ZDataChangedEventArgs args(int32_t(first), int32_t(last), type, true, true);
        RaiseChange(args);
    } else if (countBefore == 0) {
        ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, true);
        RaiseChange(args);
    }
    // 0.0 means that no end time was set while the trim was pending.
    if (pendingEndTime != 0.0)
        SetEndTime(pendingEndTime);
}

// Gives up the pending trim together with its remembered end time, and deletes the preview values
// of the newest segment. An event follows only if values were dropped.
void ZDataSet::CancelDeferredTrim()
{
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CancelDeferredTrim"))
            return;
        if (mTrimTimer)
            mTrimTimer->Stop();
        mPendingTrim.reset();
        mStartBound.Clear();
        if (!mSegments.isEmpty()) {
            ZDataSegment* segment = mSegments.last();
            segment->DropPreview(first, last);
            ToDataSetIndexes(*segment, first, last);
        }
    }
    UpdateReplayCount();
    if (first != NoIndex && last != NoIndex) {
        ZDataChangedEventArgs args(int32_t(first), int32_t(last), ChangeDeleted, true, ContainerCollecting());
        RaiseChange(args);
    }
}

// Turns the preview values of the newest segment into permanent ones. While the container is
// collecting, an event is raised even if there was nothing to commit.
void ZDataSet::CommitPreview()
{
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CommitPreview"))
            return;
        if (!mSegments.isEmpty()) {
            ZDataSegment* segment = mSegments.last();
            segment->CommitPreview(first, last);
            ToDataSetIndexes(*segment, first, last);
        }
    }
    const bool collecting = ContainerCollecting();
    if (first != NoIndex && last != NoIndex) {
        ZDataChangedEventArgs args(int32_t(first), int32_t(last), ChangeAttributePreview, true, collecting);
        RaiseChange(args);
    } else if (collecting) {
        ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, true);
        RaiseChange(args);
    }
}

// Changes no data; the event without a range just prompts listeners to look again.
void ZDataSet::RefreshPreview()
{
    ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, ContainerCollecting());
    RaiseChange(args);
}

// Makes the current reading permanent at the given index. The newest value is read first, the
// preview values are dropped, and the reading is then written back without its preview mark. The
// caller's independent value loses that mark too.
uint32_t ZDataSet::KeepValue(uint32_t index, ZDataValue& independent)
{
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    uint32_t result = NoError;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "KeepValue"))
            return InvalidOperation;
        const uint32_t total = TotalCount();
        ZDataSegment* newest = total == 0 ? nullptr : FindSegment(total - 1);
        if (!newest)
            return InvalidIndex;
        ZDataValue value;
        result = newest->GetValue(total - 1, value);
        if (result != NoError)
            return result;
        // If the newest value is not a preview, no fresh reading has arrived since the last one,
        // so the last kept value is used again.
        if (!value.HasFlags(AttributePreview))
            value = mLastValue;
        // Must follow the read above, as it removes the value that was read.
        newest->DropPreview(first, last);
        ToDataSetIndexes(*newest, first, last);
        RenumberSegments();
        value.RemoveFlags(AttributePreview);
        independent.RemoveFlags(AttributePreview);
        // From now on OnNewData ignores samples at or before this time.
        mStartBound = independent;
        // An index that still exists after the drop is overwritten; otherwise the value is
        // inserted through the last segment.
        if (ZDataSegment* holder = FindSegment(index))
            result = holder->ReplaceValue(index, independent, value);
        else
            result = mSegments.last()->InsertValue(index, independent, value);
        RenumberSegments();
        if (result == NoError) {
            mLastValue = value;
            // The remembered copy carries the preview mark, while the stored one does not.
            mLastValue.AddFlags(AttributePreview);
        }
    }
    UpdateReplayCount();
    if (result != NoError) {
        qDebug() << "ZDataSet::KeepValue : the reading could not be kept at" << index << ", error" << result;
        ReportStorageFailure(result);
        // The preview values are gone all the same.
        if (first != NoIndex && last != NoIndex) {
            ZDataChangedEventArgs args(
                int32_t(first), int32_t(last), ChangeDeleted, true, ContainerCollecting());
            RaiseChange(args);
        }
        return result;
    }
    // The event spans the dropped values and the kept one. With index 40 and a dropped range of 42
    // to 55 it covers 40 to 55; with nothing dropped it covers just 40.
    if (first == NoIndex || first > index)
        first = index;
    if (last == NoIndex || last < index)
        last = index;
    ZDataChangedEventArgs args(int32_t(first), int32_t(last), ChangeModified, true, ContainerCollecting());
    RaiseChange(args);
    return NoError;
}

// Clock-driven data

double ZDataSet::ClipToEndTime(double end, bool& reached) const
{
    // For an end time of 10, a request for 12 gives 10 and one for 8 stays 8. A request within
    // tolerance of 10 is returned unchanged, but counts as reached.
    const int order = CompareWithTolerance(end, mEndTime, ValueTolerance);
    reached = order >= 0;
    return order == 1 ? mEndTime : end;
}

void ZDataSet::TellEndTimeReached()
{
    if (mEndTimeReached || !mContainer)
        return;
    // Set before the call, so a call back into this method from the container does not report the
    // end twice.
    mEndTimeReached = true;
    mContainer->OnEndTimeReached();
}

// Replaces the present data with clock values: one value at the start, then ExtendToValue runs
// them on to the end, clipped to the end time. Bad arguments are refused before anything is
// cleared.
uint32_t ZDataSet::StartClockData(
    const ZDataValue& start, const ZDataValue& end, bool markAdded, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    if (!start.IsUsable() || !end.IsUsable()) {
        qDebug() << "ZDataSet::StartClockData : the start or the end is not a number";
        return InvalidValue;
    }
    // An end equal to the start within tolerance is accepted.
    if (CompareWithTolerance(end.GetRealValue(), start.GetRealValue(), ValueTolerance) == -1)
        return InvalidOperation;
    bool reached = false;
    const double e = ClipToEndTime(end.GetRealValue(), reached);
    uint32_t result = NoError;
    uint32_t countBefore = 0;
    uint32_t endIndex = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "StartClockData"))
            return InvalidOperation;
        if (mSegments.isEmpty()) {
            qDebug() << "ZDataSet::StartClockData : no segment";
            return InvalidOperation;
        }
        // Taken before the reset, since the count decides later whether listeners hear of a
        // change, an addition or a deletion.
        countBefore = TotalCount();
        if (countBefore > 0)
            ResetSegments();
        ZDataSegment* segment = mSegments.last();
        // In clock data the value is the time itself, so the same number goes to both sides.
        result = segment->AppendValue(start, start);
        if (result == NoError)
            result = segment->ExtendToValue(ZDataValue::MakeSet(e), markAdded);
        endIndex = segment->GetEndIndex();
    }
    UpdateReplayCount();
    if (result != NoError) {
        qDebug() << "ZDataSet::StartClockData : the clock values could not be made, error" << result;
        ReportStorageFailure(result);
    }
    // A failed extension still announces what the data set holds now.
    if (endIndex != NoIndex)
        Announce(0, endIndex, countBefore > 0 ? ChangeModified : ChangeAppended);
    else if (countBefore > 0)
        Announce(0, countBefore - 1, ChangeDeleted);
    if (result == NoError && reached)
        TellEndTimeReached();
    return result;
}

// Moves the end of the clock values forward or back. The last stored value tells where the clock
// stands, and the direction decides between an appended and a deleted range.
uint32_t ZDataSet::ExtendClockData(const ZDataValue& end, bool markAdded, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    if (!end.IsUsable()) {
        qDebug() << "ZDataSet::ExtendClockData : the end is not a number";
        return InvalidValue;
    }
    bool reached = false;
    const double e = ClipToEndTime(end.GetRealValue(), reached);
    uint32_t result = NoError;
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    int32_t type = ChangeUndefined;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ExtendClockData"))
            return InvalidOperation;
        ZDataSegment* segment = mSegments.isEmpty() ? nullptr : mSegments.last();
        IDataStorage* values = segment ? segment->GetDependentStorage() : nullptr;
        ZDataValue lastValue;
        result
            = values ? values->GetValueAt(values->GetCount() - 1, lastValue) : uint32_t(UninitializedStorage);
        if (result != NoError) {
            // The lock is released early so that the failure is reported without holding it.
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        const uint32_t oldEnd = segment->GetEndIndex();
        const int order = CompareWithTolerance(e, lastValue.GetRealValue(), ValueTolerance);
        // An end within tolerance of the last value changes nothing, but may still report the end
        // time as reached below.
        if (order != 0) {
            result = segment->ExtendToValue(ZDataValue::MakeSet(e), markAdded);
            const uint32_t newEnd = segment->GetEndIndex();
            if (order < 0) {
                // Going back from a last index of 99 to 79 reports 80 to 99 as deleted; going on
                // to 119 reports 100 to 119 as appended.
                first = newEnd + 1;
                last = oldEnd;
                type = ChangeDeleted;
            } else {
                first = oldEnd + 1;
                last = newEnd;
                type = ChangeAppended;
            }
        }
    }
    UpdateReplayCount();
    if (result != NoError) {
        qDebug() << "ZDataSet::ExtendClockData : the clock values could not be extended, error" << result;
        ReportStorageFailure(result);
        return result;
    }
    // A move too small to add or remove a value gives a first index above the last, and no event
    // is raised.
    if (type != ChangeUndefined && first != NoIndex && last != NoIndex && last >= first)
        Announce(first, last, type);
    if (reached)
        TellEndTimeReached();
    return NoError;
}

// Gives the amount to add to incoming times before they are stored. A number cache has an offset
// of its own, which is taken out here so that it does not count twice: with both offsets at -10
// the shift is 0, and OnNewData can pass its block on without copying.
double ZDataSet::StoredTimeShift(const ZDataSegment& segment) const
{
    const IDataStorage* times = segment.GetIndependentStorage();
    return mTimeOffset
        - (times && times->GetStorageType() == IDataStorage::NumberCache ? times->GetOffset() : 0.0);
}
