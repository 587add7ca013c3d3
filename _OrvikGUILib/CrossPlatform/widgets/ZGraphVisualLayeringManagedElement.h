#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeredItem.h"

#include <vector>

class ZGraphVisualLayerer;

// An element of a display whose graphics items the display's layerer stacks: a renderer, a tool, a
// circuit component. It names its primary item with its layer key; the layerer does not own it. Its
// owner adds it to the layerer once the primary item exists and removes it before the item goes.
class ZGraphVisualLayeringManagedElement
{
public:
    explicit ZGraphVisualLayeringManagedElement(ZGraphVisualLayerer* layerer);
    // Still listed, the element is taken off its layerer's lists, so that no restack reaches it.
    virtual ~ZGraphVisualLayeringManagedElement();
    ZGraphVisualLayeringManagedElement(const ZGraphVisualLayeringManagedElement&) = delete;
    ZGraphVisualLayeringManagedElement& operator=(const ZGraphVisualLayeringManagedElement&) = delete;

    // Elements that come to the front together with this one (curve fits and tools of a renderer).
    virtual void CollectDependentElements(std::vector<ZGraphVisualLayeringManagedElement*>& elements);
    // The primary graphics item with its layer key.
    virtual ZGraphVisualLayeredItem GetLayeredItem();
    // Asked while the element's layer is restacked: its secondary items (leader lines, anchors), each
    // with its own key; they go to the base of their key's band.
    virtual void OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items);

    // Null once the layerer is gone.
    ZGraphVisualLayerer* GetLayerer() const { return mLayerer; }
    // Takes the element off the lists of the layerer it had, then keeps the new one (or none); the new
    // one lists it on its AddItem.
    void SetLayerer(ZGraphVisualLayerer* layerer);
    // From a process-wide count: the first element is number 1.
    int GetElementNumber() const { return mElementNumber; }

private:
    friend class ZGraphVisualLayerer;

    ZGraphVisualLayerer* mLayerer;
    int mElementNumber;
};
