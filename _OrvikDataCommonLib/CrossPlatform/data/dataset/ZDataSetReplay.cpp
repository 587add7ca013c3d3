// Replay: the replay limit that the read face honours.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"

using namespace ZData;

// Replay

void ZDataSet::BeginReplay(IDataReplayControl* control)
{
    // A null control, a replay that is already running or an independent variable other than time
    // leaves everything as it was, so a second control cannot take over until EndReplay has run.
    if (!control || mReplayActive || mIndVarType != IndVarTime)
        return;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "BeginReplay", Borrowed::Kept))
            return;
        mReplayControl = control;
        mReplayActive = true;
        mMonitoring = true;
        // Replay begins with every stored value visible. The limit first moves when the control
        // reports a time.
        mReplayCount = TotalCount();
        // The count is unsigned, so an empty data set must skip this lookup: 0 - 1 would wrap to a
        // huge index.
        ZDataSegment* last = mReplayCount != 0 ? FindSegment(mReplayCount - 1) : nullptr;
        if (last)
            last->GetIndependentValue(mReplayCount - 1, mReplayTime);
    }
    const ZTwoArgDelegate handler(this, &ZDataSet::OnReplayTimeUpdated);
    // Removing before adding keeps a single registration even if the handler is still attached to
    // this control.
    control->ReplayTimeUpdated.RemoveHandler(handler);
    control->ReplayTimeUpdated.AddHandler(handler);
}

// Lifts the limit and announces the values it was hiding as appended, so that listeners catch up
// with the full data set.
void ZDataSet::EndReplay()
{
    if (!mReplayActive)
        return;
    if (mReplayControl)
        mReplayControl->ReplayTimeUpdated.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnReplayTimeUpdated));
    // Both counts are taken under the lock and used after it. With 100 values and a limit of 40,
    // the event covers indexes 40 to 99; equal counts raise no event.
    uint32_t full = 0;
    uint32_t old = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "EndReplay", Borrowed::Kept))
            return;
        mReplayControl = nullptr;
        full = TotalCount();
        old = mReplayCount;
        mReplayActive = false;
        mMonitoring = false;
        mReplayTime.Reset();
        mReplayCount = 0;
    }
    if (old < full) {
        ZDataChangedEventArgs args(
            int32_t(old), int32_t(full - 1), ChangeAppended, false, false, false, true);
        RaiseChange(args);
    }
}

uint32_t ZDataSet::SearchTime(const ZDataValue& time, bool mustBeInRange)
{
    // Every segment holds its own stretch of times: the answer lies in the last segment that starts at
    // or before the time, at that segment's start plus the storage's position.
    ReadLocker lock(mLock);
    for (int i = mSegments.size() - 1; i >= 0; --i) {
        ZDataSegment* segment = mSegments.at(i);
        IDataStorage* independent = segment->GetIndependentStorage();
        if (!independent || segment->GetCount() == 0)
            continue;
        // A storage that is not increasing ends the whole search, not just the step for this
        // segment.
        if (!independent->IsIncreasing())
            return NoIndex;
        const uint32_t position = independent->FindNearestIndex(time, false, mustBeInRange);
        // A miss here passes the search on to the previous segment. Position 5 in a segment that
        // starts at index 100 gives 105.
        if (position != NoIndex)
            return segment->GetStartIndex() + position;
    }
    return NoIndex;
}

// Moves the limit to the reported time and announces the difference: hidden values as deleted,
// revealed ones as appended. The stored data stays untouched. A time before the first value hides
// everything, one past the last value reveals everything, and other times are looked up with
// SearchTime.
void ZDataSet::OnReplayTimeUpdated(IDataReplayControl&, ZDataReplayTimeUpdatedEventArgs& args)
{
    int32_t first = -1;
    int32_t last = -1;
    int32_t type = ChangeUndefined;
    {
        // Workers read the count under the read lock: move it under the write lock, which lets the
        // searches below read inside it.
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "OnReplayTimeUpdated", Borrowed::Kept))
            return;
        if (!mReplayActive)
            return;
        mReplayTime = args.mTime;
        const uint32_t old = mReplayCount;
        const uint32_t total = TotalCount();
        ZDataValue firstTime;
        ZDataSegment* firstSegment = FindSegment(0);
        const bool firstRead = firstSegment && firstSegment->GetIndependentValue(0, firstTime) == NoError;
        ZDataSegment* lastSegment = total > 0 ? FindSegment(total - 1) : nullptr;
        ZDataValue lastTime;
        // The comparison has a tolerance, so a time that practically equals the first one does not
        // count as before it. With a limit of 0 there is nothing left to hide, and this case is
        // passed over.
        if (firstRead && firstTime.IsUsable() && old != 0
            && CompareWithTolerance(mReplayTime.GetRealValue(), firstTime.GetRealValue(), ValueTolerance)
                == -1) {
            first = 0;
            last = int32_t(old) - 1;
            type = ChangeDeleted;
            mReplayCount = 0;
        } else if (total > old && lastSegment
            && lastSegment->GetIndependentValue(total - 1, lastTime) == NoError && lastTime.IsUsable()
            && CompareWithTolerance(mReplayTime.GetRealValue(), lastTime.GetRealValue(), ValueTolerance)
                == 1) {
            first = int32_t(old);
            last = int32_t(total) - 1;
            type = ChangeAppended;
            mReplayCount = total;
        } else {
            const uint32_t found = SearchTime(mReplayTime, true);
            // Without a match the limit keeps its old count, although mReplayTime already holds
            // the new time.
            if (found == NoIndex)
                return;
            // An index becomes a count by adding one. Index 59 gives 60: an old limit of 80
            // reports 60 to 79 as deleted, an old limit of 50 reports 50 to 59 as appended.
            const uint32_t count = found + 1;
            if (count < old) {
                first = int32_t(count);
                last = int32_t(old) - 1;
                type = ChangeDeleted;
            } else if (count > old) {
                first = int32_t(old);
                last = int32_t(count) - 1;
                type = ChangeAppended;
            } else
                return;
            mReplayCount = count;
        }
    }
    // Raised once the lock's scope has ended, so handlers do not run under this write lock.
    ZDataChangedEventArgs changed(first, last, type, false, false, false, true);
    RaiseChange(changed);
}

void ZDataSet::RefreshReplayCount()
{
    if (!mReplayActive)
        return;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "RefreshReplayCount", Borrowed::Kept))
            return;
        // Forgetting the time makes UpdateReplayCount ask the control for its current one; it does
        // so only while the time is unset.
        mReplayTime.Reset();
    }
    UpdateReplayCount();
}

// Recounts the limit after the stored values have changed. It raises no event, so callers announce
// their own changes.
void ZDataSet::UpdateReplayCount()
{
    if (!mReplayActive)
        return;
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "UpdateReplayCount", Borrowed::Kept))
        return;
    if (mReplayTime.IsUnset() && mReplayControl)
        mReplayTime = ZDataValue::MakeSet(mReplayControl->GetTime());
    // With no time known, the present limit stands.
    if (mReplayTime.IsUnset())
        return;
    const uint32_t found = SearchTime(mReplayTime, false);
    // No match means that no value is visible yet, hence 0; a match at index 9 shows 10 values.
    mReplayCount = found == NoIndex ? 0 : found + 1;
}
