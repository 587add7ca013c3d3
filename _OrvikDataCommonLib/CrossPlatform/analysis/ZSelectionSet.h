#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSetKey.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QHash>
#include <QList>
#include <QVector>

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

class ZSelectionSummary;
class ZSelectionThread;

namespace ZData {
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
} // namespace ZData

// The selections of one data token within one selection scope: the user's selection of a bundle
// input and the internal sub-selections the system derives from it, in order of addition, each id
// once. The selection manager makes, owns and deletes every set; bundles follow its events; the set
// owns the joint x-y selection worker that the manager gives it.
// A long run's box holds thousands of sub-selections: the queries of rows go through an index of
// their stretches, sorted once after each change, and never walk every selection.
// Threading: changed and its events raised on the main thread; the queries also come from readers
// of the selection adapter on other threads. mMutex guards the selections, their positions and the
// index for every operation, and every event is raised after it is released, so a handler may call
// back into the set.
class ZSelectionSet : public ISavable
{
public:
    // The element of each saved selection.
    static const QString SelectionElement;

    explicit ZSelectionSet(const ZSelectionSetKey& key);
    ZSelectionSet(const ZSelectionSet&) = delete;
    ZSelectionSet& operator=(const ZSelectionSet&) = delete;
    // Retires the set, if that was not done.
    ~ZSelectionSet() override;
    // Removes the selections one by one, raising SelectionRemoved for each one removed that way (a
    // user selection's sub-selections go with it), then stops the worker without waiting for it and
    // lets it go: a worker still reading is deleted once it has ended. A retired set holds nothing; a
    // reader of another thread may still hold it for its query, and then deletes it. Main thread.
    void Retire();

    // Appends a copy unless the id is present (then false). A user selection raises SelectionAdded
    // when asked, also when it was present.
    bool AddSelection(const ZSelection& selection, bool raise);
    // The selection and its sub-selections; SelectionRemoved once.
    void RemoveSelection(const QUuid& selectionId);
    // Forgets every selection, keeping the last user selection as the previous state of the next
    // update; raises nothing.
    void ClearSelections();
    // Stores the selection over the one with its id (adds it when absent); a changed user selection
    // raises SelectionUpdated when asked, a switched one ActivationChanged.
    void UpdateSelection(
        const ZSelection& selection, bool forceChanged, bool raise, const ZSelectionSummary& summary);

    // A default selection when the id is absent.
    ZSelection GetSelection(const QUuid& selectionId) const;
    void GetSelections(QList<ZSelection>& out) const;
    void GetUserSelections(QList<ZSelection>& out) const;
    int CountUserSelections() const;
    bool HasActiveSelection() const;
    // A value range of the same unsorted bounds and activity, whatever its id.
    bool ContainsEqualSelection(const ZSelection& selection) const;
    // By an index range, active or not.
    bool IsIndexSelected(uint32_t row) const;
    bool IsIndexRangeSelected(uint32_t firstRow, uint32_t lastRow) const;
    // A usable value that is not excluded, in the rows of an active index range or under an active
    // selection of everything.
    bool IsValueSelected(uint32_t row, const ZDataValue& value) const;
    // The selected flag of a block of values read from row firstRow on: set where an active index
    // range holds the row; cleared elsewhere unless additive. A set whose one selection is a value
    // range leaves every flag alone: such a range is marked through its sub-selections.
    void MarkSelectedPoints(uint32_t firstRow, QVector<ZDataValue>& values, bool additive) const;
    // The stretches MarkSelectedPoints (not additive) marks selected in a block of `count` values from
    // firstRow on, as positions in the block, ascending and apart; false where it leaves every flag
    // alone.
    bool GetSelectedStretches(uint32_t firstRow, int count, QVector<std::pair<int, int>>& stretches) const;
    void RaiseActivationChanged(const ZSelection& selection, const ZSelection& second);

    // Stops the worker, if any, without deleting it or waiting for it: it ends at its next look at its
    // stop flag. False when it is still running.
    bool StopThread();
    ZSelectionThread* GetThread() const { return mThread.get(); }
    // The manager's worker for this set, made on the first joint update.
    void SetThread(std::unique_ptr<ZSelectionThread> thread);
    const ZSelectionSetKey& GetKey() const { return mKey; }

    // One "Selection" child per selection, in order.
    void Save(QDomElement& element) override;
    // Appends each sound "Selection" child whose id is not present yet; a selection a file gets wrong
    // (an unknown type, bounds that are no numbers, rows beyond what an index can name, a repeated
    // id) is skipped with a log line.
    void Load(QDomElement& element) override;

    ZEvent<ZSelectionSet&, ZData::ZSelectionEventArgs&> SelectionAdded;
    ZEvent<ZSelectionSet&, ZData::ZSelectionUpdatedEventArgs&> SelectionUpdated;
    ZEvent<ZSelectionSet&, ZData::ZSelectionEventArgs&> ActivationChanged;
    ZEvent<ZSelectionSet&, ZData::ZSelectionEventArgs&> SelectionRemoved;

private:
    struct RowIndex;
    // The position of the selection with the id; -1 none. The caller holds mMutex.
    int IndexOfLocked(const QUuid& selectionId) const;
    // After the selections changed; the caller holds mMutex.
    void ChangedLocked(bool positionsMoved);
    // The index of the current selections, made when first asked after a change. The caller holds
    // mMutex.
    const RowIndex& RowIndexLocked() const;

    const ZSelectionSetKey mKey;
    QVector<ZSelection> mSelections;
    QHash<QUuid, int> mPositions;
    mutable std::unique_ptr<RowIndex> mRowIndex;
    mutable std::mutex mMutex;
    std::unique_ptr<ZSelectionThread> mThread;
    ZSelection mLastUserSelection;
};
