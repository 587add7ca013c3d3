/*
 * Base behaviour for elements that a layerer stacks. The element keeps a plain pointer to its
 * layerer and takes itself off the lists through ForgetElement when it is destroyed or handed to a
 * different one. The virtual hooks contribute nothing by default, so a subclass overrides just
 * those it needs.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"

#include <atomic>

namespace {

// Atomic, so that elements constructed on different threads still get distinct numbers.
std::atomic<int> sLayeringElementCount { 0 };

} // namespace

ZGraphVisualLayeringManagedElement::ZGraphVisualLayeringManagedElement(ZGraphVisualLayerer* layerer)
    : mLayerer(layerer)
    , mElementNumber(++sLayeringElementCount)
{
}

ZGraphVisualLayeringManagedElement::~ZGraphVisualLayeringManagedElement()
{
    if (mLayerer)
        mLayerer->ForgetElement(this);
}

void ZGraphVisualLayeringManagedElement::SetLayerer(ZGraphVisualLayerer* layerer)
{
    if (mLayerer && mLayerer != layerer)
        mLayerer->ForgetElement(this);
    mLayerer = layerer;
}

void ZGraphVisualLayeringManagedElement::CollectDependentElements(
    std::vector<ZGraphVisualLayeringManagedElement*>&)
{
}

ZGraphVisualLayeredItem ZGraphVisualLayeringManagedElement::GetLayeredItem()
{
    return ZGraphVisualLayeredItem();
}

void ZGraphVisualLayeringManagedElement::OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>&)
{
}
