/*
 * Keeps the state of a multiple selection: the count, the current item, the anchor that Shift
 * extends from and one known run of adjacent selected items. The selected flags live in the items,
 * which the methods reach through the owner. HandleClick picks the rule from button and modifiers
 * and hands over to SelectOne, Toggle, Extend or ExtendAdd. The run is a shortcut: selected items
 * can lie outside it, and the work then falls back to a scan of the list. Rebuild derives the
 * fields afresh from the flags.
 */
#include "framework/core/selection/ItemSelectionTracker.h"

#include "framework/core/selection/ISelectableItem.h"
#include "framework/core/selection/ISelectableItemsOwner.h"

#include <algorithm>

bool ItemSelectionTracker::IsSelectedAt(ISelectableItemsOwner* owner, int index)
{
    // A position just outside the list gives a null item and counts as unselected, which stops
    // GrowRange at both ends.
    const ISelectableItem* item = owner->GetItemAt(index);
    return item && item->IsSelected();
}

bool ItemSelectionTracker::IsExactlyRange() const
{
    // Compares numbers only, so it relies on the run holding nothing but selected items. Run 3 to
    // 6 with a count of 4 is the whole selection; a count of 5 means one more item elsewhere.
    return HasRange() && mSelectedCount == mRangeLast - mRangeFirst + 1;
}

void ItemSelectionTracker::ForgetRange()
{
    mRangeFirst = -1;
    mRangeLast = -1;
}

void ItemSelectionTracker::ResetFields()
{
    // mAnchor keeps its value, so a later Shift+click can still extend from it; Reset sets it to 0
    // itself.
    mSelectedCount = 0;
    ForgetRange();
    mCurrentIndex = -1;
    mCurrentItem = nullptr;
}

void ItemSelectionTracker::SelectOne(ISelectableItem* item, ISelectableItemsOwner* owner)
{
    const int index = owner->GetItemIndex(item);
    if (index < 0)
        return;
    mCurrentItem = item;
    mCurrentIndex = index;
    item->SetSelected(true);
    // Set, not incremented: callers clear the old selection first.
    mSelectedCount = 1;
    mAnchor = index;
    // A single item is no run.
    ForgetRange();
}

void ItemSelectionTracker::DeselectForNewSelection(ISelectableItemsOwner* owner)
{
    // ItemRemoved can leave a count of one without a current item, and that case falls through to
    // the full sweep. The two short branches leave mCurrentItem on the deselected item, so
    // SelectOne has to follow.
    if (mSelectedCount == 1 && mCurrentItem) {
        mCurrentItem->SetSelected(false);
        mSelectedCount = 0;
    } else if (IsExactlyRange()) {
        for (int i = mRangeFirst; i <= mRangeLast; ++i) {
            if (ISelectableItem* item = owner->GetItemAt(i))
                item->SetSelected(false);
        }
        ForgetRange();
        mSelectedCount = 0;
    } else {
        DeselectAll(owner);
    }
}

bool ItemSelectionTracker::DeselectAll(ISelectableItemsOwner* owner)
{
    if (mSelectedCount < 1 || !owner)
        return false;
    const int count = owner->GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (ISelectableItem* item = owner->GetItemAt(i))
            item->SetSelected(false);
    }
    ResetFields();
    return true;
}

bool ItemSelectionTracker::Clear(bool deselectItems, ISelectableItemsOwner* owner)
{
    const bool hadSelection = mSelectedCount > 0;
    if (deselectItems)
        DeselectAll(owner);
    // Still needed when DeselectAll was not called or returned early for want of an owner.
    ResetFields();
    return hadSelection;
}

bool ItemSelectionTracker::Reset()
{
    const bool hadSelection = mSelectedCount > 0;
    ResetFields();
    mAnchor = 0;
    return hadSelection;
}

void ItemSelectionTracker::GrowRange(int index, ISelectableItemsOwner* owner)
{
    // Without a run, a selected neighbour of index starts one, and the loops below take in what
    // adjoins it on either side. An existing run grows only at its own ends, so a second run
    // elsewhere stays unknown.
    if (!HasRange()) {
        if (IsSelectedAt(owner, index - 1)) {
            mRangeFirst = index - 1;
            mRangeLast = index;
        } else if (IsSelectedAt(owner, index + 1)) {
            mRangeFirst = index;
            mRangeLast = index + 1;
        } else {
            return;
        }
    }
    while (IsSelectedAt(owner, mRangeFirst - 1))
        --mRangeFirst;
    while (IsSelectedAt(owner, mRangeLast + 1))
        ++mRangeLast;
}

void ItemSelectionTracker::CutRangeAt(int index)
{
    // Keeps the longer side, the front one on a tie, and forgets the run when that side has fewer
    // than two items. Run 2 to 8 cut at 4 leaves 5 to 8 and cut at 7 leaves 2 to 6; run 3 to 5 cut
    // at 4 leaves none.
    const int before = index - mRangeFirst;
    const int after = mRangeLast - index;
    if (before < after && after > 1)
        mRangeFirst = index + 1;
    else if (before >= after && before > 1)
        mRangeLast = index - 1;
    else
        ForgetRange();
}

void ItemSelectionTracker::SetRange(int from, int to, ISelectableItem* item, ISelectableItemsOwner* owner)
{
    // The anchor marks where the extension began and the current item its other end, in either
    // direction: from 6 to 3 gives anchor 6, current 3, run 3 to 6 and a count of 4.
    mAnchor = from;
    mCurrentIndex = to;
    mCurrentItem = item;
    mRangeFirst = std::min(from, to);
    mRangeLast = std::max(from, to);
    for (int i = mRangeFirst; i <= mRangeLast; ++i) {
        if (ISelectableItem* inRange = owner->GetItemAt(i))
            inRange->SetSelected(true);
    }
    mSelectedCount = mRangeLast - mRangeFirst + 1;
}

void ItemSelectionTracker::HandleClick(ISelectableItem* item, bool pressed, bool leftButton,
    Qt::KeyboardModifiers modifiers, ISelectableItemsOwner* owner)
{
    if (!item || !owner)
        return;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool plainOnSelected = item->IsSelected() && !shift && !ctrl;
    // A press acts unless it is a plain one on a selected item, and a release acts only in that
    // case. So the release after a Ctrl+press does not toggle again while Ctrl is held.
    if (pressed == plainOnSelected)
        return;

    if (!leftButton) {
        if (item->IsSelected())
            return;
        DeselectAll(owner);
        SelectOne(item, owner);
        return;
    }
    if (shift && ctrl)
        ExtendAdd(item, owner);
    else if (shift)
        Extend(item, owner);
    else if (ctrl)
        Toggle(item, owner);
    else if (!(mSelectedCount == 1 && mCurrentItem == item)) {
        DeselectForNewSelection(owner);
        SelectOne(item, owner);
    }
}

void ItemSelectionTracker::Toggle(ISelectableItem* item, ISelectableItemsOwner* owner)
{
    const int index = owner->GetItemIndex(item);
    if (index < 0)
        return;
    // Deselecting the last item keeps its index as the anchor, so a following Shift+click extends
    // from there.
    if (mSelectedCount == 1 && mCurrentItem == item) {
        item->SetSelected(false);
        ForgetRange();
        mSelectedCount = 0;
        mAnchor = mCurrentIndex;
        mCurrentItem = nullptr;
        mCurrentIndex = -1;
        return;
    }
    const bool inRange = HasRange() && mRangeFirst <= index && index <= mRangeLast;
    if (mSelectedCount > 0 && (inRange || item->IsSelected())) {
        item->SetSelected(false);
        mSelectedCount = std::max(0, mSelectedCount - 1);
        if (mSelectedCount == 0) {
            ResetFields();
        } else if (index == mCurrentIndex) {
            // Another current item is chosen: the run's first, else its last, else the first
            // selected one in the list. The run is still uncut here, so an end may be the item
            // just deselected, and IsSelectedAt passes over it.
            ISelectableItem* next = nullptr;
            int nextIndex = -1;
            if (HasRange() && IsSelectedAt(owner, mRangeFirst))
                nextIndex = mRangeFirst;
            else if (HasRange() && IsSelectedAt(owner, mRangeLast))
                nextIndex = mRangeLast;
            else {
                const int count = owner->GetItemCount();
                for (int i = 0; i < count && nextIndex < 0; ++i) {
                    if (IsSelectedAt(owner, i))
                        nextIndex = i;
                }
            }
            if (nextIndex >= 0)
                next = owner->GetItemAt(nextIndex);
            if (next) {
                mCurrentItem = next;
                mCurrentIndex = nextIndex;
            } else {
                ResetFields();
            }
        }
        mAnchor = index;
        // ResetFields may have dropped the run above, hence the second HasRange.
        if (inRange && HasRange())
            CutRangeAt(index);
        return;
    }
    // An unselected item joins the selection.
    mCurrentItem = item;
    mCurrentIndex = index;
    // With a count of zero the item is counted even if its flag was already set and SetSelected
    // reports no change.
    if (item->SetSelected(true) || mSelectedCount == 0)
        ++mSelectedCount;
    mAnchor = index;
    GrowRange(index, owner);
}

void ItemSelectionTracker::Extend(ISelectableItem* item, ISelectableItemsOwner* owner)
{
    const int index = owner->GetItemIndex(item);
    if (index < 0)
        return;
    // The list may have shrunk since the anchor was set.
    mAnchor = std::max(0, std::min(mAnchor, owner->GetItemCount() - 1));
    if (mSelectedCount == 0) {
        if (index == mAnchor)
            SelectOne(item, owner);
        else
            SetRange(mAnchor, index, item, owner);
        return;
    }
    if (mSelectedCount == 1) {
        if (mCurrentItem != item)
            SetRange(mAnchor, index, item, owner);
        return;
    }
    if (index == mAnchor) {
        if (!item->IsSelected()) {
            DeselectForNewSelection(owner);
            SelectOne(item, owner);
        }
        return;
    }
    // The anchor stays put, so repeated Shift+clicks turn round the same item: with anchor 3, a
    // click on 6 selects 3 to 6 and one on 1 then leaves 1 to 3. The whole list is written because
    // Ctrl may have selected items outside the run.
    mCurrentItem = item;
    mCurrentIndex = index;
    mRangeFirst = std::min(mAnchor, index);
    mRangeLast = std::max(mAnchor, index);
    const int count = owner->GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (ISelectableItem* other = owner->GetItemAt(i))
            other->SetSelected(i >= mRangeFirst && i <= mRangeLast);
    }
    mSelectedCount = mRangeLast - mRangeFirst + 1;
}

void ItemSelectionTracker::ExtendAdd(ISelectableItem* item, ISelectableItemsOwner* owner)
{
    if (mSelectedCount <= 1) {
        Extend(item, owner);
        return;
    }
    // Only a selection that is one single run is extended; with scattered items the click changes
    // nothing.
    if (!IsExactlyRange() || item == mCurrentItem)
        return;
    const int index = owner->GetItemIndex(item);
    if (index < 0)
        return;
    mCurrentItem = item;
    mCurrentIndex = index;
    const int first = std::min(mAnchor, index);
    const int last = std::max(mAnchor, index);
    // Only newly selected items raise the count. With run 2 to 5, anchor 2 and a click on 8, items
    // 6 to 8 are new, the count goes from 4 to 7 and the run becomes 2 to 8.
    for (int i = first; i <= last; ++i) {
        ISelectableItem* inSpan = owner->GetItemAt(i);
        if (inSpan && inSpan->SetSelected(true))
            ++mSelectedCount;
    }
    mRangeFirst = std::min(mRangeFirst, first);
    mRangeLast = std::max(mRangeLast, last);
}

bool ItemSelectionTracker::SelectInRect(const QRect& rect, ISelectableItemsOwner* owner)
{
    // An empty rectangle leaves the old selection as it is.
    if (!rect.isValid() || !owner)
        return false;
    bool changed = false;
    ISelectableItem* firstTouched = nullptr;
    int firstIndex = -1;
    const int count = owner->GetItemCount();
    for (int i = 0; i < count; ++i) {
        ISelectableItem* item = owner->GetItemAt(i);
        if (!item)
            continue;
        if (item->GetGeometry().intersects(rect)) {
            if (item->SetSelected(true)) {
                ++mSelectedCount;
                changed = true;
            }
            if (!firstTouched) {
                firstTouched = item;
                firstIndex = i;
            }
        } else if (item->SetSelected(false)) {
            mSelectedCount = std::max(0, mSelectedCount - 1);
            changed = true;
        }
    }
    mCurrentItem = firstTouched;
    mCurrentIndex = firstIndex;
    ForgetRange();
    if (firstTouched) {
        mAnchor = firstIndex;
        // Items before the first touched one are unselected by now, so a run can only reach
        // forward from it. With 2, 5 and 6 touched no run is known.
        GrowRange(firstIndex, owner);
    }
    return changed;
}

bool ItemSelectionTracker::Rebuild(ISelectableItemsOwner* owner)
{
    ResetFields();
    if (!owner)
        return false;
    const int count = owner->GetItemCount();
    for (int i = 0; i < count; ++i) {
        ISelectableItem* item = owner->GetItemAt(i);
        if (!item || !item->IsSelected())
            continue;
        ++mSelectedCount;
        if (!mCurrentItem) {
            mCurrentItem = item;
            mCurrentIndex = i;
        }
        // The first adjacent pair starts the run and GrowRange completes it: with 1, 4, 5 and 6
        // selected, the current item is 1 and the run 4 to 6.
        if (!HasRange() && IsSelectedAt(owner, i - 1))
            GrowRange(i, owner);
    }
    return mSelectedCount > 0;
}

QList<int> ItemSelectionTracker::GetSelectedIndices(ISelectableItemsOwner* owner) const
{
    QList<int> indices;
    // The known run answers without the owner. Both paths give ascending indices, as
    // ForwardMoveList needs.
    if (IsExactlyRange()) {
        for (int i = mRangeFirst; i <= mRangeLast; ++i)
            indices.append(i);
        return indices;
    }
    if (!owner)
        return indices;
    const int count = owner->GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (IsSelectedAt(owner, i))
            indices.append(i);
    }
    return indices;
}

bool ItemSelectionTracker::GetContiguousRange(int& first, int& last, bool& whole) const
{
    if (!HasRange())
        return false;
    first = mRangeFirst;
    last = mRangeLast;
    whole = IsExactlyRange();
    return true;
}

bool ItemSelectionTracker::ItemRemoved(ISelectableItem* item)
{
    if (!item || item != mCurrentItem)
        return false;
    const int index = mCurrentIndex;
    // Only fields change: the item is not called, and no other current item is picked even if more
    // stay selected.
    mCurrentItem = nullptr;
    mCurrentIndex = -1;
    mSelectedCount = std::max(0, mSelectedCount - 1);
    if (HasRange() && mRangeFirst <= index && index <= mRangeLast)
        CutRangeAt(index);
    return true;
}

bool ItemSelectionTracker::ItemMoved(
    ISelectableItem* item, int oldIndex, int newIndex, ISelectableItemsOwner* owner)
{
    // A lone selected item just takes its new index. Otherwise Rebuild reads the list again, so
    // the owner must already show the new order.
    if (mSelectedCount == 1 && item && item == mCurrentItem && mCurrentIndex == oldIndex) {
        mCurrentIndex = newIndex;
        return true;
    }
    Rebuild(owner);
    return false;
}
