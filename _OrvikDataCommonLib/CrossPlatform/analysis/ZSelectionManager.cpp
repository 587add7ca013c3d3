/*
 * Files selections by id and answers, also for worker threads, which rows and values they hold.
 * mEntries leads from a selection id to its scope, key and set, mScopes from a scope id to the
 * object whose events are raised, and mMutex guards both maps. Changes and queries look up what
 * they need under the lock, release it, and only then work on the sets or raise events. Removal
 * first takes the entry out of the map and then retires the set, while shared pointers keep the
 * set alive for a query that is still using it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDeletedRangeRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionScope.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <algorithm>
#include <atomic>

namespace {
// Same source (or related independent sources) and same data set.
constexpr int32_t SetTokenMatch = 0x30;

// Read by workers too (a selection pass, a selection adapter's marks), which never make or end it.
std::atomic<ZSelectionManager*>& SelectionManagerInstance()
{
    // A local static is constructed on first use, safely even if several threads arrive together.
    // It holds a plain pointer, so the manager itself lives until DestroyInstance deletes it.
    static std::atomic<ZSelectionManager*> instance { nullptr };
    return instance;
}

// Sets out of the maps, retired here on the main thread; a reader still asking one goes on with an empty
// set, which goes with it.
void RetireSets(const std::vector<std::shared_ptr<ZSelectionSet>>& sets)
{
    // The list must hold no null pointers; TakeAllSetsLocked, which fills it, leaves them out.
    for (const std::shared_ptr<ZSelectionSet>& set : sets)
        set->Retire();
}
} // namespace

ZSelectionManager& ZSelectionManager::Instance()
{
    CreateInstance();
    return *SelectionManagerInstance().load(std::memory_order_acquire);
}

void ZSelectionManager::CreateInstance()
{
    // Check and store are separate steps, so making the manager belongs to one thread. The release
    // store pairs with the acquire loads elsewhere: a thread that sees the pointer also sees the
    // finished object.
    if (!SelectionManagerInstance().load(std::memory_order_acquire))
        SelectionManagerInstance().store(new ZSelectionManager(), std::memory_order_release);
}

void ZSelectionManager::DestroyInstance()
{
    // Out of reach first: a worker asking from now on finds none; one that found it meanwhile is stopped
    // by the sets' retirement before the manager's maps go.
    delete SelectionManagerInstance().exchange(nullptr, std::memory_order_acq_rel);
}

bool ZSelectionManager::HasInstance()
{
    return Existing() != nullptr;
}

ZSelectionManager* ZSelectionManager::Existing()
{
    return SelectionManagerInstance().load(std::memory_order_acquire);
}

bool ZSelectionManager::TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t flags)
{
    // The data source services decide when they are present; without them the basic comparison
    // serves, so matching works in either case.
    IDataSourceServices* services = IDataSourceServices::Current();
    return services ? services->TokensMatch(first, second, flags)
                    : IDataSourceServices::BasicTokensMatch(first, second, flags);
}

ZSelectionManager::ZSelectionManager() = default;

ZSelectionManager::~ZSelectionManager()
{
    std::vector<std::shared_ptr<ZSelectionSet>> sets;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mDeletedRangeRecords.clear();
        sets = TakeAllSetsLocked();
    }
    // Retired without the lock, as in RemoveAll, and before the scopes go, so each scope object
    // still exists while the sets are being emptied.
    RetireSets(sets);
    std::lock_guard<std::mutex> lock(mMutex);
    mScopes.clear();
}

// Scopes

void ZSelectionManager::CreateScope(const QUuid& scopeId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The index operator files an empty pointer for a new id, which is then filled. A second call
    // with the same id keeps the scope that is there, along with its listeners.
    std::unique_ptr<ZSelectionScope>& scope = mScopes[scopeId];
    if (!scope)
        scope = std::make_unique<ZSelectionScope>(scopeId);
}

bool ZSelectionManager::HasScope(const QUuid& scopeId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return GetScopeLocked(scopeId) != nullptr;
}

ZSelectionScope* ZSelectionManager::GetScope(const QUuid& scopeId)
{
    // The pointer is used after the lock is released. That works because no function here takes a
    // single scope out of the map: they stay until the manager is destroyed.
    std::lock_guard<std::mutex> lock(mMutex);
    return GetScopeLocked(scopeId);
}

ZSelectionScope* ZSelectionManager::GetScopeLocked(const QUuid& scopeId) const
{
    const auto found = mScopes.find(scopeId);
    return found == mScopes.end() ? nullptr : found->second.get();
}

// Sets and entries

QUuid ZSelectionManager::CreateSelectionSet(const ZDataToken& token, const QUuid& scopeId)
{
    const QUuid selectionId = ZExperimentUIDManager::Instance().CreateUID();
    // The set is built and given its first selection before it is filed, so no other thread can
    // find it without one. The same id names the entry and that selection.
    auto set = std::make_shared<ZSelectionSet>(ZSelectionSetKey(token));
    // Nobody listens to a new set yet.
    set->AddSelection(ZSelection(selectionId, token), true);
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries[selectionId] = ZSelectionEntry { scopeId, ZSelectionSetKey(token), set };
    return selectionId;
}

ZSelectionSet* ZSelectionManager::RegisterSelection(
    const QUuid& selectionId, const ZDataToken& token, const QUuid& scopeId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A null set does not mean that no entry matched, since an entry may have been registered
    // without one; matched keeps the two cases apart. On a match the new id is not filed, and the
    // caller gets the set of the existing entry, which may be null.
    ZSelectionSet* matching = nullptr;
    bool matched = false;
    for (const auto& entry : mEntries) {
        const ZDataToken& key = entry.second.mKey.mDataToken;
        // The fields are compared directly, not through TokensMatch as FindSetsLocked does. The
        // loop does not stop at a hit, so the last match in map order decides.
        if (entry.second.mScopeID == scopeId && key.GetEUID() == token.GetEUID()
            && key.GetDataSetID() == token.GetDataSetID() && key.GetUnitType() == token.GetUnitType()) {
            matching = entry.second.mSet.get();
            matched = true;
        }
    }
    if (matched)
        return matching;
    mEntries[selectionId] = ZSelectionEntry { scopeId, ZSelectionSetKey(token), nullptr };
    return nullptr;
}

ZSelectionSet* ZSelectionManager::FindSet(const QUuid& selectionId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return FindSetLocked(selectionId);
}

ZSelectionSet* ZSelectionManager::FindSetLocked(const QUuid& selectionId) const
{
    // The temporary shared pointer ends with this statement, so the returned pointer is valid only
    // as long as the entry, or another holder, keeps the set.
    return HoldSetLocked(selectionId).get();
}

std::shared_ptr<ZSelectionSet> ZSelectionManager::HoldSetLocked(const QUuid& selectionId) const
{
    const auto found = mEntries.find(selectionId);
    // Null stands for an unknown id as well as for an entry without a set.
    return found == mEntries.end() ? nullptr : found->second.mSet;
}

std::vector<std::shared_ptr<ZSelectionSet>> ZSelectionManager::FindSetsLocked(
    const ZDataToken& token, const QUuid& scopeId) const
{
    std::vector<std::shared_ptr<ZSelectionSet>> sets;
    for (const auto& entry : mEntries) {
        // TokensMatch runs with mMutex held, so the data source services must not call back into
        // the manager from it: the mutex is not recursive. Entries without a set add a null
        // pointer, which the queries test for before use.
        if (entry.second.mScopeID == scopeId
            && TokensMatch(entry.second.mKey.mDataToken, token, SetTokenMatch))
            sets.push_back(entry.second.mSet);
    }
    return sets;
}

std::vector<std::shared_ptr<ZSelectionSet>> ZSelectionManager::HoldSets(
    const ZDataToken& token, const QUuid& scopeId)
{
    // The copied shared pointers are what lets the caller go on using the sets after this lock is
    // released.
    std::lock_guard<std::mutex> lock(mMutex);
    return FindSetsLocked(token, scopeId);
}

std::shared_ptr<ZSelectionSet> ZSelectionManager::HoldSet(const QUuid& selectionId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return HoldSetLocked(selectionId);
}

QList<ZSelectionSet*> ZSelectionManager::FindSets(const ZDataToken& token, const QUuid& scopeId)
{
    QList<ZSelectionSet*> found;
    // The shared pointers last only for this loop. The plain ones handed out rely on the entries
    // still holding the sets, so they must not be kept past a removal.
    for (const std::shared_ptr<ZSelectionSet>& set : HoldSets(token, scopeId))
        found.append(set.get());
    return found;
}

bool ZSelectionManager::HasSelectionSets(const ZDataToken& token, const QUuid& scopeId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return !FindSetsLocked(token, scopeId).empty();
}

QUuid ZSelectionManager::GetScopeIdOf(const QUuid& selectionId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mEntries.find(selectionId);
    // An unknown selection gives the null id, the same answer as for an entry filed under a null
    // scope.
    return found == mEntries.end() ? QUuid() : found->second.mScopeID;
}

ZSelection ZSelectionManager::GetSelection(const QUuid& selectionId)
{
    ZSelectionSet* set = FindSet(selectionId);
    // An unknown id, or an entry without a set, gives a default selection, so a caller can tell by
    // comparing the ids.
    return set ? set->GetSelection(selectionId) : ZSelection();
}

void ZSelectionManager::ClearSelectionSet(const QUuid& selectionId)
{
    if (ZSelectionSet* set = FindSet(selectionId))
        set->ClearSelections();
}

// Changes

void ZSelectionManager::UpdateSelection(
    const ZSelection& selection, bool forceChanged, bool raise, const ZSelectionSummary& summary)
{
    ZSelectionSet* set = nullptr;
    ZSelectionScope* scope = nullptr;
    {
        // Set and scope are found in one locked step and used after it. Listeners may call the
        // manager again, which would deadlock if the mutex were still held while they run.
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mEntries.find(selection.mSelectionID);
        if (found != mEntries.end()) {
            set = found->second.mSet.get();
            scope = GetScopeLocked(found->second.mScopeID);
        }
    }
    if (set) {
        // The set gives back a selection with another id when it does not hold this one. It is
        // then added first, and an index range that had to be added counts as changed whatever the
        // caller passed.
        if (set->GetSelection(selection.mSelectionID).mSelectionID != selection.mSelectionID) {
            set->AddSelection(selection, true);
            forceChanged = forceChanged || selection.mType == ZSelection::IndexRange;
        }
        // The set is asked again because the update may run only on a selection it now really
        // holds under this id.
        if (set->GetSelection(selection.mSelectionID).mSelectionID == selection.mSelectionID)
            set->UpdateSelection(selection, forceChanged, raise, summary);
    }
    // Listeners of the whole scope hear every update, changed or not.
    if (scope && scope->SelectionUpdated.HandlerCount() > 0) {
        // Old and new selection are both the incoming one, so scope listeners cannot read the
        // previous state from the event. The raise argument goes to the set alone and does not
        // silence this event.
        ZData::ZSelectionUpdatedEventArgs args(selection, selection, summary);
        scope->SelectionUpdated.Raise(*scope, args);
    }
}

void ZSelectionManager::RaiseScopeActivationChanged(const ZSelection& selection)
{
    ZSelectionScope* scope = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mEntries.find(selection.mSelectionID);
        if (found != mEntries.end())
            scope = GetScopeLocked(found->second.mScopeID);
    }
    // Raised after the lock is released, so that a listener can call the manager. An unknown id
    // leaves scope null and nothing is raised.
    if (scope && scope->ActivationChanged.HandlerCount() > 0) {
        ZData::ZSelectionEventArgs args(selection, selection);
        scope->ActivationChanged.Raise(*scope, args);
    }
}

void ZSelectionManager::RemoveSelection(const QUuid& selectionId)
{
    // Copied for the event while the set still has its contents. It also has to come before the
    // lock below, because GetSelection takes the same mutex itself.
    const ZSelection removed = GetSelection(selectionId);
    std::shared_ptr<ZSelectionSet> set;
    QUuid scopeId;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mEntries.find(selectionId);
        if (found == mEntries.end())
            return;
        // Set and scope id are taken out before the erase, which destroys the entry they are read
        // from.
        set = found->second.mSet;
        scopeId = found->second.mScopeID;
        mEntries.erase(found);
    }
    // Out of every map first: a reader on another thread can no longer reach the set; one that holds it
    // for its query finds it empty, and lets it go.
    if (set)
        set->Retire();
    // Gives up this function's hold before the listeners run, so the set is already gone by then
    // unless a reader still has it.
    set.reset();
    ZSelectionScope* scope = GetScope(scopeId);
    if (scope && scope->SelectionRemoved.HandlerCount() > 0) {
        ZData::ZSelectionEventArgs args(removed, removed);
        scope->SelectionRemoved.Raise(*scope, args);
    }
}

std::vector<std::shared_ptr<ZSelectionSet>> ZSelectionManager::TakeAllSetsLocked()
{
    std::vector<std::shared_ptr<ZSelectionSet>> sets;
    for (const auto& entry : mEntries) {
        // Entries without a set are left out, and a set filed under several ids is taken once, so
        // it is retired once.
        if (entry.second.mSet && std::find(sets.cbegin(), sets.cend(), entry.second.mSet) == sets.cend())
            sets.push_back(entry.second.mSet);
    }
    // Emptied under the caller's lock, in the same step as the collecting: no selection can be
    // filed in between and lost without being retired. The sets live on through the returned
    // pointers.
    mEntries.clear();
    return sets;
}

void ZSelectionManager::RemoveAll()
{
    std::vector<std::shared_ptr<ZSelectionSet>> sets;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        sets = TakeAllSetsLocked();
    }
    // Unlike RemoveSelection this raises no SelectionRemoved event, and the scopes stay in place
    // with their listeners.
    RetireSets(sets);
}

void ZSelectionManager::Shutdown()
{
    RemoveAll();
}

void ZSelectionManager::UpdateJointSelection(const ZSelection& selectionX, const ZSelection& selectionY,
    ZData::IDataRead* inputX, ZData::IDataRead* inputY, uint64_t valuesChanges)
{
    // The set of the Y selection owns the thread of the pair; the X selection is only handed on to
    // it. Without a set for Y nothing is started.
    ZSelectionSet* set = FindSet(selectionY.mSelectionID);
    if (!set)
        return;
    // Made on first use and kept with the set, so later updates of the same Y selection start the
    // same thread object again.
    if (!set->GetThread())
        set->SetThread(std::make_unique<ZSelectionThread>());
    set->GetThread()->Start(selectionX, selectionY, inputX, inputY, valuesChanges);
}

void ZSelectionManager::ForgetInput(ZData::IDataRead* input)
{
    std::vector<std::shared_ptr<ZSelectionSet>> sets;
    {
        // The sets are only collected under the lock. Their threads are told afterwards, so a
        // worker that needs the manager in the meantime is not held up by this call.
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& entry : mEntries) {
            if (entry.second.mSet)
                sets.push_back(entry.second.mSet);
        }
    }
    for (const std::shared_ptr<ZSelectionSet>& set : sets) {
        if (ZSelectionThread* thread = set->GetThread())
            thread->ForgetInput(input);
    }
}

// Queries: each holds the sets it asks for the length of the query alone, and asks them without the
// manager's lock, so that a query (a paint's read of a block) never waits while another thread's
// marking of its block runs.

void ZSelectionManager::MarkSelectedPoints(const ZDataToken& token, const QUuid& scopeId, uint32_t firstRow,
    QVector<ZDataValue>& values, bool additive)
{
    // The same block passes through the sets one after another, so each set gets the values with
    // the flags its predecessor left. If no set matches, the values stay untouched.
    for (const std::shared_ptr<ZSelectionSet>& set : HoldSets(token, scopeId)) {
        if (set)
            set->MarkSelectedPoints(firstRow, values, additive);
    }
}

bool ZSelectionManager::IsValueSelected(
    const ZDataToken& token, const QUuid& scopeId, uint32_t row, const ZDataValue& value)
{
    const std::vector<std::shared_ptr<ZSelectionSet>> sets = HoldSets(token, scopeId);
    // Stops at the first set that holds the value; with no matching set the answer is false.
    return std::any_of(sets.cbegin(), sets.cend(),
        [&](const std::shared_ptr<ZSelectionSet>& set) { return set && set->IsValueSelected(row, value); });
}

bool ZSelectionManager::IsIndexRangeSelected(
    const ZDataToken& token, const QUuid& scopeId, uint32_t firstRow, uint32_t lastRow)
{
    const std::vector<std::shared_ptr<ZSelectionSet>> sets = HoldSets(token, scopeId);
    // Each set is asked for the whole range by itself; parts held by different sets are not put
    // together.
    return std::any_of(sets.cbegin(), sets.cend(), [&](const std::shared_ptr<ZSelectionSet>& set) {
        return set && set->IsIndexRangeSelected(firstRow, lastRow);
    });
}

bool ZSelectionManager::IsIndexRangeSelectedFor(const QUuid& selectionId, uint32_t firstRow, uint32_t lastRow)
{
    const std::shared_ptr<ZSelectionSet> set = HoldSet(selectionId);
    // The id only serves to find the set and is not passed on, so the answer is that of the set as
    // a whole.
    return set && set->IsIndexRangeSelected(firstRow, lastRow);
}

bool ZSelectionManager::IsValueSelectedInSet(const QUuid& selectionId, uint32_t row, const ZDataValue& value)
{
    const std::shared_ptr<ZSelectionSet> set = HoldSet(selectionId);
    return set && set->IsValueSelected(row, value);
}

ZSelectionManager::StretchesAnswer ZSelectionManager::GetSelectedStretchesOfSet(
    const QUuid& selectionId, uint32_t firstRow, int count, QVector<std::pair<int, int>>& stretches)
{
    const std::shared_ptr<ZSelectionSet> set = HoldSet(selectionId);
    // NoSet is kept apart from the other two answers because the caller must then deal with the
    // flags itself. With FlagsLeft the selection adapter adds no marking step and leaves the flags
    // as they are; with Stretches it marks the runs returned here.
    if (!set)
        return NoSet;
    return set->GetSelectedStretches(firstRow, count, stretches) ? Stretches : FlagsLeft;
}

bool ZSelectionManager::MarkSelectedPointsOfSet(
    const QUuid& selectionId, uint32_t firstRow, QVector<ZDataValue>& values, bool additive)
{
    const std::shared_ptr<ZSelectionSet> set = HoldSet(selectionId);
    // False tells the caller that the values were not touched; the selection adapter then clears
    // their selected flags itself.
    if (!set)
        return false;
    set->MarkSelectedPoints(firstRow, values, additive);
    return true;
}
