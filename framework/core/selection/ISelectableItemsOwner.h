#pragma once

class ISelectableItem;

// The ordered list of selectable items. Main thread only.
class ISelectableItemsOwner
{
public:
    virtual ~ISelectableItemsOwner() = default;
    virtual int GetItemCount() const = 0;
    // The item's position, or -1 (also for null).
    virtual int GetItemIndex(const ISelectableItem* item) const = 0;
    // Null for any position outside 0 to count - 1.
    virtual ISelectableItem* GetItemAt(int index) const = 0;
};
