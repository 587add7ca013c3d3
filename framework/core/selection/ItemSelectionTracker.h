#pragma once
#include <QList>
#include <QRect>
#include <Qt>

class ISelectableItem;
class ISelectableItemsOwner;

// A multiple selection over an ordered list with the mouse rules of a file list: click, Ctrl+click,
// Shift+click, Ctrl+Shift+click and rubber band. It keeps the known run of adjacent selected items
// so that whole-selection operations on a contiguous selection touch only that run. Owned by the
// list's owner; holds plain references to items and never owns them. Main thread only.
class ItemSelectionTracker
{
public:
    // Press and release of an item; the press on a selected item keeps a multiple selection so it
    // can be dragged, the release then reduces it to that item.
    void HandleClick(ISelectableItem* item, bool pressed, bool leftButton, Qt::KeyboardModifiers modifiers,
        ISelectableItemsOwner* owner);
    // Rubber band; true when any item changed.
    bool SelectInRect(const QRect& rect, ISelectableItemsOwner* owner);
    // False when nothing was selected.
    bool DeselectAll(ISelectableItemsOwner* owner);
    // Forgets the selection, deselecting the items when asked; false when nothing was selected.
    bool Clear(bool deselectItems, ISelectableItemsOwner* owner);
    // Forgets everything without touching items; true when something was selected.
    bool Reset();
    // Recomputes every field from the items' flags; true when any item is selected.
    bool Rebuild(ISelectableItemsOwner* owner);

    QList<int> GetSelectedIndices(ISelectableItemsOwner* owner) const;
    // False when no run of two or more is known; whole tells whether the selection is exactly it.
    bool GetContiguousRange(int& first, int& last, bool& whole) const;

    // Call before the current item is deleted; false when it is not the current item.
    bool ItemRemoved(ISelectableItem* item);
    // True when only the current index changed.
    bool ItemMoved(ISelectableItem* item, int oldIndex, int newIndex, ISelectableItemsOwner* owner);

    int SelectedCount() const { return mSelectedCount; }
    int RangeFirst() const { return mRangeFirst; }
    int RangeLast() const { return mRangeLast; }
    int Anchor() const { return mAnchor; }
    int CurrentIndex() const { return mCurrentIndex; }
    ISelectableItem* CurrentItem() const { return mCurrentItem; }

private:
    bool IsExactlyRange() const;
    bool HasRange() const { return mRangeFirst < mRangeLast && mRangeFirst >= 0; }
    void ForgetRange();
    void ResetFields();
    void SelectOne(ISelectableItem* item, ISelectableItemsOwner* owner);
    void DeselectForNewSelection(ISelectableItemsOwner* owner);
    void GrowRange(int index, ISelectableItemsOwner* owner);
    void CutRangeAt(int index);
    void SetRange(int from, int to, ISelectableItem* item, ISelectableItemsOwner* owner);
    void Toggle(ISelectableItem* item, ISelectableItemsOwner* owner);
    void Extend(ISelectableItem* item, ISelectableItemsOwner* owner);
    void ExtendAdd(ISelectableItem* item, ISelectableItemsOwner* owner);
    static bool IsSelectedAt(ISelectableItemsOwner* owner, int index);

    int mSelectedCount = 0;
    int mRangeFirst = -1;
    int mRangeLast = -1;
    int mAnchor = 0;
    int mCurrentIndex = -1;
    ISelectableItem* mCurrentItem = nullptr;
};
