/*
 * Keeps index selections in step with deleted rows and lets a deletion be undone. Adjusting copies
 * each index range that ends at or after the first deleted row into a record, changes the set, and
 * files the record under a new id that goes back to the caller. Restoring takes that record out by
 * its id and hands the saved ranges back to the set, while dropping discards records unrestored.
 * The list of records is what the three share, and mMutex is held here just while that list is
 * touched.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDeletedRangeRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <algorithm>

void ZSelectionManager::AdjustForDeletedRange(
    QUuid& recordId, const QUuid& scopeId, uint32_t firstRow, uint32_t lastRow, const QUuid& selectionId)
{
    // Cleared first, so that each early return leaves the caller with the null id, for which
    // RestoreDeletedRange does nothing.
    recordId = QUuid();
    if (firstRow == ZSelection::NoIndex || lastRow == ZSelection::NoIndex || lastRow < firstRow)
        return;
    ZSelectionSet* set = FindSet(selectionId);
    if (!set)
        return;
    // Both ends count: rows 10 to 14 make 5. A range of 20 to 30 then becomes 15 to 25, and 12 to
    // 30 becomes 10 to 25, since its first surviving row, 15, moves up to 10.
    const uint32_t deleted = lastRow - firstRow + 1;
    QList<ZSelection> selections;
    // The loop runs over copies, so removing from the set and updating it does not disturb the
    // iteration.
    set->GetSelections(selections);
    auto record = std::make_unique<ZDeletedRangeRecord>();
    for (ZSelection& selection : selections) {
        if (selection.mType != ZSelection::IndexRange || selection.mUpperIndex < firstRow)
            continue;
        // Saved before its bounds change and with its id, by which the restore finds it again.
        record->mSavedSelections.append(selection);
        uint32_t lower = selection.mLowerIndex;
        uint32_t upper = selection.mUpperIndex;
        if (firstRow <= lower && upper <= lastRow) {
            set->RemoveSelection(selection.mSelectionID);
            continue;
        }
        upper -= deleted;
        if (lastRow < lower)
            lower -= deleted;
        else if (lower < firstRow)
            upper = firstRow - 1;
        else
            lower = firstRow;
        // The rows stay in the terms they were in: data-set indices remain data-set indices.
        const bool resolved = selection.mIndexResolved;
        selection.SetIndexRange(lower, upper);
        selection.mIndexResolved = resolved;
        set->UpdateSelection(selection, false, true, ZSelectionSummary());
    }
    record->mRecordID = ZExperimentUIDManager::Instance().CreateUID();
    record->mKey = set->GetKey();
    record->mScopeID = scopeId;
    record->mSelectionID = selectionId;
    recordId = record->mRecordID;
    std::lock_guard<std::mutex> lock(mMutex);
    mDeletedRangeRecords.push_back(std::move(record));
}

void ZSelectionManager::RestoreDeletedRange(const QUuid& recordId)
{
    std::unique_ptr<ZDeletedRangeRecord> record;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // By its id: the record on top may be another bundle's whose deletion is never undone.
        const auto found = std::find_if(mDeletedRangeRecords.begin(), mDeletedRangeRecords.end(),
            [&](const std::unique_ptr<ZDeletedRangeRecord>& r) { return r->mRecordID == recordId; });
        if (recordId.isNull() || found == mDeletedRangeRecords.end())
            return;
        // Moved out so that the lock is gone before the set raises events. The record is spent
        // even when its set no longer exists.
        record = std::move(*found);
        mDeletedRangeRecords.erase(found);
    }
    ZSelectionSet* set = FindSet(record->mSelectionID);
    if (!set)
        return;
    // A range removed as wholly deleted is absent by now, so UpdateSelection appends it again; one
    // still there is overwritten.
    for (const ZSelection& saved : qAsConst(record->mSavedSelections))
        set->UpdateSelection(saved, false, true, ZSelectionSummary());
}

void ZSelectionManager::DropDeletedRangeRecords(const QUuid& selectionId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDeletedRangeRecords.erase(
        std::remove_if(mDeletedRangeRecords.begin(), mDeletedRangeRecords.end(),
            [&](const std::unique_ptr<ZDeletedRangeRecord>& r) { return r->mSelectionID == selectionId; }),
        mDeletedRangeRecords.end());
}
