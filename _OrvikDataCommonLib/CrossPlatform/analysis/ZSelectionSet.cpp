/*
 * Holds the selections made on one data token and answers which rows they cover. The list is the
 * master; a map from id to position and a row index of sorted stretches are derived from it, so
 * each change of the list must go through ChangedLocked under mMutex. Queries build the row index
 * on first need and search it instead of walking the selections. Changes take the lock, alter the
 * list, let go and only then raise events, so a handler may call back into the set. The set also
 * owns the worker thread for joint selections and gives it up without waiting.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDebug>
#include <QDomElement>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

const QString ZSelectionSet::SelectionElement = QStringLiteral("Selection");

namespace {
// True for a value that no selection may claim, whatever its row.
bool IsExcludedOrUnusable(const ZDataValue& value)
{
    return !value.IsUsable() || value.HasFlags(ZData::AttributeExclusion);
}

// Both ends belong to the range, so a range of 5 to 5 holds one row.
bool HoldsRow(const ZSelection& selection, uint32_t row)
{
    return selection.mLowerIndex <= row && row <= selection.mUpperIndex;
}

// Why a selection read from a file cannot be kept; null when it can.
const char* FaultOfLoadedSelection(const ZSelection& selection)
{
    switch (selection.mType) {
    case ZSelection::None:
    // Bounds are not looked at here: for a selection of everything, Load replaces whatever the
    // file gave.
    case ZSelection::All:
        return nullptr;
    case ZSelection::ValueRange:
        if (!selection.mBeginValue.IsUsable() || !selection.mEndValue.IsUsable()
            || !std::isfinite(selection.mBeginValue.GetValue())
            || !std::isfinite(selection.mEndValue.GetValue()))
            return "value bounds that are not finite numbers";
        return nullptr;
    case ZSelection::IndexRange: {
        // Rows reach the bundles as signed 32-bit numbers; only the mark of no row lies above them.
        constexpr uint32_t LargestRow = uint32_t(std::numeric_limits<int32_t>::max());
        // The bounds as first given are tested, in whichever order they stand. Row 2147483647
        // passes; 2147483648 is refused unless it is the mark of no row.
        for (uint32_t index : { selection.mBeginIndex, selection.mEndIndex }) {
            if (index > LargestRow && index != ZSelection::NoIndex)
                return "a row beyond those a data set can hold";
        }
        return nullptr;
    }
    default:
        return "an unknown type";
    }
}
using Stretch = std::pair<uint32_t, uint32_t>;

// Sorted, with overlapping and touching stretches as one.
void Merge(std::vector<Stretch>& stretches)
{
    // Sorting by first row lets one pass do the merging: 2-5, 6-9 and 12-14 become 2-9 and 12-14.
    // The sum below is taken in 64 bits, since a stretch ending at the largest 32-bit row would
    // otherwise wrap to 0 and fail to swallow its successors.
    std::sort(stretches.begin(), stretches.end());
    size_t kept = 0;
    for (const Stretch& stretch : stretches) {
        if (kept > 0 && uint64_t(stretch.first) <= uint64_t(stretches[kept - 1].second) + 1)
            stretches[kept - 1].second = std::max(stretches[kept - 1].second, stretch.second);
        else
            stretches[kept++] = stretch;
    }
    stretches.resize(kept);
}

// The first of the sorted, apart stretches that ends at or after the row.
std::vector<Stretch>::const_iterator FirstEndingFrom(const std::vector<Stretch>& stretches, uint64_t row)
{
    // The binary search goes by the last rows, which ascend only because Merge left the stretches
    // apart; unmerged input would give wrong answers.
    return std::lower_bound(stretches.cbegin(), stretches.cend(), row,
        [](const Stretch& stretch, uint64_t at) { return uint64_t(stretch.second) < at; });
}

bool Holds(const std::vector<Stretch>& stretches, uint32_t row)
{
    // The first stretch that does not end before the row is the only one that can hold it: with
    // 2-9 and 12-14, row 10 finds 12-14, which starts too late.
    const auto found = FirstEndingFrom(stretches, row);
    return found != stretches.cend() && found->first <= row;
}
} // namespace

// The rows the selections hold, each query's own view of them.
struct ZSelectionSet::RowIndex
{
    // Active selections of every type but value ranges, as MarkSelectedPoints marks their rows.
    std::vector<Stretch> mMarked;
    // Active index ranges: the rows IsValueSelected holds.
    std::vector<Stretch> mActiveRanges;
    // Active index ranges by their lower index, with the largest upper index up to each.
    std::vector<Stretch> mActiveByLower;
    // Runs parallel to mActiveByLower: ranges 0-9, 5-6 and 20-30 give 9, 9 and 30.
    std::vector<uint32_t> mUpperSoFar;
    // Index ranges, active or not.
    std::vector<Stretch> mAllRanges;
    // Kept apart from the stretches because IsValueSelected then says yes without looking at the
    // row.
    bool mActiveAll = false;
    // No selection, or only one value range: every flag is left as it comes.
    bool mLeavesFlags = true;
};

ZSelectionSet::ZSelectionSet(const ZSelectionSetKey& key)
    : mKey(key)
{
}

ZSelectionSet::~ZSelectionSet()
{
    // After an earlier Retire this finds no selection and no worker, so the last holder, on
    // whatever thread it lets go, raises no event.
    Retire();
}

void ZSelectionSet::Retire()
{
    // The first selection is looked up afresh on each turn, since a removal also takes internal
    // children along and its handlers may change the list. The lock is let go before
    // RemoveSelection, which takes it itself.
    for (;;) {
        QUuid first;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mSelections.isEmpty())
                break;
            first = mSelections.constFirst().mSelectionID;
        }
        RemoveSelection(first);
    }
    // A worker still reading is deleted once it has ended: never while it runs, never waited for.
    if (mThread && !mThread->Stop())
        ZSelectionThread::DeleteWhenFinished(mThread.release());
    mThread.reset();
}

int ZSelectionSet::IndexOfLocked(const QUuid& selectionId) const
{
    // Gives -1 for an unknown id. The answer holds only while the caller keeps mMutex.
    return mPositions.value(selectionId, -1);
}

void ZSelectionSet::ChangedLocked(bool positionsMoved)
{
    // Dropped on every change, even one that leaves the positions alone, because the stretches
    // depend on bounds, type and activation. An append or a replacement under the same id can pass
    // false; a removal must pass true, as later selections move down: without A, the list A, B, C
    // has B at 0 and C at 1.
    mRowIndex.reset();
    if (!positionsMoved)
        return;
    mPositions.clear();
    mPositions.reserve(mSelections.size());
    for (int i = 0; i < mSelections.size(); ++i)
        mPositions.insert(mSelections.at(i).mSelectionID, i);
}

const ZSelectionSet::RowIndex& ZSelectionSet::RowIndexLocked() const
{
    // The caller holds mMutex and must keep it as long as it uses the reference, because the next
    // change destroys the index.
    if (mRowIndex)
        return *mRowIndex;
    auto index = std::make_unique<RowIndex>();
    // Counts inactive selections too: a lone inactive index range does not leave the flags alone,
    // it marks no row, and a block marked without additive then loses its flags.
    index->mLeavesFlags = mSelections.isEmpty()
        || (mSelections.size() == 1 && mSelections.constFirst().mType == ZSelection::ValueRange);
    for (const ZSelection& s : mSelections) {
        // A range whose bounds are reversed holds no row and must stay out, or it would upset the
        // merging and the searches.
        const bool ordered = s.mLowerIndex <= s.mUpperIndex;
        const Stretch rows { s.mLowerIndex, s.mUpperIndex };
        if (s.mType == ZSelection::IndexRange && ordered)
            index->mAllRanges.push_back(rows);
        if (!s.mActive)
            continue;
        index->mActiveAll = index->mActiveAll || s.mType == ZSelection::All;
        if (s.mType != ZSelection::ValueRange && ordered)
            index->mMarked.push_back(rows);
        if (s.mType == ZSelection::IndexRange && ordered)
            index->mActiveByLower.push_back(rows);
    }
    Merge(index->mMarked);
    Merge(index->mAllRanges);
    std::sort(index->mActiveByLower.begin(), index->mActiveByLower.end());
    // Copied before merging. IsIndexRangeSelected needs the ranges as they are, because two that
    // merely touch merge into one that neither selection covers alone.
    index->mActiveRanges = index->mActiveByLower;
    Merge(index->mActiveRanges);
    index->mUpperSoFar.reserve(index->mActiveByLower.size());
    uint32_t highest = 0;
    for (const Stretch& rows : index->mActiveByLower) {
        highest = std::max(highest, rows.second);
        index->mUpperSoFar.push_back(highest);
    }
    mRowIndex = std::move(index);
    return *mRowIndex;
}

// Answers whether the selection was appended; an id already present leaves the stored one as it
// is.
bool ZSelectionSet::AddSelection(const ZSelection& selection, bool raise)
{
    bool appended = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (IndexOfLocked(selection.mSelectionID) < 0) {
            // The size before the append is the position the new selection gets, so this line must
            // stay ahead of the append.
            mPositions.insert(selection.mSelectionID, mSelections.size());
            mSelections.append(selection);
            ChangedLocked(false);
            appended = true;
        }
    }
    // Outside the lock, because a handler that asks the set anything would otherwise wait for a
    // mutex its own thread holds.
    if (raise && !selection.mInternal && SelectionAdded.HandlerCount() > 0) {
        ZData::ZSelectionEventArgs args(selection, ZSelection());
        SelectionAdded.Raise(*this, args);
    }
    return appended;
}

// Takes out the selection and the internal ones that name it as their parent. One event is raised,
// for the selection asked for; its children go silently, and an unknown id does nothing.
void ZSelectionSet::RemoveSelection(const QUuid& selectionId)
{
    ZSelection removed;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const int index = IndexOfLocked(selectionId);
        if (index < 0)
            return;
        removed = mSelections.takeAt(index);
        ChangedLocked(true);
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSelections.erase(std::remove_if(mSelections.begin(), mSelections.end(),
                              [&](const ZSelection& s) { return s.mInternal && s.mParentID == selectionId; }),
            mSelections.end());
        ChangedLocked(true);
    }
    if (SelectionRemoved.HandlerCount() > 0) {
        ZData::ZSelectionEventArgs args(removed, removed);
        SelectionRemoved.Raise(*this, args);
    }
}

// Empties the set without raising an event. The last selection in the list that is not internal is
// remembered first; when there is none, the one remembered earlier stays.
void ZSelectionSet::ClearSelections()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const ZSelection& selection : qAsConst(mSelections)) {
        if (!selection.mInternal)
            mLastUserSelection = selection;
    }
    mSelections.clear();
    ChangedLocked(true);
}

void ZSelectionSet::UpdateSelection(
    const ZSelection& selection, bool forceChanged, bool raise, const ZSelectionSummary& summary)
{
    ZSelection previous;
    bool changed = false;
    bool activationChanged = false;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        const int index = IndexOfLocked(selection.mSelectionID);
        if (index < 0) {
            // AddSelection locks the same mutex, so it has to be free before the call.
            lock.unlock();
            AddSelection(selection, true);
            return;
        }
        const ZSelection& stored = mSelections.at(index);
        changed = forceChanged || stored.mType != selection.mType;
        // Compared with the stored bounds, which a move within the tolerance does not replace.
        // Small moves therefore add up against the same old value until they count as a change.
        if (!changed && selection.mType == ZSelection::ValueRange)
            changed = stored.mLowerValue.NotEqualsWithTolerance(selection.mLowerValue)
                || stored.mUpperValue.NotEqualsWithTolerance(selection.mUpperValue);
        if (!changed && selection.mType == ZSelection::IndexRange)
            changed
                = stored.mLowerIndex != selection.mLowerIndex || stored.mUpperIndex != selection.mUpperIndex;
        activationChanged = stored.mActive != selection.mActive;
        // A difference in mExcluded or mLocked alone is still stored, but raises no event below.
        if (!changed && !activationChanged && stored.mExcluded == selection.mExcluded
            && stored.mLocked == selection.mLocked)
            return;
        previous = mLastUserSelection;
        // The reference to the stored selection is of no use for comparing from here on, so each
        // comparison has to come before this line.
        mSelections[index] = selection;
        ChangedLocked(false);
    }
    // Internal selections are stored and take part in the queries, but their updates are not
    // announced.
    if (selection.mInternal)
        return;
    if (changed && raise && SelectionUpdated.HandlerCount() > 0) {
        ZData::ZSelectionUpdatedEventArgs args(selection, previous, summary);
        SelectionUpdated.Raise(*this, args);
    }
    // Does not depend on raise, which holds back only SelectionUpdated.
    if (activationChanged) {
        qDebug() << "Activation changed";
        if (ActivationChanged.HandlerCount() > 0) {
            ZData::ZSelectionEventArgs args(selection, previous);
            ActivationChanged.Raise(*this, args);
        }
    }
}

ZSelection ZSelectionSet::GetSelection(const QUuid& selectionId) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const int index = IndexOfLocked(selectionId);
    return index < 0 ? ZSelection() : mSelections.at(index);
}

void ZSelectionSet::GetSelections(QList<ZSelection>& out) const
{
    // Whatever the caller's list held is lost. It receives copies, so it can go on changing the
    // set while it walks them.
    out.clear();
    std::lock_guard<std::mutex> lock(mMutex);
    for (const ZSelection& selection : mSelections)
        out.append(selection);
}

void ZSelectionSet::GetUserSelections(QList<ZSelection>& out) const
{
    out.clear();
    std::lock_guard<std::mutex> lock(mMutex);
    for (const ZSelection& selection : mSelections) {
        if (!selection.mInternal)
            out.append(selection);
    }
}

int ZSelectionSet::CountUserSelections() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return int(std::count_if(
        mSelections.cbegin(), mSelections.cend(), [](const ZSelection& s) { return !s.mInternal; }));
}

bool ZSelectionSet::HasActiveSelection() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(
        mSelections.cbegin(), mSelections.cend(), [](const ZSelection& s) { return s.mActive; });
}

bool ZSelectionSet::ContainsEqualSelection(const ZSelection& selection) const
{
    // Other types are never reported as equal. For value ranges the begin and end are compared as
    // given, not as lower and upper, so the same span set from its other end does not match; the
    // id plays no part.
    if (selection.mType != ZSelection::ValueRange)
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(mSelections.cbegin(), mSelections.cend(), [&](const ZSelection& s) {
        return s.mType == ZSelection::ValueRange && s.mBeginValue.EqualsWithTolerance(selection.mBeginValue)
            && s.mEndValue.EqualsWithTolerance(selection.mEndValue) && s.mActive == selection.mActive;
    });
}

bool ZSelectionSet::IsIndexSelected(uint32_t row) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Counts inactive index ranges as well, unlike IsValueSelected.
    return Holds(RowIndexLocked().mAllRanges, row);
}

bool ZSelectionSet::IsIndexRangeSelected(uint32_t firstRow, uint32_t lastRow) const
{
    if (firstRow == ZSelection::NoIndex || lastRow == ZSelection::NoIndex)
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    // A lone selection is judged by its own row bounds, whatever its type and activation. From two
    // on, only active index ranges count.
    if (mSelections.size() == 1) {
        const ZSelection& only = mSelections.constFirst();
        return HoldsRow(only, firstRow) && HoldsRow(only, lastRow);
    }
    // One range holds both rows when a range that starts at or before the lower one reaches the upper.
    const RowIndex& index = RowIndexLocked();
    const uint32_t lower = std::min(firstRow, lastRow);
    const uint32_t upper = std::max(firstRow, lastRow);
    // With ranges 0-9, 5-6 and 20-30, rows 5 to 8 find two ranges starting by row 5, whose largest
    // upper row is 9, so the answer is yes. With 0-5 and 6-9, rows 4 to 7 find only the first,
    // which ends at 5, so the answer is no.
    const auto after = std::upper_bound(index.mActiveByLower.cbegin(), index.mActiveByLower.cend(), lower,
        [](uint32_t row, const Stretch& rows) { return row < rows.first; });
    const auto starting = after - index.mActiveByLower.cbegin();
    return starting > 0 && index.mUpperSoFar[size_t(starting - 1)] >= upper;
}

bool ZSelectionSet::IsValueSelected(uint32_t row, const ZDataValue& value) const
{
    if (IsExcludedOrUnusable(value))
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    const RowIndex& index = RowIndexLocked();
    return index.mActiveAll || Holds(index.mActiveRanges, row);
}

bool ZSelectionSet::GetSelectedStretches(
    uint32_t firstRow, int count, QVector<std::pair<int, int>>& stretches) const
{
    stretches.clear();
    // True with no stretches means that nothing in the block is selected; false means that the
    // flags are to be left as they are. Callers must keep the two apart.
    if (count <= 0)
        return true;
    const uint64_t blockFirst = firstRow;
    // In 64 bits, as the first row plus the count can pass the 32-bit range. For first row 100 and
    // count 50 the block ends at 149; marked rows 90-110 and 140-200 give the positions 0-10 and
    // 40-49.
    const uint64_t blockLast = blockFirst + uint64_t(count) - 1;
    std::lock_guard<std::mutex> lock(mMutex);
    const RowIndex& index = RowIndexLocked();
    if (index.mLeavesFlags)
        return false;
    // Apart and not touching already: each is the block's part of one.
    for (auto it = FirstEndingFrom(index.mMarked, blockFirst);
         it != index.mMarked.cend() && uint64_t(it->first) <= blockLast; ++it)
        stretches.append({ int(std::max<uint64_t>(it->first, blockFirst) - blockFirst),
            int(std::min<uint64_t>(it->second, blockLast) - blockFirst) });
    return true;
}

void ZSelectionSet::MarkSelectedPoints(uint32_t firstRow, QVector<ZDataValue>& values, bool additive) const
{
    if (values.isEmpty())
        return;
    const uint64_t blockFirst = firstRow;
    const uint64_t blockLast = blockFirst + uint64_t(values.size()) - 1;
    // The selected stretches of the block, as positions in it, taken once: a block is thousands of
    // values and is marked stretch by stretch.
    QVarLengthArray<std::pair<int, int>, 8> stretches;
    {
        // Held only while the stretches are copied out. The marking works on the caller's values,
        // so a large block does not keep others from the set.
        std::lock_guard<std::mutex> lock(mMutex);
        const RowIndex& index = RowIndexLocked();
        if (index.mLeavesFlags)
            return;
        for (auto it = FirstEndingFrom(index.mMarked, blockFirst);
             it != index.mMarked.cend() && uint64_t(it->first) <= blockLast; ++it)
            stretches.append({ int(std::max<uint64_t>(it->first, blockFirst) - blockFirst),
                int(std::min<uint64_t>(it->second, blockLast) - blockFirst) });
    }
    // Taken once, since data() detaches a shared vector; the pointer stays good because nothing
    // below changes the size.
    ZDataValue* value = values.data();
    // Without branches: only usable values that are not excluded change, the rest keep their flag.
    const auto mark = [value](int from, int to, bool selected) {
        // Values read from a run seldom carry the mark: a stretch without one is left as it is, which
        // only reads it.
        if (!selected) {
            // All attributes of the stretch are combined first, so one test tells whether any
            // value carries the mark and a write is needed.
            uint32_t marks = 0;
            for (int k = from; k <= to; ++k)
                marks |= value[k].GetAttribute();
            if ((marks & ZData::AttributeSelection) == 0)
                return;
        }
        for (int k = from; k <= to; ++k) {
            const uint32_t attribute = value[k].GetAttribute();
            const double number = value[k].GetValue();
            const uint32_t state = attribute & ZData::AttributeStateMask;
            // A value that fails any of these tests gets a bit of 0, so the line that sets the
            // attribute writes back what was there. The last test fails only for NaN, which does
            // not equal itself.
            const bool changes = state != ZDataValue::StateUnset && state != ZDataValue::StateImaginary
                && attribute < 0x10000000u && (attribute & ZData::AttributeExclusion) == 0
                && number == number;
            const uint32_t bit = changes ? ZData::AttributeSelection : 0u;
            value[k].SetAttribute(selected ? attribute | bit : attribute & ~bit);
        }
    };
    // The first position not dealt with yet. In a block of 50 with the stretches 0-10 and 40-49,
    // positions 11 to 39 are cleared between the two; with additive the gap is passed over.
    int next = 0;
    for (const auto& stretch : stretches) {
        if (!additive && stretch.first > next)
            mark(next, stretch.first - 1, false);
        mark(stretch.first, stretch.second, true);
        next = stretch.second + 1;
    }
    // Clears what follows the last stretch, or the whole block when there was none.
    if (!additive && next < values.size())
        mark(next, values.size() - 1, false);
}

// Announces an activation without storing anything; the caller has put the state in place or means
// only to tell the listeners.
void ZSelectionSet::RaiseActivationChanged(const ZSelection& selection, const ZSelection& second)
{
    if (ActivationChanged.HandlerCount() == 0)
        return;
    ZData::ZSelectionEventArgs args(selection, second);
    ActivationChanged.Raise(*this, args);
}

bool ZSelectionSet::StopThread()
{
    // True when there is no worker. The worker stays with the set whatever the answer.
    return !mThread || mThread->Stop();
}

void ZSelectionSet::SetThread(std::unique_ptr<ZSelectionThread> thread)
{
    // A worker that has not ended must leave the pointer before the assignment below, which would
    // delete it while it runs. One that has stopped is deleted there.
    if (mThread && !mThread->Stop())
        ZSelectionThread::DeleteWhenFinished(mThread.release());
    mThread = std::move(thread);
}

void ZSelectionSet::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    std::lock_guard<std::mutex> lock(mMutex);
    // Internal selections are saved too, in list order, which Load keeps.
    for (ZSelection& selection : mSelections) {
        QDomElement child = document.createElement(SelectionElement);
        selection.Save(child);
        element.appendChild(child);
    }
}

// Adds the selections to those already held and raises no event. An unusable one is logged and
// skipped, and the others still load.
void ZSelectionSet::Load(QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(SelectionElement); !child.isNull();
         child = child.nextSiblingElement(SelectionElement)) {
        ZSelection selection;
        selection.Load(child);
        if (const char* fault = FaultOfLoadedSelection(selection)) {
            qWarning().noquote() << QStringLiteral(
                "ZSelectionSet::Load : the selection %1 of type %2 has %3; it is skipped")
                                        .arg(selection.mSelectionID.toString(),
                                            QString::number(selection.mType), QLatin1String(fault));
            continue;
        }
        if (selection.mType == ZSelection::All) {
            // Whatever bounds the file gave, a selection of everything holds them infinite.
            selection.mType = ZSelection::None;
            selection.SelectAll();
        }
        std::lock_guard<std::mutex> lock(mMutex);
        // Also catches an id the set held before loading; in either case the first one stays.
        if (IndexOfLocked(selection.mSelectionID) >= 0) {
            qWarning().noquote() << QStringLiteral(
                "ZSelectionSet::Load : the selection %1 is there twice; the second is skipped")
                                        .arg(selection.mSelectionID.toString());
            continue;
        }
        mPositions.insert(selection.mSelectionID, mSelections.size());
        mSelections.append(selection);
        ChangedLocked(false);
    }
}
