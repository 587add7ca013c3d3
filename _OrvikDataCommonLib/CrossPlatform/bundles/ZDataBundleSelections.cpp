#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionScope.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// Same source, or related independent sources, and the same data set.
constexpr int32_t SelectionTokenMatch = 48;
// Attribute tasks: applied (codes 1 to 3) and withdrawn (codes 4 and 5).
constexpr int32_t SelectionTaskApplied = 1;
constexpr int32_t SelectionTaskWithdrawn = 2;

// The rows a task covers: an index range's, widened to the previous state's when there is one; -1 and
// -1 for any other selection. Compared unsigned, so that a missing index counts as the largest.
void TaskRows(const ZSelection& selection, const ZSelection& second, int32_t& first, int32_t& last)
{
    first = -1;
    last = -1;
    if (selection.mType != ZSelection::IndexRange)
        return;
    uint32_t lower = 0;
    uint32_t upper = 0;
    selection.GetSortedIndexRange(lower, upper);
    if (!second.IsEmpty()) {
        uint32_t secondLower = 0;
        uint32_t secondUpper = 0;
        second.GetSortedIndexRange(secondLower, secondUpper);
        lower = std::min(lower, secondLower);
        upper = std::max(upper, secondUpper);
    }
    first = int32_t(lower);
    last = int32_t(upper);
}

bool HasType(const ZSelection& selection)
{
    return selection.mType != ZSelection::None;
}

// A task of the code for the event's selection, over the rows of both its selections.
template <typename Args>
std::unique_ptr<ZUpdateAlignedDataAttributeTaskArgs> MakeSelectionTask(int32_t code, const Args& args)
{
    int32_t first = -1;
    int32_t last = -1;
    TaskRows(args.mSelection, args.mSecondSelection, first, last);
    return std::make_unique<ZUpdateAlignedDataAttributeTaskArgs>(
        args.mSelection.mDataToken, first, last, code, args);
}
} // namespace

// The face's selection operations

void ZDataBundle::SetSelectionSetId(const QUuid& setId)
{
    SetSelectionScope(setId);
}

QUuid ZDataBundle::GetSelectionSetId()
{
    return mSelectionScopeId;
}

void ZDataBundle::SetUseOwnSelectionSet(bool own)
{
    SetScopedSelections(own);
}

bool ZDataBundle::GetUseOwnSelectionSet()
{
    return mScopedSelections;
}

bool ZDataBundle::SelectionExists(const ZSelection& selection)
{
    return !ZSelectionManager::Instance().GetSelection(selection.mSelectionID).mSelectionID.isNull();
}

ZSelection ZDataBundle::SelectAll(int input)
{
    return GetInputSelection(input);
}

ZSelection ZDataBundle::SelectValueRange(int input, const ZDataValue& from, const ZDataValue& to)
{
    return GetInputSelectionForValues(input, from, to);
}

ZSelection ZDataBundle::SelectIndexRange(int input, int first, int last)
{
    return GetInputSelectionForRows(input, first, last);
}

bool ZDataBundle::HasSelection()
{
    return HasSelections();
}

int ZDataBundle::GetInputSelectedRangeCount(int input)
{
    return GetInputSelectedRanges(input).size();
}

QVector<QPair<int, int>> ZDataBundle::GetInputSelectedRanges(int input)
{
    QVector<QPair<int, int>> ranges;
    ZDataInput* found = GetInputAt(input);
    ZSelectionSet* set = found ? GetInputSelectionSet(*found) : nullptr;
    if (!set)
        return ranges;
    QList<ZSelection> selections;
    set->GetSelections(selections);
    for (const ZSelection& selection : qAsConst(selections)) {
        if (selection.mType != ZSelection::IndexRange || !selection.mActive || selection.IsEmpty())
            continue;
        uint32_t lower = 0;
        uint32_t upper = 0;
        selection.GetSortedIndexRange(lower, upper);
        // A range the translation could not place names no rows.
        if (upper > uint32_t(std::numeric_limits<int32_t>::max()))
            continue;
        ranges.append({ int(lower), int(upper) });
    }
    return ranges;
}

bool ZDataBundle::IsIndexSelected(int index, int input)
{
    return InputHasSelectionOfKind(index, input);
}

bool ZDataBundle::HasInputSelectedData(int input)
{
    return InputHasSelections(input);
}

int ZDataBundle::GetInputSelectionCount(int input)
{
    // The user's selections that select something: a set's selection of nothing is only its place.
    int count = 0;
    for (const ZSelection& selection : GetInputSelections(input))
        count += HasType(selection) ? 1 : 0;
    return count;
}

int ZDataBundle::QuerySelection(const ZDataToken& token, const QUuid& selection, int first, int last)
{
    if (first == -1 || last == -1)
        return 0;
    return CountSelections(token, selection, first, last);
}

void ZDataBundle::GetSelectableRowSpan(uint32_t& first, uint32_t& last)
{
    first = 0;
    last = std::numeric_limits<uint32_t>::max();
    // A run's values bring no selection mark of their own: the marks are the adapters', those of the
    // stretches their sets answer. Without an adapter any row may carry one.
    QVector<std::pair<int, int>> stretches;
    if (mInputs.isEmpty() || !GetSelectionMarkStretches(stretches))
        return;
    uint32_t lowest = std::numeric_limits<uint32_t>::max();
    uint32_t highest = 0;
    for (const std::pair<int, int>& stretch : qAsConst(stretches)) {
        if (stretch.first < 0)
            continue;
        lowest = std::min(lowest, uint32_t(stretch.first));
        highest = std::max(highest, uint32_t(stretch.second));
    }
    first = lowest;
    last = highest;
    if (first > last) {
        first = 1;
        last = 0;
    }
}

bool ZDataBundle::GetSelectionMarkStretches(QVector<std::pair<int, int>>& stretches)
{
    stretches.clear();
    if (!ZSelectionManager::HasInstance())
        return false;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    QVector<std::pair<int, int>> found;
    for (ZDataInput* input : qAsConst(mInputs)) {
        auto* adapter
            = dynamic_cast<ZSelectionAdapter*>(input->FindInChain(ZDataAdapter::TypeSelection, true));
        if (!adapter)
            return false;
        stretches.append({ -1, -1 });
        if (adapter->GetUseScope()) {
            for (ZSelectionSet* set : manager.FindSets(adapter->GetDataToken(), adapter->GetScopeID())) {
                if (set && set->GetSelectedStretches(0, std::numeric_limits<int32_t>::max(), found))
                    stretches += found;
            }
            continue;
        }
        // A set of one value range leaves the marks as the run brings them, which is none: a value range
        // marks only through the index ranges found for it.
        if (manager.GetSelectedStretchesOfSet(
                adapter->GetSelectionSetID(), 0, std::numeric_limits<int32_t>::max(), found)
            == ZSelectionManager::Stretches)
            stretches += found;
    }
    return true;
}

bool ZDataBundle::GetSelectedRowStretches(QVector<std::pair<int, int>>& rows)
{
    rows.clear();
    for (ZDataInput* input : qAsConst(mInputs)) {
        if (input->HasAlignedCache())
            return false;
    }
    if (!GetSelectionMarkStretches(rows))
        return false;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                   [](const std::pair<int, int>& row) { return row.first < 0 || row.second < row.first; }),
        rows.end());
    std::sort(rows.begin(), rows.end());
    int kept = 0;
    for (const std::pair<int, int>& row : qAsConst(rows)) {
        if (kept > 0 && int64_t(row.first) <= int64_t(rows[kept - 1].second) + 1)
            rows[kept - 1].second = std::max(rows[kept - 1].second, row.second);
        else
            rows[kept++] = row;
    }
    rows.resize(kept);
    return true;
}

int ZDataBundle::RefreshSelections()
{
    return RefreshInputSelections();
}

// Scope and sets

void ZDataBundle::SetSelectionScope(const QUuid& scopeId)
{
    if (scopeId == mSelectionScopeId)
        return;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    if (!mSelectionScopeId.isNull()) {
        if (ZSelectionScope* scope = manager.GetScope(mSelectionScopeId))
            UnsubscribeScope(*scope);
        for (ZDataInput* input : qAsConst(mInputs)) {
            RemoveSelectionAdapter(*input);
            // The old scope's sets no longer reach the bundle either: each input gets a set of the new
            // scope on first use.
            if (ZSelectionSet* set = manager.FindSet(input->GetSelectionSetID())) {
                set->SelectionAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionAdded));
                set->SelectionUpdated.RemoveHandler(
                    ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionUpdated));
                set->ActivationChanged.RemoveHandler(
                    ZTwoArgDelegate(this, &ZDataBundle::OnSetActivationChanged));
                set->SelectionRemoved.RemoveHandler(
                    ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionRemoved));
            }
            input->SetSelectionSetID(QUuid());
        }
    }
    mSelectionScopeId = scopeId;
    // The null id is no scope.
    if (scopeId.isNull())
        return;
    if (!manager.HasScope(scopeId))
        manager.CreateScope(scopeId);
    ZSelectionScope* scope = manager.GetScope(scopeId);
    if (!scope)
        return;
    SubscribeScope(*scope);
    const QList<ZDataInput*> inputs = mInputs;
    for (ZDataInput* input : inputs)
        AttachInputSelections(*input);
}

void ZDataBundle::SubscribeScope(ZSelectionScope& scope)
{
    // Each once, however often the bundle comes back to the scope.
    UnsubscribeScope(scope);
    scope.SelectionAdded.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeSelectionAdded));
    scope.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeSelectionUpdated));
    scope.ActivationChanged.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeActivationChanged));
    scope.SelectionRemoved.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeSelectionRemoved));
}

void ZDataBundle::UnsubscribeScope(ZSelectionScope& scope)
{
    scope.SelectionAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeSelectionAdded));
    scope.SelectionUpdated.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeSelectionUpdated));
    scope.ActivationChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeActivationChanged));
    scope.SelectionRemoved.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnScopeSelectionRemoved));
}

void ZDataBundle::SubscribeSet(ZSelectionSet& set)
{
    set.SelectionAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionAdded));
    set.SelectionUpdated.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionUpdated));
    set.ActivationChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetActivationChanged));
    set.SelectionRemoved.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionRemoved));
    set.SelectionAdded.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionAdded));
    set.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionUpdated));
    set.ActivationChanged.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetActivationChanged));
    set.SelectionRemoved.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnSetSelectionRemoved));
}

QUuid ZDataBundle::GetInputSelectionSetId(int index)
{
    ZDataInput* input = GetInputAt(index);
    if (!input || mSelectionScopeId.isNull())
        return QUuid();
    ZSelectionManager& manager = ZSelectionManager::Instance();
    QUuid id = input->GetSelectionSetID();
    ZSelectionSet* set = id.isNull() ? nullptr : manager.FindSet(id);
    // One set per input, made on first use: a new one at every call would pile sets up in the scope, each
    // still selecting for the input's token.
    if (!set || manager.GetScopeIdOf(id) != mSelectionScopeId) {
        id = manager.CreateSelectionSet(GetInputSourceToken(index), mSelectionScopeId);
        input->SetSelectionSetID(id);
        set = manager.FindSet(id);
    }
    if (set)
        SubscribeSet(*set);
    return id;
}

ZSelectionSet* ZDataBundle::GetInputSelectionSet(ZDataInput& input)
{
    ZDataAdapter* adapter = input.FindInChain(ZDataAdapter::TypeSelection, true);
    if (!adapter || adapter == &input || input.GetSelectionSetID().isNull())
        return nullptr;
    return ZSelectionManager::Instance().FindSet(input.GetSelectionSetID());
}

void ZDataBundle::AttachInputSelections(ZDataInput& input)
{
    RemoveSelectionAdapter(input);
    if (mSelectionScopeId.isNull())
        return;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    ZSelectionSet* set
        = input.GetSelectionSetID().isNull() ? nullptr : manager.FindSet(input.GetSelectionSetID());
    if (set && set->CountUserSelections() > 0) {
        EnsureSelectionAdapter(input, set);
        return;
    }
    if (manager.HasSelectionSets(GetInputSourceToken(input.GetInputIndex()), mSelectionScopeId))
        EnsureSelectionAdapter(input, set);
}

void ZDataBundle::EnsureSelectionAdapter(ZDataInput& input, ZSelectionSet* set)
{
    ZDataAdapter* present = input.FindInChain(ZDataAdapter::TypeSelection, true);
    if ((present && present != &input) || (!set && !mScopedSelections))
        return;
    auto* adapter = new ZSelectionAdapter(
        input.GetSelectionSetID(), GetInputSourceToken(input.GetInputIndex()), mSelectionScopeId);
    adapter->SetUseScope(mScopedSelections);
    input.AddUpstreamAdapter(adapter);
    if (!adapter->GetDownstream()) {
        // The chain had no place for it.
        delete adapter;
        return;
    }
    input.SetOwnerMark(true);
}

void ZDataBundle::RemoveSelectionAdapter(ZDataInput& input)
{
    ZDataAdapter* adapter = input.FindInChain(ZDataAdapter::TypeSelection, true);
    if (!adapter || adapter == &input)
        return;
    input.RemoveAdapter(adapter);
    input.SetOwnerMark(false);
}

int ZDataBundle::RefreshInputSelections()
{
    if (!mScopedSelections)
        return 0;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    for (ZDataInput* input : qAsConst(mInputs)) {
        RemoveSelectionAdapter(*input);
        if (!mSelectionScopeId.isNull())
            EnsureSelectionAdapter(*input,
                input->GetSelectionSetID().isNull() ? nullptr : manager.FindSet(input->GetSelectionSetID()));
    }
    return int(mInputs.size());
}

void ZDataBundle::ShutdownSelections()
{
    if (!ZSelectionManager::HasInstance())
        return;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    if (!mSelectionScopeId.isNull()) {
        if (ZSelectionScope* scope = manager.GetScope(mSelectionScopeId))
            UnsubscribeScope(*scope);
    }
    for (ZDataInput* input : qAsConst(mInputs)) {
        if (!input->GetSelectionSetID().isNull())
            manager.DropDeletedRangeRecords(input->GetSelectionSetID());
    }
}

// Selections of an input

ZSelection ZDataBundle::GetInputSelection(int index)
{
    ZSelection selection;
    const QUuid id = GetInputSelectionSetId(index);
    if (!id.isNull()) {
        selection = ZSelectionManager::Instance().GetSelection(id);
        selection.SelectAll();
        UpdateSelection(index, selection, 0);
    }
    selection.mBundle = GetDataBundle();
    return selection;
}

ZSelection ZDataBundle::GetInputSelectionForValues(int index, const ZDataValue& from, const ZDataValue& to)
{
    ZSelection selection;
    const QUuid id = GetInputSelectionSetId(index);
    if (!id.isNull()) {
        selection = ZSelectionManager::Instance().GetSelection(id);
        selection.SetValueRange(from, to);
        UpdateSelection(index, selection, 0);
    }
    selection.mBundle = GetDataBundle();
    return selection;
}

ZSelection ZDataBundle::GetInputSelectionForRows(int index, int first, int last)
{
    ZSelection selection;
    const QUuid id = GetInputSelectionSetId(index);
    if (!id.isNull()) {
        selection = ZSelectionManager::Instance().GetSelection(id);
        // Rows below 0 name no row.
        selection.SetIndexRange(first < 0 ? ZSelection::NoIndex : uint32_t(first),
            last < 0 ? ZSelection::NoIndex : uint32_t(last));
        UpdateSelection(index, selection, 0);
        // The rows as the manager keeps them: translated into the data set's indices.
        selection = ZSelectionManager::Instance().GetSelection(id);
    }
    selection.mBundle = GetDataBundle();
    return selection;
}

void ZDataBundle::SetInputSelection(int index, const ZSelection& selection)
{
    if (selection.IsEmpty() || !GetInputAt(index))
        return;
    if (ZSelectionManager::Instance().GetSelection(selection.mSelectionID).IsEmpty())
        GetInputSelectionSetId(index);
    ZSelection own = selection;
    own.mBundle = GetDataBundle();
    UpdateSelection(index, own, 0);
}

void ZDataBundle::UpdateSelection(int input, const ZSelection& selection, int flags)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // Another bundle's selection, or one of other data, is not the input's to change: handing it on
    // would empty and overwrite a set that belongs elsewhere.
    if (mSelectionScopeId.isNull() || manager.GetScopeIdOf(selection.mSelectionID) != mSelectionScopeId
        || !InputShowsToken(*found, selection.mDataToken)) {
        qDebug().noquote() << QStringLiteral("ZDataBundle::UpdateSelection: input %1 refuses selection %2, "
                                             "which is not of its data in the bundle's scope")
                                  .arg(input)
                                  .arg(selection.mSelectionID.toString());
        return;
    }
    manager.ClearSelectionSet(selection.mSelectionID);
    ZSelection handed = selection;
    ResolveSelectionRows(*found, handed);
    manager.UpdateSelection(handed, false, flags != 0, ZSelectionSummary());
}

void ZDataBundle::ResolveSelectionRows(ZDataInput& input, ZSelection& selection)
{
    if (!selection.mActive || selection.mType != ZSelection::IndexRange
        || selection.mBeginIndex == ZSelection::NoIndex || selection.mEndIndex == ZSelection::NoIndex
        || mEffectiveAlignmentMode == AlignmentIndex || IsTimeOrIndexInput(input)
        || !InputShowsToken(input, selection.mDataToken) || selection.mIndexResolved)
        return;
    const uint32_t begin = selection.mBeginIndex;
    const uint32_t end = selection.mEndIndex;
    constexpr uint32_t LargestRow = uint32_t(std::numeric_limits<int32_t>::max());
    if (begin > end || begin > LargestRow) {
        selection.SetIndexRange(ZSelection::NoIndex, ZSelection::NoIndex);
        selection.mIndexResolved = true;
        return;
    }
    // The nearest referring rows: from the begin onwards, and from the end back. When neither lies in
    // the rows, the first is found after the end and the second before the begin.
    const int32_t first = input.GetReferencedIndexNearRow(int32_t(begin), true);
    if (first < 0) {
        selection.SetIndexRange(ZSelection::NoIndex, ZSelection::NoIndex);
        selection.mIndexResolved = true;
        return;
    }
    const int32_t last = input.GetReferencedIndexNearRow(int32_t(std::min(end, LargestRow)), false);
    if (last < first) {
        selection.SetIndexRange(ZSelection::NoIndex, ZSelection::NoIndex);
        return;
    }
    selection.SetIndexRange(uint32_t(first), uint32_t(last));
    selection.mIndexResolved = true;
}

void ZDataBundle::DeleteSelection(const QUuid& selectionId)
{
    ZSelectionManager::Instance().RemoveSelection(selectionId);
}

QList<ZSelection> ZDataBundle::GetInputSelections(int index)
{
    QList<ZSelection> selections;
    ZDataInput* input = GetInputAt(index);
    if (ZSelectionSet* set = input ? GetInputSelectionSet(*input) : nullptr)
        set->GetUserSelections(selections);
    return selections;
}

bool ZDataBundle::InputHasSelectionOfKind(int row, int index)
{
    ZDataInput* input = GetInputAt(index);
    ZSelectionSet* set = input ? GetInputSelectionSet(*input) : nullptr;
    return set && row >= 0 && set->IsIndexSelected(uint32_t(row));
}

bool ZDataBundle::InputHasSelections(int index)
{
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return false;
    if (ZSelectionSet* set = GetInputSelectionSet(*input)) {
        if (set->HasActiveSelection())
            return true;
    }
    const QList<ZSelectionSet*> sets
        = ZSelectionManager::Instance().FindSets(input->GetDataToken(), mSelectionScopeId);
    return std::any_of(
        sets.cbegin(), sets.cend(), [](ZSelectionSet* set) { return set && set->HasActiveSelection(); });
}

int ZDataBundle::CountSelections(const ZDataToken& token, const QUuid& selectionId, int first, int last)
{
    if (first < 0 || last < 0)
        return 0;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    const bool selected = mScopedSelections
        ? manager.IsIndexRangeSelected(token, mSelectionScopeId, uint32_t(first), uint32_t(last))
        : manager.IsIndexRangeSelectedFor(selectionId, uint32_t(first), uint32_t(last));
    return selected ? 1 : 0;
}

bool ZDataBundle::HasSelections()
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    for (ZDataInput* input : qAsConst(mInputs)) {
        ZSelectionSet* set = GetInputSelectionSet(*input);
        if ((set && set->CountUserSelections() > 0)
            || manager.HasSelectionSets(input->GetDataToken(), mSelectionScopeId))
            return true;
    }
    return false;
}

bool ZDataBundle::InputShowsToken(ZDataInput& input, const ZDataToken& token) const
{
    return ZSelectionManager::TokensMatch(token, input.GetDataToken(), SelectionTokenMatch);
}

int ZDataBundle::CountInputsShowing(const ZDataToken& token) const
{
    return int(std::count_if(
        mInputs.cbegin(), mInputs.cend(), [&](ZDataInput* input) { return InputShowsToken(*input, token); }));
}

// Selection events

void ZDataBundle::OnScopeSelectionAdded(ZSelectionScope&, ZData::ZSelectionEventArgs& args)
{
    HandleSelectionAdded(nullptr, args);
}

void ZDataBundle::OnSetSelectionAdded(ZSelectionSet& set, ZData::ZSelectionEventArgs& args)
{
    HandleSelectionAdded(&set, args);
}

void ZDataBundle::HandleSelectionAdded(ZSelectionSet* set, ZData::ZSelectionEventArgs& args)
{
    const ZSelection& selection = args.mSelection;
    const QList<ZDataInput*> inputs = mInputs;
    for (ZDataInput* input : inputs) {
        if (!mInputs.contains(input) || !InputShowsToken(*input, selection.mDataToken))
            continue;
        EnsureSelectionAdapter(*input, set);
        if (HasType(selection) && selection.mActive)
            QueueAttributeTask(SelectionTaskApplied,
                MakeSelectionTask(ZUpdateAlignedDataAttributeTaskArgs::SelectionAdded, args));
    }
}

void ZDataBundle::OnScopeSelectionUpdated(ZSelectionScope&, ZData::ZSelectionUpdatedEventArgs& args)
{
    HandleSelectionUpdated(nullptr, args);
}

void ZDataBundle::OnSetSelectionUpdated(ZSelectionSet& set, ZData::ZSelectionUpdatedEventArgs& args)
{
    HandleSelectionUpdated(&set, args);
}

void ZDataBundle::HandleSelectionUpdated(ZSelectionSet* set, ZData::ZSelectionUpdatedEventArgs& args)
{
    const ZSelection& selection = args.mSelection;
    if (!HasType(selection) || !selection.mActive)
        return;
    const QList<ZDataInput*> inputs = mInputs;
    for (ZDataInput* input : inputs) {
        if (mInputs.contains(input) && InputShowsToken(*input, selection.mDataToken))
            EnsureSelectionAdapter(*input, set);
    }
    if (selection.mType != ZSelection::ValueRange)
        mCurrentSelection = ZSelection();
    QueueAttributeTask(
        SelectionTaskApplied, MakeSelectionTask(ZUpdateAlignedDataAttributeTaskArgs::SelectionUpdated, args));
}

void ZDataBundle::OnScopeActivationChanged(ZSelectionScope&, ZData::ZSelectionEventArgs& args)
{
    HandleActivationChanged(args);
}

void ZDataBundle::OnSetActivationChanged(ZSelectionSet&, ZData::ZSelectionEventArgs& args)
{
    HandleActivationChanged(args);
}

void ZDataBundle::HandleActivationChanged(ZData::ZSelectionEventArgs& args)
{
    if (!HasType(args.mSelection))
        return;
    using Task = ZUpdateAlignedDataAttributeTaskArgs;
    if (args.mSelection.mActive)
        QueueAttributeTask(SelectionTaskApplied, MakeSelectionTask(Task::SelectionActivated, args));
    else
        QueueAttributeTask(SelectionTaskWithdrawn, MakeSelectionTask(Task::SelectionDeactivated, args));
}

void ZDataBundle::OnScopeSelectionRemoved(ZSelectionScope&, ZData::ZSelectionEventArgs& args)
{
    HandleSelectionRemoved(nullptr, args);
    ZData::ZSelectionEventArgs copy = args;
    ApplySelectionRemoved(copy);
}

void ZDataBundle::OnSetSelectionRemoved(ZSelectionSet& set, ZData::ZSelectionEventArgs& args)
{
    HandleSelectionRemoved(&set, args);
}

void ZDataBundle::HandleSelectionRemoved(ZSelectionSet* set, ZData::ZSelectionEventArgs& args)
{
    const ZSelection& removed = args.mSecondSelection;
    if (HasType(removed) && removed.mActive) {
        int32_t first = -1;
        int32_t last = -1;
        if (removed.mType == ZSelection::IndexRange) {
            uint32_t lower = 0;
            uint32_t upper = 0;
            removed.GetSortedIndexRange(lower, upper);
            first = int32_t(lower);
            last = int32_t(upper);
        }
        QueueAttributeTask(SelectionTaskWithdrawn,
            std::make_unique<ZUpdateAlignedDataAttributeTaskArgs>(args.mSelection.mDataToken, first, last,
                ZUpdateAlignedDataAttributeTaskArgs::SelectionRemoved, args));
    }
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // The scope's event comes once the set is gone: the set filed under the removed id, if any is left.
    ZSelectionSet* owner = set ? set : manager.FindSet(removed.mSelectionID);
    const QList<ZDataInput*> inputs = mInputs;
    for (ZDataInput* input : inputs) {
        if (!mInputs.contains(input) || !InputShowsToken(*input, args.mSelection.mDataToken))
            continue;
        if (!manager.HasSelectionSets(GetInputSourceToken(input->GetInputIndex()), mSelectionScopeId)
            && (!owner || owner->CountUserSelections() == 0))
            RemoveSelectionAdapter(*input);
    }
}
